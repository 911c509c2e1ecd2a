// An open birth-data window follows the skin manager: another skin repaints each of its controls,
// and taking the skin away gives every control the plain look it has when no skin was ever loaded.
#include "app/StolpForm.h"
#include "birth_windows_fixture.h"
#include "internal_skin.h"
#include "skin/SkinClasses.h"
#include "skin/sSkinManager.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"

#include <map>
#include <set>

namespace {

// What each visible control of a window shows on the screen, by its class and place.
using TShownControls = std::map<std::wstring, std::vector<unsigned char>>;

std::vector<unsigned char> ShownPixels(HWND Wnd) {
  RECT R;
  GetWindowRect(Wnd, &R);
  TBitmap Shot(R.right - R.left, R.bottom - R.top);
  const window_dc DC(Wnd, GetWindowDC);
  BitBlt(Shot.Canvas().Handle(), 0, 0, Shot.Width(), Shot.Height(), DC.get(), 0, 0, SRCCOPY);
  std::vector<unsigned char> Pixels;
  for (int Y = 0; Y < Shot.Height(); ++Y)
    Pixels.insert(Pixels.end(), Shot.ScanLine(Y), Shot.ScanLine(Y) + 3 * Shot.Width());
  return Pixels;
}

// A control by its class and place in the form.
std::wstring ControlKey(HWND Wnd, HWND Form) {
  wchar_t Class[64];
  GetClassNameW(Wnd, Class, 64);
  POINT At{0, 0};
  MapWindowPoints(Wnd, Form, &At, 1);
  return std::wstring(Class) + L" at " + std::to_wstring(At.x) + L"," + std::to_wstring(At.y);
}

bool IsCheckBox(HWND Wnd) {
  const LONG Type = GetWindowLongW(Wnd, GWL_STYLE) & BS_TYPEMASK;
  return Type == BS_CHECKBOX || Type == BS_AUTOCHECKBOX || Type == BS_3STATE || Type == BS_AUTO3STATE;
}

struct TShownIn {
  HWND Form;
  TShownControls Controls;
  // The check boxes and what holds them: a skinned check box sizes itself to its glyph and caption
  // and keeps that size once the skin is gone.
  std::set<std::wstring> Resized;
};

BOOL CALLBACK AddShownControl(HWND Wnd, LPARAM Param) {
  TShownIn &Shown = *reinterpret_cast<TShownIn *>(Param);
  if (!IsWindowVisible(Wnd)) return TRUE;
  Shown.Controls[ControlKey(Wnd, Shown.Form)] = ShownPixels(Wnd);
  if (IsCheckBox(Wnd))
    for (HWND Holder = Wnd; Holder != Shown.Form; Holder = GetParent(Holder))
      Shown.Resized.insert(ControlKey(Holder, Shown.Form));
  return TRUE;
}

struct SkinSwitch : BirthWindows {
  TShownIn Shown() {
    Application()->ProcessMessages();
    RedrawWindow(StolpForm->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application()->ProcessMessages();
    TShownIn Shown{StolpForm->Handle(), {}};
    EnumChildWindows(Shown.Form, AddShownControl, reinterpret_cast<LPARAM>(&Shown));
    return Shown;
  }
  TShownIn OpenedAndShown() {
    Application()->CreateForm(StolpForm);
    return Shown();
  }
};

// Keys only: every control is where it was, whatever the skin.
std::set<std::wstring> KeysOf(const TShownControls &Controls) {
  std::set<std::wstring> Keys;
  for (const auto &[Key, Pixels] : Controls)
    Keys.insert(Key);
  return Keys;
}

TEST_F(SkinSwitch, PillarsWindowRepaintsInAFolderSkinAndIsPlainOnceTheSkinIsTakenAway) {
  const TShownIn Plain = OpenedAndShown();
  delete StolpForm;
  Application()->ProcessMessages();

  RegisterSkinClasses();
  TForm Holder(nullptr);
  ReadComponentLayoutText(&Holder, SkinManagerLayout());
  ASSERT_TRUE(DefaultSkinManager && DefaultSkinManager->LoadedSkin->Active);
  const TShownControls Internal = OpenedAndShown().Controls;
  ASSERT_EQ(KeysOf(Internal), KeysOf(Plain.Controls));

  DefaultSkinManager->SetSkinDirectory(Application()->ProgramFolder() + L"Skins");
  DefaultSkinManager->SetSkinName(L"Lagoon");
  ASSERT_TRUE(DefaultSkinManager->LoadedSkin->Active);
  const TShownControls Folder = Shown().Controls;
  ASSERT_EQ(KeysOf(Folder), KeysOf(Internal));
  for (const auto &[Key, Pixels] : Folder)
    EXPECT_NE(Pixels, Internal.at(Key)) << "not repainted: " << WideToUtf8(Key);

  DefaultSkinManager->SetActive(false);
  const TShownControls Removed = Shown().Controls;
  ASSERT_EQ(KeysOf(Removed), KeysOf(Plain.Controls));
  ASSERT_FALSE(Plain.Resized.empty());
  for (const auto &[Key, Pixels] : Removed)
    if (!Plain.Resized.contains(Key)) {
      EXPECT_EQ(Pixels, Plain.Controls.at(Key)) << "not plain again: " << WideToUtf8(Key);
    }
}

} // namespace
