/*
 * Builds the shell's context menu for an item, tracks it as a popup and runs the chosen command
 * between the handler's BeforeVerb and AfterVerb. While the popup is up, its IContextMenu2 sits in
 * one global pointer, where a view's window procedure finds it. A verb known by name can also be
 * run directly, with no popup and no handler. The directory swap around "open" keeps its own state
 * and relies on its two calls being paired.
 */
#include "skin/shell/qzShellVerbs.h"

#include <system_error>

#include "ui/Control.h"

namespace {
com_ptr<IContextMenu2> GActiveContextMenu2;

// Numbering starts at 1 because TrackPopupMenu returns 0 when nothing is chosen. The shell counts
// its commands from 0, so FirstCommand is taken off before each call: id 5 is its command 4.
constexpr UINT FirstCommand = 1;
constexpr UINT LastCommand = 0x7FFF;
constexpr UINT VerbLength = 256;

com_ptr<IContextMenu> ItemContextMenu(TqzShellFolder &item, HWND owner) {
  com_ptr<IContextMenu> menu;
  IShellFolder *parent = item.ParentShellFolder();
  LPCITEMIDLIST id = item.RelativeID();
  if (!parent || FAILED(parent->GetUIObjectOf(owner, 1, &id, IID_IContextMenu, nullptr, menu.put_void())))
    menu.reset();
  return menu;
}

std::wstring CommandVerb(IContextMenu *menu, UINT command) {
  char verb[VerbLength] = "";
  if (FAILED(menu->GetCommandString(command - FirstCommand, GCS_VERBA, nullptr, verb, VerbLength))) return {};
  // Ends the text even if a menu extension filled all 256 bytes without a terminator.
  verb[VerbLength - 1] = '\0';
  std::wstring wide;
  for (const char *c = verb; *c; ++c)
    wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return wide;
}

// Keeps the menu's IContextMenu2 for the views' menu messages while it is shown, on every path.
class active_context_menu {
public:
  explicit active_context_menu(IContextMenu *menu) {
    // A menu without IContextMenu2 leaves the pointer null, and the views then have nothing to
    // forward to.
    if (FAILED(menu->QueryInterface(IID_IContextMenu2, GActiveContextMenu2.put_void())))
      GActiveContextMenu2.reset();
  }
  ~active_context_menu() { GActiveContextMenu2.reset(); }
  active_context_menu(const active_context_menu &) = delete;
  active_context_menu &operator=(const active_context_menu &) = delete;
};
} // namespace

IContextMenu2 *ActiveContextMenu2() { return GActiveContextMenu2.get(); }
void ReleaseActiveContextMenu2() { GActiveContextMenu2.reset(); }

void RunContextMenuCommand(IContextMenu *menu, HWND owner, IShellVerbHandler *handler, UINT command) {
  const std::wstring verb = CommandVerb(menu, command);
  bool handled = false;
  if (handler) handler->BeforeVerb(verb, handled);
  bool succeeded = true;
  if (!handled) {
    CMINVOKECOMMANDINFO info{sizeof info};
    info.hwnd = owner;
    // A number in the low word, with the rest zero, tells InvokeCommand that this is a command
    // offset and not a verb string.
    info.lpVerb = MAKEINTRESOURCEA(command - FirstCommand);
    info.nShow = SW_SHOWNORMAL;
    succeeded = SUCCEEDED(menu->InvokeCommand(&info));
  }
  if (handler) handler->AfterVerb(verb, succeeded);
}

void InvokeContextMenu(HWND owner, IShellVerbHandler *handler, TqzShellFolder &item, int x, int y) {
  com_ptr<IContextMenu> menu = ItemContextMenu(item, owner);
  if (!menu) return;
  POINT at{x, y};
  ClientToScreen(owner, &at);
  unique_hmenu popup(CreatePopupMenu());
  if (!popup ||
      FAILED(menu->QueryContextMenu(popup.get(), 0, FirstCommand, LastCommand, CMF_EXPLORE | CMF_CANRENAME)))
    return;
  UINT command = 0;
  {
    // The scope ends before the command runs, so menus opened by the command are not routed to
    // this one.
    active_context_menu shown(menu.get());
    command = TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  }
  if (command >= FirstCommand) RunContextMenuCommand(menu.get(), owner, handler, command);
}

void InvokeContextMenu(TWinControl *owner, TqzShellFolder &item, int x, int y) {
  // An owner that is no verb handler gives null here, and its commands run without the two calls.
  InvokeContextMenu(owner->Handle(), dynamic_cast<IShellVerbHandler *>(owner), item, x, y);
}

bool InvokeVerb(TqzShellFolder &item, const std::string &verb) {
  com_ptr<IContextMenu> menu = ItemContextMenu(item, nullptr);
  if (!menu) return false;
  CMINVOKECOMMANDINFO info{sizeof info};
  // The verb may still be running when this returns, so true means that it was accepted, not that
  // it has finished.
  info.fMask = CMIC_MASK_ASYNCOK;
  info.lpVerb = verb.c_str();
  info.nShow = SW_SHOWNORMAL;
  return SUCCEEDED(menu->InvokeCommand(&info));
}

void TqzOpenVerbDirectory::BeforeVerb(const std::wstring &verb, const std::wstring &itemFolder) {
  if (verb != L"open") return;
  std::error_code error;
  // On failure the path is empty, which makes AfterVerb leave the current directory alone.
  FKept = std::filesystem::current_path(error);
  std::filesystem::current_path(itemFolder, error);
}

void TqzOpenVerbDirectory::AfterVerb(const std::wstring &verb) {
  if (verb != L"open" || FKept.empty()) return;
  std::error_code error; // a directory that is gone is left as it is
  std::filesystem::current_path(FKept, error);
  FKept.clear();
}
