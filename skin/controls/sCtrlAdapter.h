// Control adapters: non-visual components that skin controls of classes they do not own, by hooking
// each control's WindowProc instead of replacing its class. The grid adapter skins the window's grids:
// their border from the skin, the skin's colours for their cells.
#pragma once

#include "skin/sCommonData.h"
#include "ui/Collection.h"
#include "ui/Component.h"
#include "ui/Control.h"

#include <memory>
#include <string>
#include <vector>

class TCustomGrid;
class TsGridAdapter;
class TsScrollBar;

// Where a grid's substitute bar goes and the range it covers, in the grid's own coordinates.
struct TGridBar {
  bool Needed = false;
  int Min = 0, Max = 0, Page = 1;
  TRect Bounds;
};

// Finds the controls it takes in its owner window once that window has loaded.
class TsCtrlAdapter : public TComponent {
public:
  explicit TsCtrlAdapter(TComponent *Owner) : TComponent(Owner) {}
  std::wstring ClassName() const override { return L"TsCtrlAdapter"; }

  // Attach every accepted component of the owner window by itself; otherwise only those the stored
  // items name.
  bool AutoSearch() const { return FAutoSearch; }
  void SetAutoSearch(bool Value);
  // The skin section of the controls found by the search.
  std::wstring DefaultSection;

  void Loaded() override;

protected:
  virtual bool IsAccepted(const TComponent *Component) const = 0;
  // Takes a control found by the search, unless it is skinned already.
  virtual void AddFound(TWinControl *Control) = 0;
  virtual void AttachNamedControls() = 0;
  TComponent *OwnerContainer() const;

private:
  void AutoSearchControls();
  bool FAutoSearch = true;
};

// One grid the adapter skins, with the skin data its border is painted from.
class TsGridItem : public TCollectionItem {
public:
  explicit TsGridItem(TsGridAdapter &Adapter);
  ~TsGridItem() override;
  std::wstring ClassName() const override { return L"TsGridItem"; }

  std::wstring CtrlName;
  TsCommonData SkinData;
  // The attached grid; nil before attaching and once the grid is gone.
  TCustomGrid *Grid() const { return FGrid; }
  // The substitute bars over the grid's native ones, siblings of the grid owned by the adapter; nil
  // until a bar is first needed and once it is gone.
  TsScrollBar *VSBar = nullptr;
  TsScrollBar *HSBar = nullptr;

  void AttachGrid(TCustomGrid *Grid);
  // Gives the grid its own procedure and colours back, when it still exists.
  void DetachGrid();
  // The grid is being destroyed: nothing of it may be touched any more.
  void ForgetGrid();
  // A bar or the grid was freed: the item lets go of it.
  void Forget(const TComponent *Component);
  // Makes, places and fills the bars the grid needs and hides the others.
  void UpdateScrollBars();
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

private:
  bool Skinned() const;
  void GridWndProc(TMessage &Message);
  void HandleUnskinnedCommand(TMessage &Message);
  void HandleSkinnedCommand(TMessage &Message);
  void PaintBorder();
  void PrepareBorderCache();
  std::vector<TRect> BorderPieces() const;
  bool NativeBarShows() const;
  void Update();
  bool VertBarNeeded() const;
  bool HorzBarNeeded() const;
  TGridBar VerticalBar() const;
  TGridBar HorizontalBar() const;
  TsScrollBar *MakeBar(bool Vertical);
  void PlaceBar(TsScrollBar *&Bar, bool Vertical, const TGridBar &Place);
  void SyncBars();
  void BarChanged(bool Vertical, int PreviousPosition);
  void FreeBars();

  TsGridAdapter &FAdapter;
  TCustomGrid *FGrid = nullptr;
  TWndMethod FOldWndProc;
  // While set, neither the bars nor the grid follow each other's moves.
  bool FScrollBarsUpdating = false;
};

// Skins the grids of its window.
class TsGridAdapter : public TsCtrlAdapter {
public:
  explicit TsGridAdapter(TComponent *Owner);
  ~TsGridAdapter() override;
  std::wstring ClassName() const override { return L"TsGridAdapter"; }

  TCollection &Controls() { return FControls; }
  int ItemCount() const { return FControls.Count(); }
  TsGridItem *GetItem(int Index) const;
  // The first item whose name matches without regard to case; -1 when none.
  int IndexOfItem(const std::wstring &Name) const;
  void AddItem(TWinControl *Control, const std::wstring &Section);
  void RemoveItem(int Index);

  void Notification(TComponent *Component, TOperation Operation) override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  bool IsAccepted(const TComponent *Component) const override;
  void AddFound(TWinControl *Control) override;
  void AttachNamedControls() override;

private:
  TCollection FControls;
};

// How many of the grid's last columns fit side by side in Room: the walk goes from the last column down
// to the first one that does not scroll and stops at the first that overflows.
int FittingColumns(const std::vector<int> &Widths, int FixedCols, int Room);
// The grid takes the skin's colours (skinned), or plain window colours back.
void SetGridColors(TCustomGrid *Grid, const TsCommonData &SkinData, bool Skinned);
