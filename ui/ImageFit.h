// Where a picture control puts its picture: plain arithmetic on sizes, free of
// the window system.
#pragma once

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
