// The process's live GDI objects, DCs, windows, menus and icons, for any suite's test that opens and
// closes windows. This Wine answers 0 to GetGuiResources, so they are counted from the handle tables.
#pragma once
#include <windows.h>

#include <psapi.h>

#include "ui/ProcAddress.h"

#include <algorithm>
#include <ostream>
#include <vector>

struct TResourceCounts {
  int GdiObjects = 0, DCs = 0, Windows = 0, Menus = 0, IconsAndCursors = 0;
  bool operator==(const TResourceCounts &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const TResourceCounts &c) {
  return out << "{GDI objects " << c.GdiObjects << ", DCs " << c.DCs << ", windows " << c.Windows
             << ", menus " << c.Menus << ", icons and cursors " << c.IconsAndCursors << "}";
}

inline bool IsDeviceContextType(DWORD type) {
  return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// A value whose high word is 0 names whatever object lives at that index of the process's GDI table.
inline void CountGdiObjects(TResourceCounts &counts) {
  for (UINT_PTR value = 0; value <= 0xFFFF; ++value) {
    const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(value));
    if (!type) continue;
    ++(IsDeviceContextType(type) ? counts.DCs : counts.GdiObjects);
  }
}

// An undocumented user32 export that answers for any live icon or cursor, shared or not.
using TCursorFrameInfo = HCURSOR(WINAPI *)(HCURSOR, DWORD, DWORD, DWORD *, DWORD *);

inline TCursorFrameInfo CursorFrameInfo() {
  return ProcAddress<TCursorFrameInfo>(GetModuleHandleW(L"user32.dll"), "GetCursorFrameInfo");
}

inline bool IsLiveIcon(TCursorFrameInfo frameInfo, HANDLE value) {
  DWORD rate = 0, steps = 0;
  return frameInfo && frameInfo(static_cast<HCURSOR>(value), 0, 0, &rate, &steps) != nullptr;
}

// Menus, icons and cursors share one table; their handles are even values below 0xFFF0.
inline void CountMenusAndIcons(TResourceCounts &counts) {
  const TCursorFrameInfo frameInfo = CursorFrameInfo();
  for (UINT_PTR value = 0x20; value <= 0xFFEE; value += 2) {
    const HANDLE handle = reinterpret_cast<HANDLE>(value);
    if (IsMenu(static_cast<HMENU>(handle)))
      ++counts.Menus;
    else if (IsLiveIcon(frameInfo, handle))
      ++counts.IconsAndCursors;
  }
}

// Asking IsWindow of every value goes to the server each time and takes seconds: the process's
// windows are walked instead, from the desktop's and the message-only windows down.
inline BOOL CALLBACK CountOwnWindow(HWND wnd, LPARAM counter) {
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  int &windows = *reinterpret_cast<int *>(counter);
  ++windows;
  EnumChildWindows(
      wnd, [](HWND, LPARAM counter) { return ++*reinterpret_cast<int *>(counter), TRUE; }, counter);
  return TRUE;
}

inline void CountWindows(TResourceCounts &counts) {
  const LPARAM counter = reinterpret_cast<LPARAM>(&counts.Windows);
  EnumWindows(CountOwnWindow, counter);
  for (HWND wnd = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); wnd;
       wnd = FindWindowExW(HWND_MESSAGE, wnd, nullptr, nullptr))
    CountOwnWindow(wnd, counter);
}

inline TResourceCounts CountResources() {
  TResourceCounts counts;
  CountGdiObjects(counts);
  CountMenusAndIcons(counts);
  CountWindows(counts);
  return counts;
}

// What `count` reads before and after a cycle repeated Rounds times, once the cycle has run a first
// time to fill the caches that it may leave filled; a cycle that gives back what it took leaves them
// equal.
template <typename Counts> struct TAround { Counts Before, After; };
template <typename Count, typename Cycle> auto CountedAround(Count count, Cycle cycle, int rounds) {
  cycle();
  TAround<decltype(count())> counts{count(), {}};
  for (int i = 0; i < rounds; ++i)
    cycle();
  counts.After = count();
  return counts;
}

using TCountsAround = TAround<TResourceCounts>;
template <typename Cycle> TCountsAround CountsAround(Cycle cycle, int rounds) {
  return CountedAround(CountResources, cycle, rounds);
}

struct TProcessMemory {
  SIZE_T WorkingSet = 0, PrivateBytes = 0;
};

// Bytes handed out and not given back, over every heap of the process (the program's own allocations,
// the C runtime's and the system libraries'): steadier than private bytes, which move by whole pages
// and by what the system maps outside the heaps.
inline long long HeapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(
      std::min<std::size_t>(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()), heaps.size()));
  long long inUse = 0;
  for (const HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
    HeapUnlock(heap);
  }
  return inUse;
}

// Private bytes are read as the commit charge: Wine leaves PrivateUsage at 0 but answers this one,
// which Windows reports as the same figure.
inline TProcessMemory ProcessMemory() {
  PROCESS_MEMORY_COUNTERS counters{sizeof counters};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return {counters.WorkingSetSize, counters.PagefileUsage};
}
