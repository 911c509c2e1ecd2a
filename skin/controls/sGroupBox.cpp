/*
 * Paints a skinned group box into its cache bitmap: first the caption band with the parent's
 * background, then the frame, then the caption over the frame's top edge. CaptionRect supplies the
 * geometry for all three steps, and the vertical offset also shifts the client area where child
 * controls are aligned. Setters and window messages don't draw the face themselves; they mark the
 * cached face stale or ask for a repaint, and PaintFace rebuilds it.
 */
#include "skin/controls/sGroupBox.h"

#include "skin/RectConversion.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/LayoutReader.h"

#include <algorithm>

namespace {

// The bottom corners only: the top ones lie in the caption band, which is the parent's face already.
constexpr TsCorners BottomCorners = 0x0A;

} // namespace

// The caption band and the corners show what lies behind the box, so it must not claim to cover
// its whole rectangle.
TsGroupBox::TsGroupBox(TComponent *Owner) : TsSkinnedControl(Owner, 74) { ControlStyle &= ~csOpaque; }

void TsGroupBox::SetCaptionLayout(TsCaptionLayout Value) {
  if (Value == FCaptionLayout) return;
  FCaptionLayout = Value;
  if (!Caption().empty()) SkinData->Invalidate();
}

void TsGroupBox::SetCaptionYOffset(int Value) {
  if (Value == FCaptionYOffset) return;
  FCaptionYOffset = Value;
  SkinData->Invalidate();
  // AdjustClientRect adds the offset to the top of the client area, so aligned children have to
  // move with it.
  RealignControls();
}

void TsGroupBox::SetCaptionSkin(const std::wstring &Value) {
  if (Value == FCaptionSkin) return;
  FCaptionSkin = Value;
  SkinData->Invalidate();
}

// Measures with the cache canvas's current font, so the bitmap must exist and the control's font
// be assigned first, as PaintFace does. Skinned, a positive offset makes the rectangle taller,
// while a negative one moves it up whole: a 15-pixel band runs from 0 to 20 at offset 5 and from
// -5 to 10 at offset -5.
TRect TsGroupBox::CaptionRect() {
  TCanvas &Canvas = SkinData->CacheBitmap->Canvas();
  const int Height = std::max(4, Canvas.TextHeight(L"W")) + 2;
  const int TextWidth = Canvas.TextWidth(Caption());
  TRect R{0, 0, 0, Height};
  if (SkinData->IsSkinned()) {
    R.Bottom += FCaptionYOffset;
    if (FCaptionYOffset < 0) R.Top += FCaptionYOffset;
  }
  switch (FCaptionLayout) {
  case clTopLeft:
    R.Left = 6;
    break;
  case clTopCenter:
    R.Left = (Width() - TextWidth - 10) / 2;
    break;
  case clTopRight:
    // Leaves the same 6 pixels as on the left: with width 200 and text 50, the rectangle runs from
    // 136 to 194.
    R.Left = Width() - TextWidth - 14;
    break;
  }
  // A caption wider than the box would start left of it when centred or right-aligned; clamping
  // keeps both edges inside.
  R.Left = std::max(R.Left, 0);
  R.Right = std::min(R.Left + TextWidth + 8, Width());
  return R;
}

void TsGroupBox::AdjustClientRect(RECT &Rect) {
  if (IsDestroying()) return;
  TGroupBox::AdjustClientRect(Rect);
  Rect.top += FCaptionYOffset;
}

void TsGroupBox::FontChanged() {
  TGroupBox::FontChanged();
  if (!Caption().empty()) SkinData->Invalidate();
}

void TsGroupBox::TakeSkinChange(TMessage &Message) {
  if (SkinCommandOf(Message) == SkinCommandSetSkin) return TsSkinnedControl::TakeSkinChange(Message);
  SkinData->CommonWndProc(Message);
  BroadcastToChildren(this, Message);
  Repaint();
}

bool TsGroupBox::SkinnedWndProc(TMessage &Message) {
  switch (Message.Msg) {
  case WM_ERASEBKGND:
    Message.Result = 1;
    return true;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    TGroupBox::WndProc(Message);
    return true;
  case CM_TEXTCHANGED:
    SkinData->Invalidate();
    return true;
  case CM_VISIBLECHANGED:
  case WM_WINDOWPOSCHANGED:
    SkinData->BGChanged = true;
    return false;
  case WM_MOVE:
    // A stale mark set earlier must survive the move, hence the "or" with the old value.
    SkinData->BGChanged = SkinData->BGChanged || SkinData->ParentBackgroundNeeded();
    return false;
  }
  if (IsSkinCommand(Message, SkinCommandEndUpdate)) {
    SkinData->Updating = false;
    if (Visible()) Repaint();
    return true;
  }
  return TsSkinnedControl::SkinnedWndProc(Message);
}

void TsGroupBox::PaintFace(const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  // Must precede CaptionRect, which measures the text on this canvas.
  Face.Canvas().Font.Assign(Font);
  const TRect CR = CaptionRect();
  PaintCaptionBand(CR, CI);
  // The frame starts halfway down the band so that its top edge runs behind the caption: at 7 for
  // a band of 15. With a negative offset it takes the full height.
  const int FrameTop = FCaptionYOffset >= 0 ? CR.Height() / 2 : 0;
  PaintControlItem(*SkinData, CI, true, 0, {0, FrameTop, Width(), Height()}, {Left(), Top() + FrameTop},
                   &Face);
  if (!Caption().empty()) PaintCaption(CR, CI);
  FillCacheCorners(*SkinData, 0, BottomCorners);
}

// The band above the frame shows what lies behind the group box.
void TsGroupBox::PaintCaptionBand(const TRect &CR, const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  if (CI.Ready && CI.Bitmap) {
    BitBlt(Face.Canvas().Handle(), 0, 0, Width(), CR.Height(), CI.Bitmap->Canvas().Handle(), Left() + CI.X,
           Top() + CI.Y, SRCCOPY);
    return;
  }
  if (Parent()) FillSolidRect(Face.Canvas().Handle(), {0, 0, Width(), CR.Bottom}, Parent()->Color());
}

void TsGroupBox::PaintCaption(const TRect &CaptionR, const TsCacheInfo &CI) {
  TBitmap &Face = *SkinData->CacheBitmap;
  // A negative offset lifts the band above the box: what can show of it starts at the top edge, and
  // the text keeps its whole height below that edge.
  const TRect CR{CaptionR.Left, std::max(CaptionR.Top, 0), CaptionR.Right, CaptionR.Bottom};
  // With a 15-pixel band at offset -5, CR covers 0 to 10 but the text gets 0 to 15.
  TRect TextRect{CR.Left, CR.Top, CR.Right, CR.Top + CaptionR.Height()};
  TsSkinManager *Manager = SkinData->SkinManager();
  const int State = Focused() ? 1 : 0;
  if (!FCaptionSkin.empty()) {
    PaintSectionItem(Manager->GetSkinIndex(FCaptionSkin), FCaptionSkin, {&Face, 0, 0, true}, true, State, CR,
                     {CR.Left, CR.Top}, &Face, Manager);
  } else if (CI.Ready || !Parent()) {
    PaintSectionItem(Manager->GetSkinIndex(L"CHECKBOX"), L"CHECKBOX", CI, true, State, CR,
                     {Left() + CR.Left, Top() + CR.Top}, &Face, Manager);
  } else {
    FillSolidRect(Face.Canvas().Handle(), CR, Parent()->Color());
  }
  Face.Canvas().Brush.Style = bsClear;
  WriteSkinText(Face.Canvas(), Caption().c_str(), true, TextRect, DT_CENTER | DT_NOPREFIX, *SkinData, false);
}

bool TsGroupBox::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path == L"CaptionLayout")
    SetCaptionLayout(Context.Enum(Value, {L"clTopLeft", L"clTopCenter", L"clTopRight"}, FCaptionLayout));
  else if (Path == L"CaptionYOffset")
    SetCaptionYOffset(Context.Integer(Value));
  else if (Path == L"CaptionSkin")
    SetCaptionSkin(Context.String(Value));
  else
    return TsSkinnedControl::ApplyProperty(Path, Value, Context);
  return true;
}
