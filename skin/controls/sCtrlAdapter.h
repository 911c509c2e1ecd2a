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

class TCustomGrid;
class TsGridAdapter;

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

  void AttachGrid(TCustomGrid *Grid);
  // Gives the grid its own procedure and colours back, when it still exists.
  void DetachGrid();
  // The grid is being destroyed: nothing of it may be touched any more.
  void ForgetGrid();
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

private:
  bool Skinned() const;
  void GridWndProc(TMessage &Message);
  void HandleUnskinnedCommand(TMessage &Message);
  void HandleSkinnedCommand(TMessage &Message);
  void PaintBorder();
  void PrepareBorderCache();

  TsGridAdapter &FAdapter;
  TCustomGrid *FGrid = nullptr;
  TWndMethod FOldWndProc;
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

// The grid takes the skin's colours (skinned), or plain window colours back.
void SetGridColors(TCustomGrid *Grid, const TsCommonData &SkinData, bool Skinned);
