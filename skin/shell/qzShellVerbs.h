// The shell's context menu for an item and its verbs. A view that wants a say in a verb offers
// IShellVerbHandler: BeforeVerb may take the verb over, AfterVerb hears how it went.
#pragma once
#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <string>

#include "skin/shell/qzShellFolder.h"

class TWinControl;

class IShellVerbHandler {
public:
  virtual void BeforeVerb(const std::wstring &verb, bool &handled) = 0;
  virtual void AfterVerb(const std::wstring &verb, bool succeeded) = 0;

protected:
  ~IShellVerbHandler() = default;
};

// The context menu being shown, whose menu messages the views hand on; none otherwise.
IContextMenu2 *ActiveContextMenu2();
void ReleaseActiveContextMenu2();

// Shows the item's context menu at (x, y) in the owner's client coordinates and runs the chosen
// command, through the owner's handler when it offers one.
void InvokeContextMenu(TWinControl *owner, TqzShellFolder &item, int x, int y);
void InvokeContextMenu(HWND owner, IShellVerbHandler *handler, TqzShellFolder &item, int x, int y);
// Runs command `command` (as QueryContextMenu numbered it from 1) of a filled context menu:
// BeforeVerb, the command unless handled, AfterVerb with whether it succeeded (true when handled).
void RunContextMenuCommand(IContextMenu *menu, HWND owner, IShellVerbHandler *handler, UINT command);
// Runs a verb ("properties") of the item's context menu, without an owner window.
bool InvokeVerb(TqzShellFolder &item, const std::string &verb);

// "open" runs with the current directory set to the item's folder; the directory kept before is
// set back after the command whatever its result, since the program reads tables relative to it.
class TqzOpenVerbDirectory {
public:
  void BeforeVerb(const std::wstring &verb, const std::wstring &itemFolder);
  void AfterVerb(const std::wstring &verb);

private:
  std::filesystem::path FKept;
};
