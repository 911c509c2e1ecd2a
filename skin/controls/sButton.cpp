#include "skin/controls/sButton.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sControlPattern.h"
#include "skin/sControlUtils.h"
#include "skin/sFadeTimers.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

#include <algorithm>

namespace {

constexpr int PushButtonKind = 93;
constexpr int BitButtonKind = 94;
constexpr UINT CaptionFlags = DT_WORDBREAK | DT_EXPANDTABS;

const TsGeneralData *SectionOf(const TsCommonData &Data) {
  const TsSkinManager *Manager = Data.SkinManager();
  return Manager && Manager->IsValidSkinIndex(Data.SkinIndex) ? &Manager->Sections[Data.SkinIndex] : nullptr;
}

const TsMaskData *BorderMaskOf(const TsCommonData &Data) {
  const TsSkinManager *Manager = Data.SkinManager();
  return Manager && Manager->IsValidMaskIndex(Data.BorderIndex) ? &Manager->Masks[Data.BorderIndex] : nullptr;
}

TPoint PositionOf(const TControl &Control) { return {Control.Left(), Control.Top()}; }

// The caption in the section's colours and, on the focused button, the dotted focus rectangle.
void WriteCaption(TButton &Button, TsButtonSkin &Skin, TBitmap &Face, TRect R, UINT Flags, bool ShowFocus) {
  TCanvas &Canvas = Face.Canvas();
  Canvas.Font.Assign(Button.Font);
  Canvas.Brush.Style = bsClear;
  const std::wstring Text = Button.Caption();
  WriteSkinText(Canvas, Text.c_str(), true, R, Flags | CaptionFlags, Skin.SkinData, Skin.CaptionHot());
  const TsGeneralData *Section = SectionOf(Skin.SkinData);
  if (!ShowFocus || !Button.Enabled() || !Button.Focused() || Text.empty() || !Section || !Section->ShowFocus)
    return;
  const int M = Skin.FocusMargin;
  DrawDottedFocusRect(PixelsOf(Face), {R.Left - M, R.Top - M, R.Right + M, R.Bottom + M});
}

} // namespace

// ---------------------------------------------------------------- TsButtonSkin

TsButtonSkin::TsButtonSkin(TButton &Button, int Kind) : SkinData(&Button, true), FButton(Button) {
  SkinData.ControlKind = Kind;
  // The button's corners show its parent: it does not cover its whole rectangle.
  Button.ControlStyle &= ~csOpaque;
}

TsButtonSkin::~TsButtonSkin() = default;

void TsButtonSkin::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Press.Pressed = Value;
  FRegionPending = SkinData.BGChanged = true;
  FButton.Repaint();
}

int TsButtonSkin::State() const {
  return ButtonStateIndex(Down(), SkinData.ControlIsActive() || (FButton.Default() && FButton.Active()));
}

bool TsButtonSkin::CaptionHot() const {
  return SkinData.ControlIsActive() || (FButton.Default() && FButton.Active()) || FDown;
}

void TsButtonSkin::Act(TPressResult Result) {
  if (Result.Click) FButton.Click();
  if (!Result.Repaint || FButton.IsDestroying()) return;
  FRegionPending = SkinData.BGChanged = true;
  FButton.Repaint();
}

void TsButtonSkin::MouseDown(TMouseButton Button) {
  if (!SkinData.IsSkinned() || !FButton.Enabled()) return;
  FHints.Take();
  StopFade();
  SkinData.Updating = SkinData.IsUpdating();
  Act(ApplyPress(Press, Button == mbLeft ? TPressEvent::LeftDown : TPressEvent::RightDown, FDown));
}

bool TsButtonSkin::MouseUp(TMouseButton Button, int X, int Y) {
  if (!SkinData.IsSkinned() || !FButton.Enabled()) return true;
  FHints.Release();
  if (!Press.MouseDown || FButton.IsDestroying()) return false;
  const RECT Client = FButton.ClientRect();
  const bool Inside = X >= Client.left && X < Client.right && Y >= Client.top && Y < Client.bottom;
  const TPressEvent Event = Button != mbLeft ? TPressEvent::RightUp
                            : Inside         ? TPressEvent::LeftUpInside
                                             : TPressEvent::LeftUpOutside;
  try {
    Act(ApplyPress(Press, Event, FDown));
  } catch (...) {
    // The click has happened; a failed repaint after it must not reach the message loop.
  }
  return true;
}

bool TsButtonSkin::FadingEnabled() const {
  const TsGeneralData *Section = SectionOf(SkinData);
  return Section && Section->FadingEnabled;
}

bool TsButtonSkin::HotTransparent() const {
  const TsGeneralData *Section = SectionOf(SkinData);
  return Section &&
         (Section->Transparency > 0 || (Section->HotTransparency > 0 && SkinData.ControlIsActive()));
}

void TsButtonSkin::Fade(bool Up) {
  if (!FFade) {
    FFade = std::make_unique<TsFadeTimer>(nullptr);
    FFade->SetEnabled(false);
    if (Up) FFade->Step = 1;
  }
  FFade->Attach(SkinData);
  PrepareCache();
  FillCornersFromParent(SkinData, Up ? 1 : 0);
  FFade->SetFadeMode(Up ? TsFadeTimer::FadingUp : TsFadeTimer::FadingDown);
}

void TsButtonSkin::StopFade() {
  if (!FFade) return;
  FFade->SetFadeMode(TsFadeTimer::Stopped);
  if (FFade->Step != 0) SkinData.Invalidate();
  FFade.reset();
}

void TsButtonSkin::Hover(bool Entered) {
  SkinData.MouseAbove = Entered;
  SkinData.BGChanged = true;
  if (FadingEnabled())
    Fade(Entered);
  else
    FButton.Repaint();
}

void TsButtonSkin::WndProc(TMessage &Message, const TInherited &Inherited) {
  if (Message.Msg == SkinCommandMessage && SkinCommand(Message, Inherited)) return;
  if (!IsControlUsable(&FButton) || !SkinData.IsSkinned()) return Inherited(Message);
  if (SkinnedMessage(Message, Inherited)) return;
  Ordinary(Message, Inherited);
}

bool TsButtonSkin::SkinCommand(TMessage &Message, const TInherited &Inherited) {
  const bool OwnManager = Message.LParam == reinterpret_cast<LPARAM>(SkinData.SkinManager());
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    if (OwnManager) SkinData.CommonWndProc(Message);
    return true;
  case SkinCommandRemoveSkin:
    if (!OwnManager || FButton.IsDestroying()) return true;
    SkinData.CommonWndProc(Message);
    SetRectangularRegion();
    FButton.Repaint();
    return true;
  case SkinCommandRefresh:
    if (!OwnManager) return true;
    SkinData.CommonWndProc(Message);
    FRegionPending = true;
    FButton.Repaint();
    return true;
  case SkinCommandQuerySkinned:
    Message.LParam = 1;
    return true;
  }
  return false;
}

void TsButtonSkin::SetRectangularRegion() {
  if (!FButton.HandleAllocated()) return;
  SetWindowRgn(FButton.WindowHandle(), CreateRectRgn(0, 0, FButton.Width(), FButton.Height()), TRUE);
}

void TsButtonSkin::FocusTaken(TMessage &Message, const TInherited &Inherited) {
  Inherited(Message);
  if (!FButton.Focused() || !FButton.Enabled()) return;
  StopFade();
  SkinData.HasFocus = true;
  SkinData.MouseAbove = false;
  SkinData.Invalidate();
}

void TsButtonSkin::FocusLost(TMessage &Message, const TInherited &Inherited) {
  ApplyPress(Press, TPressEvent::FocusLost, FDown);
  if (!FButton.Enabled()) return Ordinary(Message, Inherited);
  StopFade();
  Inherited(Message);
  SkinData.HasFocus = SkinData.MouseAbove = false;
  FRegionPending = true;
  SkinData.Invalidate();
}

bool TsButtonSkin::SkinnedMessage(TMessage &Message, const TInherited &Inherited) {
  switch (Message.Msg) {
  case WM_SETFOCUS:
  case CM_ENTER:
    FocusTaken(Message, Inherited);
    return true;
  case WM_KILLFOCUS:
  case CM_EXIT:
    FocusLost(Message, Inherited);
    return true;
  case WM_ENABLE:
  case WM_ERASEBKGND:
  case BM_SETSTATE:
    return true;
  case WM_PAINT:
    Paint();
    return true;
  case WM_SIZE:
    FRegionPending = true;
    return false;
  case WM_MOVE:
    if (HotTransparent()) {
      SkinData.BGChanged = true;
      FButton.Repaint();
    }
    return false;
  case WM_KEYDOWN:
    if (Message.WParam == VK_SPACE && !(Message.LParam & (1 << 30)) && FButton.Enabled())
      Act(ApplyPress(Press, TPressEvent::SpaceDown, FDown));
    return false;
  case WM_KEYUP:
    if (Message.WParam == VK_SPACE) Act(ApplyPress(Press, TPressEvent::SpaceUp, FDown));
    return false;
  case BM_SETSTYLE:
    // The default button's highlight follows every change of its default state.
    Inherited(Message);
    SkinData.Invalidate();
    return true;
  case CM_ENABLEDCHANGED:
    if (FButton.Visible()) {
      SkinData.Updating = false;
      SkinData.Invalidate();
    }
    return false;
  case CM_TEXTCHANGED:
    SkinData.BGChanged = true;
    FButton.Repaint();
    return true;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    if (FButton.Enabled()) Hover(Message.Msg == CM_MOUSEENTER);
    return false;
  case CM_UIACTIVATE:
    SkinData.Updating = false;
    return false;
  }
  if (Message.Msg != SkinCommandMessage) return false;
  switch (SkinCommandOf(Message)) {
  case SkinCommandEndUpdate:
    if (!SkinData.IsUpdating()) return false;
    SkinData.Updating = false;
    FButton.Repaint();
    return true;
  case SkinCommandSetRepaintFlag:
    if (SkinData.RepaintRequested) PrepareCache();
    SkinData.CommonWndProc(Message);
    return true;
  case SkinCommandStopAnimation:
    StopFade();
    return true;
  }
  return false;
}

void TsButtonSkin::Ordinary(TMessage &Message, const TInherited &Inherited) {
  if (!SkinData.CommonWndProc(Message)) Inherited(Message);
  switch (Message.Msg) {
  case WM_SETFONT:
    SkinData.Updating = false;
    SkinData.Invalidate();
    break;
  case CM_VISIBLECHANGED:
    SkinData.BGChanged = true;
    FButton.Repaint();
    break;
  }
}

void TsButtonSkin::Paint() {
  paint_dc Paint(FButton.WindowHandle());
  SkinData.Updating = SkinData.IsUpdating();
  if (SkinData.Updating) return;
  // While a fade runs the timer draws the window (a finished one kept for the next fade does not);
  // a change of state since the fade began ends it, or its last step would leave the old face.
  if (FadeRunning(FFade.get())) {
    if (!SkinData.BGChanged) return;
    StopFade();
  }
  TWinControl *Parent = FButton.Parent();
  const RECT Bounds = FButton.BoundsRect(), Client = Parent->ClientRect();
  SkinData.BGChanged =
      SkinData.BGChanged || SkinData.PartlyHidden || QueryControlFlag(Parent, SkinCommandQueryPartlyHidden);
  SkinData.PartlyHidden = Bounds.left < Client.left || Bounds.top < Client.top ||
                          Bounds.right > Client.right || Bounds.bottom > Client.bottom;
  if (SkinData.BGChanged && !(SkinData.RepaintRequested && State() == 0)) PrepareCache();
  if (FillCornersOnPaint) FillCornersFromParent(SkinData, State());
  window_dc DC(FButton.WindowHandle());
  CopyFace(DC.get());
  SkinData.BGChanged = false;
}

void TsButtonSkin::CopyFace(HDC DC) {
  const int Saved = SaveDC(DC);
  TBitmap &Face = *SkinData.CacheBitmap;
  BitBlt(DC, 0, 0, FButton.Width(), FButton.Height(), Face.Canvas().Handle(), 0, 0, SRCCOPY);
  RestoreDC(DC, Saved);
}

void TsButtonSkin::PaintBackground(const TsCacheInfo &CI) {
  SharedParentColor = KeyColor;
  TWinControl *Parent = FButton.Parent();
  if (!CI.Ready && Parent) {
    SharedFillColor = SharedParentColor = static_cast<TColor>(ColorToRGB(Parent->Color()));
  } else if (CI.Ready && !SkinData.ParentBackgroundNeeded() && Parent) {
    FetchParentColor(Parent);
  }
  PaintItemBackground(SkinData, CI, State(), {0, 0, FButton.Width(), FButton.Height()}, PositionOf(FButton),
                      SkinData.CacheBitmap.get());
}

void TsButtonSkin::PaintFrame(const TsCacheInfo &CI, HRGN Region) {
  const TsMaskData *Mask = BorderMaskOf(SkinData);
  if (!Mask) return;
  TBitmap &Face = *SkinData.CacheBitmap;
  if (Region) return CutCornersFromRegion(Face, Region, false, *Mask, State());
  TsCacheInfo Behind = CI;
  Behind.X += FButton.Left();
  Behind.Y += FButton.Top();
  DrawNineSliceFrame(Face, {0, 0, FButton.Width(), FButton.Height()}, false, Behind, *Mask, State());
}

void TsButtonSkin::ApplyRegion(unique_hrgn Region) {
  // A region made for a button whose window cannot take it now is simply dropped (deleted); the next
  // rebuild makes a new one.
  if (!Region || !FButton.HandleAllocated()) return;
  SetWindowRgn(FButton.WindowHandle(), Region.release(), TRUE);
  FRegionPending = false;
}

void TsButtonSkin::PrepareCache() {
  const TsCacheInfo CI = SkinData.GetParentCacheInfo();
  SkinData.PrepareCacheBitmap();
  PaintBackground(CI);
  unique_hrgn Region(FRegionPending ? CreateRectRgn(0, 0, FButton.Width(), FButton.Height()) : nullptr);
  TBitmap &Face = *SkinData.CacheBitmap;
  if (ContentOverFrame && !*ContentOverFrame) {
    if (PaintContent) PaintContent(Face);
    PaintFrame(CI, Region.get());
  } else {
    PaintFrame(CI, Region.get());
    if (PaintContent) PaintContent(Face);
  }
  ApplyRegion(std::move(Region));
  if (!FButton.Enabled())
    ApplyDisabledLook(Face, DisabledKind, FButton.Parent(), SkinData.GetParentCacheInfo(),
                      PositionOf(FButton));
  SkinData.BGChanged = false;
}

// ---------------------------------------------------------------- TsButton

TsButton::TsButton(TComponent *Owner) : TButton(Owner), FSkin(*this, PushButtonKind) {
  FSkin.PaintContent = [this](TBitmap &Face) { PaintCaption(Face); };
}

void TsButton::AfterConstruction() {
  TButton::AfterConstruction();
  SkinData().CacheBitmap->Canvas().Font.Assign(Font);
  SkinData().Loaded();
}

void TsButton::Loaded() {
  TButton::Loaded();
  SkinData().CacheBitmap->Canvas().Font.Assign(Font);
  SkinData().Loaded();
}

void TsButton::SetDisabledKind(TsDisabledKind Value) {
  if (Value == FSkin.DisabledKind) return;
  FSkin.DisabledKind = Value;
  SkinData().Invalidate();
}

void TsButton::PaintCaption(TBitmap &Face) {
  Face.Canvas().Font.Assign(Font);
  const TPoint Size = MeasureButtonCaption(Face.Canvas(), Caption(), Width() - 2);
  const TRect R = PushButtonCaptionRect({Width(), Height(), 0, Down()}, Size.X, Size.Y);
  WriteCaption(*this, FSkin, Face, R, DT_CENTER, true);
}

void TsButton::WndProc(TMessage &Message) {
  FSkin.WndProc(Message, [this](TMessage &M) { TButton::WndProc(M); });
}

void TsButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FSkin.MouseDown(Button);
  TButton::MouseDown(Button, Shift, X, Y);
}

void TsButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FSkin.MouseUp(Button, X, Y)) TButton::MouseUp(Button, Shift, X, Y);
}

bool TsButton::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (ApplySkinDataProperty(SkinData(), Path, Value, Context)) return true;
  if (Path == L"Down")
    SetDown(Context.Boolean(Value));
  else if (Path == L"FocusMargin")
    SetFocusMargin(Context.Integer(Value));
  else
    return TButton::ApplyProperty(Path, Value, Context);
  return true;
}

// ---------------------------------------------------------------- TsBitBtn

TsBitBtn::TsBitBtn(TComponent *Owner) : TBitBtn(Owner), FSkin(*this, BitButtonKind) {
  FSkin.PaintContent = [this](TBitmap &Face) { PaintContent(Face); };
  FSkin.FillCornersOnPaint = true;
  FSkin.ContentOverFrame = &FGlyphs.DrawOverBorder;
}

void TsBitBtn::AfterConstruction() {
  TBitBtn::AfterConstruction();
  SkinData().CacheBitmap->Canvas().Font.Assign(Font);
  SkinData().Loaded();
}

void TsBitBtn::Loaded() {
  TBitBtn::Loaded();
  SkinData().CacheBitmap->Canvas().Font.Assign(Font);
  SkinData().Loaded();
}

void TsBitBtn::SetDisabledKind(TsDisabledKind Value) {
  if (Value == FSkin.DisabledKind) return;
  FSkin.DisabledKind = Value;
  SkinData().Invalidate();
}

void TsBitBtn::GlyphSettingsChanged() {
  FGlyphs.Blend = std::clamp(FGlyphs.Blend, 0, 100);
  PrepareGlyphFromList();
  SkinData().Invalidate();
}

void TsBitBtn::SetImages(TCustomImageList *Value) {
  if (FGlyphs.Images) FGlyphs.Images->RemoveFreeNotification(this);
  FGlyphs.Images = Value;
  if (Value) Value->FreeNotification(this);
  GlyphSettingsChanged();
}

void TsBitBtn::PrepareGlyphFromList() {
  if (!FGlyphs.Images) return;
  int Count = NumGlyphs();
  PrepareListGlyph(SkinData(), FGlyphs.ImageIndex, Count, FGlyphs.DisabledGlyphKind, Glyph(),
                   *FGlyphs.Images);
  SetNumGlyphs(Count);
}

void TsBitBtn::Notification(TComponent *Component, TOperation Operation) {
  TBitBtn::Notification(Component, Operation);
  if (Operation == opRemove && Component == FGlyphs.Images) FGlyphs.Images = nullptr;
}

TsGlyphSource TsBitBtn::GlyphSource() {
  return GlyphSourceOf(FGlyphs, Glyph(), NumGlyphs(), Enabled(), SkinData().ControlIsActive());
}

TGlyphCaption TsBitBtn::Content() {
  TCanvas &Canvas = SkinData().CacheBitmap->Canvas();
  Canvas.Font.Assign(Font);
  return GlyphCaptionOf(FGlyphs, GlyphSource(), {Layout(), Margin(), Spacing()}, Caption(), Canvas,
                        {Width(), Height()});
}

TRect TsBitBtn::CaptionRect() { return GlyphButtonCaptionRect({Width(), Height(), 0, Down()}, Content()); }

TRect TsBitBtn::GlyphRect() { return GlyphButtonGlyphRect({Width(), Height(), 0, Down()}, Content()); }

void DrawBitBtnGlyph(TsBitBtn &Button) {
  DrawSourceGlyph(Button.GlyphSource(), *Button.SkinData().CacheBitmap, Button.GlyphRect());
}

void TsBitBtn::PaintContent(TBitmap &Face) {
  if (FGlyphs.ShowCaption)
    WriteCaption(*this, FSkin, Face, CaptionRect(), AlignmentDrawFlags(FGlyphs.TextAlignment), ShowFocus);
  DrawBitBtnGlyph(*this);
  if (OnPaint) OnPaint(this, Face);
}

void TsBitBtn::WndProc(TMessage &Message) {
  if (Message.Msg == CN_DRAWITEM && SkinData().IsSkinned()) return; // the skin paints the whole face
  if (IsSkinCommand(Message, SkinCommandRemoveSkin) && FGlyphs.Images) PrepareGlyphFromList();
  if (Message.Msg == WM_PAINT && FLastSpacing != Spacing()) {
    FLastSpacing = Spacing();
    SkinData().BGChanged = true;
  }
  FSkin.WndProc(Message, [this](TMessage &M) { TBitBtn::WndProc(M); });
}

void TsBitBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SkinData().Updating = false;
  FSkin.MouseDown(Button);
  TBitBtn::MouseDown(Button, Shift, X, Y);
}

void TsBitBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SkinData().Updating = false;
  if (FSkin.MouseUp(Button, X, Y)) TBitBtn::MouseUp(Button, Shift, X, Y);
}

bool TsBitBtn::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (ApplySkinDataProperty(SkinData(), Path, Value, Context)) return true;
  if (Path == L"Down")
    SetDown(Context.Boolean(Value));
  else if (Path == L"ShowFocus")
    ShowFocus = Context.Boolean(Value);
  else if (ApplyGlyphSetting(FGlyphs, Path, Value, Context))
    GlyphSettingsChanged();
  else
    return TBitBtn::ApplyProperty(Path, Value, Context);
  return true;
}
