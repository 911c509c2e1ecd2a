// The multiple-document client under its provider: the client window hooked once through the form's
// chain and answering the skin commands, the icon item of a maximised child in front of the main menu
// with commands that act on the child, and the sizes of the controls aligned beside the client.
#include <gtest/gtest.h>

#include "skin/sMDIForm.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Panel.h"

#include <memory>

namespace {

// OldMain is read by its initialiser, before SetUp puts Main in its place, so TearDown can give
// the application back the main form it had.
struct MDIClient : ::testing::Test {
  TsSkinManager Manager{nullptr};
  TForm *Main = new TForm(Application());
  TMainMenu *Menu = new TMainMenu(Main);
  TCustomForm *OldMain = Application()->MainForm();
  int ClientMessages = 0;

  void SetUp() override {
    Manager.SetActive(false);
    Main->FormStyle = fsMDIForm;
    auto *File = new TMenuItem(Main);
    File->SetCaption(L"Файл");
    Menu->Items()->Add(File);
    Main->SetMenu(Menu);
    Main->SetBounds(0, 0, 600, 400);
    Application()->SetMainForm(Main);
    Main->Show();
    // Counted is a copy of the procedure in place at this moment. The lambda must call the copy,
    // since calling Main->ClientWindowProc from inside would only reach itself.
    const TWndMethod Counted = Main->ClientWindowProc;
    Main->ClientWindowProc = [this, Counted](TMessage &M) {
      ++ClientMessages;
      Counted(M);
    };
  }
  // The old main form goes back first, so the application does not keep pointing at Main while it
  // is deleted. The menu and the children were made with Main as their owner and are not deleted
  // here.
  void TearDown() override {
    Application()->SetMainForm(OldMain);
    delete Main;
  }
  TForm *NewChild() {
    auto *Child = new TForm(Main);
    Child->FormStyle = fsMDIChild;
    Child->SetBounds(10, 10, 200, 120);
    Child->Show();
    return Child;
  }
  // The File item is given only a caption and so shows up by it, while the icon item shows up by
  // its name.
  std::vector<std::wstring> MenuLine() const {
    std::vector<std::wstring> Names;
    for (const TMenuItem *Item : Menu->Items()->Items())
      Names.push_back(Item->Name().empty() ? Item->Caption() : Item->Name());
    return Names;
  }
};

TEST_F(MDIClient, TheIconItemLeadsTheMenuWhileTheChildIsMaximised) {
  TsMDIForm Client(Main, Main, &Manager);
  TForm *Child = NewChild();
  Client.UpdateChildButtonsItem();
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"Файл"}));
  Child->SetWindowState(wsMaximized);
  // The second call with nothing changed must not add a second icon item.
  Client.UpdateChildButtonsItem();
  Client.UpdateChildButtonsItem();
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"sMDICII", L"Файл"}));
  // The window's own menu is counted too, as the item list alone would not show that the change
  // had reached the window.
  EXPECT_EQ(GetMenuItemCount(GetMenu(Main->WindowHandle())), 2);
  Child->SetWindowState(wsNormal);
  Client.UpdateChildButtonsItem();
  EXPECT_EQ(MenuLine(), (std::vector<std::wstring>{L"Файл"}));
  EXPECT_EQ(GetMenuItemCount(GetMenu(Main->WindowHandle())), 1);
}

TEST_F(MDIClient, TheIconItemsCommandsActOnTheActiveChild) {
  TsMDIForm Client(Main, Main, &Manager);
  TForm *Child = NewChild();
  Child->SetWindowState(wsMaximized);
  auto Command = [&](const wchar_t *Name) {
    for (TMenuItem *Item : Client.ChildIconItem->Items())
      if (Item->Name() == Name) return Item;
    // The cast gives both returns the type TMenuItem *, which the deduced return type of the
    // lambda needs.
    return static_cast<TMenuItem *>(nullptr);
  };
  // Stops the test here if the item is not found, because the next line uses the pointer.
  ASSERT_TRUE(Command(L"ItemMDIClose"));
  EXPECT_EQ(ShortCutToText(Command(L"ItemMDIClose")->ShortCut()), L"Ctrl+F4");
  // Handed to the painter: measured and drawn by it.
  EXPECT_TRUE(Command(L"ItemMDIRestore")->OnAdvancedDrawItem);
  Command(L"ItemMDIRestore")->Click();
  EXPECT_EQ(Child->WindowState(), wsNormal);
  Command(L"ItemMDIMinimize")->Click();
  EXPECT_EQ(Child->WindowState(), wsMinimized);
  int Closing = 0;
  // The handler only counts and leaves the close action as it came, so the test shows that the
  // command goes through the child's OnClose once.
  Child->OnClose = [&](TObject *, TCloseAction &) { ++Closing; };
  Command(L"ItemMDIClose")->Click();
  EXPECT_EQ(Closing, 1);
}

TEST_F(MDIClient, TheClientIsHookedOnceAndGivenBackItsProcedure) {
  {
    TsMDIForm Client(Main, Main, &Manager);
    EXPECT_FALSE(Client.ClientHooked);
    Client.HookClient(); // the query finds the procedure in place: nothing more is hooked
    EXPECT_TRUE(Client.ClientHooked);
    Client.HookClient();
    // Skin commands stop at the hook.
    ClientMessages = 0;
    SendSkinCommandToHandle(Main->ClientHandle(), SkinCommandRefresh);
    EXPECT_EQ(ClientMessages, 0);
    // Only this object's manager takes the skin away from the client.
    SendMessageW(Main->ClientHandle(), SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin), 1);
    EXPECT_TRUE(Client.ClientHooked);
    // The message names its manager by address. The 1 sent before matches no manager here and left
    // the hook in place.
    SendMessageW(Main->ClientHandle(), SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                 reinterpret_cast<LPARAM>(&Manager));
    EXPECT_FALSE(Client.ClientHooked);
  }
  // WM_NULL asks for nothing, so the count alone matters: exactly 1 means the form's procedure is
  // reached again, and reached once.
  ClientMessages = 0;
  SendMessageW(Main->ClientHandle(), WM_NULL, 0, 0);
  EXPECT_EQ(ClientMessages, 1);
}

TEST_F(MDIClient, AlignedSizesCountOnlyVisibleControlsOfThatSide) {
  // Size serves as both width and height, so the same number is the thickness of a top panel and
  // of a left one.
  auto Panel = [&](TAlign Align, int Size, bool Visible) {
    auto *P = new TPanel(Main);
    P->SetParent(Main);
    P->SetBounds(0, 0, Size, Size);
    P->SetAlign(Align);
    P->SetVisible(Visible);
  };
  Panel(alTop, 40, true);
  Panel(alTop, 25, true);
  Panel(alTop, 70, false);
  Panel(alLeft, 30, true);
  Panel(alClient, 0, true);
  TsMDIForm Client(Main, Main, &Manager);
  // 40 + 25 = 65; counting the hidden panel of 70 would give 135.
  EXPECT_EQ(Client.AlignedSize(alTop), 65);
  EXPECT_EQ(Client.AlignedSize(alLeft), 30);
  EXPECT_EQ(Client.AlignedSize(alRight), 0);
  EXPECT_EQ(Client.AlignedSize(alClient), 0);
}

TEST_F(MDIClient, MakingAndDroppingTheClientObjectGivesBackWhatItTook) {
  // The child is made and maximised before the counting starts, so its own window stays out of the
  // counts and the update inside has an icon item to add.
  NewChild()->SetWindowState(wsMaximized);
  const TCountsAround Counts = CountsAround(
      [&] {
        TsMDIForm Client(Main, Main, &Manager);
        Client.UpdateChildButtonsItem();
      },
      20);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
