// Live GDI objects, DCs, windows and menus of this process, counted by scanning handle values
// (the system's own resource counters answer 0 under Wine).
#pragma once
#include <windows.h>

#include <ostream>
#include <tuple>

struct ResourceCounts {
  int GdiObjects = 0, DCs = 0, Windows = 0, Menus = 0;
  // All four counts must match, so a leak of one kind cannot be hidden by a release of another.
  bool operator==(const ResourceCounts &o) const {
    return std::tie(GdiObjects, DCs, Windows, Menus) == std::tie(o.GdiObjects, o.DCs, o.Windows, o.Menus);
  }
};

inline std::ostream &operator<<(std::ostream &out, const ResourceCounts &c) {
  return out << "{GDI " << c.GdiObjects << ", DC " << c.DCs << ", windows " << c.Windows << ", menus "
             << c.Menus << "}";
}

inline ResourceCounts CountResources() {
  ResourceCounts counts;
  for (ULONG_PTR value = 0; value <= 0xFFFF; ++value) {
    // GetObjectType answers 0 for a value that is no GDI object, so such values are passed over.
    DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(value));
    // Window and memory DCs are kept apart from the other GDI objects.
    if (type == OBJ_DC || type == OBJ_MEMDC)
      ++counts.DCs;
    else if (type)
      ++counts.GdiObjects;
  }
  const DWORD process = GetCurrentProcessId();
  for (ULONG_PTR value = 0x20; value <= 0xFFEE; value += 2) {
    auto wnd = reinterpret_cast<HWND>(value);
    DWORD owner = 0;
    // IsWindow accepts windows of other processes too, so the owner is compared before one is
    // counted.
    if (IsWindow(wnd) && GetWindowThreadProcessId(wnd, &owner) && owner == process) ++counts.Windows;
    if (IsMenu(reinterpret_cast<HMENU>(value))) ++counts.Menus;
  }
  return counts;
}
