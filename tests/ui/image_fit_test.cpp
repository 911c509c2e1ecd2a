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

namespace {

// One row of greys, padded to four bytes as a bitmap row.
std::vector<uint8_t> GreyRow(const std::vector<int> &levels) {
  std::vector<uint8_t> row;
  for (int level : levels)
    row.insert(row.end(), 3, static_cast<uint8_t>(level));
  row.resize((row.size() + 3) & ~size_t{3});
  return row;
}

TEST(AverageResample, EachPixelIsTheMeanOfTheAreaItCovers) {
  struct ResampleCase {
    std::vector<int> Levels;
    int NewWidth;
    std::vector<int> Expected;
  } cases[] = {
      {{0, 255, 0, 255}, 2, {128, 128}},               // fine stripes turn grey rather than black or white
      {{0, 90, 180}, 2, {30, 150}},                    // a pixel shared by two targets counts half in each
      {{10, 20, 30, 40, 50}, 5, {10, 20, 30, 40, 50}}, // the same size keeps every pixel
      {{0, 255, 255, 0, 0, 0}, 1, {85}},
  };
  for (const ResampleCase &c : cases) {
    const int width = static_cast<int>(c.Levels.size());
    const std::vector<uint8_t> row = GreyRow(c.Levels);
    std::vector<uint8_t> twoRows = row;
    twoRows.insert(twoRows.end(), row.begin(), row.end());
    EXPECT_EQ(AverageResample24(twoRows, width, 2, c.NewWidth, 1), GreyRow(c.Expected)) << width;
  }
}

TEST(AverageResample, AveragesDownTheColumnsToo) {
  std::vector<uint8_t> column;
  for (int level : {0, 60, 120, 255})
    for (uint8_t byte : GreyRow({level}))
      column.push_back(byte);
  EXPECT_EQ(AverageResample24(column, 1, 4, 1, 2), (std::vector<uint8_t>{30, 30, 30, 0, 188, 188, 188, 0}));
}

} // namespace
