// The form skin provider: the component that skins one whole form. Dropped on a form (every window
// layout carries one as sSkinProvider1), it takes over the form's message chain, paints the frame,
// caption and title buttons from the skin into one off-screen bitmap, cuts the window region to the
// skin's corners, and answers the skin commands on the form's behalf.
//
// Its work is split by concern: this module holds the component and its skin commands,
// sFormFrame.cpp the frame painting, region and hit testing, sFormWndProc.cpp the form's window
// procedure.
#pragma once

#include "skin/forms/sFaceBrushes.h"
#include "skin/forms/sFormGeometry.h"
#include "skin/forms/sFormOutline.h"
#include "skin/sCommonData.h"
#include "skin/sConst.h"
#include "skin/sSysMenu.h"
#include "skin/sTitleButtons.h"
#include "ui/Form.h"
#include "ui/TextLayout.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

class TBitmap;
class TsGrip;
class TsMDIForm;
class TsScrollBar;
class TsSkinManager;

// Which title buttons and system-menu commands the skinned frame offers: the class library's border
// icon bits (biSystemMenu, biMinimize, biMaximize, biHelp).
using TsBorderIcons = unsigned;
enum TsGripMode { gmNone, gmRightBottom };
// rmBorder moves and sizes the form by an outline that it follows when the mouse is released.
enum TsResizeMode { rmStandard, rmBorder };

class TsSkinProvider : public TComponent {
public:
  explicit TsSkinProvider(TComponent *Owner);
  ~TsSkinProvider() override;
  std::wstring ClassName() const override { return L"TsSkinProvider"; }

  void AfterConstruction() override;
  void Loaded() override;
  void Notification(TComponent *Component, TOperation Operation) override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

  // Properties a layout sets.
  TsBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TsGripMode GripMode = gmNone;
  TsResizeMode ResizeMode = rmStandard;
  bool MakeSkinMenu = true;
  // A moved form that comes within SnapBuffer pixels of a work-area edge lands flush with it.
  bool ScreenSnap = false;
  int SnapBuffer = 10;
  const std::wstring &MenuLineSkin() const { return FMenuLineSkin; }
  void SetMenuLineSkin(const std::wstring &Value) { FMenuLineSkin = Value; }
  bool ShowAppIcon() const { return FShowAppIcon; }
  void SetShowAppIcon(bool Value);
  const std::wstring &TitleSkin() const { return FTitleSkin; }
  void SetTitleSkin(const std::wstring &Value);
  bool UseGlobalColor() const { return FUseGlobalColor; }
  void SetUseGlobalColor(bool Value);
  // The title's own icon in place of the application's.
  TsTitleIcon TitleIcon;
  // Extra buttons left of the system ones; each tells its left press and release.
  TsTitleButtons TitleButtons{this};

  TsCommonData SkinData;
  TCustomForm *Form() const { return FForm; }
  bool FormActive = true;

  // The client window's skinning on a multiple-document parent, present while the form is skinned.
  std::unique_ptr<TsMDIForm> MDIForm;
  // On makes the client object (once) and this the main provider; off frees the object.
  void UseMDIForm(bool On);
  // Where the client window lay in the face when the face was last painted.
  TRect PaintedMDIArea;
  // The one colour of the face inside the client's edge, when it has one: the client is then filled
  // with it, which under Wine costs a small part of copying the same pixels from the face.
  std::optional<TColor> MDIAreaColor;

  // Scrolling of a form whose AutoScroll was on when the provider came: the provider turns the form's
  // own scrolling off, as the system would paint native bars over the skin, and carries skinned bars
  // of its own while the form is skinned, shown and its content reaches past the client area.
  bool FormAutoScroll = false;
  TsScrollBar *VertScrollBar = nullptr, *HorzScrollBar = nullptr;
  // Fills the corner between the two bars.
  TsGrip *Grip = nullptr;
  // How far the bars have moved the form's children (negative: up or left).
  int VertScrollOffset = 0, HorzScrollOffset = 0;
  // The content's extent as last measured for the bars.
  int VertRange = 0, HorzRange = 0;
  // Set while the bars move the children or are set themselves.
  bool Scrolling = false;
  // Makes, places or frees the bars and the grip as the content's extent and the client area ask.
  void UpdateScrollBars();
  // The content's extent below (Vertical) or right of the client origin, with the children at their
  // unscrolled places, room for the other bar included when it is there.
  int ContentExtent(bool Vertical) const;
  // Brings the children back to their unscrolled places in one direction.
  void ResetScrollOffset(bool Vertical);

  // Applies the skin to the form: indexes, the form's own border icons emptied, its colour.
  void PrepareForm();
  // The form's replacement message chain.
  void NewWndProc(TMessage &Message);
  // The form's chain as it was before the provider took it over.
  TWndMethod SavedWndProc;

  // The skinned system menu, owned by the provider; made when the form is first skinned.
  TsSystemMenu *SystemMenu = nullptr;
  // Makes the skins submenu anew and shows the system menu at a screen point.
  void ShowSystemMenu(int X, int Y);

  // Marks the face for a full rebuild and has the frame painted again.
  void InvalidateFrame();
  // Marks the face as changed and copies the frame to the window at once.
  void RepaintFrame();
  // Looks up the glyph masks of the system title buttons.
  void UpdateButtonMasks();
  // The window commands the title buttons and the system menu offer now, by the system menu's rules.
  TsWindowCommands TitleCommands() const;
  // The section indexes of the title bar and menu line.
  int TitleIndex() const;
  int MenuLineIndex() const;

  // Frame geometry in window pixels.
  TsFrameGeometry Geometry() const;
  int FrameWidth() const;
  int FrameHeight() const;
  int CaptionHeight() const;
  int ClientOffsetX() const;
  int ClientOffsetY() const;
  // The title icon's size, 0 x 0 when the title shows none.
  SIZE TitleIconSize() const;

  // Paints the whole window face into the skin data's cache bitmap when it changed.
  void PaintNonClientArea();
  // Copies the frame from the cache to a device context of the whole window.
  void CopyFrameToWindow(HDC DC);
  // Repaints one title button in the cache from the kept title background and copies it to the window.
  void RepaintButton(int Code);
  void SetHotButton(int Code);
  void SetPressedButton(int Code);
  // What lies under a screen point.
  int HitTest(LPARAM ScreenPoint);
  // The corners of the frame masks, cut out of the window region.
  void RebuildRegionRects();
  // Redraw repaints the window (a shown one needs it); a window not yet shown takes its region quietly.
  void UpdateRegion(bool Redraw);
  void ShapeWindow(bool Redraw);
  // Whether the skin paints the menu line: only once the main menu's items carry the skinned menu
  // painter's measuring and drawing handlers; until then the system draws it.
  bool HasMenuLine() const;
  int CountMenuRows();

  TsCaptionButton Buttons[SystemButtonKinds];
  // A maximised child's buttons, drawn in the menu line while this is the main provider.
  TsCaptionButton ChildButtons[ChildButtonKinds];
  int HotButton = 0;
  TAOR RegionCutRects;
  bool RegionChanged = true;
  bool FullRepaint = true;
  bool FirstPaintDone = false;
  bool ClearFormIcons = false;
  int MenuLineCount = -1;
  // The title's background behind the buttons, for repainting one button alone.
  std::unique_ptr<TBitmap> TitleBitmap;
  // The menu line's band as painted before its items.
  std::unique_ptr<TBitmap> MenuLineBitmap;
  // Brushes of the face under the animation controls that show it through their clips.
  TsFaceBrushes FaceBrushes;
  HBRUSH FaceBrush(HWND Child);
  // The caption received while the frame was updating, handed on when updating ends.
  std::optional<std::wstring> HeldCaption;
  // The caption the frame's face shows. The system's multiple-document frame changes its text without
  // a WM_SETTEXT (a child maximised, restored or closed): the next frame paint finds it changed.
  std::wstring PaintedCaption;

private:
  bool IsSkinnedNow() const;
  void TakeMenu(TComponent *Component, bool Take);
  bool HoldsCaption() const;
  bool AnswerCommand(TMessage &Message);
  void HandleSkinnedCommand(TMessage &Message);
  void RemoveSkin(TMessage &Message);
  void SetSkin();
  void SetSkinWhileUnskinned(TMessage &Message);
  void Refresh();
  void FrameStyleChanged();
  void AdoptGlobalColor();
  void ClearOwnBorderIcons();
  void PrepareSystemMenu();
  void UpdateSystemMenu();
  bool SkinnedPopups() const;
  bool HandleCaptionText(TMessage &Message);
  void ReleaseHeldCaption();
  void HoldFrame(bool Hold);
  TsSkinProvider *MainOfChild() const;
  bool ChildCommand(TMessage &Message, TsSkinProvider &Main);
  void RebuildAfterChildMaximized();
  void UpdateClientBars();
  int FrameState() const;
  int GripMaskIndex() const;
  int RestoreGlyph() const;
  // Single and sizeable frames take the skin's big title glyphs, the others its small ones.
  bool BigTitleGlyphs() const;
  int ButtonGlyph(TsSystemButton Button, bool &Enabled) const;
  TsCaptionButton *ButtonOfCode(int Code);
  bool SystemDrawsMenuLine() const;
  void PaintGrip(const TsFrameGeometry &G);
  void PaintTitleBar(const TsFrameGeometry &G);
  void PaintTitleIcon(const TsFrameGeometry &G);
  void PaintMenuLine(const TsFrameGeometry &G);
  void DrawMenuLineItem(int Position, TCanvas &Canvas, TOwnerDrawState State);
  void SetHotMenuItem(int Position);
  void TrackMenuLineHover(TMessage &Message);
  void KeepTitleBackground(const TsFrameGeometry &G);
  void PaintTitleButtons(const TsFrameGeometry &G);
  void DrawButton(TsSystemButton Button);
  int TitleButtonMask() const;
  void UpdateTitleButtonMasks();
  void DrawTitleButton(int Index);
  bool ShowsChildButtons() const;
  int ChildRestoreGlyph() const;
  void PaintChildButtons(const TsFrameGeometry &G);
  void DrawChildButton(TsChildButton Button);
  void ChildButtonUp(int Code);
  void TitleButtonDown(TMessage &Message);
  void TitleButtonUp(TMessage &Message);
  HICON TitleIconHandle() const;
  void PaintCaptionText(const TsFrameGeometry &G);
  void PaintMDIArea();
  void TellMDIParent();
  bool HandleSkinnedMessage(TMessage &Message);
  void ActiveChanged(bool Active);
  void NonClientActivated(TMessage &Message);
  void TellChildrenFaceMoved();
  bool SizeDiffersFromCache() const;
  bool FollowWindowSize();
  void PositionChanged(TMessage &Message);
  void MinMaxInfo(TMessage &Message);
  void SnapToScreen(WINDOWPOS &Pos) const;
  TsScrollBar *&ScrollBarOf(bool Vertical) { return Vertical ? VertScrollBar : HorzScrollBar; }
  TsScrollBar *MakeScrollBar(bool Vertical);
  void PlaceScrollBar(bool Vertical, int Max, int Page, const TRect &Where);
  void PlaceGrip(const TRect &Where);
  void RemoveScrollBars();
  void FreeScrollBar(bool Vertical);
  // Moves the children so that the bar's position Position is shown.
  void ScrollChildrenTo(bool Vertical, int Position);
  bool IsScrollPart(const TControl *Control) const;
  void ShapeBeforeShowing(const WINDOWPOS &Pos);
  bool PrepareFramePaint();
  void FramePaint(TMessage &Message);
  void PrintFace(TMessage &Message);
  void PaintClientArea();
  void HitTestMessage(TMessage &Message);
  void ButtonDown(TMessage &Message);
  void CaptionPress(TMessage &Message);
  void StartOutline(int Side, LPARAM ScreenPoint);
  void FollowOutline(LPARAM ClientPoint);
  // The form takes the outline's place unless the drag is given up.
  void EndOutline(bool Apply);
  void ButtonUp(TMessage &Message);
  void DoubleClick(TMessage &Message);
  void RightButtonUp(TMessage &Message);
  void ShowSystemMenuUnderIcon();
  void SendSystemCommand(WPARAM Command);
  bool OpensSystemMenuByKey(const TMessage &Message);
  void SystemCommand(TMessage &Message);

  TCustomForm *FForm = nullptr;
  TAlignment FCaptionAlignment = taLeftJustify;
  std::wstring FMenuLineSkin;
  bool FShowAppIcon = true;
  std::wstring FTitleSkin;
  bool FUseGlobalColor = true;
  TsBorderIcons FSavedBorderIcons = 0;
  // Nesting depth of window-region changes: the system paints the frame again, synchronously, while
  // it sets a region, and only the outermost change may end the guard.
  int FRegionUpdating = 0;
  // The region the window was last given: setting one makes the system paint the frame again, so
  // the same region is not given twice.
  struct TAppliedRegion {
    HWND Window = nullptr;
    SIZE Size{};
    TAOR Cuts;
  };
  TAppliedRegion FAppliedRegion;
  bool RegionApplied(HWND Window, SIZE Size) const;
  // The position of the menu-line item under the pointer, -1 when none.
  int FHotMenuItem = -1;
  // The title button under the last press; a release acts only on that one.
  int FPressedButton = 0;
  // Set while the mouse-leave tracking is asked for: Wine's TrackMouseEvent asks the window's hit
  // test again at the real pointer, and that answer must not move the hot button.
  bool FTrackingMouse = false;
  // The outline of an rmBorder move or size while the mouse is down.
  std::unique_ptr<TsOutline> FOutline;
};

// The provider of the application's multiple-document parent while it skins the client window, else nil.
extern TsSkinProvider *MDIMainProvider;

// The provider of the form that owns the control (walking the owner chain to the first form), or nil.
TsSkinProvider *GetSkinProvider(TComponent *Control);
// Registers the form skinning classes for the layouts.
void RegisterFormSkinClasses();
