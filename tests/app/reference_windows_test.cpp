/*
 * Opens the picture, table, trigram, star and value windows as children of the fixture's frame and
 * checks their number, placing, closing and contents. Globals such as ValueForm and PicForm point
 * to the window opened last, so a test that needs an earlier one copies the pointer first. Windows
 * still open at the end of a test are deleted by the fixture's tear-down.
 */
#include "app/MainUnit.h"
#include "app/PicFormUnit.h"
#include "app/ShowStarUnit.h"
#include "app/TableUnit.h"
#include "app/TriGrammUnit.h"
#include "app/ValueUnit.h"
#include "engine/Reader.h"
#include "reference_windows_fixture.h"
#include "ui/ComboBox.h"
#include "ui/Image.h"
#include "ui/Memo.h"

using ReferenceWindows = ReferenceWindowsFixture;

TEST_F(ReferenceWindows, EveryOpeningMakesANewWindow) {
  const std::wstring folder = Application()->ProgramFolder();
  const std::function<void()> openers[] = {
      [&] { ShowPictureWindow(folder + L"usin.bmp", L"Диаграмма У-Синь"); },
      [&] { ShowTableWindow(L"ГОД", folder + L"Tables\\Showsunmonth", L"Таблица солнечных месяцев"); },
      [] { Application()->CreateForm(TriGrammForm); },
      [] { Application()->CreateForm(StarForm); },
  };
  int expected = 0;
  for (const auto &open : openers) {
    open();
    TCustomForm *first = Frame->ActiveMDIChild();
    open();
    // Windows of the earlier openers stay open, so the count runs 2, 4, 6, 8.
    expected += 2;
    EXPECT_EQ(Frame->MDIChildCount(), expected);
    TCustomForm *second = Frame->ActiveMDIChild();
    EXPECT_NE(second, first);
    // The second window is placed apart from the first, and fitting it to its contents keeps it there.
    RECT a, b;
    GetWindowRect(first->Handle(), &a);
    GetWindowRect(second->Handle(), &b);
    EXPECT_NE(a.left, b.left);
    // GetWindowRect gives screen coordinates, Left() those inside the frame; the first window
    // supplies the offset. With a.left 110 and Left() 10 the offset is 100, so a second window at
    // 140 must report 40.
    EXPECT_EQ(second->Left(), b.left - (a.left - first->Left()));
  }
}

TEST_F(ReferenceWindows, ClosingShowsTheNextWindowNotTheClosedOne) {
  OpenValueWindow(L"1", L"Первое");
  TValueForm *first = ValueForm;
  OpenValueWindow(L"2", L"Второе");
  TValueForm *second = ValueForm;
  ASSERT_EQ(Frame->ActiveMDIChild(), second);
  second->Close();
  // Checked before messages are processed: Close itself must activate the next window, while the
  // child count is read only afterwards.
  EXPECT_EQ(Frame->ActiveMDIChild(), first);
  EXPECT_TRUE(first->Showing());
  Application()->ProcessMessages();
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  EXPECT_EQ(Frame->MDIChildren(0), first);
  // The last window closes without anything left to show.
  first->Close();
  Application()->ProcessMessages();
  EXPECT_EQ(Frame->MDIChildCount(), 0);
}

TEST_F(ReferenceWindows, PictureWindowFitsItsPicture) {
  ShowPictureWindow(Application()->ProgramFolder() + L"earlysky.bmp", L"Ба-Гуа Прежнего Неба");
  EXPECT_EQ(PicForm->Caption(), L"Ба-Гуа Прежнего Неба");
  EXPECT_EQ(PicForm->Image1->Picture()->Width(), 207);
  EXPECT_EQ(PicForm->ClientWidth(), 205 + 2);
  EXPECT_EQ(PicForm->ClientHeight(), 192 + 60);
}

TEST_F(ReferenceWindows, AMissingPictureIsReportedAndTheWindowStays) {
  // The error leaves ShowPictureWindow after the window is made and PicForm is set, hence one
  // child with no graphic.
  EXPECT_THROW(ShowPictureWindow(L"Z:\\no\\such.bmp", L"Нет"), EFOpenError);
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  EXPECT_EQ(PicForm->Image1->Picture()->Graphic(), nullptr);
}

TEST_F(ReferenceWindows, StarNumberIsHeldToOneToNine) {
  Application()->CreateForm(StarForm);
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {
      {L"0", L"1"}, {L"12", L"9"}, {L"5a", L"5"}, {L"7", L"7"}};
  for (auto [typed, shown] : cases) {
    StarForm->sComboBox1->SetText(typed);
    StarForm->sComboBox1->OnChange(StarForm->sComboBox1);
    EXPECT_EQ(StarForm->sComboBox1->Text(), shown);
    EXPECT_EQ(StarForm->sMemo1->Text(), StarReader->FindText(shown));
  }
  // Relies on 7 being the last case, whose text the memo still shows.
  EXPECT_NE(StarForm->sMemo1->Text().find(L"Красная семёрка"), std::wstring::npos);
}

TEST_F(ReferenceWindows, ClickedTrigramShowsItsTextAndAloneIsOpaque) {
  Application()->CreateForm(TriGrammForm);
  TImage *third = LayoutPart<TImage>(TriGrammForm, L"Image9");
  // An earlier choice, which the click on the third must make transparent again.
  TriGrammForm->Pictures[0]->Click();
  third->Click();
  EXPECT_EQ(TriGrammForm->sMemo1->Text(), TrigramReader->FindText(L"3"));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(TriGrammForm->sMemo1->Text().rfind(L"Триграмма Ли ", 0), 0u);
  for (TImage *picture : TriGrammForm->Pictures)
    EXPECT_EQ(picture->Transparent(), picture != third);
}
