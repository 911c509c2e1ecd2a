/*
 * Shows the description of the trigram picture that was clicked and marks that picture. The
 * constructor gives each picture a click handler carrying its key, and PictureClick looks the key
 * up in the reader that FormCreate loaded and that all trigram windows share.
 */
#include "app/TriGrammUnit.h"

#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "engine/Reader.h"
#include "ui/Image.h"
#include "ui/Memo.h"

TTriGrammForm *TriGrammForm = nullptr;
std::unique_ptr<TValueReader> TrigramReader;

namespace {

// The layout's picture names, left to right.
const wchar_t *const PictureNames[] = {L"Image1", L"Image2", L"Image9", L"Image8",
                                       L"Image7", L"Image6", L"Image5", L"Image3"};

} // namespace

TTriGrammForm::TTriGrammForm(TComponent *owner) : TForm(owner) {
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  RegisterMethod(L"FormCreate", TNotifyEvent([this](TObject *sender) { FormCreate(sender); }));
  // The key is the place in PictureNames plus one, not the number in the name: Image9 stands at
  // index 2 and gets key "3".
  for (int i = 0; i < 8; ++i) {
    RegisterMethod(
        std::wstring(PictureNames[i]) + L"Click",
        TNotifyEvent([this, key = std::to_wstring(i + 1)](TObject *sender) { PictureClick(sender, key); }));
  }
  LoadLayout(L"TriGrammForm");
  for (int i = 0; i < 8; ++i)
    Pictures[i] = LayoutPart<TImage>(this, PictureNames[i]);
  sMemo1 = LayoutPart<TMemo>(this, L"sMemo1");
}

void TTriGrammForm::FormCreate(TObject *) {
  TrigramReader = std::make_unique<TValueReader>(Application()->ProgramFolder() + L"tables\\trigramm");
}

// The chosen picture is the one drawn opaque, with its own background.
void TTriGrammForm::PictureClick(TObject *sender, const std::wstring &key) {
  sMemo1->SetText(TrigramReader->FindText(key));
  // Must come before the next line, or it would wipe out the new mark.
  ClearAll();
  static_cast<TImage *>(sender)->SetTransparent(false);
}

void TTriGrammForm::ClearAll() {
  for (TImage *picture : Pictures)
    picture->SetTransparent(true);
}
