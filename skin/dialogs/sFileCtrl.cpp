/*
 * Splits a filter text into descriptions and masks, and shows the descriptions in a drop-down list
 * with the masks in a vector under the same indexes. Before the window exists a new filter is only
 * stored. Creating the window fills both from it, and the mask is then looked up by the selected
 * index.
 */
#include "skin/dialogs/sFileCtrl.h"

#include "ui/LayoutReader.h"

#include <windows.h>

const wchar_t *const DefaultFileFilter = L"All files (*.*)|*.*";

std::vector<TFilterItem> ParseFileFilter(std::wstring_view Filter) {
  std::vector<TFilterItem> Items;
  for (size_t Bar = Filter.find(L'|'); Bar != std::wstring_view::npos; Bar = Filter.find(L'|')) {
    TFilterItem Item{std::wstring(Filter.substr(0, Bar)), {}};
    Filter.remove_prefix(Bar + 1);
    // The last mask has no "|" after it, so both cuts stop at the end: for "*.bmp" MaskEnd is 5
    // and 5 characters are dropped, not 6.
    const size_t MaskEnd = std::min(Filter.find(L'|'), Filter.size());
    Item.Mask = Filter.substr(0, MaskEnd);
    Filter.remove_prefix(std::min(MaskEnd + 1, Filter.size()));
    Items.push_back(std::move(Item));
  }
  return Items;
}

TsFilterComboBox::TsFilterComboBox(TComponent *Owner) : TsCustomComboBox(Owner) { SetStyle(csDropDownList); }

void TsFilterComboBox::SetFilter(const std::wstring &Value) {
  if (CompareStringOrdinal(Value.c_str(), -1, FFilter.c_str(), -1, TRUE) == CSTR_EQUAL) return;
  FFilter = Value;
  if (HandleAllocated()) BuildItems();
  Change();
}

void TsFilterComboBox::BuildItems() {
  Items().Clear();
  FMasks.clear();
  for (TFilterItem &Item : ParseFileFilter(FFilter)) {
    Items().Add(Item.Description);
    FMasks.push_back(std::move(Item.Mask));
  }
  SetItemIndex(0);
}

std::wstring TsFilterComboBox::Mask() {
  // For an empty list this selects -1, and the result is "*.*".
  if (ItemIndex() < 0) SetItemIndex(Items().Count() - 1);
  const int Index = ItemIndex();
  return Index < 0 || Index >= static_cast<int>(FMasks.size()) ? L"*.*" : FMasks[Index];
}

void TsFilterComboBox::CreateWnd() {
  TsCustomComboBox::CreateWnd();
  BuildItems();
}

bool TsFilterComboBox::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path != L"Filter") return TsCustomComboBox::ApplyProperty(Path, Value, Context);
  SetFilter(Context.String(Value));
  return true;
}
