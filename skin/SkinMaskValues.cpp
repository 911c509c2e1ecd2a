/*
 * Parses a mask's text into a rectangle and counts, and tests whether a mask divides into cells of
 * at least one pixel. MaskRectangle raises or clamps the counts but leaves the rectangle
 * unchecked; IsDrawableGeometry compares it with the master bitmap's size.
 */
#include "skin/SkinMaskValues.h"

#include "skin/sUtils.h"
#include "ui/Convert.h"
#include "ui/Exceptions.h"

#include <algorithm>

std::int16_t ClampToShort(int Value) {
  return static_cast<std::int16_t>(std::clamp<int>(Value, INT16_MIN, INT16_MAX));
}

std::optional<TsMaskGeometry> MaskRectangle(const std::wstring &Value) {
  if (Value == L"#") return std::nullopt;
  // Word 1 is the "#": "# (0,0,90,60) (3,1)" gives "0,0,90,60" as word 2 and "3,1" as word 3.
  const std::wstring Rect = ExtractWord(2, Value, L" ()");
  const std::wstring Counts = ExtractWord(3, Value, L" ()");
  const auto Number = [](const std::wstring &Words, int N) { return StrToInt(ExtractWord(N, Words, L" ,")); };
  const auto Optional = [&](int N, int Default) {
    return WordCount(Counts, L" ,") >= N ? Number(Counts, N) : Default;
  };
  try {
    TsMaskGeometry Mask;
    Mask.R = {Number(Rect, 1), Number(Rect, 2), Number(Rect, 3), Number(Rect, 4)};
    Mask.ImageCount = ClampToShort(std::max(Number(Counts, 1), 1));
    Mask.MaskType = ClampToShort(std::max(Number(Counts, 2), 0));
    Mask.BorderWidth = ClampToShort(std::max(Optional(3, 0), 0));
    Mask.StretchMode = ClampToShort(Optional(4, 1));
    return Mask;
  } catch (const EConvertError &) {
    return std::nullopt;
  }
}

bool IsDrawableGeometry(const TsMaskGeometry &Mask, std::optional<TPoint> OwnPicture,
                        std::optional<TPoint> Master) {
  if (OwnPicture) return OwnPicture->X / 9 >= 1 && OwnPicture->Y / 6 >= 1;
  if (!Master || Mask.ImageCount < 1 || Mask.MaskType < 0) return false;
  const TRect &R = Mask.R;
  const bool Inside = R.Left >= 0 && R.Top >= 0 && R.Right <= Master->X && R.Bottom <= Master->Y;
  // Integer division refuses cells that are too small: with 3 images, 90 pixels give 90 / 9 = 10
  // and pass, 8 give 0.
  return Inside && R.Width() / (3 * Mask.ImageCount) >= 1 && R.Height() / (3 * (Mask.MaskType + 1)) >= 1;
}
