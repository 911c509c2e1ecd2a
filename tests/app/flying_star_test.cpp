#include "app/GeomanticTableForm.h"
#include "engine/GeomanticTableUnit.h"
#include "reference_windows_fixture.h"
#include "skin/controls/sEdit.h"
#include "typing.h"
#include "ui/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/GraphicErrors.h"
#include "ui/Image.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Accepts at once with the name given, as a user confirming the save dialog would.
class TConfirmedSaveDialog : public TSaveDialog {
public:
  TConfirmedSaveDialog(TComponent *owner, std::wstring fileName) : TSaveDialog(owner) {
    FileName = std::move(fileName);
  }
  bool Execute() override { return true; }
};

// Browses to another folder, as the system dialog does when the user walks the disk, then
// answers as the user did.
class TBrowsingSaveDialog : public TSaveDialog {
public:
  TBrowsingSaveDialog(TComponent *owner, std::wstring fileName, bool accept)
      : TSaveDialog(owner), FAccept(accept) {
    FileName = std::move(fileName);
  }
  bool Execute() override {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    return FAccept;
  }

private:
  bool FAccept;
};

std::filesystem::path TempFile(const std::string &name) {
  return std::filesystem::temp_directory_path() / name;
}

struct FlyingStarWindow : ReferenceWindowsFixture {
  void SetUp() override {
    ReferenceWindowsFixture::SetUp();
    ChartCalc = nullptr; // each test starts before the first calculation of the run
    OpenGeomanticTableWindow();
    Form = GeomanticTableForm;
  }

  TCustomEdit &Edit(const wchar_t *name) { return Part<TCustomEdit>(Form, name); }
  TImage &Image() { return Part<TImage>(Form, L"Image1"); }
  TMemo &Memo() { return Part<TMemo>(Form, L"sMemo1"); }
  void Calculate(const std::wstring &year, const std::wstring &angle) {
    Edit(L"YearsEdit").SetText(year);
    Edit(L"CornersEdit").SetText(angle);
    Part<TSpeedButton>(Form, L"sSpeedButton1").Click();
  }
  // Saves through a dialog that the user confirmed with that name; gives the file written.
  void Save(const std::wstring &chosen) { SaveThrough(new TConfirmedSaveDialog(Form, chosen)); }
  void SaveThrough(TSaveDialog *dialog) {
    Part<TSaveDialog>(Form, L"sSaveDialog1").SetName(L"SystemSaveDialog" + std::to_wstring(++Replaced));
    dialog->SetName(L"sSaveDialog1");
    Part<TSpeedButton>(Form, L"sSpeedButton2").Click();
  }
  int Replaced = 0;

  TGeomanticTableForm *Form = nullptr;
};

// Whether the chart shows the digit where the number of that cell of a grid centred there is
// written, pixel for pixel as the canvas draws it on white.
bool ShowsDigitAt(TBitmap &chart, int digit, TChartPoint centre, int x, int y) {
  const int left = centre.X - (2 - x) * 132 - 10, top = centre.Y - (2 - y) * 132 - 10;
  TBitmap expected(chart.Width(), chart.Height());
  TCanvas &canvas = expected.Canvas();
  canvas.FillRect({0, 0, expected.Width(), expected.Height()});
  canvas.Font.SetSize(20);
  canvas.TextOut(left, top, std::to_wstring(digit));
  const SIZE size = canvas.TextExtent(std::to_wstring(digit));
  bool inked = false;
  for (int py = top; py < top + size.cy; ++py)
    for (int px = left; px < left + size.cx; ++px) {
      if (chart.Canvas().Pixel(px, py) != canvas.Pixel(px, py)) return false;
      inked = inked || (canvas.Pixel(px, py) & 0xFFFFFF) != 0xFFFFFF;
    }
  return inked;
}

} // namespace

TEST_F(FlyingStarWindow, OpensAsAChildOwnedByTheApplication) {
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->Owner(), Application());
  EXPECT_EQ(Frame->MDIChildren(0), Form);
  EXPECT_EQ(Form->Caption(), L"Геомантическая таблица");
  EXPECT_EQ(Form->ClientWidth(), 689);
  EXPECT_EQ(Form->ClientHeight(), 456);
  EXPECT_EQ(Image().Width(), 398);
  EXPECT_EQ(Image().Height(), 398);
  EXPECT_TRUE(Memo().ReadOnly());
}

// Each field's caption stands to its left as the field's own label, and takes the user to the field.
TEST_F(FlyingStarWindow, EachFieldCarriesItsCaptionBesideIt) {
  const std::pair<const wchar_t *, const wchar_t *> Fields[] = {{L"YearsEdit", L"Год постройки здания:"},
                                                                {L"CornersEdit", L"Лицевой угол:"}};
  for (const auto &[name, caption] : Fields) {
    auto &field = Part<TsEdit>(Form, name);
    const TsEditLabel *label = field.BoundLabel.EditLabel();
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->Caption(), caption);
    EXPECT_TRUE(label->Visible()) << name;
    EXPECT_EQ(label->Parent(), Form) << name;
    EXPECT_EQ(label->FocusControl(), &field) << name;
    EXPECT_EQ(label->Left() + label->Width() + 4, field.Left()) << name;
    EXPECT_GT(label->Left(), 0) << name;
  }
  const TsEditLabel *cornersLabel = Part<TsEdit>(Form, L"CornersEdit").BoundLabel.EditLabel();
  EXPECT_GT(cornersLabel->Left(), Edit(L"YearsEdit").Left() + Edit(L"YearsEdit").Width()) << "no overlap";
}

TEST_F(FlyingStarWindow, DrawsThePeriodEightChartFacingSouth) {
  Calculate(L"2010", L"180");
  ASSERT_NE(ChartCalc, nullptr);
  TBitmap &chart = Image().Picture()->Bitmap();
  ASSERT_EQ(chart.Width(), 398);

  // Period 8 flown forward: centre 8, then NW 9, W 1, NE 2, S 3, N 4, SW 5, E 6, SE 7.
  const int periodStars[3][3] = {{9, 4, 2}, {1, 8, 6}, {5, 3, 7}}; // [row][column], north up
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) {
      const int star = periodStars[y - 1][x - 1];
      EXPECT_TRUE(ShowsDigitAt(chart, star, {199, 199}, x, y))
          << "period star " << star << " at " << x << "," << y;
      EXPECT_FALSE(ShowsDigitAt(chart, star % 9 + 1, {199, 199}, x, y)) << x << "," << y;
    }
  // Sitting north, facing south in period 8: mountain 8 and facing 8 meet in the south cell.
  EXPECT_EQ(ChartCalc->Left().GetStar(2, 3), 8);
  EXPECT_EQ(ChartCalc->Right().GetStar(2, 3), 8);
  EXPECT_TRUE(ShowsDigitAt(chart, 8, {160, 160}, 2, 3));
  EXPECT_TRUE(ShowsDigitAt(chart, 8, {238, 160}, 2, 3));
}

TEST_F(FlyingStarWindow, ListsEachPairReadingOnce) {
  Calculate(L"2010", L"180");
  std::set<std::pair<int, int>> pairs;
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) {
      const int l = ChartCalc->Left().GetStar(x, y), r = ChartCalc->Right().GetStar(x, y);
      pairs.insert({std::min(l, r), std::max(l, r)});
    }
  TStrings &lines = Memo().Lines();
  ASSERT_EQ(lines.Count(), static_cast<int>(pairs.size()));
  // The south cell's pair comes with its reading from the pair file.
  bool eightEight = false;
  for (int i = 0; i < lines.Count(); ++i)
    eightEight = eightEight || lines[i].starts_with(L"8-8 Двойная восьмёрка");
  EXPECT_TRUE(eightEight);
}

TEST_F(FlyingStarWindow, InputRules) {
  const std::pair<const wchar_t *, const wchar_t *> years[] = {
      {L"1a", L"1"}, {L"", L"0"}, {L"20-10", L"2010"}, {L"99999999999", L"0"}};
  for (const auto &[typed, kept] : years) {
    Edit(L"YearsEdit").SetText(typed);
    EXPECT_EQ(Edit(L"YearsEdit").Text(), kept) << typed;
  }
  const std::pair<const wchar_t *, const wchar_t *> angles[] = {
      {L"400", L"359"}, {L"360", L"359"}, {L"-45", L"45"}, {L"4x5", L"45"}, {L"", L"0"}};
  for (const auto &[typed, kept] : angles) {
    Edit(L"CornersEdit").SetText(typed);
    EXPECT_EQ(Edit(L"CornersEdit").Text(), kept) << typed;
  }
}

namespace {
std::vector<std::wstring> ShownMessages;
void RecordShownMessage(const std::wstring &text) { ShownMessages.push_back(text); }
} // namespace

// A number too long for the field is out of its range, never wrapped or filtered into another
// number: the year becomes 0 with a word to the user, the angle is held at 359; a message echoes at
// most 60 characters of what was typed.
TEST_F(FlyingStarWindow, NumbersTooLongForTheirFieldAreOutOfRange) {
  const TShowMessageProc saved = ShowMessageProc;
  ShowMessageProc = RecordShownMessage;
  const std::wstring decimal(1, DecimalSeparator());
  const std::wstring yearMessage = L"Год постройки здания выходит за границы допустимого диапазона";
  struct Case {
    const wchar_t *field;
    std::wstring typed, kept, message;
  };
  const Case cases[] = {
      {L"YearsEdit", L"99999999999", L"0", yearMessage},
      {L"YearsEdit", L"2147483648", L"0", yearMessage},
      {L"YearsEdit", std::wstring(10000, L'7'), L"0", yearMessage},
      {L"YearsEdit", L"2147483647", L"2147483647", L""},
      {L"YearsEdit", L"000000000000002024", L"000000000000002024", L""},
      {L"CornersEdit", L"1e308", L"359", L""},
      {L"CornersEdit", L"1E400", L"359", L""},
      {L"CornersEdit", L"-2e3", L"0", L""},
      {L"CornersEdit", L"1e2", L"100", L""},
      {L"CornersEdit", L"2" + decimal + L"5e1", L"25", L""},
      {L"CornersEdit", std::wstring(400, L'9'), L"359", L""},
      {L"CornersEdit", L"0000000000045", L"0000000000045", L""},
      {L"CornersEdit", L"45" + decimal + std::wstring(400, L'9'), L"45" + decimal + std::wstring(400, L'9'), L""}};
  for (const Case &c : cases) {
    ShownMessages.clear();
    Edit(c.field).SetText(c.typed);
    EXPECT_EQ(Edit(c.field).Text(), c.kept) << c.typed.substr(0, 40);
    EXPECT_EQ(ShownMessages, c.message.empty() ? std::vector<std::wstring>{} : std::vector{c.message})
        << c.typed.substr(0, 40);
  }
  ShowMessageProc = saved;
}

// A key the rule drops leaves the caret where the user was typing, so the next keys follow the
// ones before it.
TEST_F(FlyingStarWindow, TypingGoesOnWhereARuleDroppedAKey) {
  const std::wstring decimal(1, DecimalSeparator()), foreign = decimal == L"," ? L"." : L",";
  const std::tuple<const wchar_t *, std::wstring, std::wstring> cases[] = {
      {L"YearsEdit", L"20a10", L"2010"},
      {L"YearsEdit", L"-5", L"05"},
      {L"CornersEdit", L"12" + foreign + L"5", L"125"},
      {L"CornersEdit", L"12" + decimal + L"5", L"12" + decimal + L"5"},
      {L"CornersEdit", L"-5", L"05"},
      {L"CornersEdit", L"3700", L"359"}};
  for (const auto &[field, keys, kept] : cases) {
    TypeKeys(Edit(field).Handle(), keys);
    EXPECT_EQ(Edit(field).Text(), kept) << keys;
  }
}

TEST_F(FlyingStarWindow, CalculateNeedsBothFields) {
  // The edits' own rules put "0" into an emptied field, so only the layout's starting state is
  // empty.
  Part<TSpeedButton>(Form, L"sSpeedButton1").Click();
  EXPECT_EQ(ChartCalc, nullptr);
}

TEST_F(FlyingStarWindow, OneChartServesEveryWindowAndFollowsTheActiveOne) {
  Calculate(L"2010", L"180");
  TGeomanticGlobal *first = ChartCalc;
  TGeomanticTableForm *firstForm = Form;
  OpenGeomanticTableWindow();
  Form = GeomanticTableForm;
  // The new window became the active child, which bound the chart to it.
  Calculate(L"2030", L"0");
  EXPECT_EQ(ChartCalc, first);
  EXPECT_EQ(ChartCalc->GetPeriod(), 9);
  EXPECT_TRUE(ShowsDigitAt(Image().Picture()->Bitmap(), 9, {199, 199}, 2, 2));
  EXPECT_GT(Memo().Lines().Count(), 0);
  EXPECT_NE(firstForm, Form);
}

TEST(FlyingStarSaveName, BmpAddedUnlessTheNameEndsInExactlyBmp) {
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {{L"chart", L"chart.bmp"},
                                                               {L"chart.bmp", L"chart.bmp"},
                                                               {L"chart.BMP", L"chart.BMP.bmp"},
                                                               {L"chart.png", L"chart.png.bmp"},
                                                               {L"C:\\a.bmp\\chart", L"C:\\a.bmp\\chart.bmp"},
                                                               {L"a.b/chart", L"a.b/chart.bmp"}};
  for (const auto &[chosen, saved] : cases)
    EXPECT_EQ(ChartFileName(chosen), saved) << chosen;
}

TEST_F(FlyingStarWindow, SavesTheChartAsABitmap) {
  const std::filesystem::path file = TempFile("vantrel-chart-test");
  std::filesystem::remove(file.wstring() + L".bmp");
  Calculate(L"2010", L"180");
  Save(file.wstring());
  TBitmap saved;
  saved.LoadFromFile(file.wstring() + L".bmp");
  EXPECT_EQ(saved.Width(), 398);
  EXPECT_EQ(saved.Height(), 398);
  EXPECT_TRUE(ShowsDigitAt(saved, 8, {199, 199}, 2, 2));
  std::filesystem::remove(file.wstring() + L".bmp");
}

TEST_F(FlyingStarWindow, SavingBeforeTheFirstChartWritesTheEmptyChart) {
  const std::filesystem::path file = TempFile("vantrel-empty-chart-test.bmp");
  std::filesystem::remove(file);
  Save(file.wstring());
  ASSERT_TRUE(std::filesystem::exists(file)) << "the user confirmed a name: a file must be written";
  TBitmap saved;
  saved.LoadFromFile(file.wstring());
  EXPECT_EQ(saved.Width(), 398);
  EXPECT_EQ(saved.Height(), 398);
  EXPECT_EQ(saved.Canvas().Pixel(199, 199) & 0xFFFFFF, 0xFFFFFFu);
  std::filesystem::remove(file);
}

TEST_F(FlyingStarWindow, AFileThatCannotBeWrittenIsReportedAndTheChartKept) {
  Calculate(L"2010", L"180");
  const std::vector<uint8_t> before = Image().Picture()->Bitmap().SaveToBytes();
  EXPECT_THROW(Save((TempFile("vantrel-no-such-folder") / "chart").wstring()), EFCreateError);
  EXPECT_EQ(Image().Picture()->Bitmap().SaveToBytes(), before);
}

TEST_F(FlyingStarWindow, SavingLeavesTheCurrentDirectoryWhereTheTablesAre) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path file = TempFile("vantrel-browsed-chart-test.bmp");
  Calculate(L"2010", L"180");
  for (const bool accept : {false, true}) {
    SaveThrough(new TBrowsingSaveDialog(Form, file.wstring(), accept));
    EXPECT_EQ(std::filesystem::current_path(), before) << (accept ? "saved" : "cancelled");
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}
