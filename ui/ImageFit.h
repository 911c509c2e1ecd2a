// Where a picture control puts its picture: plain arithmetic on sizes, free of
// the window system.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct TFitRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TFitRect &) const = default;
};

struct TFitOptions {
  bool Stretch = false;      // fill the control
  bool Proportional = false; // keep the picture's shape; also shrinks a picture too large to fit
  bool Center = false;       // centre the result in the control
};

// The rectangle, in control coordinates, that a picture of the given size is
// drawn into.
TFitRect FitPicture(int pictureWidth, int pictureHeight, int controlWidth, int controlHeight,
                    TFitOptions options);

// 24-bit top-down rows (padded to four bytes) scaled to another size by area averaging: each
// target pixel is the mean of the source area it covers, so that fine lines and small captions of
// a picture drawn smaller turn into greys instead of dropping out. Both sizes must be positive.
std::vector<uint8_t> AverageResample24(std::span<const uint8_t> rows, int width, int height, int newWidth,
                                       int newHeight);
