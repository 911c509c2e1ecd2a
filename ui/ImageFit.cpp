#include "ui/ImageFit.h"

namespace {

// Width and height of the largest rectangle of the picture's shape inside the control.
void FitProportionally(int &w, int &h, int controlWidth, int controlHeight) {
  double aspect = static_cast<double>(w) / h;
  if (w > h) {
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
    if (options.Proportional && w > 0 && h > 0) {
      FitProportionally(w, h, controlWidth, controlHeight);
    } else {
      w = controlWidth;
      h = controlHeight;
    }
  }
  TFitRect rect{0, 0, w, h};
  if (options.Center) {
    int dx = (controlWidth - w) / 2, dy = (controlHeight - h) / 2;
    rect = {dx, dy, dx + w, dy + h};
  }
  return rect;
}
