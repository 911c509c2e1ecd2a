// A switch of skins under a skinned form: the application's menus stay with the menu painter, built
// as they were, and what the painter shows next comes from the new skin.
#include "skin/PixelView.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "tests/skin/skin_test_support.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor SandMenu = 0x4080C0, SeaMenu = 0xC08040;

TEST(SkinSwitch, KeepsTheMenusBuiltAndPaintsThemFromTheNewSkin) {
  TSkinFolder Folder;
  TErrorCatcher Errors;
  for (const auto &[Name, Menu] : {std::pair{L"Sand", SandMenu}, std::pair{L"Sea", SeaMenu}}) {
    Folder.AddFile(std::wstring(Name) + L"/master.bmp", BitmapFile(8, 8, pf24bit, 0xFFFFFF));
    Folder.AddSkin(Name, {L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp", L"[FORM]", L"COLOR=12632256",
                          L"[MAINMENU]", L"COLOR=" + std::to_wstring(Menu)});
  }
  TsSkinManager Manager(nullptr);
  Manager.SetSkinDirectory(Folder.Path());
  Manager.SetSkinName(L"Sand");
  TForm *Form = new TForm(Application());
  Form->SetBounds(40, 40, 320, 200);
  Create<TsSkinProvider>(Form);
  Form->Show();
  auto *Popup = new TPopupMenu(Form);
  auto *Item = new TMenuItem(Form);
  Item->SetCaption(L"Пункт");
  Popup->Items()->Add(Item);
  Manager.SkinableMenus->InitPopupMenu(*Popup, true);
  const HMENU Built = Popup->Handle();
  // The item over the background of its menu, as the system has it drawn.
  auto MenuColor = [&] {
    TBitmap Target(60, 24, pf24bit);
    Manager.SkinableMenus->DrawMenuItem(Item, Target.Canvas(), {0, 0, 60, 24}, 0);
    return PixelColor(Target.ScanLine(1) + 3);
  };
  ASSERT_EQ(MenuColor(), SandMenu);

  Manager.SetSkinName(L"Sea");
  EXPECT_EQ(Popup->Handle(), Built);
  EXPECT_TRUE(Popup->OwnerDraw());
  EXPECT_EQ(MenuColor(), SeaMenu);
  Free(Form);
  ClearMenuBGCache();
  EXPECT_TRUE(Errors.Messages.empty());
}

} // namespace
