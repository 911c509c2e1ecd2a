/*
 * Reads, fills, copies and blends 24-bit pixels in memory, held as three bytes each in blue,
 * green, red order. Views are passed in by the caller, and results are written straight into their
 * pixels. Two kinds of rectangle are in use: most fills leave out the right and bottom edges,
 * while the blending and keyed copies count them as pixels, which is why the latter loop up to and
 * including Width() and Height(). FillRoundRectBlend builds on the simpler routines, drawing a
 * mask with FillRoundRect and applying it with TintByMask.
 */
#include "skin/PixelOps.h"

#include "skin/ColorMath.h"
#include "ui/Convert.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;

// The result can be empty or even negative when R lies outside the bitmap, so callers test its
// size or use loops that then do not run.
TRect ClipToView(TRect R, const TPixelView &Bmp) {
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  R.Right = std::min(R.Right, Bmp.Width);
  R.Bottom = std::min(R.Bottom, Bmp.Height);
  return R;
}

// Cuts a rectangle whose right and bottom edges are pixels of the source.
void ClipInclusiveSourceRect(TRect &R, const TPixelView &Src) {
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  // For a source 10 pixels wide Right is at most 9, and Width() of the full rectangle is then 9
  // for ten columns.
  R.Right = std::min(R.Right, Src.Width - 1);
  R.Bottom = std::min(R.Bottom, Src.Height - 1);
}

// Positions outside the bitmap are ignored, so lines and dots may run past its edges.
void PutPixel(const TPixelView &Bmp, int X, int Y, TColor Color) {
  if (Bmp.Contains(X, Y)) SetPixelColor(Bmp.Pixel(X, Y), Color);
}

// Copies a Width x Height block; positions outside either bitmap and, with a key, key pixels are skipped.
void CopyBlock(const TPixelView &Dst, int DstX, int DstY, const TPixelView &Src, int SrcX, int SrcY,
               int Width, int Height, const TColor *Key) {
  for (int i = 0; i < Height; ++i)
    for (int j = 0; j < Width; ++j) {
      if (!Src.Contains(SrcX + j, SrcY + i) || !Dst.Contains(DstX + j, DstY + i)) continue;
      const std::uint8_t *S = Src.Pixel(SrcX + j, SrcY + i);
      // A null Key turns the test off, and each pixel is copied.
      if (Key && PixelEquals(S, *Key)) continue;
      std::copy_n(S, 3, Dst.Pixel(DstX + j, DstY + i));
    }
}

void Grayscale(const TPixelView &Bmp, const TColor *Key) {
  for (int y = 0; y < Bmp.Height; ++y)
    for (int x = 0; x < Bmp.Width; ++x) {
      std::uint8_t *P = Bmp.Pixel(x, y);
      if (Key && PixelEquals(P, *Key)) continue;
      // The sum is formed as an int, so three bytes cannot overflow it; 200, 100 and 1 give 100.
      const std::uint8_t Grey = (P[0] + P[1] + P[2]) / 3;
      std::fill_n(P, 3, Grey);
    }
}

bool SameSize(const TPixelView &A, const TPixelView &B) { return A.Width == B.Width && A.Height == B.Height; }

TColor GreyLevel(int Level) {
  const int L = std::clamp(Level, 0, 255);
  return MakeRGB(L, L, L);
}

// An axis-parallel line that leaves out its end point, as a pen's line-to does.
void DrawLineTo(const TPixelView &Bmp, TPoint From, TPoint To, TColor Color) {
  const int StepX = (To.X > From.X) - (To.X < From.X);
  const int StepY = (To.Y > From.Y) - (To.Y < From.Y);
  // The loop stops only when both coordinates match To, so a slanted line could step past it and
  // never end.
  for (TPoint P = From; P.X != To.X || P.Y != To.Y; P.X += StepX, P.Y += StepY)
    PutPixel(Bmp, P.X, P.Y, Color);
}

// Distance of a pixel centre beyond the centre of a corner circle, along one axis.
double BeyondCorner(double Centre, int Low, int High, double Radius) {
  // In the straight part between the corners the distance is 0. With Low 0 and Radius 4, a centre
  // at 0.5 lies 3.5 beyond.
  if (Centre < Low + Radius) return Low + Radius - Centre;
  if (Centre > High - Radius) return Centre - (High - Radius);
  return 0;
}

} // namespace

void BlendRectWithColor(const TPixelView &Bmp, TRect R, std::uint8_t Percent, TColor Color) {
  ClipInclusiveSourceRect(R, Bmp);
  Color = ResolveColor(Color);
  const std::uint8_t C[3] = {BlueOf(Color), GreenOf(Color), RedOf(Color)};
  // Percent is the share the old pixel keeps: at 25, an old 200 and a colour value of 100 give 50
  // + 75 = 125.
  const double P = Percent / 100.0;
  const double Q = 1 - P;
  for (int y = R.Top; y <= R.Bottom; ++y)
    for (int x = R.Left; x <= R.Right; ++x) {
      std::uint8_t *D = Bmp.Pixel(x, y);
      for (int c = 0; c < 3; ++c)
        D[c] = RoundToByte(D[c] * P + C[c] * Q);
    }
}

void BlendBitmapRect(const TPixelView &Dst, const TPixelView &Src, const std::array<std::uint8_t, 3> &Factor,
                     const TRect &SrcR, TPoint DstPt) {
  // The mean of the three factors over 256 is the target's share: three times 128 gives 0.5, so S
  // 100 and D 200 become 150.
  const double K = (Factor[0] + Factor[1] + Factor[2]) / 768.0;
  // The last row is included, so a rectangle of height 10 covers eleven rows where the source has
  // them.
  const int LastRow = std::min(SrcR.Height(), Src.Height - SrcR.Top - 1);
  const int LastColumn = std::min(SrcR.Width(), Src.Width - SrcR.Left - 1);
  for (int Row = 0; Row <= LastRow; ++Row)
    for (int Column = 0; Column <= LastColumn; ++Column) {
      const int SrcX = SrcR.Left + Column, SrcY = SrcR.Top + Row;
      const int DstX = DstPt.X + Column, DstY = DstPt.Y + Row;
      if (!Src.Contains(SrcX, SrcY) || !Dst.Contains(DstX, DstY)) continue;
      const std::uint8_t *S = Src.Pixel(SrcX, SrcY);
      std::uint8_t *D = Dst.Pixel(DstX, DstY);
      for (int c = 0; c < 3; ++c)
        D[c] = static_cast<std::uint8_t>(Trunc(S[c] + (D[c] - S[c]) * K));
    }
}

void BlendTransparentRect(const TPixelView &Dst, int X, int Y, const TPixelView &Src, TRect SrcR,
                          double Weight, TColor Key) {
  // A source rectangle starting above or left of the source moves the target by the part cut off.
  X += std::max(-SrcR.Left, 0);
  Y += std::max(-SrcR.Top, 0);
  // Must follow the two shifts above: clipping sets a negative Left or Top to 0, and the distance
  // to move the target would be lost.
  ClipInclusiveSourceRect(SrcR, Src);
  // A key whose high byte is 0xFF turns the key test off, and every source pixel is blended.
  const bool SkipKey = HighByteOf(Key) < 0xFF;
  for (int i = 0; i <= SrcR.Height() && Y + i < Dst.Height; ++i) {
    if (Y + i < 0) continue;
    for (int j = 0; j <= SrcR.Width() && X + j < Dst.Width; ++j) {
      if (X + j < 0 || SrcR.Left + j >= Src.Width) continue;
      const std::uint8_t *S = Src.Pixel(SrcR.Left + j, SrcR.Top + i);
      if (SkipKey && PixelEquals(S, Key)) continue;
      std::uint8_t *D = Dst.Pixel(X + j, Y + i);
      // Weight is the target's share: 0 copies the source, and 0.5 makes 150 out of S 100 and D
      // 200.
      for (int c = 0; c < 3; ++c)
        D[c] = RoundToByte(S[c] - (S[c] - D[c]) * Weight);
    }
  }
}

void BlendBitmaps(const TPixelView &Dst, const TPixelView &Src, std::uint8_t Alpha) {
  if (!SameSize(Dst, Src)) return;
  // Alpha is the target's share: 0 gives a plain copy of the source, while 255 still lets 1/256 of
  // it in.
  const double K = Alpha / 256.0;
  for (int y = 0; y < Dst.Height; ++y) {
    const std::uint8_t *S = Src.ScanLine(y);
    std::uint8_t *D = Dst.ScanLine(y);
    for (int i = 0; i < 3 * Dst.Width; ++i)
      D[i] = RoundToByte((D[i] - S[i]) * K + S[i]);
  }
}

void CopyTransparent(const TPixelView &Dst, const TPixelView &Src, int X, int Y, TColor Key) {
  CopyKeyedRect(Dst, Src, X, Y, {0, 0, Src.Width - 1, Src.Height - 1}, Key);
}

void CopyKeyedRect(const TPixelView &Dst, const TPixelView &Src, int X, int Y, TRect SrcR, TColor Key) {
  // Unlike in BlendTransparentRect, X and Y do not move when the left or top of the source
  // rectangle is cut off.
  ClipInclusiveSourceRect(SrcR, Src);
  CopyBlock(Dst, X, Y, Src, SrcR.Left, SrcR.Top, SrcR.Width() + 1, SrcR.Height() + 1, &Key);
}

void GrayscaleBitmap(const TPixelView &Bmp) { Grayscale(Bmp, nullptr); }

void GrayscaleExceptKey(const TPixelView &Bmp, TColor Key) { Grayscale(Bmp, &Key); }

std::optional<TColor> UniformColor(const TPixelView &Bmp, const TRect &R) {
  // Only the part inside the bitmap is judged; when there is none, the result is empty, just as
  // for mixed colours.
  const TRect Clip = ClipToView(R, Bmp);
  if (Clip.Width() <= 0 || Clip.Height() <= 0) return std::nullopt;
  const std::uint8_t *First = Bmp.Pixel(Clip.Left, Clip.Top);
  const std::size_t Row = 3 * static_cast<std::size_t>(Clip.Width());
  for (int y = Clip.Top; y < Clip.Bottom; ++y) {
    const std::uint8_t *Line = Bmp.Pixel(Clip.Left, y);
    for (std::size_t i = 0; i < Row; i += 3)
      if (Line[i] != First[0] || Line[i + 1] != First[1] || Line[i + 2] != First[2]) return std::nullopt;
  }
  return PixelColor(First);
}

// One scan line is filled pixel by pixel and copied to the others: a whole form's face is about a million
// pixels, which a byte loop over each of them fills about ten times slower.
void FillSolidRect(const TPixelView &Bmp, const TRect &R, TColor Color) {
  const TRect Clip = ClipToView(R, Bmp);
  if (Clip.Width() <= 0 || Clip.Height() <= 0) return;
  Color = ResolveColor(Color);
  std::uint8_t *const First = Bmp.Pixel(Clip.Left, Clip.Top);
  for (int x = 0; x < Clip.Width(); ++x)
    SetPixelColor(First + 3 * x, Color);
  const std::size_t RowBytes = 3 * std::size_t(Clip.Width());
  for (int y = Clip.Top + 1; y < Clip.Bottom; ++y)
    std::memcpy(Bmp.Pixel(Clip.Left, y), First, RowBytes);
}

void FillRoundRect(const TPixelView &Bmp, const TRect &R, int Corner, TColor Color) {
  const TRect Clip = ClipToView(R, Bmp);
  // Corner is the diameter of the corner circle, at most the shorter side. It is taken from R
  // before clipping, so a shape partly outside the bitmap keeps its curves.
  const double Radius = std::max(std::min({Corner, R.Width(), R.Height()}), 0) / 2.0;
  Color = ResolveColor(Color);
  for (int y = Clip.Top; y < Clip.Bottom; ++y)
    for (int x = Clip.Left; x < Clip.Right; ++x) {
      const double Dx = BeyondCorner(x + 0.5, R.Left, R.Right, Radius);
      const double Dy = BeyondCorner(y + 0.5, R.Top, R.Bottom, Radius);
      // With a radius of 4, the corner pixel has 3.5 * 3.5 * 2 = 24.5, above 16, and is left out;
      // its diagonal neighbour has 12.5 and is filled.
      if (Dx * Dx + Dy * Dy <= Radius * Radius) SetPixelColor(Bmp.Pixel(x, y), Color);
    }
}

void FillRoundRectBlend(const TPixelView &Bmp, const TRect &R, int Percent, TColor Color, int Steps,
                        int Radius) {
  const int W = R.Width(), H = R.Height();
  if (W <= 0 || H <= 0) return;
  TPixelBuffer Picture(W, H), Mask(W, H);
  // The work copy covers all of R; parts outside the bitmap are not read here and not written back
  // at the end.
  CopyBlock(Picture.View(), 0, 0, Bmp, R.Left, R.Top, W, H, nullptr);

  const int N = std::min({W / 2, H / 2, Steps});
  const int Corner = std::min({W / 2, H / 2, Radius});
  // The mask level is the share of the old picture, so Percent 40 gives 102 of 256 inside the
  // shape.
  const int T = Percent * 255 / 100;
  // Outside the rounded shape the picture keeps itself.
  FillSolidRect(Mask.View(), {0, 0, W, H}, White);
  // Each smaller shape covers the inside of the one before, so the largest must be drawn first and
  // only rings remain. With T 102 and N 2 the levels are 255, 204 and 153, before the inside gets
  // 102.
  for (int i = 0; i <= N; ++i) {
    const int Level = i == 0 ? 255 : T + int(Round((N - i + 1) * (255.0 - T) / (N + 1)));
    FillRoundRect(Mask.View(), {i, i, W - i, H - i}, Corner, GreyLevel(Level));
  }
  // With N 0 there are no rings: the corner size is 0 too, and the whole rectangle gets level T
  // with square corners.
  FillRoundRect(Mask.View(), {N, N, W - N, H - N}, N, GreyLevel(T));

  TintByMask(Picture.View(), Mask.View(), Color);
  CopyBlock(Bmp, R.Left, R.Top, Picture.View(), 0, 0, W, H, nullptr);
}

void TintByMask(const TPixelView &Dst, const TPixelView &Mask, TColor Color) {
  if (!SameSize(Dst, Mask)) return;
  Color = ResolveColor(Color);
  const int C[3] = {BlueOf(Color), GreenOf(Color), RedOf(Color)};
  for (int y = 0; y < Dst.Height; ++y) {
    const std::uint8_t *M = Mask.ScanLine(y);
    std::uint8_t *D = Dst.ScanLine(y);
    // Each byte has its own mask byte, and i % 3 picks the matching channel of the colour. D 200,
    // C 100 and M 64 give (12800 + 19200) / 256 = 125.
    for (int i = 0; i < 3 * Dst.Width; ++i)
      D[i] = static_cast<std::uint8_t>((D[i] * M[i] + C[i % 3] * (256 - M[i])) / 256);
  }
}

void DrawBevelFrame(const TPixelView &Bmp, TRect &R, TColor Color1, TColor Color2, int &Width) {
  const TColor LightPen = ResolveColor(Color1);
  const TColor DarkPen = Color2 & 0x00FFFFFF;
  // The lines need edges that are pixels, so both are moved in by one here and back at the end. R
  // and Width are results too: {0, 0, 10, 10} with Width 2 comes back as {2, 2, 8, 8} and 0.
  R.Right -= 1;
  R.Bottom -= 1;
  while (Width > 0) {
    Width -= 1;
    DrawLineTo(Bmp, {R.Left, R.Bottom}, {R.Left, R.Top}, LightPen);
    DrawLineTo(Bmp, {R.Left, R.Top}, {R.Right, R.Top}, LightPen);
    DrawLineTo(Bmp, {R.Right, R.Top}, {R.Right, R.Bottom}, DarkPen);
    // A line leaves out its end point, so it aims one pixel further left to cover the bottom-left
    // corner, which the first light line had already drawn.
    DrawLineTo(Bmp, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom}, DarkPen);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
  R.Right += 1;
  R.Bottom += 1;
}

void DrawDottedFocusRect(const TPixelView &Bmp, const TRect &R) {
  for (int i = 0; i <= R.Width() / 3; ++i) {
    // Black dots sit on every third pixel of the edges, each with a white one diagonally up and
    // left, so the pattern reaches one pixel outside R at the left and top.
    const int X = R.Left + 3 * i;
    PutPixel(Bmp, X, R.Top, Black);
    PutPixel(Bmp, X, R.Bottom, Black);
    PutPixel(Bmp, X - 1, R.Top - 1, White);
    PutPixel(Bmp, X - 1, R.Bottom - 1, White);
  }
  for (int j = 0; j <= R.Height() / 3; ++j) {
    const int Y = R.Top + 3 * j;
    PutPixel(Bmp, R.Left, Y, Black);
    PutPixel(Bmp, R.Right, Y, Black);
    PutPixel(Bmp, R.Left - 1, Y - 1, White);
    PutPixel(Bmp, R.Right - 1, Y - 1, White);
  }
}

std::array<TPoint, 6> CheckMarkPolygon(const TRect &R) {
  // The inset comes from the width alone and is used on all four sides, so the mark is meant for
  // roughly square boxes.
  const int Inset = R.Width() / 8;
  const TRect r{R.Left + Inset + 1, R.Top + Inset + 1, R.Right - Inset, R.Bottom - Inset};
  const int A = r.Height() / 3;
  const int B = r.Height() / 4;
  // The first three points run along the lower edge of the stroke, the others back along the upper
  // one. A 16 x 16 box at 0 gives A 3 and B 2, and the points (3, 9), (6, 12), (12, 6), (12, 4),
  // (6, 10), (5, 9).
  return {{{r.Left, r.Bottom - A - 2},
           {r.Left + A, r.Bottom - 2},
           {r.Right - 2, r.Top + A},
           {r.Right - 2, r.Top + A - B},
           {r.Left + A, r.Bottom - 2 - B},
           {r.Left + B, r.Bottom - A - 2}}};
}

TPixelBuffer CreateBitmapLike(const TPixelView &Bmp) { return TPixelBuffer(Bmp.Width, Bmp.Height); }
