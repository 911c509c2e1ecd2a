// Owners of Win32 handles and GDI objects: each releases its handle on every path.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shtypes.h>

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

// What an owner holds when it owns nothing. Most handles use null; files, searches and change
// notifications use INVALID_HANDLE_VALUE, and null is never handed out for them.
struct null_is_empty {
  template <typename H> static H value() { return H{}; }
};
struct invalid_handle_is_empty {
  template <typename H> static H value() { return INVALID_HANDLE_VALUE; }
};

template <typename H, auto Release, typename Empty = null_is_empty> class unique_handle {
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
  explicit operator bool() const { return h_ != empty(); }
  H release() { return std::exchange(h_, empty()); }
  void reset(H h = empty()) {
    if (h_ != empty() && h_ != h) Release(h_);
    h_ = h;
  }
  // For a call that writes a new handle through a pointer: the one held so far is released first.
  H *put() {
    reset();
    return &h_;
  }
  // The stored handle's address as it is, for a call that reads and may replace it.
  H *addressof() { return &h_; }

private:
  static H empty() { return Empty::template value<H>(); }
  H h_ = empty();
};

inline void DeleteGdiObject(HGDIOBJ h) { DeleteObject(h); }
inline void DeleteMemoryDC(HDC h) { DeleteDC(h); }
inline void DestroyIconHandle(HICON h) { DestroyIcon(h); }
inline void DestroyMenuHandle(HMENU h) { DestroyMenu(h); }
inline void DestroyWindowHandle(HWND h) { DestroyWindow(h); }
inline void FreeModuleHandle(HMODULE h) { FreeLibrary(h); }
inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
inline void CloseFindHandle(HANDLE h) { FindClose(h); }
inline void CloseChangeNotification(HANDLE h) { FindCloseChangeNotification(h); }
inline void DestroyImageListHandle(HIMAGELIST h) { ImageList_Destroy(h); }
inline void FreeTaskMemory(void *p) { CoTaskMemFree(p); }

using unique_hfont = unique_handle<HFONT, DeleteGdiObject>;
using unique_hpen = unique_handle<HPEN, DeleteGdiObject>;
using unique_hbrush = unique_handle<HBRUSH, DeleteGdiObject>;
using unique_hbitmap = unique_handle<HBITMAP, DeleteGdiObject>;
using unique_hrgn = unique_handle<HRGN, DeleteGdiObject>;
using unique_hpalette = unique_handle<HPALETTE, DeleteGdiObject>;
using unique_hdc = unique_handle<HDC, DeleteMemoryDC>;
using unique_hicon = unique_handle<HICON, DestroyIconHandle>;
using unique_hmenu = unique_handle<HMENU, DestroyMenuHandle>;
using unique_himagelist = unique_handle<HIMAGELIST, DestroyImageListHandle>;
using unique_hwnd = unique_handle<HWND, DestroyWindowHandle>;
using unique_hmodule = unique_handle<HMODULE, FreeModuleHandle>;
// Events, threads, processes: null when absent.
using unique_hkernel = unique_handle<HANDLE, CloseKernelHandle>;
using unique_hfile = unique_handle<HANDLE, CloseKernelHandle, invalid_handle_is_empty>;
using unique_hfind = unique_handle<HANDLE, CloseFindHandle, invalid_handle_is_empty>;
using unique_hfind_change = unique_handle<HANDLE, CloseChangeNotification, invalid_handle_is_empty>;
// Memory the shell or COM hands over for the caller to free, such as an item-ID list.
template <typename T> using unique_cotaskmem_ptr = unique_handle<T *, FreeTaskMemory>;
using unique_pidl = unique_cotaskmem_ptr<ITEMIDLIST>;

// A counted reference to a COM object: copies add a reference, the last owner releases it.
template <typename T> class com_ptr {
public:
  com_ptr() = default;
  // Takes over a reference the caller already holds, as a creating call returns it.
  explicit com_ptr(T *p) : p_(p) {}
  com_ptr(const com_ptr &o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  com_ptr(com_ptr &&o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  com_ptr &operator=(com_ptr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~com_ptr() { reset(); }
  T *get() const { return p_; }
  T *operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() {
    if (T *p = std::exchange(p_, nullptr)) p->Release();
  }
  // For a call that hands back a new reference through a pointer: the one held so far is released.
  T **put() {
    reset();
    return &p_;
  }
  void **put_void() { return reinterpret_cast<void **>(put()); }

private:
  T *p_ = nullptr;
};

// A DC to measure text in: a memory DC of the screen's kind, which measures as the screen does.
// Taking the screen's own DC is a round trip to the Wine server; making a memory DC is not.
inline unique_hdc MeasuringDC() { return unique_hdc(CreateCompatibleDC(nullptr)); }

// A DC from GetDC (or GetWindowDC, frame included), released to its window; a function may
// build one and return it.
class window_dc {
public:
  explicit window_dc(HWND wnd, HDC (*get)(HWND) = GetDC) : wnd_(wnd), dc_(get(wnd)) {}
  window_dc(window_dc &&o) noexcept : wnd_(o.wnd_), dc_(std::exchange(o.dc_, nullptr)) {}
  ~window_dc() {
    if (dc_) ReleaseDC(wnd_, dc_);
  }
  window_dc &operator=(window_dc &&) = delete;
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
  paint_dc(paint_dc &&o) noexcept : wnd_(std::exchange(o.wnd_, nullptr)), ps_(o.ps_) {}
  ~paint_dc() {
    if (wnd_) EndPaint(wnd_, &ps_);
  }
  paint_dc &operator=(paint_dc &&) = delete;
  HDC get() const { return ps_.hdc; }

private:
  HWND wnd_;
  PAINTSTRUCT ps_{};
};

// Selects an object into a DC for a scope and puts the old one back.
class select_object {
public:
  select_object(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  select_object(select_object &&o) noexcept : dc_(std::exchange(o.dc_, nullptr)), old_(o.old_) {}
  ~select_object() {
    if (dc_) SelectObject(dc_, old_);
  }
  select_object &operator=(select_object &&) = delete;

private:
  HDC dc_;
  HGDIOBJ old_;
};
