// The skinned system menu's parts: the window commands a form offers, the list of skins to choose
// from with the current one checked, and the skins submenu made anew at each opening.
#include <gtest/gtest.h>

#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "skin/sSysMenu.h"
#include "tests/insert_log.h"
#include "tests/menu_tracking.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Handles.h"

#include <fstream>
#include <iterator>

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

// The skins hang under the submenu but belong to the menu: each opening must free them too.
TEST_F(SkinList, OpeningTheMenuManyTimesKeepsOneSetOfItems) {
  TPopupMenu Menu(nullptr);
  TsSkinableMenus Painter(nullptr);
  auto Open = [&] {
    RebuildSkinsMenu(Menu, Manager);
    Painter.InitPopupMenu(Menu, true);
    ASSERT_TRUE(IsMenu(Menu.Handle()));
  };
  Open();
  const int Items = Menu.ComponentCount();
  const TCountsAround Counts = CountsAround(Open, 50);
  EXPECT_EQ(Menu.ComponentCount(), Items);
  EXPECT_EQ(Items, 7); // the root, the submenu, its four skins and the line
  EXPECT_EQ(Counts.After, Counts.Before);
}

TEST_F(SkinList, TheMenuHearsEachItemOfTheSubmenuInsertedAsAMenuItem) {
  TInsertLog<TPopupMenu> Menu(nullptr);
  RebuildSkinsMenu(Menu, Manager);
  // The submenu, its four skins and the line under it.
  EXPECT_EQ(Menu.Inserted, std::vector<std::wstring>(6, L"TMenuItem"));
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

// The texts of a built menu, as the system shows them.
std::vector<std::wstring> ShownTexts(HMENU Menu) {
  std::vector<std::wstring> Texts;
  for (int i = 0; i < GetMenuItemCount(Menu); ++i) {
    wchar_t Text[128] = L"";
    GetMenuStringW(Menu, i, Text, 128, MF_BYPOSITION);
    Texts.push_back(Text);
  }
  return Texts;
}

// A shown form with its system menu, over a skin folder holding the program's two skins.
struct SystemMenu : ::testing::Test {
  TSkinFolder Folder;
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TForm *Form = new TForm(Application());
  TsSystemMenu *Menu = new TsSystemMenu(Form, Manager.SkinableMenus.get());

  void SetUp() override {
    for (const wchar_t *File : {L"Options.dat", L"Emberline.bmp"})
      Folder.AddFile(std::wstring(L"Emberline/") + File,
                     RepoFile(L"tests/skin/data/Emberline/" + std::wstring(File)));
    for (const wchar_t *File : {L"Options.dat", L"Lagoon.bmp"})
      Folder.AddFile(std::wstring(L"Lagoon/") + File, RepoFile(L"data/Skins/Lagoon/" + std::wstring(File)));
    Manager.SetSkinDirectory(Folder.Path());
    Manager.SetSkinName(L"Emberline");
    Menu->MenuForm = Form;
    Form->SetBounds(100, 100, 300, 200);
    Form->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    ClearMenuBGCache();
    Application()->ProcessMessages();
  }
  TMenuItem *SkinItem(const std::wstring &Name) {
    for (TMenuItem *Item : Menu->Items()->Items().front()->Items())
      if (Item->Caption() == Name) return Item;
    return nullptr;
  }
};

TEST_F(SystemMenu, AChildWindowOffersTheSkinsMoveAndClose) {
  Form->SetBorderStyle(bsDialog);
  Menu->UpdateItems(biSystemMenu | biMinimize);
  std::vector<std::wstring> Shown, Skins;
  // Opened twice: the skins submenu of the first opening is gone.
  for (int Opening = 0; Opening < 2; ++Opening) {
    WhileOpen([&] {
      Shown = ShownTexts(Menu->Handle());
      Skins = ShownTexts(GetSubMenu(Menu->Handle(), 0));
    });
    SetForegroundWindow(Form->WindowHandle());
    Menu->ShowAt(150, 150, &Manager, true);
  }
  EXPECT_EQ(Shown, (std::vector<std::wstring>{L"Available skins", L"-", L"Move", L"-", L"Close\tAlt+F4"}));
  EXPECT_EQ(Skins, (std::vector<std::wstring>{L"Emberline", L"Lagoon"}));
  EXPECT_TRUE(SkinItem(L"Emberline")->Checked());
  EXPECT_FALSE(SkinItem(L"Lagoon")->Checked());
  // Every item is the painter's to measure and draw.
  EXPECT_TRUE(Menu->OwnerDraw());
  EXPECT_TRUE(SkinItem(L"Lagoon")->OnAdvancedDrawItem);
}

TEST_F(SystemMenu, CommandsActOnTheFormAndTheItemsFollowItsState) {
  Form->SetBorderStyle(bsSizeable);
  Menu->UpdateItems(biSystemMenu | biMinimize | biMaximize);
  EXPECT_FALSE(Menu->ItemRestore->Enabled());
  Menu->ItemMaximize->Click();
  EXPECT_EQ(Form->WindowState(), wsMaximized);
  EXPECT_TRUE(Menu->ItemRestore->Enabled());
  EXPECT_FALSE(Menu->ItemMaximize->Enabled());
  Menu->ItemRestore->Click();
  EXPECT_EQ(Form->WindowState(), wsNormal);
  Menu->ItemClose->Click();
  Application()->ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(Form->WindowHandle()));
}

TEST_F(SystemMenu, AChosenSkinReachesEveryOpenWindow) {
  std::vector<std::unique_ptr<TForm>> Windows;
  std::vector<TSkinnedProbe *> Probes;
  for (int i = 0; i < 3; ++i) {
    Windows.push_back(std::make_unique<TForm>(Application()));
    Probes.push_back(new TSkinnedProbe(Windows.back().get()));
    Probes.back()->SetParent(Windows.back().get());
    Windows.back()->Show();
  }
  RebuildSkinsMenu(*Menu, Manager);
  SkinItem(L"Lagoon")->Click();
  EXPECT_EQ(Manager.LoadedSkin->SkinPath, Folder.Path() + L"\\Lagoon\\");
  for (TSkinnedProbe *Probe : Probes)
    EXPECT_TRUE(Probe->Log.Holds(SkinCommandSetSkin));
}

TEST_F(SystemMenu, SwitchingSkinsAHundredTimesGivesBackWhatItTook) {
  auto Switch = [&](const std::wstring &Name) {
    RebuildSkinsMenu(*Menu, Manager);
    SkinItem(Name)->Click();
    ASSERT_EQ(Manager.SkinName(), Name);
  };
  const TCountsAround Counts = CountsAround(
      [&] {
        Switch(L"Lagoon");
        Switch(L"Emberline");
      },
      50);
  EXPECT_EQ(Counts.After, Counts.Before);
  EXPECT_TRUE(Errors.Messages.empty());
}

} // namespace
