// Owners of Win32 handles and GDI objects: each releases its handle on every path.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

// Runs a function when the scope ends, on every path, unless released first.
template <typename F> class scope_exit {
public:
  explicit scope_exit(F f) : f_(std::move(f)) {}
  scope_exit(scope_exit &&o) noexcept : f_(std::move(o.f_)), active_(std::exchange(o.active_, false)) {}
  ~scope_exit() {
    if (active_) f_();
  }
  scope_exit(const scope_exit &) = delete;
  scope_exit &operator=(const scope_exit &) = delete;
  scope_exit &operator=(scope_exit &&) = delete;
  void release() { active_ = false; }

private:
  F f_;
  bool active_ = true;
};

// Sets a re-entrancy flag for a scope and puts back what it was, so a throw in
// between cannot leave the flag stuck.
class scoped_flag {
public:
  explicit scoped_flag(bool &flag, bool value = true) : flag_(flag), old_(std::exchange(flag, value)) {}
  ~scoped_flag() { flag_ = old_; }
  scoped_flag(const scoped_flag &) = delete;
  scoped_flag &operator=(const scoped_flag &) = delete;

private:
  bool &flag_;
  bool old_;
};

// Counts nesting depth for a scope: one up on entry, one down on every exit.
template <typename T> class scoped_increment {
public:
  explicit scoped_increment(T &depth) : depth_(depth) { ++depth_; }
  ~scoped_increment() { --depth_; }
  scoped_increment(const scoped_increment &) = delete;
  scoped_increment &operator=(const scoped_increment &) = delete;

private:
  T &depth_;
};

template <typename H, auto Release> class unique_handle {
public:
  unique_handle() = default;
  explicit unique_handle(H h) : h_(h) {}
  unique_handle(unique_handle &&o) noexcept : h_(o.release()) {}
  unique_handle &operator=(unique_handle &&o) noexcept {
    reset(o.release());
    return *this;
  }
  ~unique_handle() { reset(); }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  H release() {
    H h = h_;
    h_ = nullptr;
    return h;
  }
  void reset(H h = nullptr) {
    if (h_ && h_ != h) Release(h_);
    h_ = h;
  }

private:
  H h_ = nullptr;
};

inline void DeleteGdiObject(HGDIOBJ h) { DeleteObject(h); }
inline void DeleteMemoryDC(HDC h) { DeleteDC(h); }
inline void DestroyIconHandle(HICON h) { DestroyIcon(h); }
inline void DestroyMenuHandle(HMENU h) { DestroyMenu(h); }
inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }

using unique_hfont = unique_handle<HFONT, DeleteGdiObject>;
using unique_hpen = unique_handle<HPEN, DeleteGdiObject>;
using unique_hbrush = unique_handle<HBRUSH, DeleteGdiObject>;
using unique_hbitmap = unique_handle<HBITMAP, DeleteGdiObject>;
using unique_hrgn = unique_handle<HRGN, DeleteGdiObject>;
using unique_hpalette = unique_handle<HPALETTE, DeleteGdiObject>;
using unique_hdc = unique_handle<HDC, DeleteMemoryDC>;
using unique_hicon = unique_handle<HICON, DestroyIconHandle>;
using unique_hmenu = unique_handle<HMENU, DestroyMenuHandle>;
using unique_hkernel = unique_handle<HANDLE, CloseKernelHandle>;

// A DC from GetDC, released to its window.
class window_dc {
public:
  explicit window_dc(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
  ~window_dc() {
    if (dc_) ReleaseDC(wnd_, dc_);
  }
  window_dc(const window_dc &) = delete;
  window_dc &operator=(const window_dc &) = delete;
  HDC get() const { return dc_; }

private:
  HWND wnd_;
  HDC dc_;
};

// The DC of a WM_PAINT: EndPaint on every path, else the window stays invalid
// and is sent WM_PAINT again and again.
class paint_dc {
public:
  explicit paint_dc(HWND wnd) : wnd_(wnd) { BeginPaint(wnd_, &ps_); }
  ~paint_dc() { EndPaint(wnd_, &ps_); }
  paint_dc(const paint_dc &) = delete;
  paint_dc &operator=(const paint_dc &) = delete;
  HDC get() const { return ps_.hdc; }

private:
  HWND wnd_;
  PAINTSTRUCT ps_{};
};

// Selects an object into a DC for a scope and puts the old one back.
class select_object {
public:
  select_object(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~select_object() { SelectObject(dc_, old_); }
  select_object(const select_object &) = delete;
  select_object &operator=(const select_object &) = delete;

private:
  HDC dc_;
  HGDIOBJ old_;
};
