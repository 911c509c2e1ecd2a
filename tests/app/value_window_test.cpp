/*
 * Opens text windows inside the fixture's frame, directly and then through the engine's call, and
 * reads caption, text and size back through ValueForm, which follows the newest window.
 */
#include "app/ValueUnit.h"
#include "engine/Tools.h"
#include "reference_windows_fixture.h"
#include "ui/Memo.h"

using ValueWindow = ReferenceWindowsFixture;

TEST_F(ValueWindow, OpensAsAChildWithTheCaptionAndText) {
  // The memo's text comes first, the caption second.
  OpenValueWindow(L"Звезда богатства", L"Звезда 8");
  ASSERT_NE(ValueForm, nullptr);
  EXPECT_EQ(Frame->MDIChildren(0), ValueForm);
  EXPECT_TRUE(ValueForm->Showing());
  EXPECT_EQ(ValueForm->Caption(), L"Звезда 8");
  EXPECT_EQ(ValueForm->sMemo1->Text(), L"Звезда богатства");
  EXPECT_EQ(ValueForm->ClientWidth(), 426);
  EXPECT_EQ(ValueForm->ClientHeight(), 266);
  // The memo fills the window.
  EXPECT_EQ(ValueForm->sMemo1->Width(), 426);
  EXPECT_EQ(ValueForm->sMemo1->Height(), 266);
}

TEST_F(ValueWindow, EngineCallsOpenANewWindowEachTime) {
  InstallValueWindow();
  ShowValueWindow(L"первый", L"Один");
  // Kept because the next call points ValueForm at the new window, while this one must stay open
  // with its own text.
  TValueForm *first = ValueForm;
  ShowValueWindow(L"второй", L"Два");
  EXPECT_NE(ValueForm, first);
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  EXPECT_EQ(first->sMemo1->Text(), L"первый");
  EXPECT_EQ(ValueForm->sMemo1->Text(), L"второй");
}
