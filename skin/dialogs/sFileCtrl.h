// The file-type box of the open/save window: a drop-down list of the filter's descriptions, each item
// carrying its file mask.
#pragma once

#include "skin/controls/sComboBox.h"

#include <string>
#include <vector>

// The filter every new box starts with, and the one a layout need not store.
extern const wchar_t *const DefaultFileFilter;

class TsFilterComboBox : public TsCustomComboBox {
public:
  explicit TsFilterComboBox(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsFilterComboBox"; }

  // Descriptions and masks in turn, separated by "|": "Bitmap (*.bmp)|*.bmp|All files|*.*". Setting a
  // text other than the current one (without regard to case) fills the items again and fires OnChange.
  const std::wstring &Filter() const { return FFilter; }
  void SetFilter(const std::wstring &Value);
  // The selected item's mask; with nothing selected the last item is selected first; "*.*" when the
  // box has no items.
  std::wstring Mask();
  // Fills the items and their masks from the filter and selects the first.
  void BuildItems();

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void CreateWnd() override;

private:
  std::wstring FFilter = DefaultFileFilter;
  std::vector<std::wstring> FMasks;
};

struct TFilterItem {
  std::wstring Description, Mask;
};
// The filter's pairs of description and mask; a description without a "|" after it adds nothing.
std::vector<TFilterItem> ParseFileFilter(std::wstring_view Filter);
