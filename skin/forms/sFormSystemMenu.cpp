// The skinned form's system menu: made with the form's skinning, kept in step with the form's state,
// and opened from the title icon or by a right click on the title in place of the system's own.
#include "skin/forms/sSkinProvider.h"

#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "ui/Form.h"

#include <windowsx.h>

// A form that is skinned only by a later broadcast gets its menu then.
void TsSkinProvider::PrepareSystemMenu() {
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!FForm || !Manager) return;
  if (!SystemMenu) SystemMenu = NewComponent<TsSystemMenu>(this, Manager->SkinableMenus.get());
  SystemMenu->MenuForm = FForm;
  UpdateSystemMenu();
}

void TsSkinProvider::UpdateSystemMenu() {
  if (SystemMenu) SystemMenu->UpdateItems(BorderIcons);
}

bool TsSkinProvider::SkinnedPopups() const {
  const TsSkinManager *Manager = SkinData.SkinManager();
  return Manager && Manager->SkinnedPopups();
}

// The menu runs modally; a command chosen in it may close the form, which frees this provider only
// once the message that closed it has been handled.
void TsSkinProvider::ShowSystemMenu(int X, int Y) {
  PrepareSystemMenu();
  if (!SystemMenu) return;
  SetHotButton(0);
  // A background painted for the last opening may show another skin or another set of items.
  ClearMenuBGCache();
  SystemMenu->ShowAt(X, Y, SkinData.SkinManager(), MakeSkinMenu);
}

// Below the title icon, or below the title of a child window.
void TsSkinProvider::ShowSystemMenuUnderIcon() {
  RECT Window;
  GetWindowRect(FForm->WindowHandle(), &Window);
  if (FForm->FormStyle == fsMDIChild)
    ShowSystemMenu(Window.left, Window.top + CaptionHeight() + 4);
  else
    ShowSystemMenu(Window.left + FrameWidth(), Window.top + FrameHeight() + TitleIconSize().cy);
}

void TsSkinProvider::RightButtonUp(TMessage &Message) {
  if (!SkinnedPopups()) {
    SavedWndProc(Message);
    return;
  }
  if (Message.WParam == HTCAPTION || Message.WParam == HTSYSMENU)
    ShowSystemMenu(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}
