// A switch of skins under a skinned form: the application's menus stay with the menu painter, built
// as they were, and what the painter shows next comes from the new skin; every window paints once,
// in the new skin.
#include "skin/PixelView.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sPanel.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "tests/skin/skin_test_support.h"
#include "tests/skin_forms/form_fixture.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Handles.h"

#include <gtest/gtest.h>

#include <map>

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

// Paints of each window while counting: one the system sends (an update made at once) passes the
// sent-message hook, one taken from the queue the queue hook.
std::map<HWND, int> Paints;

LRESULT CALLBACK SentPaint(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && reinterpret_cast<const CWPSTRUCT *>(LParam)->message == WM_PAINT)
    ++Paints[reinterpret_cast<const CWPSTRUCT *>(LParam)->hwnd];
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT CALLBACK QueuedPaint(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && WParam == PM_REMOVE && reinterpret_cast<const MSG *>(LParam)->message == WM_PAINT)
    ++Paints[reinterpret_cast<const MSG *>(LParam)->hwnd];
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

BOOL CALLBACK AddWindow(HWND Window, LPARAM Windows) {
  reinterpret_cast<std::vector<HWND> *>(Windows)->push_back(Window);
  return TRUE;
}

std::vector<HWND> WindowAndChildren(HWND Window) {
  std::vector<HWND> Windows{Window};
  EnumChildWindows(Window, AddWindow, reinterpret_cast<LPARAM>(&Windows));
  return Windows;
}

TColor Shown(const TWinControl &Control, int X, int Y) {
  const window_dc DC(Control.WindowHandle());
  return static_cast<TColor>(GetPixel(DC.get(), X, Y));
}

// Painted once per step of the switch, a control would paint two or three times and show the old
// skin's frame around its new face for a moment; not painted at all, it would keep the old face.
TEST_F(SkinnedForm, EachWindowPaintsOnceInASwitchAndShowsTheNewSkin) {
  auto *Panel = new TsPanel(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(10, 10, 200, 100);
  auto *Button = new TsButton(Form);
  Button->SetParent(Panel);
  Button->SetCaption(L"Расчет");
  Button->SetBounds(20, 20, 90, 26);
  Application()->ProcessMessages();
  const TColor OldFace = Shown(*Panel, 5, 5);

  Paints.clear();
  const DWORD Thread = GetCurrentThreadId();
  const HHOOK Sent = SetWindowsHookExW(WH_CALLWNDPROC, SentPaint, nullptr, Thread);
  const HHOOK Queued = SetWindowsHookExW(WH_GETMESSAGE, QueuedPaint, nullptr, Thread);
  // The program folder's own skin folder, where the suites run.
  Manager.SetSkinDirectory(L"Skins");
  Manager.SetSkinName(L"Lagoon");
  Application()->ProcessMessages();
  UnhookWindowsHookEx(Queued);
  UnhookWindowsHookEx(Sent);
  ASSERT_TRUE(Manager.LoadedSkin->Active);

  for (const HWND Window : WindowAndChildren(Form->WindowHandle())) {
    char Class[64]{};
    GetClassNameA(Window, Class, 64);
    EXPECT_EQ(Paints[Window], 1) << Class;
  }
  const TColor NewFace = Shown(*Panel, 5, 5);
  EXPECT_NE(NewFace, OldFace);
  EXPECT_EQ(NewFace, TColor(GetPixel(Panel->SkinData->CacheBitmap->Canvas().Handle(), 5, 5)));
}

} // namespace
