/*
 * Lets the user enter a construction year and an angle, then draws the chart and answers the mouse
 * over it. The edit handlers keep both texts convertible, so the calculate button can turn them
 * into numbers directly. The chart object is shared by all windows of this kind through ChartCalc:
 * the first calculation creates it, later ones recalculate it, and activating a window points it
 * at that window's image and memo. Until the first calculation it is null, so the handlers that
 * use it test for that.
 */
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

#include <algorithm>
#include <optional>

// Holds the window opened last; opening another one overwrites it.
TGeomanticTableForm *GeomanticTableForm = nullptr;
TGeomanticGlobal *ChartCalc = nullptr;

namespace {

constexpr int StarFontSize = 20;

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Digits on both sides of a dropped character are joined, so "19-85" becomes "1985". Only 0 to 9
// count, not the digits of other scripts.
std::wstring DigitsOf(const std::wstring &text) {
  std::wstring digits;
  for (const wchar_t ch : text)
    if (IsDigit(ch)) digits += ch;
  return digits;
}

// The digits of a filtered number before its decimal separator, leading zeros not counted.
std::size_t WholeDigits(const std::wstring &number) {
  // For "0045.5" the whole part is 4 characters long with 2 leading zeros, which gives 2. For
  // "0.5" the first non-zero character is the separator itself, and for "000" there is none, so
  // both give 0.
  const std::size_t whole = std::find_if_not(number.begin(), number.end(), IsDigit) - number.begin();
  const std::size_t zeros = number.find_first_not_of(L'0');
  return zeros == std::wstring::npos || zeros >= whole ? 0 : whole - zeros;
}

// The angle field's range: 360 or more is held at 359, below 0 at 0.
std::optional<std::wstring> HeldAngle(double angle) {
  // An empty result means the angle is in range and its text can stay as typed, so 359.5 is kept.
  // Infinity from an oversized exponent falls under the first test.
  if (angle >= 360) return L"359";
  if (angle < 0) return L"0";
  return std::nullopt;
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
  // Loaded last, since the layout refers to the handlers by the names registered above.
  LoadLayout(L"GeomanticTableForm");
}

TImage *TGeomanticTableForm::Image1() { return LayoutPart<TImage>(this, L"Image1"); }

TMemo *TGeomanticTableForm::sMemo1() { return LayoutPart<TMemo>(this, L"sMemo1"); }

void TGeomanticTableForm::FormActivate(TObject *) {
  // Without this, a chart made in one window would go on drawing into that window after the user
  // moved to another.
  if (ChartCalc) ChartCalc->SetControls(Image1(), sMemo1());
}

void TGeomanticTableForm::YearsEditChange(TObject *) {
  TCustomEdit *edit = LayoutPart<TCustomEdit>(this, L"YearsEdit");
  const std::wstring year = DigitsOf(edit->Text());
  // An emptied field is no error and quietly becomes 0; only digits that do not fit an int bring
  // up the message.
  const bool tooLong = !year.empty() && !TryStrToInt(year);
  RewriteField(*edit, year.empty() || tooLong ? L"0" : year);
  // Shown after the rewrite, so the field already holds a valid year while the message is open.
  if (tooLong) ShowMessage(L"Год постройки здания выходит за границы допустимого диапазона");
}

void TGeomanticTableForm::CornersEditChange(TObject *) {
  TCustomEdit *edit = LayoutPart<TCustomEdit>(this, L"CornersEdit");
  // Either path ends in a plain number: 1e999 is read as infinity and becomes 359, and -5e0
  // becomes 0.
  try {
    // A number with an exponent is taken whole: filtered, it would become another number.
    if (const std::optional<double> written = ExponentNumber(edit->Text()))
      return RewriteField(*edit, HeldAngle(*written).value_or(FloatToStr(*written)));
    RewriteField(*edit, FilterNumberText(edit->Text(), false));
    // More than three whole digits are beyond the range, however many for a double.
    const double angle = WholeDigits(edit->Text()) > 3 ? 360 : TextToFloat(edit->Text());
    // A text such as 1000 arrives here as 360 and is rewritten to 359, while 0045 has two whole
    // digits and goes through the normal conversion.
    if (const std::optional<std::wstring> held = HeldAngle(angle)) RewriteField(*edit, *held);
  } catch (const std::exception &) {
    ShowMessage(L"Неправильно ввели значение угла");
  }
}

void TGeomanticTableForm::sSpeedButton1Click(TObject *) {
  const std::wstring year = LayoutPart<TCustomEdit>(this, L"YearsEdit")->Text();
  const std::wstring angle = LayoutPart<TCustomEdit>(this, L"CornersEdit")->Text();
  if (year.empty() || angle.empty()) return;
  // Taken from the image's size at each calculation, with halves rounded down: a width of 401
  // gives 200.
  const TChartPoint centre{Image1()->Width() / 2, Image1()->Height() / 2};
  if (ChartCalc) {
    // The year comes before the angle here, but after it in the constructor below. Both are
    // numbers that convert into each other, so a mix-up would compile.
    ChartCalc->Recalculate(centre, StrToInt(year), TextToFloat(angle));
    return;
  }
  const std::wstring folder = Application()->ProgramFolder();
  // Runs once; the tables are named from the program folder, so this window does not depend on the
  // current directory.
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
  // Called for its effect on the image, so it has to come before the save; the returned value is
  // not needed.
  ChartCanvas(Image1());
  Image1()->Picture()->SaveToFile(ChartFileName(dialog->FileName));
}

void TGeomanticTableForm::Image1MouseDown(TObject *, TMouseButton, TShiftState, int x, int y) {
  if (ChartCalc) ChartCalc->ShowStarAt(x, y);
}

void TGeomanticTableForm::Image1MouseMove(TObject *, TShiftState, int x, int y) {
  // Before the first calculation there are no stars to point at, and the cursor is left as it is.
  if (ChartCalc) Image1()->Cursor = ChartCalc->CursorAt(x, y);
}

void OpenGeomanticTableWindow() { GeomanticTableForm = NewComponent<TGeomanticTableForm>(Application()); }

std::wstring ChartFileName(const std::wstring &chosen) {
  // Stopping at path separators as well as dots makes the tail the last extension or the bare
  // name. "plan.bmp" is kept, "plan.v2" becomes "plan.v2.bmp", and because the comparison is
  // case-sensitive "plan.BMP" becomes "plan.BMP.bmp".
  const std::size_t dot = chosen.find_last_of(L".\\/:");
  const bool bmp = dot != std::wstring::npos && chosen.compare(dot, std::wstring::npos, L".bmp") == 0;
  return bmp ? chosen : chosen + L".bmp";
}
