#include "skin/sMessages.h"

#include "skin/RectConversion.h"
#include "skin/sPainting.h"
#include "skin/sUtils.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/PaintPause.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

UINT RegisterSkinCommandMessage() { return SkinCommandNumber(RegisterWindowMessageW(L"SM_VELOCMD")); }

// A window control that has no window yet answers through its WindowProc, as SendMessage would.
void Deliver(TControl *Control, TMessage &Message) {
  auto *Window = dynamic_cast<TWinControl *>(Control);
  if (Window && Window->HandleAllocated())
    Message.Result = SendMessageW(Window->WindowHandle(), Message.Msg, Message.WParam, Message.LParam);
  else
    Control->WindowProc(Message);
}

// Returns false when the broadcast has to end (a child being destroyed).
bool BroadcastInto(TWinControl *Control, TMessage &Message) {
  for (int i = 0; i < Control->ControlCount(); ++i) {
    TControl *Child = Control->Controls()[i];
    if (Child->IsDestroying()) return false;
    auto *Window = dynamic_cast<TWinControl *>(Child);
    if (!Window)
      Child->Perform(Message.Msg, Message.WParam, Message.LParam);
    else if (QueryControlFlag(Window, SkinCommandQuerySkinned))
      Window->WindowProc(Message);
    else if (!BroadcastInto(Window, Message))
      return false;
  }
  return true;
}

bool IsPaintableGraphicChild(TControl *Child, HDC DC) {
  if (!dynamic_cast<TGraphicControl *>(Child) || !Child->Visible() || Child->IsDestroying()) return false;
  if (Child->Width() + Child->Height() < 1 || Child->DrawnByParentWindow()) return false;
  const RECT Bounds = Child->BoundsRect();
  return RectVisible(DC, &Bounds) != FALSE;
}

// The section windowless children are painted in, kept from paint to paint and grown to the largest
// area of children it has held: the pages of a new section are mapped afresh at their first touch,
// which on this system costs more than painting the children (a window's whole face, 1.3 MB, about
// 4 ms).
bool KeptSectionInUse = false;

TBitmap &KeptSection(int Width, int Height) {
  static TBitmap Section(0, 0, pf32bit);
  if (Width > Section.Width() || Height > Section.Height())
    Section.SetSize(std::max(Width, Section.Width()), std::max(Height, Section.Height()));
  return Section;
}

// The part of the control that the children cover: all the section has to hold.
RECT ChildrenArea(const TWinControl *Control, const std::vector<TControl *> &Children) {
  RECT Area{};
  for (const TControl *Child : Children) {
    const RECT Bounds = Child->BoundsRect();
    UnionRect(&Area, &Area, &Bounds);
  }
  const RECT Whole{0, 0, Control->Width(), Control->Height()};
  IntersectRect(&Area, &Area, &Whole);
  return Area;
}

// The children's rectangles painted over the control's face in a 32-bit section, the layout the
// system gives a bitmap compatible with a true-colour screen. Not a compatible bitmap itself: under
// Wine making one, and selecting it, each asks the window server for the display settings (about a
// tenth of a millisecond each, at every paint of a control with windowless children). The section's
// origin is the top-left corner of the children's area. A paint that starts while the kept section
// is in use, inside another such paint, takes a section of its own.
class TGraphicChildrenCanvas {
public:
  TGraphicChildrenCanvas(const RECT &Area, const TsCacheInfo &Face)
      : FOrigin{Area.left, Area.top}, FFace(Face) {
    const int Width = Area.right - Area.left, Height = Area.bottom - Area.top;
    if (KeptSectionInUse) FOwn.emplace(Width, Height, pf32bit);
    FBitmap = FOwn ? &*FOwn : &KeptSection(Width, Height);
    KeptSectionInUse = true;
  }
  ~TGraphicChildrenCanvas() {
    if (!FOwn) KeptSectionInUse = false;
  }
  TGraphicChildrenCanvas(const TGraphicChildrenCanvas &) = delete;
  TGraphicChildrenCanvas &operator=(const TGraphicChildrenCanvas &) = delete;

  void FillBackground(TControl *Child) {
    TBitmap &Face = *FFace.Bitmap;
    BitBlt(DC(), X(Child), Y(Child), Child->Width(), Child->Height(), Face.Canvas().Handle(),
           Child->Left() + FFace.X, Child->Top() + FFace.Y, SRCCOPY);
  }

  void PaintChild(TControl *Child) {
    const int Saved = SaveDC(DC());
    SetViewportOrgEx(DC(), X(Child), Y(Child), nullptr);
    IntersectClipRect(DC(), 0, 0, Child->Width(), Child->Height());
    Child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC()));
    RestoreDC(DC(), Saved);
  }

  // A child whose top-left pixel came out as the key colour left its place to the target.
  void CopyTo(HDC Target, TControl *Child) {
    if (GetPixel(DC(), X(Child), Y(Child)) == static_cast<COLORREF>(KeyColor)) return;
    BitBlt(Target, Child->Left(), Child->Top(), Child->Width(), Child->Height(), DC(), X(Child), Y(Child),
           SRCCOPY);
  }

private:
  HDC DC() { return FBitmap->Canvas().Handle(); }
  int X(const TControl *Child) const { return Child->Left() - FOrigin.x; }
  int Y(const TControl *Child) const { return Child->Top() - FOrigin.y; }

  POINT FOrigin;
  std::optional<TBitmap> FOwn;
  TBitmap *FBitmap;
  TsCacheInfo FFace;
};

} // namespace

UINT SkinCommandMessage = RegisterSkinCommandMessage();
TsCacheInfo SharedCacheInfo;

void SendSkinCommand(TControl *Control, WORD Command) {
  auto *Window = dynamic_cast<TWinControl *>(Control);
  if (!Window) {
    Control->Perform(SkinCommandMessage, SkinCommandWParam(Command), 0);
    return;
  }
  if (!Window->IsDestroying() && Window->HandleAllocated())
    SendMessageW(Window->WindowHandle(), SkinCommandMessage, SkinCommandWParam(Command), 0);
}

LRESULT SendSkinCommandToHandle(HWND Wnd, WORD Command) {
  return SendMessageW(Wnd, SkinCommandMessage, SkinCommandWParam(Command), 0);
}

bool QueryControlFlag(TWinControl *Control, WORD Command) {
  TMessage Message = MakeSkinCommand(Command);
  Control->WindowProc(Message);
  return Message.LParam == 1;
}

void FetchParentColor(TWinControl *Control) {
  SharedParentColor = KeyColor;
  SendMessageW(Control->Handle(), SkinCommandMessage, SkinCommandWParam(SkinCommandGetColor), 0);
  if (SharedParentColor == KeyColor) SharedParentColor = Control->Color();
  SharedParentColor = static_cast<TColor>(ColorToRGB(SharedParentColor));
}

void BroadcastToChildren(TWinControl *Control, TMessage &Message) {
  try {
    BroadcastInto(Control, Message);
  } catch (...) {
    // A receiver's failure ends the broadcast; the controls reached keep what they did.
  }
}

void BroadcastToAppWindows(TMessage &Message) {
  TApplication *App = Application();
  for (int i = 0; i < App->ComponentCount(); ++i) {
    auto *Window = dynamic_cast<TWinControl *>(App->Components()[i]);
    if (!Window || Window->IsDestroying()) continue;
    TMessage Copy = Message;
    Deliver(Window, Copy);
    BroadcastToChildren(Window, Message);
    auto *Form = dynamic_cast<TCustomForm *>(Window);
    if (Form && Form->FormStyle == fsMDIForm && Form->ClientHandle())
      SendMessageW(Form->ClientHandle(), Message.Msg, Message.WParam, Message.LParam);
  }
}

namespace {
int PaintPauseDepth = 0;
}

app_paint_pause::app_paint_pause() {
  if (PaintPauseDepth++ > 0) return;
  TApplication *App = Application();
  for (int i = 0; i < App->ComponentCount(); ++i) {
    auto *Window = dynamic_cast<TWinControl *>(App->Components()[i]);
    if (!Window || Window->IsDestroying() || !Window->HandleAllocated()) continue;
    const HWND Handle = Window->WindowHandle();
    if ((GetWindowLongW(Handle, GWL_STYLE) & WS_CHILD) || !IsWindowVisible(Handle)) continue;
    PausePainting(Handle);
    FPaused.push_back(Handle);
  }
}

app_paint_pause::~app_paint_pause() {
  if (--PaintPauseDepth > 0) return;
  for (const HWND Handle : FPaused)
    ResumePainting(Handle);
}

void SendEndUpdateToChildren(TWinControl *Control) {
  try {
    for (int i = 0; i < Control->ControlCount(); ++i) {
      TControl *Child = Control->Controls()[i];
      if (dynamic_cast<TGraphicControl *>(Child) || Child->IsDestroying()) continue;
      Child->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandEndUpdate), 0);
    }
  } catch (...) {
    // As with broadcasts: the children told so far keep what they did.
  }
}

void ClearRepaintFlags(TControl *Control) {
  TMessage Message = MakeSkinCommand(SkinCommandSetRepaintFlag);
  Deliver(Control, Message);
  if (auto *Window = dynamic_cast<TWinControl *>(Control))
    for (TControl *Child : std::vector<TControl *>(Window->Controls()))
      ClearRepaintFlags(Child);
}

void PaintGraphicChildren(HDC DC, TWinControl *Control) {
  if (!Control->Visible() || Control->ControlCount() == 0) return;
  RECT ClipBox{};
  if (GetClipBox(DC, &ClipBox) == NULLREGION || IsRectEmpty(&ClipBox)) {
    SendSkinCommand(Control, SkinCommandSetPartlyHidden);
    return;
  }
  SharedCacheInfo.Ready = false;
  SendSkinCommandToHandle(Control->Handle(), SkinCommandGetCacheInfo);
  if (!SharedCacheInfo.Ready || !SharedCacheInfo.Bitmap) return;
  std::vector<TControl *> Children;
  for (TControl *Child : Control->Controls())
    if (IsPaintableGraphicChild(Child, DC)) Children.push_back(Child);
  if (!Children.empty()) {
    TGraphicChildrenCanvas Canvas(ChildrenArea(Control, Children), SharedCacheInfo);
    for (TControl *Child : Children)
      Canvas.FillBackground(Child);
    for (TControl *Child : Children) {
      if (!RectIsInside(ToTRect(ClipBox), ToTRect(Child->BoundsRect())))
        Child->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetPartlyHidden), 0);
      Canvas.PaintChild(Child);
    }
    for (TControl *Child : Children)
      Canvas.CopyTo(DC, Child);
  }
  SharedCacheInfo.Ready = false;
}
