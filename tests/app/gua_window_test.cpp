// The Gua window: its description, and what it does without its tables.
#include <filesystem>

#include "app/GuaF.h"
#include "app/NavigateForm.h"
#include "birth_windows_fixture.h"
#include "engine/Reader.h"
#include "ui/CheckBox.h"
#include "ui/Memo.h"

TEST_F(BirthWindows, GuaWindowTakesTheZoneMeridianForTheBirthplace) {
  Application()->CreateForm(GuaForm);
  EnterBirth(GuaForm, L"1924", 1, 1, L"0", L"3", L"М");
  Type(GuaForm, L"MinsComboBox", L"30");
  Press(GuaForm);
  EXPECT_TRUE(BirthMessages.empty()) << (BirthMessages.empty() ? "" : WideToUtf8(BirthMessages[0]));
  // The solar year 1923 gives a man 5, read as 2.
  TValueReader descriptions(Application()->ProgramFolder() + L"tables\\Gua");
  EXPECT_EQ(Part<TMemo>(GuaForm, L"sMemo1").Text(), descriptions.FindText(L"2"));
}

// The windows opened from an empty current folder, without the calculators made before: the folder
// and the calculators are given back in the tear-down, whichever way the test ends.
class BirthWindowsWithoutTables : public BirthWindows {
protected:
  void SetUp() override {
    BirthWindows::SetUp();
    std::filesystem::create_directories(Empty);
    std::filesystem::current_path(Empty);
    GuaCalc = NavigateGua = nullptr;
  }
  void TearDown() override {
    std::filesystem::current_path(Saved);
    GuaCalc = SavedGua;
    NavigateGua = SavedNavigateGua;
    BirthWindows::TearDown();
  }
  const std::filesystem::path Saved = std::filesystem::current_path();
  const std::filesystem::path Empty = std::filesystem::temp_directory_path() / "vantrel-no-tables";
  TGua *const SavedGua = GuaCalc, *const SavedNavigateGua = NavigateGua;
};

TEST_F(BirthWindowsWithoutTables, MissingTablesInTheCurrentFolderAreReportedNotPressedInto) {
  Application()->CreateForm(GuaForm);
  Application()->CreateForm(NavigateForm);
  std::filesystem::current_path(Saved);
  ASSERT_EQ(BirthMessages.size(), 2u);
  EXPECT_NE(BirthMessages[0].find(L"Расчет невозможен"), std::wstring::npos);
  BirthMessages.clear();
  Press(GuaForm);
  Press(NavigateForm);
  EXPECT_EQ(BirthMessages.size(), 2u);
  EXPECT_EQ(Part<TMemo>(GuaForm, L"sMemo1").Text(), L"");
}

TEST_F(BirthWindows, EmptyFieldsStopTheCalculationWithTheirMessage) {
  Application()->CreateForm(GuaForm);
  Box(GuaForm, L"MinsComboBox").SetText(L"");
  Press(GuaForm);
  EXPECT_EQ(BirthMessages, std::vector<std::wstring>{L"Введите минуту рождения"});
  EXPECT_EQ(Part<TMemo>(GuaForm, L"sMemo1").Text(), L"");
}

// Midnight with summer time counts from the day before, 31 December 1923: out of range, so the
// description falls back on the number the window's calculator began with (a woman of 1999: 5,
// read as 8).
TEST_F(BirthWindows, AGuaBirthOutOfRangeShowsTheLastNumbersDescriptionAgain) {
  Application()->CreateForm(GuaForm);
  Part<TCustomCheckBox>(GuaForm, L"SummersCheckBox").SetChecked(true);
  Press(GuaForm);
  EXPECT_EQ(BirthMessages, std::vector<std::wstring>{L"Дата выходит за границы допустимого диапазона"});
  TValueReader descriptions(Application()->ProgramFolder() + L"tables\\Gua");
  EXPECT_EQ(Part<TMemo>(GuaForm, L"sMemo1").Text(), descriptions.FindText(L"8"));
}
