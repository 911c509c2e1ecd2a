// The geomantic ruler over the installed sector file: marker positions, the colour bands read back
// from the drawn bitmap, and the reading of the sector under the marker.
#include "engine/GeomanticlineUnit.h"

#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int RulerWidth = 433, RulerHeight = 25, Wrap = RulerWidth - 1;

TEST(RulerPositionTest, RoundsHalvesToEvenAndWrapsAtTheRulerEnd) {
  struct Case {
    double Value;
    std::int32_t Position;
  };
  const Case cases[] = {
      {0, 0},
      {0.25, 2},
      {0.75, 8},
      {12.5, 125},
      {43.2, 432},
      {43.3, 1},
      {86.5, 1},
      {-5, 0},
      {43.1, 431},
      // Far beyond 32 bits of tenths: 3e10 = 69444444 * 432 + 192.
      {3e9, 192},
  };
  for (const Case &c : cases)
    EXPECT_EQ(RulerPosition(c.Value, Wrap), c.Position) << c.Value;
  // Up to the largest value a number field can hold, whose tenths no longer fit a double.
  for (const double huge : {1e300, 1e308, 1.7e308}) {
    const std::int32_t position = RulerPosition(huge, Wrap);
    EXPECT_GE(position, 0) << huge;
    EXPECT_LE(position, Wrap) << huge;
  }
}

class RulerTest : public ::testing::Test {
protected:
  RulerTest() : Line(MakeImage(), &Label, L"Tables\\GeomanticLine", 0), Sectors(Line.Sectors) {}

  TImage *MakeImage() {
    Image.SetBounds(0, 0, RulerWidth, RulerHeight);
    return &Image;
  }
  COLORREF Pixel(int x, int y) { return Image.Picture()->Bitmap().Canvas().Pixel(x, y); }
  int BoundColumn(int sector) {
    if (sector < 0) return 0;
    return static_cast<int>(std::nearbyint(std::stod(Sectors.GetItem(sector).Key) * 10));
  }

  TImage Image{nullptr};
  TLabel Label{nullptr};
  TLine Line;
  const TValueReader &Sectors;
};

TEST_F(RulerTest, SectorsArePaintedInTheirGroupsBands) {
  ASSERT_EQ(Sectors.ItemHigh(), 31);
  Line.Draw(43.2); // the marker out of the way, at the last column
  const COLORREF white = RGB(255, 255, 255), grey = RGB(128, 128, 128), black = RGB(0, 0, 0);
  for (int sector = 0; sector < 32; ++sector) {
    const COLORREF expected = sector < 4    ? white
                              : sector < 12 ? grey
                              : sector < 20 ? white
                              : sector < 24 ? black
                              : sector < 28 ? grey
                                            : white;
    const int middle = (BoundColumn(sector - 1) + BoundColumn(sector)) / 2;
    EXPECT_EQ(Pixel(middle, 18), expected) << "sector " << sector;
    EXPECT_EQ(Pixel(middle, 4), white) << "above the scale, sector " << sector;
  }
  // Ticks at every sector start reach above the scale.
  EXPECT_EQ(Pixel(BoundColumn(19), 9), black);
  EXPECT_EQ(Pixel(BoundColumn(30), 9), black);
}

TEST_F(RulerTest, MarkerIsARedColumnAtThePosition) {
  Line.Draw(12.5);
  EXPECT_EQ(Line.Position, 125);
  // The line is drawn up to the top row, which it leaves out.
  for (int y : {1, 5, 12, RulerHeight - 1})
    EXPECT_EQ(Pixel(125, y), RGB(255, 0, 0)) << y;
  EXPECT_NE(Pixel(124, 18), RGB(255, 0, 0));
  Line.Draw(13); // the old marker is cleared
  EXPECT_NE(Pixel(125, 5), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(130, 5), RGB(255, 0, 0));
}

TEST_F(RulerTest, ReadingIsTheSectorOfTheFirstBoundBeyondTheMarker) {
  struct Case {
    double Value;
    int Sector;
  };
  const Case cases[] = {{0, 0}, {1.3, 0}, {1.35, 1}, {12.5, 9}, {43.1, 31}, {43.2, 31}, {43.3, 0}, {86.5, 0}};
  for (const Case &c : cases) {
    Line.Draw(c.Value);
    EXPECT_EQ(Label.Caption(), Sectors.GetItem(c.Sector).Text) << c.Value;
  }
  EXPECT_NE(Sectors.GetItem(0).Text, Sectors.GetItem(31).Text);
}

TEST(RulerWithoutSectorsTest, DrawsTheMarkerAndShowsNoReading) {
  TImage image(nullptr);
  image.SetBounds(0, 0, RulerWidth, RulerHeight);
  TLabel label(nullptr);
  label.SetCaption(L"старое");
  TLine line(&image, &label, L"tables\\NoSuchRuler", 5);
  EXPECT_EQ(label.Caption(), L"");
  EXPECT_EQ(image.Picture()->Bitmap().Canvas().Pixel(50, 20), RGB(255, 0, 0));
  EXPECT_EQ(image.Picture()->Bitmap().Canvas().Pixel(10, 20), RGB(255, 255, 255));
}

} // namespace
