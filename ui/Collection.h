// Collections: items of one kind that a component owns in order, each knowing its index, read
// from a layout's collection value ("Sections = < item { ... } >"). The collection makes and frees
// its items and tells its update of every change. No Win32 here.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"

struct TLayoutValue;
class TLayoutContext;
class TCollection;

class TCollectionItem : public TObject {
public:
  TCollectionItem() = default;
  TCollectionItem(const TCollectionItem &) = delete;
  TCollectionItem &operator=(const TCollectionItem &) = delete;
  std::wstring ClassName() const override { return L"TCollectionItem"; }

  TCollection *Collection() const { return FCollection; }
  // The place in the collection; setting it moves the item there.
  int Index() const;
  void SetIndex(int index);

  // A property of the item from a layout; false when it has none of that name.
  virtual bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
    return false;
  }

protected:
  // Tells the collection that this item changed.
  void Changed();

private:
  friend class TCollection;
  TCollection *FCollection = nullptr;
};

class TCollection : public TObject {
public:
  // Makes a new item of the collection's kind.
  using TItemFactory = std::function<TCollectionItem *()>;

  TCollection(TObject *owner, TItemFactory factory) : FOwner(owner), FFactory(std::move(factory)) {}
  ~TCollection() override;
  TCollection(const TCollection &) = delete;
  TCollection &operator=(const TCollection &) = delete;
  std::wstring ClassName() const override { return L"TCollection"; }

  TObject *Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError "List index out of bounds (i)" outside 0..Count-1.
  TCollectionItem *Items(int index) const;
  TCollectionItem *Add() { return Insert(Count()); }
  TCollectionItem *Insert(int index);
  // Frees the item at the index.
  void Delete(int index);
  void Clear();
  // Changes between them are told once, as a change of the whole collection, at the last EndUpdate.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // Replaces the items with those of a layout collection value, each item with its properties;
  // the read is told as one change, also when a property fails.
  void ReadLayout(const TLayoutValue &value, TLayoutContext &context);

  // Told after every change: the item that changed, or null when items were added, deleted,
  // moved or cleared.
  std::function<void(TCollectionItem *item)> OnUpdate;

protected:
  // Tells OnUpdate; a collection that follows its changes itself overrides it.
  virtual void Update(TCollectionItem *item);

private:
  friend class TCollectionItem;
  void Changed(TCollectionItem *item);
  void ReadItems(const TLayoutValue &value, TLayoutContext &context);
  void CheckIndex(int index, int limit) const;
  TObject *FOwner;
  TItemFactory FFactory;
  std::vector<TCollectionItem *> FItems; // owned
  int FUpdateCount = 0;
};

// A collection of one item class: typed access to its items.
template <typename T> class TOwnedCollection : public TCollection {
public:
  explicit TOwnedCollection(TObject *owner) : TCollection(owner, [] { return new T; }) {}
  T *Items(int index) const { return static_cast<T *>(TCollection::Items(index)); }
  T *Add() { return static_cast<T *>(TCollection::Add()); }
  T *Insert(int index) { return static_cast<T *>(TCollection::Insert(index)); }
};
