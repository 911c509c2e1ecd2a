// The skinned system menu's parts: the window commands a form offers, the list of skins to choose
// from with the current one checked, and the skins submenu made anew at each opening.
#include <gtest/gtest.h>

#include "skin/sSkinManager.h"
#include "skin/sSysMenu.h"
#include "tests/skin/skin_test_support.h"

namespace {

std::vector<std::wstring> Captions(const TMenuItem &Parent) {
  std::vector<std::wstring> Result;
  for (const TMenuItem *Item : Parent.Items())
    Result.push_back(Item->Caption() + (Item->Checked() ? L" *" : L""));
  return Result;
}

// Folder skins of mixed case beside an internal one, in a manager that loads none of them.
struct SkinList : ::testing::Test {
  TSkinFolder Folder;
  TsSkinManager Manager{nullptr};

  void SetUp() override {
    Manager.SetActive(false);
    for (const wchar_t *Name : {L"gamma", L"Beta", L"alpha"})
      Folder.AddSkin(Name, {L"[GLOBALINFO]"});
    Manager.InternalSkins().Add().Name = L"Delta (internal)";
    Manager.SetSkinDirectory(Folder.Path());
  }
};

TEST_F(SkinList, SkinsAreSortedWithoutRegardToCaseAndTheCurrentOneIsChecked) {
  struct Case {
    const wchar_t *Current;
    int Checked; // -1: none
  } Cases[] = {{L"Beta", 1}, {L"Delta (internal)", 2}, {L"beta", -1}, {L"", -1}};
  for (const Case &C : Cases) {
    Manager.SetSkinName(C.Current);
    std::vector<TsSkinChoice> Expected{{L"alpha"}, {L"Beta"}, {L"Delta (internal)"}, {L"gamma"}};
    if (C.Checked >= 0) Expected[C.Checked].Current = true;
    EXPECT_EQ(AvailableSkins(Manager), Expected) << C.Current;
  }
}

TEST_F(SkinList, TheSubmenuIsMadeAnewAtEachOpening) {
  TPopupMenu Menu(nullptr);
  auto *Close = new TMenuItem(&Menu);
  Close->SetCaption(L"Close");
  Menu.Items()->Add(Close);
  Manager.SetSkinName(L"gamma");
  RebuildSkinsMenu(Menu, Manager);
  Folder.AddSkin(L"Epsilon", {L"[GLOBALINFO]"});
  RebuildSkinsMenu(Menu, Manager);

  EXPECT_EQ(Captions(*Menu.Items()), (std::vector<std::wstring>{L"Available skins", L"-", L"Close"}));
  const TMenuItem &Select = *Menu.Items()->Items().front();
  EXPECT_EQ(Select.Name(), L"SkinSelectItem");
  EXPECT_EQ(Captions(Select),
            (std::vector<std::wstring>{L"alpha", L"Beta", L"Delta (internal)", L"Epsilon", L"gamma *"}));
  EXPECT_EQ(Select.Items()[3]->Name(), L"SkinSelectItem3");
}

TEST(SkinMenu, NoSkinsGiveNoSubmenuAndNoLine) {
  TsSkinManager Manager(nullptr);
  Manager.SetActive(false);
  Manager.SetSkinDirectory(L"c:\\no such folder");
  TPopupMenu Menu(nullptr);
  RebuildSkinsMenu(Menu, Manager);
  EXPECT_EQ(Menu.Items()->Count(), 0);
}

TEST(SkinMenu, ChoosingASkinLoadsItByItsNameWithoutAmpersands) {
  TSkinFolder Folder;
  TErrorCatcher Errors;
  for (const wchar_t *Name : {L"Rock", L"R&B", L"RB"}) {
    Folder.AddFile(std::wstring(Name) + L"/master.bmp", BitmapFile(4, 4, pf24bit, 0x00FF00));
    Folder.AddSkin(Name, {L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp"});
  }
  TsSkinManager Manager(nullptr);
  Manager.SetSkinDirectory(Folder.Path());
  Manager.SetSkinName(L"Rock");
  TPopupMenu Menu(nullptr);
  RebuildSkinsMenu(Menu, Manager);
  const TMenuItem &Select = *Menu.Items()->Items().front();
  ASSERT_EQ(Captions(Select), (std::vector<std::wstring>{L"R&B", L"RB", L"Rock *"}));

  Select.Items()[0]->Click();
  EXPECT_EQ(Manager.SkinName(), L"RB");
  EXPECT_EQ(Manager.LoadedSkin->SkinPath, Folder.Path() + L"\\RB\\");
  EXPECT_TRUE(Errors.Messages.empty());
}

TEST(WindowCommands, FollowBorderStyleStateAndIcons) {
  constexpr unsigned All = biSystemMenu | biMinimize | biMaximize;
  const TsCommandState Hidden{false, false}, Grey{true, false}, On{true, true};
  struct Case {
    TFormBorderStyle Style;
    TWindowState State;
    unsigned Icons;
    TsWindowCommands Expected; // restore, move, size, minimise, maximise, close
  } Cases[] = {
      // The program's child windows: a dialog border with a system menu and a minimise icon.
      {bsDialog, wsNormal, biSystemMenu | biMinimize, {Hidden, On, Hidden, Hidden, Hidden, On}},
      {bsSizeable, wsNormal, All, {Grey, On, On, On, On, On}},
      {bsSizeable, wsMaximized, All, {On, Grey, On, On, Grey, On}},
      {bsSizeable, wsMinimized, All, {On, On, Grey, Grey, On, On}},
      // A single border offers minimise and maximise only with their icons, and never sizing.
      {bsSingle, wsNormal, biSystemMenu | biMinimize, {Grey, On, Grey, On, Hidden, On}},
      // A minimised window always offers both, whatever its icons.
      {bsSingle, wsMinimized, biSystemMenu, {On, On, Grey, Grey, Grey, On}},
      {bsSizeToolWin, wsNormal, All, {Hidden, On, On, Hidden, Hidden, On}},
      {bsSizeable, wsNormal, 0, {Hidden, On, On, Hidden, Hidden, Hidden}},
  };
  // Whether a hidden command could be chosen does not show.
  auto Shown = [](TsWindowCommands C) {
    for (TsCommandState *S : {&C.Restore, &C.Move, &C.Size, &C.Minimize, &C.Maximize, &C.Close})
      S->Enabled = S->Enabled && S->Visible;
    return C;
  };
  for (const Case &C : Cases) {
    const TsWindowCommands Got = Shown(WindowCommands(C.Style, C.State, C.Icons));
    EXPECT_EQ(Got, C.Expected) << "style " << C.Style << ", state " << C.State << ", icons " << C.Icons;
  }
}

} // namespace
