/*
 * Computes the rectangle a picture is drawn into and resamples 24-bit pixels to a new size.
 * FitPicture works on sizes alone; AverageResample24 gets its target size from the caller.
 * Resampling goes axis by axis: AxisCovers lists weighted source pixels for columns and for rows,
 * and two passes apply them through a buffer of doubles.
 */
#include "ui/ImageFit.h"

#include <algorithm>
#include <cmath>

#include "ui/ImageCodecs.h"

namespace {

// The source pixels a target pixel covers along one axis, each with its share of the target.
struct TCover {
  int Source;
  double Weight;
};
using TCovers = std::vector<std::vector<TCover>>;

TCovers AxisCovers(int size, int newSize) {
  // From 3 pixels to 2 the scale is 1.5: target 0 takes source 0 at 1/1.5 and source 1 at 0.5/1.5,
  // so its weights add up to 1.
  const double scale = static_cast<double>(size) / newSize;
  TCovers covers(static_cast<size_t>(newSize));
  for (int i = 0; i < newSize; ++i) {
    const double from = i * scale, to = (i + 1) * scale;
    // The test against size keeps a rounded-up end from reaching past the last source pixel.
    for (int s = static_cast<int>(from); s < size && s < to; ++s) {
      const double part = std::min<double>(s + 1, to) - std::max<double>(s, from);
      if (part > 0) covers[static_cast<size_t>(i)].push_back({s, part / scale});
    }
  }
  return covers;
}

// Width and height of the largest rectangle of the picture's shape inside the control.
void FitProportionally(int &w, int &h, int controlWidth, int controlHeight) {
  double aspect = static_cast<double>(w) / h;
  if (w > h) {
    // 400 by 300 in a 200 by 100 control first gives 200 by 150, too high, and is then refitted as
    // 133 by 100.
    w = controlWidth;
    h = static_cast<int>(controlWidth / aspect);
    if (h > controlHeight) {
      h = controlHeight;
      w = static_cast<int>(controlHeight * aspect);
    }
  } else {
    h = controlHeight;
    w = static_cast<int>(controlHeight * aspect);
    if (w > controlWidth) {
      w = controlWidth;
      h = static_cast<int>(controlWidth / aspect);
    }
  }
}

} // namespace

TFitRect FitPicture(int pictureWidth, int pictureHeight, int controlWidth, int controlHeight,
                    TFitOptions options) {
  int w = pictureWidth, h = pictureHeight;
  bool tooLarge = w > controlWidth || h > controlHeight;
  if (options.Stretch || (options.Proportional && tooLarge)) {
    // An empty picture has no usable aspect, so it takes the control's size here.
    if (options.Proportional && w > 0 && h > 0) {
      FitProportionally(w, h, controlWidth, controlHeight);
    } else {
      w = controlWidth;
      h = controlHeight;
    }
  }
  TFitRect rect{0, 0, w, h};
  if (options.Center) {
    // A picture left larger than the control gets negative offsets: 300 wide in 200 gives Left -50
    // and Right 250.
    int dx = (controlWidth - w) / 2, dy = (controlHeight - h) / 2;
    rect = {dx, dy, dx + w, dy + h};
  }
  return rect;
}

std::vector<uint8_t> AverageResample24(std::span<const uint8_t> rows, int width, int height, int newWidth,
                                       int newHeight) {
  const size_t stride = DibStride(width, 24), newStride = DibStride(newWidth, 24);
  const TCovers across = AxisCovers(width, newWidth), down = AxisCovers(height, newHeight);
  // Across first, into full-precision rows of the new width; then down.
  std::vector<double> narrowed(static_cast<size_t>(height) * newWidth * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < newWidth; ++x)
      for (const TCover &cover : across[static_cast<size_t>(x)])
        for (int c = 0; c < 3; ++c)
          narrowed[(static_cast<size_t>(y) * newWidth + x) * 3 + c] +=
              cover.Weight * rows[y * stride + static_cast<size_t>(cover.Source) * 3 + c];
  std::vector<uint8_t> result(newStride * static_cast<size_t>(newHeight));
  for (int y = 0; y < newHeight; ++y)
    for (int x = 0; x < newWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (const TCover &cover : down[static_cast<size_t>(y)])
          sum += cover.Weight * narrowed[(static_cast<size_t>(cover.Source) * newWidth + x) * 3 + c];
        // Values are rounded to bytes only here, once per channel, so the first pass loses no
        // fractions.
        result[y * newStride + static_cast<size_t>(x) * 3 + c] =
            static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
      }
  return result;
}
