#include "skin/ColorMath.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor BtnFace = SystemColorFlag | 15;

// Stands in for the system colour table while a test runs.
class SystemColors : public ::testing::Test {
protected:
  void SetUp() override {
    Saved = SetSystemColorSource(
        [](int Index) -> TColor { return Index == 15 ? MakeRGB(200, 100, 0) : 0x123456; });
  }
  // The windowing system's source comes back for the tests that follow.
  void TearDown() override { SetSystemColorSource(Saved); }
  TSystemColorSource Saved = nullptr;
};

TEST(RoundToByte, RoundsHalvesToEvenAndLimitsToAChannel) {
  EXPECT_EQ(RoundToByte(-0.6), 0);
  EXPECT_EQ(RoundToByte(255.4), 255);
  EXPECT_EQ(RoundToByte(300), 255);
  EXPECT_EQ(RoundToByte(254.5), 254);
  EXPECT_EQ(RoundToByte(3.5), 4);
}

TEST(ShiftSaturation, MovesTowardOrAwayFromGrey) {
  struct Case {
    TColor Color;
    int Percent;
    TColor Expected;
  } Cases[] = {
      {0x000064C8, 50, 0x00326496},
      {0x000064C8, -50, 0x000064FA},             // the blue channel stops at 0
      {0x000064C8, 100, 0x00646464},             // the grey itself
      {MakeRGB(10, 0, 0), 50, MakeRGB(7, 2, 2)}, // 10 - 50 * 6.67 / 100 = 6.67; 0 + 1.67 = 1.67
      {MakeRGB(3, 0, 0), 50, MakeRGB(2, 0, 0)},  // 3 - 1 = 2 and 0 + 0.5 = 0.5, a half going to 0
      {0x0200C864, 100, 0x02646464},             // byte 3 stays
      {0x12345678, 0, 0x12345678},               // 0 leaves any value as it is
      {BtnFace, 0, BtnFace},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(ShiftSaturation(C.Color, C.Percent), C.Expected)
        << std::hex << C.Color << " " << std::dec << C.Percent;
}

TEST(RotateHue, RotatesInTheHsvModel) {
  struct Case {
    int Degrees;
    TColor Color;
    TColor Expected;
  } Cases[] = {
      {120, MakeRGB(255, 0, 0), MakeRGB(0, 255, 0)},
      {60, MakeRGB(200, 100, 0), MakeRGB(100, 200, 0)},
      {-30, MakeRGB(180, 30, 0), MakeRGB(180, 0, 60)}, // hue 10 becomes 340
      {360, MakeRGB(180, 30, 0), MakeRGB(180, 30, 0)},
      {-720, MakeRGB(12, 200, 90), MakeRGB(12, 200, 90)},
      {240, MakeRGB(0, 0, 255), MakeRGB(0, 255, 0)},
      {45, 0x02808080, 0x00808080}, // a grey comes back with byte 3 cleared
      {90, 0x00000000, 0x00000000},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(RotateHue(C.Degrees, C.Color), C.Expected) << C.Degrees << " " << std::hex << C.Color;
}

TEST_F(SystemColors, HueAndSaturationShiftsResolveSystemColoursFirst) {
  EXPECT_EQ(ResolveColor(BtnFace), MakeRGB(200, 100, 0));
  EXPECT_EQ(ShiftSaturation(BtnFace, 50), 0x00326496);
  EXPECT_EQ(RotateHue(60, BtnFace), MakeRGB(100, 200, 0));
}

TEST(ResolveColor, WithoutASystemTableSystemColoursAreBlackAndOthersStay) {
  const TSystemColorSource Saved = SetSystemColorSource(nullptr);
  EXPECT_EQ(ResolveColor(BtnFace), 0);
  EXPECT_EQ(ResolveColor(0x0180FF00), 0x0180FF00);
  SetSystemColorSource(Saved);
}

TEST(InterpolateColors, RunsFromTheFirstColourToTheSecond) {
  struct Case {
    TColor C1, C2;
    double F;
    TColor Expected;
  } Cases[] = {
      {0x01102030, 0x00A0B0C0, 0.0, 0x00102030}, // byte 3 is always 0
      {0x00102030, 0x02A0B0C0, 1.0, 0x00A0B0C0},
      {0x00000000, 0x00FFFFFF, 0.5, 0x00808080},  // 127.5 rounds to 128
      {0x00000000, 0x00050505, 0.5, 0x00020202},  // 2.5 rounds to 2
      {0x00C8C8C8, 0x00646464, -1.0, 0x00FFFFFF}, // 300 becomes 255
  };
  for (const Case &C : Cases)
    EXPECT_EQ(InterpolateColors(C.C1, C.C2, C.F), C.Expected) << C.F;
}

TEST_F(SystemColors, BlendColorsGivesTheFirstColourItsShareOfPlainRgb) {
  struct Case {
    TColor C1, C2;
    double F;
    TColor Expected;
  } Cases[] = {
      {0x00FFFFFF, 0x00000000, 0.25, 0x00404040}, // 63.75
      {0x00FFFFFF, 0x00000000, 0.5, 0x00808080},
      {0x05000000, 0x000A0A0A, 0.75, 0x00020202}, // 2.5 rounds to 2; the fourth byte is cleared
      {0x00112233, 0x00445566, 1.0, 0x00112233},
      {BtnFace, 0x00445566, 0.0, 0x00445566},
      {BtnFace, 0x00000000, 0.5, MakeRGB(100, 50, 0)}, // the system colour's RGB, not its index
      {0x00000000, BtnFace, 0.0, MakeRGB(200, 100, 0)},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(BlendColors(C.C1, C.C2, C.F), C.Expected) << C.F;
}

} // namespace
