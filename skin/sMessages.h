// The skin command message: one registered window message through which the skin engine, the form
// providers and the skinned controls talk. The command number travels in the high word of WParam, its
// parameter in the low word; LParam carries the skin manager (commands 1-3), the animated control
// (command 15), or the answer of a yes/no query.
#pragma once

#include "skin/sConst.h"
#include "ui/Message.h"

#include <windows.h>

#include <vector>

class TControl;
class TWinControl;

enum TsSkinCommand : WORD {
  SkinCommandSetSkin = 1,
  SkinCommandRemoveSkin = 2,
  SkinCommandRefresh = 3,
  SkinCommandGetProvider = 4,
  SkinCommandGetCacheInfo = 5,
  SkinCommandEndUpdate = 6,
  SkinCommandQuerySkinned = 7,
  SkinCommandSetUpdating = 8,
  SkinCommandSetRepaintFlag = 9,
  SkinCommandQueryUpdating = 10,
  SkinCommandQueryPartlyHidden = 11,
  SkinCommandInvalidateTransparent = 12,
  SkinCommandInvalidateSection = 13,
  SkinCommandQueryDroppedDown = 14,
  SkinCommandSetAnimatedChild = 15,
  SkinCommandStopAnimation = 16,
  SkinCommandInvalidate = 17,
  SkinCommandQueryComplexBackground = 19,
  SkinCommandParentChanged = 20,
  SkinCommandGetColor = 21,
  SkinCommandSetPartlyHidden = 22,
};

// The message number, registered when the program starts.
extern UINT SkinCommandMessage;
// The number to use for what the registration returned: registered numbers start at 0xC000, and
// anything below (a failed registration gives 0) is replaced by 0xA100.
constexpr UINT SkinCommandNumber(UINT Registered) { return Registered < 0xC000 ? 0xA100 : Registered; }

constexpr WPARAM SkinCommandWParam(WORD Command, WORD Parameter = 0) {
  return static_cast<WPARAM>(static_cast<DWORD>(Parameter) | static_cast<DWORD>(Command) << 16);
}
inline WORD SkinCommandOf(const TMessage &Message) { return HIWORD(Message.WParam); }
inline WORD SkinCommandParameter(const TMessage &Message) { return LOWORD(Message.WParam); }
inline bool IsSkinCommand(const TMessage &Message, WORD Command) {
  return Message.Msg == SkinCommandMessage && SkinCommandOf(Message) == Command;
}
inline TMessage MakeSkinCommand(WORD Command, WORD Parameter = 0, LPARAM LParam = 0) {
  return {SkinCommandMessage, SkinCommandWParam(Command, Parameter), LParam, 0};
}

// The answer to SkinCommandGetCacheInfo. An asker clears Ready, sends, and copies the answer at once.
extern TsCacheInfo SharedCacheInfo;

// A windowless control gets the command through Perform; a window control only when its handle
// exists and it is not being destroyed (no handle is created).
void SendSkinCommand(TControl *Control, WORD Command);
LRESULT SendSkinCommandToHandle(HWND Wnd, WORD Command);
// Asks a yes/no question through the control's WindowProc directly, so that no handle is needed:
// true when the control set LParam to 1.
bool QueryControlFlag(TWinControl *Control, WORD Command);
// Leaves the RGB colour of the control's background in SharedParentColor: the control's own answer
// to SkinCommandGetColor, else its Color.
void FetchParentColor(TWinControl *Control);

// Delivers the message to the child controls in child order: windowless children through Perform,
// skinned window children through their WindowProc (they pass it on to their own children), and into
// the children of other window children. Ends at a child being destroyed, or silently at an exception.
void BroadcastToChildren(TWinControl *Control, TMessage &Message);
// Delivers the message to every window control that the application owns, to all their children, and
// to a multiple-document frame's client window.
void BroadcastToAppWindows(TMessage &Message);
// Holds back every painting of the application's shown top-level windows while it lives, and then
// paints each of them whole, children included, at once: a change of skin goes round every control,
// and no window shows half of it or paints once per step.
class app_paint_pause {
public:
  app_paint_pause();
  ~app_paint_pause();
  app_paint_pause(const app_paint_pause &) = delete;
  app_paint_pause &operator=(const app_paint_pause &) = delete;

private:
  std::vector<HWND> FPaused;
};
// SkinCommandEndUpdate to every window child that is not being destroyed.
void SendEndUpdateToChildren(TWinControl *Control);
// SkinCommandSetRepaintFlag with parameter 0 to the control and, depth first, to all its children.
void ClearRepaintFlags(TControl *Control);
// Paints the windowless children of a skinned window control over its cached face into DC.
void PaintGraphicChildren(HDC DC, TWinControl *Control);
