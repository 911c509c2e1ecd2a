/*
 * Keeps an ordered list of items and passes each alteration through Changed, which reaches Update,
 * and so OnUpdate, unless an update bracket is open. Items store no index: they search the list
 * through their pointer back to the collection. Reading a layout rebuilds the list inside one such
 * bracket.
 */
#include "ui/Collection.h"

#include <algorithm>

#include "ui/Exceptions.h"
#include "ui/LayoutReader.h"
#include "ui/Strings.h"

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto &items = FCollection->FItems;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
  const int current = Index();
  if (!FCollection || index == current) return;
  FCollection->CheckIndex(index, FCollection->Count());
  auto &items = FCollection->FItems;
  // The index counts places after the removal: in A, B, C, moving A to 2 leaves B, C and then
  // gives B, C, A.
  items.erase(items.begin() + current);
  items.insert(items.begin() + index, this);
  FCollection->Changed(nullptr);
}

void TCollectionItem::Changed() {
  if (FCollection) FCollection->Changed(this);
}

// The items go without telling anyone: the owner is going too.
TCollection::~TCollection() {
  for (TCollectionItem *item : FItems)
    delete item;
}

void TCollection::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) throw EListError(L"List index out of bounds (" + IntToStr(index) + L")");
}

TCollectionItem *TCollection::Items(int index) const {
  CheckIndex(index, Count());
  return FItems[index];
}

TCollectionItem *TCollection::Insert(int index) {
  // One past the end is allowed here, so that Add can append.
  CheckIndex(index, Count() + 1);
  TCollectionItem *item = FFactory();
  item->FCollection = this;
  FItems.insert(FItems.begin() + index, item);
  Changed(nullptr);
  return item;
}

void TCollection::Delete(int index) {
  CheckIndex(index, Count());
  TCollectionItem *item = FItems[index];
  // Out of the list first, so that nothing finds a dying item there.
  FItems.erase(FItems.begin() + index);
  delete item;
  Changed(nullptr);
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  std::vector<TCollectionItem *> items;
  items.swap(FItems);
  for (TCollectionItem *item : items)
    delete item;
  Changed(nullptr);
}

void TCollection::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed(nullptr);
}

void TCollection::Changed(TCollectionItem *item) {
  // A change inside a bracket is dropped, not queued; the last EndUpdate stands in for it with a
  // null item.
  if (FUpdateCount == 0) Update(item);
}

void TCollection::Update(TCollectionItem *item) {
  if (OnUpdate) OnUpdate(item);
}

void TCollection::ReadLayout(const TLayoutValue &value, TLayoutContext &context) {
  BeginUpdate();
  try {
    ReadItems(value, context);
  } catch (...) {
    // Without this the count would stay raised and silence later changes.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::ReadItems(const TLayoutValue &value, TLayoutContext &context) {
  Clear();
  for (const TLayoutItem &layoutItem : value.AsCollection()) {
    TCollectionItem *item = Add();
    for (const TLayoutProperty &property : layoutItem.Properties)
      if (!item->ApplyProperty(property.Path, property.Value, context))
        context.Fail(property.Value, L"unknown property " + property.Path + L" of " + item->ClassName());
  }
}
