/*
 * Exercises the owners that undo or give back something when their scope ends: guards, flags,
 * depth counters, handles, COM references and selected drawing objects. The tests share one
 * pattern: an inner block or a throwing lambda ends the owner's life, and the outer code then
 * checks what is left. Where a real release would be hard to observe, a recording function or a
 * counting object stands in for it. The recorded handles go into one shared list, so a test that
 * reads the list clears it first.
 */
#include "ui/Handles.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

TEST(ScopeGuard, RunsOnceOnNormalAndExceptionPathsUnlessReleased) {
  int runs = 0;
  {
    scope_exit guard([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);

  // The throw leaves the block by unwinding, which destroys the guard and takes the count from 1
  // to 2.
  EXPECT_THROW(
      {
        scope_exit guard([&] { ++runs; });
        throw std::runtime_error("paint failed");
      },
      std::runtime_error);
  EXPECT_EQ(runs, 2);

  {
    scope_exit guard([&] { ++runs; });
    guard.release();
  }
  EXPECT_EQ(runs, 2);
}

TEST(ScopeGuard, MovedGuardRunsOnlyInItsNewOwner) {
  int runs = 0;
  // Moving must disarm the source. At the end of the block both moved and kept are destroyed, yet
  // the count may only reach 1.
  auto make = [&] { return scope_exit([&] { ++runs; }); };
  {
    scope_exit kept = make();
    scope_exit moved(std::move(kept));
    EXPECT_EQ(runs, 0);
  }
  EXPECT_EQ(runs, 1);
}

TEST(ScopedFlag, ThrowInsideLeavesTheFlagAsItWasFound) {
  bool updating = false;
  auto update = [&] {
    scoped_flag busy(updating);
    EXPECT_TRUE(updating);
    throw std::runtime_error("OnResize failed");
  };
  EXPECT_THROW(update(), std::runtime_error);
  EXPECT_FALSE(updating);

  // A nested scope must not clear a flag an outer scope still holds.
  {
    scoped_flag outer(updating);
    { scoped_flag inner(updating); }
    EXPECT_TRUE(updating);
  }
  EXPECT_FALSE(updating);
}

TEST(ScopedIncrement, DepthComesBackAfterNestingAndThrow) {
  int depth = 0;
  // The throw unwinds both scopes, so the depth goes 2, 1, 0.
  auto nested = [&] {
    scoped_increment outer(depth);
    scoped_increment inner(depth);
    EXPECT_EQ(depth, 2);
    throw std::runtime_error("alignment failed");
  };
  EXPECT_THROW(nested(), std::runtime_error);
  EXPECT_EQ(depth, 0);
}

// Release functions that record what they were given instead of closing it.
std::vector<HANDLE> Released;
void RecordRelease(HANDLE h) { Released.push_back(h); }
using counted_hkernel = unique_handle<HANDLE, RecordRelease>;
using counted_hfile = unique_handle<HANDLE, RecordRelease, invalid_handle_is_empty>;

// Made-up values are fine here because RecordRelease only stores them and no system call receives
// them.
HANDLE Fake(uintptr_t value) { return reinterpret_cast<HANDLE>(value); }

// Takes the empty value through construction, reset, move, put and both destructors; none of these
// may reach the release function.
template <typename Owner> void ExpectEmptyValueNeverReleased(HANDLE emptyValue) {
  Released.clear();
  {
    Owner owner(emptyValue);
    EXPECT_FALSE(owner);
    owner.reset();
    Owner moved(std::move(owner));
    EXPECT_FALSE(moved);
    *moved.put() = emptyValue;
  }
  EXPECT_TRUE(Released.empty());
}

TEST(UniqueHandle, EmptyValueOfEachKindIsNeverReleased) {
  ExpectEmptyValueNeverReleased<counted_hkernel>(nullptr);
  ExpectEmptyValueNeverReleased<counted_hfile>(INVALID_HANDLE_VALUE);
  // The real owner holds what a failed open gives back as empty.
  const unique_hfile missing(
      CreateFileW(L"Z:\\no\\such\\file.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.get(), INVALID_HANDLE_VALUE);
}

TEST(UniqueHandle, EachHeldHandleIsReleasedExactlyOnce) {
  Released.clear();
  {
    counted_hfile file(Fake(0x10));
    file.reset(Fake(0x20)); // releases 0x10
    counted_hfile other(Fake(0x30));
    other = std::move(file);   // releases 0x30, takes 0x20
    *other.put() = Fake(0x40); // releases 0x20
    EXPECT_EQ(*other.addressof(), Fake(0x40));
    counted_hfile given(Fake(0x50));
    EXPECT_EQ(given.release(), Fake(0x50)); // handed on, not released
    EXPECT_FALSE(given);
  } // releases 0x40
  // The order shows when each release happened. 0x50 is absent because it was handed on, and file
  // adds nothing at the end because the move emptied it.
  EXPECT_EQ(Released, (std::vector<HANDLE>{Fake(0x10), Fake(0x30), Fake(0x20), Fake(0x40)}));
}

TEST(UniqueHandle, WindowOwnerDestroysItsWindow) {
  HWND wnd = nullptr;
  {
    const unique_hwnd owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                            GetModuleHandleW(nullptr), nullptr));
    // The raw copy outlives the owner, so the window can still be asked about after the block.
    wnd = owner.get();
    ASSERT_TRUE(IsWindow(wnd));
  }
  EXPECT_FALSE(IsWindow(wnd));
}

// An object that counts its references as a COM object does.
struct CountedObject : IUnknown {
  ULONG References = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
  // Reaching zero deletes nothing, so the objects can live on the stack and their count can be
  // read afterwards.
  ULONG STDMETHODCALLTYPE Release() override { return --References; }
};

TEST(ComPtr, CopiesAddAReferenceAndEveryOwnerGivesItsOwnBack) {
  CountedObject object;
  {
    com_ptr<IUnknown> first(&object); // takes over the creator's reference
    {
      com_ptr<IUnknown> copy = first;
      EXPECT_EQ(object.References, 2u);
      // A move passes the reference on without counting: the total stays 2 and copy is left empty.
      com_ptr<IUnknown> moved(std::move(copy));
      EXPECT_EQ(object.References, 2u);
      EXPECT_FALSE(copy);
    }
    EXPECT_EQ(object.References, 1u);
    first = first; // assigning itself keeps the one reference
    EXPECT_EQ(object.References, 1u);
  }
  EXPECT_EQ(object.References, 0u);

  object.References = 1;
  com_ptr<IUnknown> held(&object);
  CountedObject replacement;
  *held.put() = &replacement; // a call handing back a new reference replaces the old one
  EXPECT_EQ(object.References, 0u);
  held.reset();
  EXPECT_EQ(replacement.References, 0u);
}

TEST(DcScopes, AMovedSelectionIsUndoneByItsLastOwnerOnly) {
  const unique_hdc dc(CreateCompatibleDC(nullptr));
  const unique_hpen pen(CreatePen(PS_SOLID, 3, RGB(200, 0, 0)));
  // Read before the selection, so the end of the test can compare against the pen the context
  // started with.
  const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_PEN);
  std::optional<select_object> kept;
  {
    select_object selection(dc.get(), pen.get());
    kept.emplace(std::move(selection));
  }
  // The moved-from selection is already destroyed here, and it must not have put the original pen
  // back.
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
  kept.reset();
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), original);
}

} // namespace
