/*
 * Owns an icon handle with its measured size and, when loaded from a file, that file's bytes.
 * Loading checks the directory, picks one image, makes a handle from it and keeps the whole file
 * for saving. Adopt takes and measures a handle, while its callers settle what becomes of the
 * bytes.
 */
#include "ui/Icon.h"

#include "ui/GraphicErrors.h"

namespace {

// GetIconInfo creates two bitmaps that the caller must delete, hence the owning wrappers. A null
// or unreadable icon measures 0 x 0.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
  const unique_hbitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bitmap{};
  if (color) {
    GetObjectW(color.get(), sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
  }
  // A monochrome icon keeps its picture and its mask in one bitmap, one above the other.
  GetObjectW(mask.get(), sizeof bitmap, &bitmap);
  return {bitmap.bmWidth, bitmap.bmHeight / 2};
}

} // namespace

void TIcon::Adopt(HICON icon) {
  FHandle.reset(icon);
  const SIZE size = IconSize(icon);
  FWidth = size.cx;
  FHeight = size.cy;
}

void TIcon::SetHandle(HICON icon) {
  Adopt(icon);
  FData.clear();
  Changed();
}

HICON TIcon::ReleaseHandle() {
  FWidth = FHeight = 0;
  FData.clear();
  return FHandle.release();
}

void TIcon::Draw(TCanvas &canvas, const RECT &r) const {
  if (!FHandle) return;
  DrawIconEx(canvas.Handle(), r.left, r.top, FHandle.get(), r.right - r.left, r.bottom - r.top, 0, nullptr,
             DI_NORMAL);
}

void TIcon::LoadFromBytes(std::span<const uint8_t> bytes) {
  const std::vector<TIconEntry> entries = ReadIconDirectory(bytes);
  const TIconEntry &entry = ChooseIconEntry(entries, GetSystemMetrics(SM_CXICON));
  auto *image = const_cast<uint8_t *>(bytes.data() + entry.Offset);
  const HICON icon = CreateIconFromResourceEx(image, static_cast<DWORD>(entry.Size), TRUE, 0x00030000,
                                              entry.Width, entry.Height, LR_DEFAULTCOLOR);
  if (!icon) throw EInvalidGraphic(L"Icon image is not valid");
  // Comes after the checks that throw, so a refused file leaves the old icon and its bytes in
  // place.
  Adopt(icon);
  FData.assign(bytes.begin(), bytes.end());
  Changed();
}

std::vector<uint8_t> TIcon::SaveToBytes() const {
  if (FData.empty()) throw EInvalidGraphic(L"The icon has no icon file data to save");
  return FData;
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  auto copy = std::make_unique<TIcon>();
  // Both objects destroy their handle, so the clone needs its own.
  if (FHandle) copy->Adopt(CopyIcon(FHandle.get()));
  copy->FData = FData;
  return copy;
}
