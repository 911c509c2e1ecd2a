// The tool bar: the system tool bar window, whose buttons are TToolButton children laid out in
// their layout order. The bar places, draws and presses the buttons; a pressed button's OnClick
// runs from the bar's command, and its Hint shows as the bar's tool-tip.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "ui/Control.h"
#include "ui/CustomDraw.h"
#include "ui/ImageList.h"

class TPopupMenu;
class TToolBar;
class TToolButton;

// Posted by the bar to itself when a button's drop-down menu has closed.
constexpr UINT TB_DROPDOWNCLOSED = WM_USER + 0x1000;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// Which edges of the bar show a border line, and how each of the two lines looks.
enum TEdgeBorder : unsigned { ebLeft = 1, ebTop = 2, ebRight = 4, ebBottom = 8 };
using TEdgeBorders = unsigned;
enum TEdgeStyle { esNone, esRaised, esLowered };

// What the system leaves out when it paints a button after the handler: the TBCDRF_ flags.
using TTBCustomDrawFlags = unsigned;
constexpr TTBCustomDrawFlags tbNoEdges = TBCDRF_NOEDGES, tbHiliteHotTrack = TBCDRF_HILITEHOTTRACK,
                             tbNoOffset = TBCDRF_NOOFFSET, tbNoMark = TBCDRF_NOMARK,
                             tbNoEtchedEffect = TBCDRF_NOETCHEDEFFECT;

// Painting on the bar's Canvas; clearing defaultDraw at cdPrePaint keeps the system from
// painting what the handler painted.
using TTBAdvancedCustomDrawEvent =
    std::function<void(TToolBar *sender, const RECT &rect, TCustomDrawStage stage, bool &defaultDraw)>;
using TTBAdvancedCustomDrawBtnEvent =
    std::function<void(TToolBar *sender, TToolButton *button, TCustomDrawState state, TCustomDrawStage stage,
                       TTBCustomDrawFlags &flags, bool &defaultDraw)>;

class TToolButton : public TGraphicControl {
public:
  explicit TToolButton(TComponent *owner);
  ~TToolButton() override;
  std::wstring ClassName() const override { return L"TToolButton"; }

  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle style);
  // Pressed in: a checked tbsCheck button.
  bool Down() const;
  void SetDown(bool down);
  bool DrawnByParentWindow() const override;
  TPopupMenu *DropdownMenu = nullptr;

  TToolBar *ToolBar() const;
  // The command the bar reports for this button; 0 while it is on no bar's window.
  int Command() const { return FCommand; }

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void Notification(TComponent *component, TOperation operation) override;

protected:
  void WndProc(TMessage &message) override;

private:
  friend class TToolBar;
  void PlaceAt(const RECT &r);
  int FImageIndex = -1;
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  int FCommand = 0;
};

class TToolBar : public TWinControl {
public:
  explicit TToolBar(TComponent *owner);
  std::wstring ClassName() const override { return L"TToolBar"; }

  TImageList *Images() const { return FImages; }
  void SetImages(TImageList *images);
  // Shown instead of Images while a button is hot or pressed.
  TImageList *HotImages() const { return FHotImages; }
  void SetHotImages(TImageList *images);
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int width);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int height);
  // The bar's height follows its buttons.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // The buttons show their captions below their images.
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool value);
  // The captions stand to the right of the images instead of below them.
  bool List() const { return FList; }
  void SetList(bool value);

  // The border around the bar: the edges that have one, its inner and outer line, and
  // BorderWidth pixels of the bar's colour inside it.
  TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(TEdgeBorders edges);
  TEdgeStyle EdgeInner() const { return FEdgeInner; }
  void SetEdgeInner(TEdgeStyle style);
  TEdgeStyle EdgeOuter() const { return FEdgeOuter; }
  void SetEdgeOuter(TEdgeStyle style);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int width);

  // Valid inside the custom-draw events; elsewhere it paints on the bar's window.
  TControlCanvas &Canvas() { return FCanvas; }
  // The bar before and after the system paints it (separators are painted with the bar).
  TTBAdvancedCustomDrawEvent OnAdvancedCustomDraw;
  // Each button before and after the system paints it.
  TTBAdvancedCustomDrawBtnEvent OnAdvancedCustomDrawButton;

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton *Buttons(int index) const { return FButtons.at(index); }
  // Lays the buttons out again after one of them changed.
  void ButtonsChanged();

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void Notification(TComponent *component, TOperation operation) override;
  void Loaded() override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // Raise the custom-draw events; false when the system must not paint after them.
  virtual bool CustomDraw(const RECT &rect, TCustomDrawStage stage);
  virtual bool CustomDrawButton(TToolButton *button, TCustomDrawState state, TCustomDrawStage stage,
                                TTBCustomDrawFlags &flags);

private:
  TToolButton *ButtonOfCommand(UINT command) const;
  void ControlListChanged(TControl *control, bool inserted);
  void AddButtons();
  void PlaceButtons();
  void ShowDropdownMenu(const NMTOOLBARW &notice);
  void ShowHintText(NMTTDISPINFOW &info);
  void TrackMouse(TMessage &message);
  LRESULT PaintStage(NMTBCUSTOMDRAW &draw);
  LRESULT PaintBarStage(NMTBCUSTOMDRAW &draw, TCustomDrawStage stage);
  LRESULT PaintButtonStage(NMTBCUSTOMDRAW &draw, TCustomDrawStage stage);
  RECT EdgeWidths() const;
  void BorderChanged();
  void PaintBorder();

  std::vector<TToolButton *> FButtons;
  TImageList *FImages = nullptr;
  TImageList *FHotImages = nullptr;
  int FButtonWidth = 23, FButtonHeight = 22;
  bool FAutoSize = false, FFlat = false, FTransparent = false, FShowCaptions = false, FList = false;
  TEdgeBorders FEdgeBorders = ebTop;
  TEdgeStyle FEdgeInner = esRaised, FEdgeOuter = esLowered;
  int FBorderWidth = 0;
  TControlCanvas FCanvas;
  std::wstring FHintText; // the tool-tip reads it after the notification returns
};
