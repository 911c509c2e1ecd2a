// The windows' code works with whatever class a layout names for a control, as long as the class
// derives from the base the code binds to: a skinned combo box, check box or calendar takes the
// place of the plain one without a change to the window.
#include "app/GuaF.h"
#include "app/NavigateForm.h"
#include "app/ShowStarUnit.h"
#include "app/StolpForm.h"
#include "birth_windows_fixture.h"
#include "engine/Reader.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sControlClasses.h"
#include "skin/controls/sPanel.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Memo.h"
#include "ui/Panel.h"

namespace {

// The layouts give the boxes bound labels, which every skinned box takes.
class TOtherComboBox : public TsCustomComboBox {
public:
  using TsCustomComboBox::TsCustomComboBox;
  std::wstring ClassName() const override { return L"TOtherComboBox"; }
};

class TOtherCheckBox : public TCustomCheckBox {
public:
  using TCustomCheckBox::TCustomCheckBox;
  std::wstring ClassName() const override { return L"TOtherCheckBox"; }
};

// The layouts name the calendar's skin section, which every skinned panel takes.
class TOtherCalendar : public TsPanel, public TCalendarDate {
public:
  explicit TOtherCalendar(TComponent *owner) : TsPanel(owner), TCalendarDate(this) {}
  std::wstring ClassName() const override { return L"TOtherCalendar"; }
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override {
    return ApplyDateProperty(path, value, context) || TsPanel::ApplyProperty(path, value, context);
  }

protected:
  int LocaleFirstDay() const override { return 0; }
  std::wstring WeekdayName(int) const override { return {}; }
};

struct OtherLayoutClasses : BirthWindows {
  void SetUp() override {
    BirthWindows::SetUp();
    RegisterComponentClass<TOtherComboBox>(L"TsComboBox");
    RegisterComponentClass<TOtherCheckBox>(L"TsCheckBox");
    RegisterComponentClass<TOtherCalendar>(L"TsMonthCalendar");
  }
  void TearDown() override {
    BirthWindows::TearDown();
    RegisterStandardControlClasses();
    RegisterCommonControlClasses();
    RegisterSkinControlClasses();
  }
};

} // namespace

TEST_F(OtherLayoutClasses, BirthWindowsCalculateWithOtherClassesOfTheirControls) {
  Application()->CreateForm(StolpForm);
  Application()->CreateForm(GuaForm);
  Application()->CreateForm(NavigateForm);
  ASSERT_EQ(Box(StolpForm, L"YearsComboBox").ClassName(), L"TOtherComboBox");
  ASSERT_EQ(LayoutPart<TComponent>(StolpForm, L"sMonthCalendar")->ClassName(), L"TOtherCalendar");
  ASSERT_EQ(LayoutPart<TComponent>(StolpForm, L"SummersCheckBox")->ClassName(), L"TOtherCheckBox");
  for (TForm *form : std::initializer_list<TForm *>{StolpForm, GuaForm, NavigateForm}) {
    EnterBirth(form, L"1984", 6, 15, L"12", L"3", L"М");
    Press(form);
  }
  EXPECT_TRUE(BirthMessages.empty()) << (BirthMessages.empty() ? "" : WideToUtf8(BirthMessages[0]));
  EXPECT_EQ(Part<TCalendarDate>(StolpForm, L"sMonthCalendar").CalendarDate(), CalendarDay(1984, 6, 15));
  EXPECT_EQ(Part<TEdit>(StolpForm, L"EnimalYearsEdit").Text(), L"крыса");
  EXPECT_FALSE(Part<TMemo>(GuaForm, L"sMemo1").Text().empty());
  EXPECT_EQ(Part<TPanel>(NavigateForm, L"DirrectionssPanel").Caption(), L"ЗАПАДНАЯ ГРУППА");
}

TEST_F(OtherLayoutClasses, StarWindowHoldsItsNumberInAnotherComboBoxClass) {
  Application()->CreateForm(StarForm);
  ASSERT_EQ(StarForm->sComboBox1->ClassName(), L"TOtherComboBox");
  StarForm->sComboBox1->SetText(L"12");
  StarForm->sComboBox1->OnChange(StarForm->sComboBox1);
  EXPECT_EQ(StarForm->sComboBox1->Text(), L"9");
  EXPECT_EQ(StarForm->sMemo1->Text(), StarReader->FindText(L"9"));
}
