/*
 * Paints a skinned form's frame into a window-sized cache bitmap and copies the parts around the
 * client area to the window. Geometry takes a snapshot of sizes, states and visible buttons from
 * the live form, and both painting and hit testing work from it. PaintNonClientArea redraws the
 * cache when SkinData.BGChanged is set and stores the buttons' rectangles in their records; the
 * hover and press methods later repaint single buttons from those records over a kept copy of the
 * title background. RebuildRegionRects gathers the corner pieces to cut away and UpdateRegion
 * makes the window's region from them, so the first has to run before the second.
 */
#include "skin/forms/sSkinProvider.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/forms/sMDIForm.h"
#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Icon.h"
#include "ui/Menus.h"

#include <windowsx.h>

#include <algorithm>
#include <set>

namespace {

// The frame the window really has, which the system keeps the client area inside: a sizing frame,
// a fixed one, or none.
int FrameMetric(const TCustomForm &Form, int Sizing, int Fixed) {
  // An existing window is asked for its real style, which may differ from the form's property.
  // Before that the border style is translated to the style bits tested below.
  DWORD Style = 0;
  if (Form.HandleAllocated())
    Style = GetWindowLongW(Form.WindowHandle(), GWL_STYLE);
  else if (Form.BorderStyle() == bsSizeable || Form.BorderStyle() == bsSizeToolWin)
    Style = WS_THICKFRAME;
  else if (Form.BorderStyle() != bsNone)
    Style = WS_CAPTION;
  // The sizing frame is tested first, because a sizable window usually has caption bits too and
  // would otherwise get the fixed metric.
  if (Style & WS_THICKFRAME) return GetSystemMetrics(Sizing);
  return Style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME) ? GetSystemMetrics(Fixed) : 0;
}

SIZE WindowSize(const TCustomForm &Form) {
  RECT R{0, 0, Form.Width(), Form.Height()};
  if (Form.HandleAllocated()) GetWindowRect(Form.WindowHandle(), &R);
  return {R.right - R.left, R.bottom - R.top};
}

// Both this and WindowSize ask the system once there is a handle, so their difference is the frame
// as the window has it now and not as the form's properties describe it.
SIZE ClientSize(const TCustomForm &Form) {
  RECT R = Form.ClientRect();
  if (Form.HandleAllocated()) GetClientRect(Form.WindowHandle(), &R);
  return {R.right - R.left, R.bottom - R.top};
}

// The size of one state image of a glyph mask; Default x Default without a valid mask.
SIZE GlyphSize(const TsSkinManager *Manager, int MaskIndex, int Default) {
  if (!Manager || !Manager->IsValidMaskIndex(MaskIndex)) return {Default, Default};
  const TsMaskData &Mask = Manager->Masks[MaskIndex];
  // A mask with its own bitmap holds three states side by side in two rows: a 63 x 42 bitmap gives
  // 21 x 21. A mask inside the shared picture states its image count and has MaskType + 1 rows; a
  // count of 0 is taken as 1 to keep the division valid.
  if (Mask.Bmp) return {Mask.Bmp->Width() / 3, Mask.Bmp->Height() / 2};
  return {Mask.R.Width() / std::max<int>(Mask.ImageCount, 1), Mask.R.Height() / (Mask.MaskType + 1)};
}

// Picks the icon size below the caption's height: a caption of 23 gives 16, one of 16 gives 8, and
// one under 9 gives no icon.
int IconSizeClass(int Height) {
  if (Height < 9) return 0;
  if (Height <= 16) return 8;
  if (Height <= 27) return 16;
  return 32;
}

// Draws the picture stretched over R, its Key pixels left out.
void DrawKeyed(TBitmap &Target, const TRect &R, TBitmap &Picture, COLORREF Key) {
  TransparentBlt(Target.Canvas().Handle(), R.Left, R.Top, R.Width(), R.Height(), Picture.Canvas().Handle(), 0,
                 0, Picture.Width(), Picture.Height(), Key);
}

void CopyPart(HDC DC, const TBitmap &Cache, const TRect &R) {
  // Source and target use the same coordinates, as the cache and a window DC both begin at the
  // window's top-left corner. Empty or negative parts are skipped.
  if (R.Width() > 0 && R.Height() > 0)
    BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), const_cast<TBitmap &>(Cache).Canvas().Handle(), R.Left,
           R.Top, SRCCOPY);
}

} // namespace

int TsSkinProvider::FrameWidth() const { return FrameMetric(*FForm, SM_CXFRAME, SM_CXFIXEDFRAME); }

int TsSkinProvider::FrameHeight() const { return FrameMetric(*FForm, SM_CYFRAME, SM_CYFIXEDFRAME); }

int TsSkinProvider::CaptionHeight() const {
  switch (FForm->BorderStyle()) {
  case bsNone:
    return 0;
  case bsToolWindow:
  case bsSizeToolWin:
    return GetSystemMetrics(SM_CYSMCAPTION);
  default:
    return GetSystemMetrics(SM_CYCAPTION);
  }
}

// Takes the left and right borders to be equal: a window 416 wide with a client area of 400 gives
// 8.
int TsSkinProvider::ClientOffsetX() const { return (WindowSize(*FForm).cx - ClientSize(*FForm).cx) / 2; }

int TsSkinProvider::ClientOffsetY() const {
  // The bottom border is taken to be one frame high, and all the rest lies above the client area:
  // title, upper frame and menu line. A window 300 high with a client height of 250 and a frame of
  // 4 gives 46.
  return WindowSize(*FForm).cy - ClientSize(*FForm).cy - FrameHeight();
}

SIZE TsSkinProvider::TitleIconSize() const {
  const TFormBorderStyle Style = FForm->BorderStyle();
  // A zero size does more than hide the icon: it also moves the caption text left and removes the
  // system-menu spot from the hit test.
  if (!FShowAppIcon || (Style != bsSingle && Style != bsSizeable)) return {0, 0};
  const int Class = IconSizeClass(CaptionHeight());
  // Width and height fall back separately, so setting just one of them leaves the other at the
  // size class.
  return {TitleIcon.Width ? TitleIcon.Width : Class, TitleIcon.Height ? TitleIcon.Height : Class};
}

// Built afresh on each call from the live window, so a caller that needs consistent numbers should
// take one snapshot and pass it on, as PaintNonClientArea does.
TsFrameGeometry TsSkinProvider::Geometry() const {
  TsFrameGeometry G;
  const SIZE Size = WindowSize(*FForm);
  G.Width = Size.cx;
  G.Height = Size.cy;
  G.FrameX = FrameWidth();
  G.FrameY = FrameHeight();
  G.CaptionHeight = CaptionHeight();
  TsSkinManager *Manager = SkinData.SkinManager();
  // The close button's glyph sets the size for the whole row; the other buttons are placed with
  // the same width and height.
  const SIZE Button = GlyphSize(Manager, Buttons[sbClose].MaskIndex, 21);
  G.ButtonWidth = Button.cx;
  G.ButtonHeight = Button.cy;
  const SIZE Icon = TitleIconSize();
  G.IconWidth = Icon.cx;
  G.IconHeight = Icon.cy;
  const TWindowState State = FForm->WindowState();
  G.Minimized = State == wsMinimized;
  G.Maximized = State == wsMaximized;
  const TsWindowCommands Commands = TitleCommands();
  G.Shown[sbClose] = Commands.Close.Visible;
  G.Shown[sbMaximize] = Commands.Maximize.Visible;
  G.Shown[sbMinimize] = Commands.Minimize.Visible;
  G.Shown[sbHelp] = BorderIcons & biHelp;
  G.Enabled[sbClose] = G.Enabled[sbHelp] = true;
  // One button serves both commands, so it is enabled when either can be given.
  G.Enabled[sbMaximize] = Commands.Maximize.Enabled || Commands.Restore.Enabled;
  G.Enabled[sbMinimize] = Commands.Minimize.Enabled;
  for (int i = 0; i < TitleButtons.Count(); ++i)
    G.TitleButtons.push_back(TitleButtons.Items(i)->Enabled);
  if (ShowsChildButtons()) {
    const SIZE Child = GlyphSize(Manager, ChildButtons[cbClose].MaskIndex, 16);
    G.ChildButtons = true;
    G.ChildButtonWidth = Child.cx;
    G.ChildButtonHeight = Child.cy;
    // The height above the client area, menu line included. The child buttons are placed upwards
    // from its lower edge.
    G.TopHeight = std::max<int>(Size.cy - ClientSize(*FForm).cy - G.FrameY, 0);
    G.MenuRowHeight = GetSystemMetrics(SM_CYMENU) - 1;
  }
  const int Grip = GripMaskIndex();
  if (GripMode == gmRightBottom && Grip >= 0) {
    const SIZE GripSize = GlyphSize(Manager, Grip, 0);
    G.HasGrip = true;
    // The grip's top-left corner, placed so that the picture ends at the inner edge of the frame:
    // a width of 400, a glyph of 16 and a frame of 8 give 376.
    G.Grip = {G.Width - GripSize.cx - G.FrameX, G.Height - GripSize.cy - G.FrameY};
  }
  return G;
}

int TsSkinProvider::GripMaskIndex() const {
  // Gives -1 for a missing manager, section or mask alike. Geometry sets HasGrip only for a valid
  // index, which is why PaintGrip can use the index without testing it.
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Manager) return -1;
  const int Global = Manager->GetSkinIndex(L"GLOBALINFO");
  const int Mask = Global < 0 ? -1 : Manager->GetMaskIndex(Global, L"GLOBALINFO", L"GRIPIMAGE");
  return Manager->IsValidMaskIndex(Mask) ? Mask : -1;
}

// The glyph of a system button as it is to be shown now, and whether its command can be given.
int TsSkinProvider::ButtonGlyph(TsSystemButton Button, bool &Enabled) const {
  const TsWindowCommands Commands = TitleCommands();
  const TWindowState State = FForm->WindowState();
  Enabled = true;
  // A maximised window's button restores it, so both the glyph and the enabled state come from the
  // restore command.
  if (Button == sbMaximize && State == wsMaximized) {
    Enabled = Commands.Restore.Enabled;
    return RestoreGlyph();
  }
  if (Button == sbMinimize && State == wsMinimized) {
    Enabled = Commands.Restore.Enabled;
    // Of its neighbours' size, so that it stands in line with them.
    return BigTitleGlyphs() ? RestoreGlyph() : ChildRestoreGlyph();
  }
  if (Button == sbMaximize) Enabled = Commands.Maximize.Enabled;
  if (Button == sbMinimize) Enabled = Commands.Minimize.Enabled;
  return Buttons[Button].MaskIndex;
}

int TsSkinProvider::RestoreGlyph() const {
  TsSkinManager *Manager = SkinData.SkinManager();
  const int Global = Manager->GetSkinIndex(L"GLOBALINFO");
  // The skin's global section comes first, then the form's own. The result may still be no valid
  // mask; the drawing methods test it before use.
  const int Mask = Global < 0 ? -1 : Manager->GetMaskIndex(Global, L"GLOBALINFO", L"BICONNORM");
  return Mask >= 0 ? Mask : Manager->GetMaskIndex(SkinData.SkinIndex, SkinData.SkinSection(), L"BICONNORM");
}

// ----- Painting -----------------------------------------------------------------------------------------

void TsSkinProvider::PaintNonClientArea() {
  // Without BGChanged the cache is still good and nothing is done. This brings just the cache up
  // to date; CopyFrameToWindow puts it on the screen.
  if (!FForm->HandleAllocated() || (FForm->ControlState & csCreating) || !SkinData.BGChanged) return;
  const TsFrameGeometry G = Geometry();
  TBitmap &Cache = *SkinData.CacheBitmap;
  // Remembered so that CopyFrameToWindow can notice a changed caption and have the frame painted
  // again.
  PaintedCaption = FForm->Caption();
  RegionChanged = true;
  Cache.SetSize(G.Width, G.Height);
  if (SkinData.IsSkinned()) {
    // A minimised window shows little more than its title, so the face is painted to that height
    // and one pixel more.
    const TRect Face{0, 0, G.Width, G.Minimized ? G.CaptionHeight + G.FrameY + 1 : G.Height};
    if (FForm->BorderStyle() == bsNone)
      PaintSectionBackground(SkinData.SkinIndex, SkinData.SkinSection(), EmptyCacheInfo, FrameState(), Face,
                             {}, &Cache, SkinData.SkinManager());
    else
      PaintControlItem(SkinData, EmptyCacheInfo, false, FrameState(), Face, {}, &Cache);
    PaintGrip(G);
    // The steps draw over one another, so their order counts. KeepTitleBackground has to run after
    // the title and menu line are painted and before the buttons and the text, or the kept strip
    // would contain a button and repainting one would leave its old state underneath.
    if (FForm->BorderStyle() != bsNone) {
      PaintTitleBar(G);
      PaintMenuLine(G);
      KeepTitleBackground(G);
      PaintTitleButtons(G);
      PaintChildButtons(G);
      PaintCaptionText(G);
    }
    PaintMDIArea();
  }
  FullRepaint = false;
  FirstPaintDone = true;
  // Cleared at the end, when the cache matches the form again; until something sets it, later
  // calls return at once.
  SkinData.BGChanged = false;
  // Comes after all painting, because a brush cut earlier would show the old or a half-painted
  // face.
  FaceBrushes.FaceChanged();
}

// The client window of a multiple-document parent shows this part of the face: its own section when the
// skin has one, else the form's background in its normal state, so that it does not change with the
// frame's activation.
void TsSkinProvider::PaintMDIArea() {
  if (!MDIForm) return;
  const TRect Area = MDIForm->MDIArea();
  PaintedMDIArea = Area;
  // Reset before the early return, so that an empty area does not keep the colour of an earlier
  // painting.
  MDIAreaColor.reset();
  if (Area.Width() <= 0 || Area.Height() <= 0) return;
  TsSkinManager *Manager = SkinData.SkinManager();
  TBitmap &Cache = *SkinData.CacheBitmap;
  if (const int Own = Manager->GetSkinIndex(L"MDIAREA"); Own >= 0)
    PaintSectionItem(Own, L"MDIAREA", {&Cache, 0, 0, true}, false, 0, Area, {}, &Cache, Manager);
  else
    PaintSectionBackground(SkinData.SkinIndex, SkinData.SkinSection(), EmptyCacheInfo, 0, Area, {}, &Cache,
                           Manager);
  // Two pixels on each side are left out of the test, so an edge drawn there does not keep the
  // area from counting as one colour. An area of 0, 0, 400, 300 is tested from 2, 2 to 398, 298.
  MDIAreaColor =
      UniformColor(PixelsOf(Cache), {Area.Left + 2, Area.Top + 2, Area.Right - 2, Area.Bottom - 2});
}

// The active frame is drawn from the first image of the skin's frame masks, the inactive one from the second.
int TsSkinProvider::FrameState() const { return FormActive ? 0 : 1; }

void TsSkinProvider::PaintGrip(const TsFrameGeometry &G) {
  if (!G.HasGrip) return;
  DrawStateGlyph(*SkinData.CacheBitmap, G.Grip, 0, 1, SkinData.SkinManager()->Masks[GripMaskIndex()]);
}

void TsSkinProvider::PaintTitleBar(const TsFrameGeometry &G) {
  TsSkinManager *Manager = SkinData.SkinManager();
  TBitmap &Cache = *SkinData.CacheBitmap;
  const int Title = TitleIndex();
  const TsCacheInfo CI{&Cache, ClientOffsetX(), ClientOffsetY(), true};
  // A minimised window's title takes the cache's full height.
  const TRect Bar{0, 0, G.Width, G.Minimized ? Cache.Height() : G.CaptionHeight + G.FrameY};
  // Without a title section in the skin the form's own face stays visible as the title.
  if (Title >= 0)
    PaintSectionItem(Title, FTitleSkin.empty() ? L"FORMTITLE" : FTitleSkin, CI, false, FrameState(), Bar, {},
                     &Cache, Manager);
  PaintTitleIcon(G);
  const int BarMask = Manager->GetMaskIndex(SkinData.SkinIndex, SkinData.SkinSection(), L"TITLEBAR");
  // This mask is a plate behind the system buttons. With none of them shown there is nothing to
  // put it under.
  if (SystemButtonCount(G) == 0 || !Manager->IsValidMaskIndex(BarMask)) return;
  const TsMaskData &Mask = Manager->Masks[BarMask];
  // The bitmap holds three images of three slices each, hence a ninth: a width of 90 gives corners
  // of 10. With three buttons of 21 the plate is then 2 * 10 + 3 * 21 = 83 wide, measured from the
  // window's right edge.
  const int Corner =
      Mask.Bmp ? Mask.Bmp->Width() / 9 : Mask.R.Width() / (3 * std::max<int>(Mask.ImageCount, 1));
  const int Width = 2 * Corner + SystemButtonCount(G) * G.ButtonWidth;
  DrawNineSliceFrame(Cache, {G.Width - Width, 0, Cache.Width(), Bar.Bottom}, true, CI, Mask, FrameState());
}

HICON TsSkinProvider::TitleIconHandle() const {
  // Tries the application's icon, then its small icon, then the system's stock one. The callers
  // here just draw with the handle and do not destroy it.
  HICON Icon = Application()->Icon();
  if (!Icon && AppSmallIcon) Icon = AppSmallIcon->Handle();
  return Icon ? Icon : LoadIconW(nullptr, IDI_APPLICATION);
}

// The form's own title icon when it has one, else the application's.
void TsSkinProvider::PaintTitleIcon(const TsFrameGeometry &G) {
  const TRect R = IconRect(G);
  // The rectangle is empty when TitleIconSize gave 0, which is how a form without a title icon
  // ends here.
  if (R.Width() <= 0 || R.Height() <= 0) return;
  if (!TitleIcon.Glyph.Empty()) {
    // Pure magenta marks the transparent pixels of the form's own title glyph.
    DrawKeyed(*SkinData.CacheBitmap, R, TitleIcon.Glyph, RGB(255, 0, 255));
    return;
  }
  DrawIconEx(SkinData.CacheBitmap->Canvas().Handle(), R.Left, R.Top, TitleIconHandle(), R.Width(), R.Height(),
             0, nullptr, DI_NORMAL);
}

// The main provider's menu line stands in for a maximised child's title: its icon and buttons.
bool TsSkinProvider::ShowsChildButtons() const {
  return MDIForm && MDIMainProvider == this && FForm->BorderStyle() != bsNone && HasMenuLine() &&
         MDIForm->ChildMaximized();
}

int TsSkinProvider::ChildRestoreGlyph() const {
  TsSkinManager *Manager = SkinData.SkinManager();
  const int Global = Manager->GetSkinIndex(L"GLOBALINFO");
  // The small restore glyph fits the menu line; a skin without one falls back to the title's.
  const int Small = Global < 0 ? -1 : Manager->GetMaskIndex(Global, L"GLOBALINFO", L"SICONNORM");
  return Small >= 0 ? Small : RestoreGlyph();
}

void TsSkinProvider::PaintChildButtons(const TsFrameGeometry &G) {
  if (!G.ChildButtons) return;
  // The icon is square and two pixels lower than the menu row: a row of 19 gives 17.
  const int Size = G.MenuRowHeight - 2;
  DrawIconEx(SkinData.CacheBitmap->Canvas().Handle(), G.FrameX + 1, G.CaptionHeight + G.FrameY + 1,
             TitleIconHandle(), Size, Size, 0, nullptr, DI_NORMAL);
  for (int Button = cbClose; Button < ChildButtonKinds; ++Button) {
    // The rectangle has to be stored first, since DrawChildButton reads it from the record.
    // RepaintButton uses the same record later.
    ChildButtons[Button].Rect = ChildButtonRect(G, static_cast<TsChildButton>(Button));
    DrawChildButton(static_cast<TsChildButton>(Button));
  }
}

void TsSkinProvider::DrawChildButton(TsChildButton Button) {
  // The restore glyph is looked up through its fallbacks at each drawing; the other two kinds use
  // the mask index in their record.
  const int Mask = Button == cbRestore ? ChildRestoreGlyph() : ChildButtons[Button].MaskIndex;
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Manager->IsValidMaskIndex(Mask)) return;
  const TsCaptionButton &Record = ChildButtons[Button];
  DrawStateGlyph(*SkinData.CacheBitmap, {Record.Rect.Left, Record.Rect.Top}, Record.State, FormActive ? 1 : 2,
                 Manager->Masks[Mask]);
}

// The band under the title is the skin's when the main menu's items carry the skinned menu painter's
// measuring and drawing handlers; the painter draws each item over the band where the system lays it
// out.
bool TsSkinProvider::HasMenuLine() const {
  if (!FForm->HandleAllocated() || FForm->BorderStyle() == bsDialog || FForm->FormStyle == fsMDIChild)
    return false;
  TMainMenu *Menu = FForm->Menu();
  // The form's menu must also be attached to the window, or there is no band to paint.
  if (!Menu || !GetMenu(FForm->WindowHandle())) return false;
  // One visible item without both handlers leaves the whole line to the system. A menu with no
  // visible item has no line either, so the result stays false for it.
  bool Any = false;
  for (TMenuItem *Item : Menu->Items()->Items()) {
    if (!Item->Visible()) continue;
    if (!Item->OnMeasureItem || !Item->OnAdvancedDrawItem) return false;
    Any = true;
  }
  return Any;
}

void TsSkinProvider::PaintMenuLine(const TsFrameGeometry &G) {
  if (!HasMenuLine()) return;
  TBitmap &Cache = *SkinData.CacheBitmap;
  const int Top = G.CaptionHeight + G.FrameY;
  // From the lower edge of the title down to the client area, so a menu wrapped onto several rows
  // is covered too.
  const TRect Band{0, Top, Cache.Width(), ClientOffsetY()};
  const int Line = MenuLineIndex();
  if (Line < 0 || Band.Height() <= 0) return;
  TsSkinManager *Manager = SkinData.SkinManager();
  PaintSectionItem(Line, Manager->Sections[Line].Name, {&Cache, ClientOffsetX(), ClientOffsetY(), true},
                   false, 0, Band, {}, &Cache, Manager);
  // The band without its items, for the items the system has drawn again when they are selected.
  MenuLineBitmap->SetSize(Band.Width(), Band.Height());
  BitBlt(MenuLineBitmap->Canvas().Handle(), 0, 0, Band.Width(), Band.Height(), Cache.Canvas().Handle(), 0, Top,
         SRCCOPY);
  // All items are drawn in their normal state below, so none is hot any more. With the old
  // position kept, SetHotMenuItem would take that item for already hot and not draw it.
  FHotMenuItem = -1;
  for (int Position = 0; Position < GetMenuItemCount(GetMenu(FForm->WindowHandle())); ++Position)
    DrawMenuLineItem(Position, Cache.Canvas(), 0);
}

// The system's menu holds the visible items only: the item at a position is found by its command.
void TsSkinProvider::DrawMenuLineItem(int Position, TCanvas &Canvas, TOwnerDrawState State) {
  const HWND Wnd = FForm->WindowHandle();
  const HMENU Bar = GetMenu(Wnd);
  MENUITEMINFOW Info{sizeof Info, MIIM_DATA};
  RECT R, Window;
  if (!Bar || !FForm->Menu() || !GetMenuItemInfoW(Bar, Position, TRUE, &Info) ||
      !GetMenuItemRect(Wnd, Bar, Position, &R))
    return;
  // The item data of the system's menu entry is used as the command to look up.
  TMenuItem *Item = FForm->Menu()->Items()->FindByCommand(static_cast<UINT>(Info.dwItemData));
  // A maximised child's icon stands in the place of its item.
  if (!Item || Item->Parent() != FForm->Menu()->Items() || Item->Name() == ChildIconItemName) return;
  // The system reports the item in screen coordinates, while the cache and a window DC count from
  // the window's corner: with the window at 100, 50 an item at 108, 80 moves to 8, 30.
  GetWindowRect(Wnd, &Window);
  OffsetRect(&R, -Window.left, -Window.top);
  SkinData.SkinManager()->SkinableMenus->DrawMenuLineItem(*Item, Canvas, R, State,
                                                          {MenuLineBitmap.get(), CaptionHeight() + FrameHeight()});
}

// Under the pointer a menu-line item shows hot, drawn on the window only: the system tracks no hover
// on a menu line.
void TsSkinProvider::SetHotMenuItem(int Position) {
  // A width of 0 means that the band has not been painted yet, so there is no background to draw
  // an item over.
  if (Position == FHotMenuItem || !HasMenuLine() || MenuLineBitmap->Width() == 0) return;
  const window_dc DC(FForm->WindowHandle(), GetWindowDC);
  TCanvas Canvas;
  // Declared after the DC and the canvas, so it is destroyed before them and the canvas no longer
  // has the DC when that is released.
  const canvas_dc Lent(Canvas, DC.get());
  // The old item goes back to normal before the new one is lit. A position of -1 therefore just
  // clears the highlight.
  if (FHotMenuItem >= 0) DrawMenuLineItem(FHotMenuItem, Canvas, 0);
  FHotMenuItem = Position;
  if (Position >= 0) DrawMenuLineItem(Position, Canvas, odHotLight);
}

int TsSkinProvider::CountMenuRows() {
  // The count is kept until MenuLineCount is made negative again; a count of 0 is kept as well.
  if (MenuLineCount >= 0) return MenuLineCount;
  // Items in one row share their top edge, so the number of different tops is the number of rows:
  // tops of 30, 30 and 50 give 2.
  std::set<LONG> Tops;
  HMENU Bar = FForm->HandleAllocated() ? GetMenu(FForm->WindowHandle()) : nullptr;
  for (int i = 0; Bar && i < GetMenuItemCount(Bar); ++i)
    if (RECT R; GetMenuItemRect(FForm->WindowHandle(), Bar, i, &R)) Tops.insert(R.top);
  MenuLineCount = static_cast<int>(Tops.size());
  return MenuLineCount;
}

// The title's background behind the buttons, for repainting one button alone.
void TsSkinProvider::KeepTitleBackground(const TsFrameGeometry &G) {
  TBitmap &Cache = *SkinData.CacheBitmap;
  const int Buttons = SystemButtonCount(G) + static_cast<int>(G.TitleButtons.size());
  // One slot more than there are buttons, plus the frame, but no wider than the window: three
  // buttons of 21 and a frame of 8 give 4 * 22 + 8 = 96. The strip is taken from the right edge,
  // and RepaintButton counts from that edge too.
  const int Width = std::min((Buttons + 1) * (G.ButtonWidth + 1) + G.FrameX, G.Width);
  // Reaches down to the client area and so takes in the menu line, where a maximised child's
  // buttons stand.
  const int Height = std::max(ClientOffsetY(), 0);
  TitleBitmap->SetSize(Width, Height);
  BitBlt(TitleBitmap->Canvas().Handle(), 0, 0, Width, Height, Cache.Canvas().Handle(), G.Width - Width, 0,
         SRCCOPY);
}

void TsSkinProvider::PaintTitleButtons(const TsFrameGeometry &G) {
  // Counts the shown buttons from the right, so a hidden one leaves no gap. HitTestFrame numbers
  // its slots in the same way.
  int N = 1;
  for (int Kind = sbClose; Kind < SystemButtonKinds; ++Kind) {
    if (!G.Shown[Kind]) continue;
    Buttons[Kind].Rect = TitleButtonRect(G, N++);
    DrawButton(static_cast<TsSystemButton>(Kind));
  }
  // Has to come before the loop, because DrawTitleButton takes the mask from the record.
  UpdateTitleButtonMasks();
  for (int i = 0; i < TitleButtons.Count(); ++i) {
    TitleButtons.Items(i)->Button.Rect = ExtraButtonRect(G, i);
    DrawTitleButton(i);
  }
}

// The skin's glyph for the extra title buttons: the global one, else the form's own.
int TsSkinProvider::TitleButtonMask() const {
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Manager) return -1;
  const int Global = Manager->GetSkinIndex(L"GLOBALINFO");
  // May end in an index that is not valid; DrawTitleButton then leaves out the skin's face and
  // draws the button's own glyph alone.
  const int Mask = Global < 0 ? -1 : Manager->GetMaskIndex(Global, L"GLOBALINFO", L"TITLEBUTTON");
  return Mask >= 0 ? Mask : Manager->GetMaskIndex(SkinData.SkinIndex, SkinData.SkinSection(), L"TITLEBUTTON");
}

void TsSkinProvider::UpdateTitleButtonMasks() {
  const int Mask = TitleButtonMask();
  for (int i = 0; i < TitleButtons.Count(); ++i) {
    TsTitleButton &Button = *TitleButtons.Items(i);
    // A button that does not use the skin gets -1, which keeps the skin's face from being drawn
    // under its glyph.
    Button.Button.MaskIndex = Button.UseSkinData ? Mask : -1;
  }
}

// The skin's button face under the button's own glyph, which is drawn centred with its lower-left
// pixel's colour left out, a pixel lower and to the right while pressed.
void TsSkinProvider::DrawTitleButton(int Index) {
  TsTitleButton &Button = *TitleButtons.Items(Index);
  const TsCaptionButton &Record = Button.Button;
  TsSkinManager *Manager = SkinData.SkinManager();
  TBitmap &Cache = *SkinData.CacheBitmap;
  if (Manager->IsValidMaskIndex(Record.MaskIndex)) {
    // A disabled button is drawn in its normal state, whatever its record says. On an inactive
    // form an enabled one is faded until the pointer is on it.
    const int State = Button.Enabled ? Record.State : 0;
    const bool Faded = !Button.Enabled || (!FormActive && State == 0);
    DrawStateGlyph(Cache, {Record.Rect.Left, Record.Rect.Top}, State, Faded ? 2 : 1,
                   Manager->Masks[Record.MaskIndex]);
  }
  TBitmap &Glyph = Button.Glyph();
  if (Glyph.Empty()) return;
  const int Shift = Record.State == 2 ? 1 : 0;
  // For a button 21 wide and a glyph of 16 the offset is 2, and 3 while pressed.
  const int Left = Record.Rect.Left + (Record.Rect.Width() - Glyph.Width()) / 2 + Shift;
  const int Top = Record.Rect.Top + (Record.Rect.Height() - Glyph.Height()) / 2 + Shift;
  DrawKeyed(Cache, {Left, Top, Left + Glyph.Width(), Top + Glyph.Height()}, Glyph,
            ColorToRGB(Glyph.TransparentColor()));
}

void TsSkinProvider::DrawButton(TsSystemButton Button) {
  bool Enabled = true;
  const int Mask = ButtonGlyph(Button, Enabled);
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Manager->IsValidMaskIndex(Mask)) return;
  const TsCaptionButton &Record = Buttons[Button];
  // A disabled button is faded in every state. An enabled one is faded just on an inactive form
  // and while neither hot nor pressed, so it lights up under the pointer there too.
  const bool Faded = (!FormActive || !Enabled) && (Record.State == 0 || !Enabled);
  DrawStateGlyph(*SkinData.CacheBitmap, {Record.Rect.Left, Record.Rect.Top}, Enabled ? Record.State : 0,
                 Faded ? 2 : 1, Manager->Masks[Mask]);
}

void TsSkinProvider::PaintCaptionText(const TsFrameGeometry &G) {
  const std::wstring &Caption = PaintedCaption;
  if (Caption.empty()) return;
  TCanvas &Canvas = SkinData.CacheBitmap->Canvas();
  Canvas.Font.Assign(FForm->Font);
  // A height of 0 from the system leaves the form's own font height in place.
  if (const int Height = SystemStatusFontHeight()) Canvas.Font.SetHeight(Height);
  Canvas.Font.SetStyle(Canvas.Font.Style() | fsBold);
  const int ButtonsWidth =
      (SystemButtonCount(G) + static_cast<int>(G.TitleButtons.size())) * (G.ButtonWidth + 1);
  // The text starts four pixels after the icon and ends six before the leftmost button. With a
  // width of 400, a frame of 8, an icon of 16 and three buttons of 21 it runs from 28 to 328.
  TRect R{G.FrameX + 4 + G.IconWidth, G.FrameY, G.Width - ButtonsWidth - 6, G.CaptionHeight};
  std::wstring Text;
  CutTextWithEllipsis(Canvas, Caption, G.Width - (G.FrameX + G.IconWidth) - ButtonsWidth - 6, Text);
  // In a narrow window the text may be cut to nothing, or the rectangle may have no width left.
  if (Text.empty() || R.Width() <= 0) return;
  WriteContourText(Canvas, Text.c_str(), FForm->Enabled(), R,
                   AlignmentToDrawTextFlags(FForm, FCaptionAlignment) | DT_SINGLELINE, TitleIndex(),
                   !FormActive, SkinData.SkinManager());
}

void TsSkinProvider::CopyFrameToWindow(HDC DC) {
  // A changed caption is found here, at copying time, by comparing it with the text last painted.
  if (FForm->Caption() != PaintedCaption) SkinData.BGChanged = true;
  if (SkinData.BGChanged) PaintNonClientArea();
  const TBitmap &Cache = *SkinData.CacheBitmap;
  const SIZE Window = WindowSize(*FForm);
  const SIZE Client = ClientSize(*FForm);
  const int Left = ClientOffsetX(), Top = std::max(ClientOffsetY(), 0);
  // Where the system draws the menu line itself, only the title above it is the skin's.
  const int Upper = SystemDrawsMenuLine() ? CaptionHeight() + FrameHeight() : Top;
  // Four strips go round the client area, which is left untouched. For a window of 416 x 300, a
  // client area of 400 x 250 and offsets 8 and 46 they are the rows above 46, the columns left of
  // 8 and from 408 on, and the rows from 296 on.
  CopyPart(DC, Cache, {0, 0, Window.cx, Upper});
  CopyPart(DC, Cache, {0, Upper, Left, Window.cy});
  CopyPart(DC, Cache, {Left + Client.cx, Upper, Window.cx, Window.cy});
  CopyPart(DC, Cache, {Left, Top + Client.cy, Left + Client.cx, Window.cy});
}

bool TsSkinProvider::SystemDrawsMenuLine() const {
  return FForm->HandleAllocated() && GetMenu(FForm->WindowHandle()) && !HasMenuLine();
}

TsCaptionButton *TsSkinProvider::ButtonOfCode(int Code) {
  // Codes that belong to no button give null, which the callers take as nothing to draw. The child
  // codes must stay consecutive and in the order of TsChildButton, as the index is found by
  // subtraction.
  switch (Code) {
  case htClose:
    return &Buttons[sbClose];
  case htMaxButton:
    return &Buttons[sbMaximize];
  case htMinButton:
    return &Buttons[sbMinimize];
  case htHelp:
    return &Buttons[sbHelp];
  case htChildClose:
  case htChildRestore:
  case htChildMinimize:
    return &ChildButtons[Code - htChildClose];
  default: {
    const int Index = ExtraButtonIndex(Code);
    return Index >= 0 && Index < TitleButtons.Count() ? &TitleButtons.Items(Index)->Button : nullptr;
  }
  }
}

void TsSkinProvider::RepaintButton(int Code) {
  // Puts the kept background back into the cache, draws the button over it in its present state
  // and copies that rectangle to the window. It relies on the rectangle stored by the last full
  // painting.
  TsCaptionButton *Record = ButtonOfCode(Code);
  if (!Record || !FForm->HandleAllocated() || !IsSkinnedNow()) return;
  const TsFrameGeometry G = Geometry();
  const TRect R = Record->Rect;
  const bool Child = Code >= htChildClose && Code <= htChildMinimize;
  // A title too narrow for its buttons lets them slide under the icon: those stay as they are. A
  // child's buttons are gone with the child's maximised state.
  if (G.FrameX + G.IconWidth >= R.Left || R.Width() <= 0 || (Child && !G.ChildButtons)) return;
  TBitmap &Cache = *SkinData.CacheBitmap;
  // The kept strip is the right end of the cache, so the distance from the right edge is the same
  // in both: a strip of 96, a cache of 400 and a button at 370 give 96 - 30 = 66.
  const int SourceX = TitleBitmap->Width() - (Cache.Width() - R.Left);
  BitBlt(Cache.Canvas().Handle(), R.Left, R.Top, R.Width(), R.Height(), TitleBitmap->Canvas().Handle(),
         SourceX, R.Top, SRCCOPY);
  if (ExtraButtonIndex(Code) >= 0)
    DrawTitleButton(ExtraButtonIndex(Code));
  else if (Child)
    DrawChildButton(static_cast<TsChildButton>(Code - htChildClose));
  else
    DrawButton(static_cast<TsSystemButton>(Record - Buttons));
  const window_dc DC(FForm->WindowHandle(), GetWindowDC);
  CopyPart(DC.get(), Cache, R);
}

void TsSkinProvider::SetHotButton(int Code) {
  // A record's State is 0 for normal, 1 for hot and 2 for pressed. As the same code returns here,
  // a pressed button keeps its look until the pointer goes to another code.
  if (Code == HotButton) return;
  if (TsCaptionButton *Old = ButtonOfCode(HotButton)) {
    Old->State = 0;
    RepaintButton(HotButton);
  }
  // The old button is reset under its old code first; after this line that code is lost.
  HotButton = Code;
  if (TsCaptionButton *New = ButtonOfCode(Code)) {
    New->State = 1;
    RepaintButton(Code);
  }
}

void TsSkinProvider::SetPressedButton(int Code) {
  if (HotButton != 0 && Code != HotButton) {
    if (TsCaptionButton *Old = ButtonOfCode(HotButton)) {
      Old->State = 0;
      RepaintButton(HotButton);
    }
  }
  // The pressed button takes the place of the hot one, so a later SetHotButton with another code
  // also releases it.
  HotButton = Code;
  TsCaptionButton *New = ButtonOfCode(Code);
  if (!New) return;
  // A maximise button whose commands are disabled does not take the pressed look, though it is
  // still repainted.
  if (Code != htMaxButton || Geometry().Enabled[sbMaximize]) New->State = 2;
  RepaintButton(Code);
}

int TsSkinProvider::HitTest(LPARAM ScreenPoint) {
  RECT Window;
  GetWindowRect(FForm->WindowHandle(), &Window);
  // The macros keep the sign of the coordinates, which are negative on a monitor left of or above
  // the primary one. The result counts from the window's corner, as the geometry does.
  const TPoint P{GET_X_LPARAM(ScreenPoint) - Window.left, GET_Y_LPARAM(ScreenPoint) - Window.top};
  return HitTestFrame(Geometry(), P);
}

// ----- Window region ----------------------------------------------------------------------------------

void TsSkinProvider::RebuildRegionRects() {
  // Only collects the rectangles; the window keeps its old shape until UpdateRegion runs.
  RegionCutRects.clear();
  TsSkinManager *Manager = SkinData.SkinManager();
  const SIZE Size = WindowSize(*FForm);
  if (Manager->IsValidMaskIndex(SkinData.BorderIndex)) {
    const TsMaskData &Mask = Manager->Masks[SkinData.BorderIndex];
    // The bitmap has two rows of images, each three slices high, hence a sixth: a height of 60
    // gives 10, and the bottom corners begin 10 above the window's lower edge.
    const int CornerHeight = Mask.Bmp ? Mask.Bmp->Height() / 6 : Mask.R.Height() / (3 * (Mask.MaskType + 1));
    AddMaskCornerRects(RegionCutRects, Size.cx, Mask, 0, 0);
    AddMaskCornerRects(RegionCutRects, Size.cx, Mask, 1, Size.cy - CornerHeight);
  }
  const int Title = TitleIndex();
  const int TitleMask =
      Title < 0
          ? -1
          : Manager->GetMaskIndex(Title, FTitleSkin.empty() ? L"FORMTITLE" : FTitleSkin, L"BORDERSMASK");
  // The title's mask adds cuts at the top corners only, on top of those of the border mask.
  if (Manager->IsValidMaskIndex(TitleMask))
    AddMaskCornerRects(RegionCutRects, Size.cx, Manager->Masks[TitleMask], 0, 0);
}

bool TsSkinProvider::RegionApplied(HWND Window, SIZE Size) const {
  const TAppliedRegion &Last = FAppliedRegion;
  // The handle is compared as well, because a window created anew has no region even when size and
  // cuts are the same.
  return Last.Window == Window && Last.Size.cx == Size.cx && Last.Size.cy == Size.cy &&
         Last.Cuts == RegionCutRects;
}

void TsSkinProvider::UpdateRegion(bool Redraw) {
  // SetWindowRgn sends position messages to the window before it returns; the counter is above
  // zero during that time, so code reached from them can tell that an update is running.
  const scoped_increment Depth(FRegionUpdating);
  const HWND Window = FForm->WindowHandle();
  const SIZE Size = WindowSize(*FForm);
  if (RegionApplied(Window, Size)) return;
  // Starts from the full window rectangle and takes the cuts away one by one; without cuts the
  // region is the plain rectangle.
  unique_hrgn Region(CreateRectRgn(0, 0, Size.cx, Size.cy));
  for (const TRect &R : RegionCutRects) {
    const unique_hrgn Cut(CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom));
    CombineRgn(Region.get(), Region.get(), Cut.get(), RGN_DIFF);
  }
  // Forgotten before the call, so that after a failure the next UpdateRegion tries again and does
  // not take the old region for applied.
  FAppliedRegion = {};
  // The system owns the region once it has taken it.
  if (!SetWindowRgn(Window, Region.get(), Redraw)) return;
  Region.release();
  FAppliedRegion = {Window, Size, RegionCutRects};
}
