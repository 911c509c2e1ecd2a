// Where a picture control puts its picture, by its stretch, proportion and
// centring options.
#include <gtest/gtest.h>

#include "ui/ImageFit.h"

namespace {

struct FitCase {
  int PictureWidth, PictureHeight;
  TFitOptions Options;
  TFitRect Expected;
};

TEST(ImageFit, PlacesThePictureByItsOptions) {
  const int cw = 100, ch = 50;
  const FitCase cases[] = {
      {40, 20, {}, {0, 0, 40, 20}},                     // as it is
      {40, 20, {false, false, true}, {30, 15, 70, 35}}, // centred
      {40, 20, {true, false, false}, {0, 0, 100, 50}},  // stretched
      {40, 40, {true, true, false}, {0, 0, 50, 50}},    // stretched, kept square
      {40, 40, {true, true, true}, {25, 0, 75, 50}},    // and centred
      {300, 100, {false, true, true}, {0, 8, 100, 41}}, // too wide: shrunk to fit
      {30, 20, {false, true, false}, {0, 0, 30, 20}},   // fits: left alone
      {200, 300, {false, true, false}, {0, 0, 33, 50}}, // too tall: the height rules
      {0, 0, {true, true, false}, {0, 0, 100, 50}},     // empty picture
  };
  for (const FitCase &c : cases) {
    TFitRect r = FitPicture(c.PictureWidth, c.PictureHeight, cw, ch, c.Options);
    EXPECT_EQ(r, c.Expected) << c.PictureWidth << "x" << c.PictureHeight << " -> " << r.Left << "," << r.Top
                             << "," << r.Right << "," << r.Bottom;
  }
}

} // namespace
