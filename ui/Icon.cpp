#include "ui/Icon.h"

#include "ui/GraphicErrors.h"

namespace ui {

namespace {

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

}  // namespace

void TIcon::Adopt(HICON icon) {
  handle_.reset(icon);
  const SIZE size = IconSize(icon);
  width_ = size.cx;
  height_ = size.cy;
}

void TIcon::SetHandle(HICON icon) {
  Adopt(icon);
  data_.clear();
  Changed();
}

HICON TIcon::ReleaseHandle() {
  width_ = height_ = 0;
  data_.clear();
  return handle_.release();
}

void TIcon::Draw(TCanvas& canvas, const RECT& r) const {
  if (!handle_) return;
  DrawIconEx(canvas.Handle(), r.left, r.top, handle_.get(), r.right - r.left, r.bottom - r.top, 0, nullptr,
             DI_NORMAL);
}

void TIcon::LoadFromBytes(std::span<const uint8_t> bytes) {
  const std::vector<TIconEntry> entries = ReadIconDirectory(bytes);
  const TIconEntry& entry = ChooseIconEntry(entries, GetSystemMetrics(SM_CXICON));
  auto* image = const_cast<uint8_t*>(bytes.data() + entry.Offset);
  const HICON icon = CreateIconFromResourceEx(image, static_cast<DWORD>(entry.Size), TRUE, 0x00030000,
                                              entry.Width, entry.Height, LR_DEFAULTCOLOR);
  if (!icon) throw EInvalidGraphic(L"Icon image is not valid");
  Adopt(icon);
  data_.assign(bytes.begin(), bytes.end());
  Changed();
}

std::vector<uint8_t> TIcon::SaveToBytes() const {
  if (data_.empty()) throw EInvalidGraphic(L"The icon has no icon file data to save");
  return data_;
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  auto copy = std::make_unique<TIcon>();
  if (handle_) copy->Adopt(CopyIcon(handle_.get()));
  copy->data_ = data_;
  return copy;
}

}  // namespace ui
