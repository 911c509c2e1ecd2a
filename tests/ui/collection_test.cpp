// Collections: owned items in order, the owner told of each change, items read
// from a layout's collection value.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Collection.h"
#include "ui/Exceptions.h"
#include "ui/LayoutReader.h"
#include "ui/Strings.h"

namespace {

// Drives TOwnedCollection through a component that logs the argument of each OnUpdate call. Layout
// text reaches that component's ApplyProperty, which passes the value to Sections.ReadLayout, and
// from there the properties reach the items' own ApplyProperty. This counter follows construction
// and destruction of the items, which shows when the collection frees them. The tests share it, so
// each must leave no collection alive behind it.
int LiveSections = 0;

class TSection : public TCollectionItem {
public:
  TSection() { ++LiveSections; }
  ~TSection() override { --LiveSections; }
  std::wstring ClassName() const override { return L"TSection"; }
  // A plain field: writing it tells the collection nothing, so Add()->Name = ... logs one update,
  // not two.
  std::wstring Name;
  int Size() const { return FSize; }
  // Reports each call, even one that sets the size already held.
  void SetSize(int size) {
    FSize = size;
    Changed();
  }
  // Returning false for an unknown name is what makes the layout fail with an error. Size goes
  // through SetSize, so reading it reports a change as well.
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override {
    if (path == L"Name")
      Name = context.String(value);
    else if (path == L"Size")
      SetSize(context.Integer(value));
    else
      return false;
    return true;
  }

private:
  int FSize = 0;
};

// A component that keeps its sections in a collection and hears of every change.
class TSectioned : public TComponent {
public:
  explicit TSectioned(TComponent *owner) : TComponent(owner), Sections(this) {
    Sections.OnUpdate = [this](TCollectionItem *item) { Updates.push_back(item); };
  }
  std::wstring ClassName() const override { return L"TSectioned"; }
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override {
    if (path != L"Sections") return false;
    Sections.ReadLayout(value, context);
    return true;
  }
  TOwnedCollection<TSection> Sections;
  // Null stands for a change of the set or order. The pointers are only compared, as an item may
  // be freed while its entry remains.
  std::vector<TCollectionItem *> Updates;
};

// Also checks on the way that each item's Index agrees with its place.
std::vector<std::wstring> Names(const TOwnedCollection<TSection> &sections) {
  std::vector<std::wstring> names;
  for (int i = 0; i < sections.Count(); ++i) {
    EXPECT_EQ(sections.Items(i)->Index(), i);
    names.push_back(sections.Items(i)->Name);
  }
  return names;
}

TEST(Collection, ReadsItsItemsFromALayoutAsOneChange) {
  {
    TSectioned root(nullptr);
    root.Sections.Add()->Name = L"old";
    root.Updates.clear();
    ReadComponentLayoutText(&root, R"(
      S: TSectioned {
        Sections = < item { Name = "Огонь" Size = 3 } item { Name = "Вода" } >
      })");
    EXPECT_EQ(Names(root.Sections), (std::vector<std::wstring>{L"Огонь", L"Вода"}));
    EXPECT_EQ(root.Sections.Items(0)->Size(), 3);
    EXPECT_EQ(root.Sections.Items(0)->Collection(), &root.Sections);
    EXPECT_EQ(root.Sections.Owner(), &root);
    // Dropping the old item, adding two and setting a Size all fold into this single null entry.
    EXPECT_EQ(root.Updates, std::vector<TCollectionItem *>{nullptr});
    EXPECT_EQ(LiveSections, 2) << "the old item freed";
  }
  EXPECT_EQ(LiveSections, 0) << "the items go with the collection";
}

TEST(Collection, AnUnknownItemPropertyFailsTheLayoutAndLeavesUpdatesTold) {
  TSectioned root(nullptr);
  try {
    ReadComponentLayoutText(&root,
                            "S: TSectioned { Sections = < item { Name = \"a\" } item { Colour = 1 } > }");
    ADD_FAILURE() << "accepted";
  } catch (const ELayoutError &e) {
    EXPECT_EQ(e.Line(), 1);
    EXPECT_NE(e.Message().find(L"unknown property Colour of TSection"), std::wstring::npos)
        << WideToUtf8(e.Message());
  }
  // Drops whatever the failed reading logged. If it had left the updates held back, the Add below
  // would log nothing.
  root.Updates.clear();
  root.Sections.Add();
  EXPECT_EQ(root.Updates.size(), 1u) << "updates are not held back after the failure";
}

// Each change reaches the owner: a change of an item names the item, a change
// of the items' set or order names none; between BeginUpdate and EndUpdate
// they are told once.
TEST(Collection, TellsTheOwnerOfEveryChange) {
  TSectioned root(nullptr);
  for (const wchar_t *name : {L"a", L"b", L"c"})
    root.Sections.Add()->Name = name;
  EXPECT_EQ(root.Updates.size(), 3u);
  root.Updates.clear();
  // The order goes from a b c to a x b c, then c moves to the front: c a x b. Items(2) is now x,
  // and deleting index 1 removes a, leaving c x b.
  root.Sections.Insert(1)->Name = L"x";
  root.Sections.Items(3)->SetIndex(0);
  TSection *changed = root.Sections.Items(2);
  changed->SetSize(5);
  root.Sections.Delete(1);
  EXPECT_EQ(Names(root.Sections), (std::vector<std::wstring>{L"c", L"x", L"b"}));
  EXPECT_EQ(root.Updates, (std::vector<TCollectionItem *>{nullptr, nullptr, changed, nullptr}));
  EXPECT_EQ(LiveSections, 3);
  root.Updates.clear();
  root.Sections.BeginUpdate();
  root.Sections.Add();
  root.Sections.Items(0)->SetSize(1);
  root.Sections.Clear();
  EXPECT_TRUE(root.Updates.empty());
  root.Sections.EndUpdate();
  // The item's own change is told as null too: Clear has freed that item, so its pointer could no
  // longer be handed out.
  EXPECT_EQ(root.Updates, std::vector<TCollectionItem *>{nullptr});
  EXPECT_EQ(LiveSections, 0);
  EXPECT_THROW(root.Sections.Items(0), EListError);
  // With no items, 0 is the only place to insert at, so 1 is out of range.
  EXPECT_THROW(root.Sections.Insert(1), EListError);
}

} // namespace
