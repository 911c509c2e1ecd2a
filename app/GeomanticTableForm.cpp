#include "app/GeomanticTableForm.h"

#include "app/FieldRewrite.h"
#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "engine/GeomanticTableUnit.h"
#include "engine/Tools.h"
#include "ui/Convert.h"
#include "ui/CurrentDirectory.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Memo.h"

TGeomanticTableForm *GeomanticTableForm = nullptr;
TGeomanticGlobal *ChartCalc = nullptr;

namespace {

constexpr int StarFontSize = 20;

std::wstring DigitsOf(const std::wstring &text) {
  std::wstring digits;
  for (const wchar_t ch : text)
    if (ch >= L'0' && ch <= L'9') digits += ch;
  return digits;
}

} // namespace

TGeomanticTableForm::TGeomanticTableForm(TComponent *owner) : TForm(owner) {
  Bind(this, L"FormActivate", &TGeomanticTableForm::FormActivate);
  Bind(this, L"YearsEditChange", &TGeomanticTableForm::YearsEditChange);
  Bind(this, L"CornersEditChange", &TGeomanticTableForm::CornersEditChange);
  Bind(this, L"sSpeedButton1Click", &TGeomanticTableForm::sSpeedButton1Click);
  Bind(this, L"sSpeedButton2Click", &TGeomanticTableForm::sSpeedButton2Click);
  RegisterMethod(L"Image1MouseDown",
                 TMouseEvent([this](TObject *sender, TMouseButton button, TShiftState shift, int x, int y) {
                   Image1MouseDown(sender, button, shift, x, y);
                 }));
  RegisterMethod(L"Image1MouseMove",
                 TMouseMoveEvent([this](TObject *sender, TShiftState shift, int x, int y) {
                   Image1MouseMove(sender, shift, x, y);
                 }));
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  LoadLayout(L"GeomanticTableForm");
}

TImage *TGeomanticTableForm::Image1() { return LayoutPart<TImage>(this, L"Image1"); }

TMemo *TGeomanticTableForm::sMemo1() { return LayoutPart<TMemo>(this, L"sMemo1"); }

void TGeomanticTableForm::FormActivate(TObject *) {
  if (ChartCalc) ChartCalc->SetControls(Image1(), sMemo1());
}

void TGeomanticTableForm::YearsEditChange(TObject *) {
  TCustomEdit *edit = LayoutPart<TCustomEdit>(this, L"YearsEdit");
  std::wstring year = DigitsOf(edit->Text());
  if (!TryStrToInt(year)) year = L"0";
  RewriteField(*edit, year);
}

void TGeomanticTableForm::CornersEditChange(TObject *) {
  TCustomEdit *edit = LayoutPart<TCustomEdit>(this, L"CornersEdit");
  try {
    RewriteField(*edit, FilterNumberText(edit->Text(), false));
    const double angle = TextToFloat(edit->Text());
    if (angle >= 360)
      RewriteField(*edit, L"359");
    else if (angle < 0)
      RewriteField(*edit, L"0");
  } catch (const std::exception &) {
    ShowMessage(L"Неправильно ввели значение угла");
  }
}

void TGeomanticTableForm::sSpeedButton1Click(TObject *) {
  const std::wstring year = LayoutPart<TCustomEdit>(this, L"YearsEdit")->Text();
  const std::wstring angle = LayoutPart<TCustomEdit>(this, L"CornersEdit")->Text();
  if (year.empty() || angle.empty()) return;
  const TChartPoint centre{Image1()->Width() / 2, Image1()->Height() / 2};
  if (ChartCalc) {
    ChartCalc->Recalculate(centre, StrToInt(year), TextToFloat(angle));
    return;
  }
  const std::wstring folder = Application()->ProgramFolder();
  ChartCalc = new TGeomanticGlobal(Image1(), folder + L"tables\\Stars", folder + L"Tables\\GZ",
                                   folder + L"tables\\LZ", TextToFloat(angle), StrToInt(year), centre,
                                   StarFontSize, sMemo1(), folder + L"tables\\Table");
}

// Before the first calculation the picture is still empty: the white chart area is saved then,
// rather than nothing after the user chose a file.
void TGeomanticTableForm::sSpeedButton2Click(TObject *) {
  // The other windows find their tables from the current directory, which the dialog moves when
  // the user browses, even when the user then cancels.
  const TCurrentDirectoryScope keepDirectory;
  TSaveDialog *dialog = LayoutPart<TSaveDialog>(this, L"sSaveDialog1");
  if (!dialog->Execute()) return;
  ChartCanvas(Image1());
  Image1()->Picture()->SaveToFile(ChartFileName(dialog->FileName));
}

void TGeomanticTableForm::Image1MouseDown(TObject *, TMouseButton, TShiftState, int x, int y) {
  if (ChartCalc) ChartCalc->ShowStarAt(x, y);
}

void TGeomanticTableForm::Image1MouseMove(TObject *, TShiftState, int x, int y) {
  if (ChartCalc) Image1()->Cursor = ChartCalc->CursorAt(x, y);
}

void OpenGeomanticTableWindow() { GeomanticTableForm = NewComponent<TGeomanticTableForm>(Application()); }

std::wstring ChartFileName(const std::wstring &chosen) {
  const std::size_t dot = chosen.find_last_of(L".\\/:");
  const bool bmp = dot != std::wstring::npos && chosen.compare(dot, std::wstring::npos, L".bmp") == 0;
  return bmp ? chosen : chosen + L".bmp";
}
