/*
 * Turns a number text into a group flag and a picture key, which are kept until Show puts them
 * into the bound controls, so SetGua has to come first.
 */
#include "engine/Navigate.h"

#include "ui/Application.h"
#include "ui/Convert.h"
#include "ui/Files.h"
#include "ui/Image.h"
#include "ui/Panel.h"

TNavigate::TNavigate(TPanel *panel, TImage *image) : FPanel(panel), FImage(image) {}

void TNavigate::SetControls(TImage *image, TPanel *panel) {
  FImage = image;
  FPanel = panel;
}

void TNavigate::SetGua(const std::wstring &guaText, bool female) {
  if (guaText == L"0") return;
  const int number = StrToInt(guaText);
  FWest = (number > 4 || number == 2) && number != 9;
  FGuaKey = guaText;
  // The key is a file name part: 5 becomes "5ж" or "5м".
  if (guaText == L"5") FGuaKey += female ? L"ж" : L"м";
}

void TNavigate::Show() {
  const std::wstring path = Application()->ProgramFolder() + L"Pic\\Navigate\\" + FGuaKey + L".jpg";
  if (FileExists(path)) FImage->Picture()->LoadFromFile(path);
  FPanel->SetCaption(FWest ? L"ЗАПАДНАЯ ГРУППА" : L"ВОСТОЧНАЯ ГРУППА");
}
