// The image combo box: an owner-drawn drop-down list of variable-height items, each with a caption,
// an image of an image list and an indent level that moves it 16 pixels right per level in the
// dropped list.
#pragma once

#include "skin/controls/sCommonCombo.h"
#include "ui/Collection.h"

class TCustomImageList;
class TsCustomComboBoxEx;

class TsComboItem : public TCollectionItem {
public:
  std::wstring ClassName() const override { return L"TsComboItem"; }

  const std::wstring &Caption() const { return FCaption; }
  void SetCaption(const std::wstring &Value);
  // The caption, or the class name of an item without one.
  std::wstring DisplayName() const { return FCaption.empty() ? ClassName() : FCaption; }
  // The image of the item while it is the selected row of the dropped list; -1: ImageIndex.
  int SelectedImageIndex = -1;
  // -1: no image.
  int ImageIndex = -1;
  // Kept with the item; never drawn.
  int OverlayImageIndex = -1;
  // Indent level in the dropped list; 0 and -1 mean none.
  int Indend = -1;
  // The owner's own data for the item, not owned.
  void *Data = nullptr;
  void SetData(void *Value) { Data = Value; }

private:
  std::wstring FCaption;
};

class TsComboItems : public TOwnedCollection<TsComboItem> {
public:
  explicit TsComboItems(TsCustomComboBoxEx *Owner);
  ~TsComboItems() override { ComboBox = nullptr; }
  std::wstring ClassName() const override { return L"TsComboItems"; }

  TsComboItem *AddItem(const std::wstring &Caption, int ImageIndex, int SelectedImageIndex,
                       int OverlayImageIndex, int Indent, void *Data);
  // Raises the collection's index error outside 0 .. Count - 1.
  TsComboItem *GetItem(int Index) const { return Items(Index); }

  TsCustomComboBoxEx *ComboBox;
};

class TsCustomComboBoxEx : public TsCommonComboBox {
public:
  explicit TsCustomComboBoxEx(TComponent *Owner);
  ~TsCustomComboBoxEx() override;
  std::wstring ClassName() const override { return L"TsCustomComboBoxEx"; }

  // Not owned; the box hears of its destruction. A list taller than the items makes them taller.
  TCustomImageList *Images() const { return FImages; }
  void SetImages(TCustomImageList *Value);
  // The captions go to the window by UpdateItems, not by themselves: code that adds an item while
  // the window exists also adds its caption to Items.
  TsComboItems &ItemsEx() { return *FItemsEx; }
  // Copies the captions of ItemsEx into the window, or when it is made.
  void UpdateItems();
  void Clear() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void Notification(TComponent *Component, TOperation Operation) override;
  void CreateWnd() override;
  void UpdateMargins() override;
  void DrawItem(int Index, RECT Rect, TOwnerDrawState State) override;
  void DrawSkinnedItem(int Index, RECT Rect, TOwnerDrawState State) override;

private:
  TsComboItem *SelectedItem();
  TsComboItem *ItemAt(int Index) const;
  int GetImageIndex(const TsComboItem *Item, TOwnerDrawState State) const;
  RECT GetImageRect(const TsComboItem *Item, TOwnerDrawState State) const;
  bool Highlighted(TOwnerDrawState State) const;
  // Draws the item's image at the image rectangle's left, Top; the rectangle when it was drawn.
  RECT DrawImage(int Index, TOwnerDrawState State, int Top);
  RECT DrawEditImage(int Index, TOwnerDrawState State, const RECT &Rect);
  void WriteCentred(RECT Text, const std::wstring &Caption);

  TCustomImageList *FImages = nullptr;
  std::unique_ptr<TsComboItems> FItemsEx;
  bool FWindowItemsPending = false;
};

class TsComboBoxEx : public TsCustomComboBoxEx {
public:
  using TsCustomComboBoxEx::TsCustomComboBoxEx;
  std::wstring ClassName() const override { return L"TsComboBoxEx"; }
};
