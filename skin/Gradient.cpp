#include "skin/Gradient.h"

#include "skin/ColorMath.h"
#include "ui/Convert.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int WordsPerStop = 5;

std::vector<std::wstring> SplitWords(const std::wstring &Text, wchar_t Delimiter) {
  std::vector<std::wstring> Words;
  std::wstring Word;
  for (wchar_t Ch : Text + Delimiter) {
    if (Ch != Delimiter)
      Word += Ch;
    else if (!Word.empty())
      Words.push_back(std::move(Word)), Word.clear();
  }
  return Words;
}

std::uint8_t PercentFromWord(const std::wstring &Word) {
  // Negative values have no place in the 8-bit field either.
  return static_cast<std::uint8_t>(std::clamp(StrToInt(Word), 0, 100));
}

// The colour of a band moves from Color1 to Color2 by one real step per row or column.
class TColorWalk {
public:
  TColorWalk(const TsGradStop &Stop, int Steps) {
    std::array<std::uint8_t, 3> From, To;
    SplitColorBGR(Stop.Color1, From);
    SplitColorBGR(Stop.Color2, To);
    for (int c = 0; c < 3; ++c) {
      FCurrent[c] = From[c];
      FStep[c] = double(To[c] - From[c]) / Steps;
    }
  }

  void WriteTo(std::uint8_t *Pixel) const {
    for (int c = 0; c < 3; ++c)
      Pixel[c] = RoundToByte(FCurrent[c]);
  }

  void Advance() {
    for (int c = 0; c < 3; ++c)
      FCurrent[c] += FStep[c];
  }

private:
  double FCurrent[3];
  double FStep[3];
};

// Calls Band(first, last, stop) for each stop that covers at least two positions along one axis.
// Every stop ends Extent * Percent div 100 after the previous one, the last at Limit; a band begins
// on the position where the previous one ended. Returns the last position painted, Start - 1 for none.
template <class TBand> int WalkStops(int Start, int Extent, int Limit, const TsGradArray &Grad, TBand Band) {
  int Position = Start;
  for (std::size_t i = 0; i < Grad.size(); ++i) {
    const int First = Position;
    const int Last = i + 1 == Grad.size() ? Limit : std::min(First + Extent * Grad[i].Percent / 100, Limit);
    if (Last - First <= 0) continue;
    Band(First, Last, Grad[i]);
    Position = Last;
  }
  return Position == Start ? Start - 1 : Position;
}

void PaintVerticalBands(const TPixelView &Bmp, const TRect &R, const TsGradArray &Grad) {
  WalkStops(R.Top, R.Height(), R.Bottom - 1, Grad, [&](int First, int Last, const TsGradStop &Stop) {
    TColorWalk Walk(Stop, Last - First);
    for (int y = First; y <= Last; ++y, Walk.Advance())
      for (int x = R.Left; x < R.Right; ++x)
        Walk.WriteTo(Bmp.Pixel(x, y));
  });
}

void PaintHorizontalBands(const TPixelView &Bmp, const TRect &R, const TsGradArray &Grad) {
  const int LastColumn =
      WalkStops(R.Left, R.Width(), R.Right - 1, Grad, [&](int First, int Last, const TsGradStop &Stop) {
        TColorWalk Walk(Stop, Last - First);
        for (int x = First; x <= Last; ++x, Walk.Advance())
          Walk.WriteTo(Bmp.Pixel(x, R.Top));
      });
  // Every row repeats the part of the top row that the bands painted.
  const std::size_t RowBytes = 3 * std::size_t(LastColumn - R.Left + 1);
  for (int y = R.Top + 1; y < R.Bottom; ++y)
    std::memcpy(Bmp.Pixel(R.Left, y), Bmp.Pixel(R.Left, R.Top), RowBytes);
}

TGradientVertex MeshVertex(int X, int Y, TColor Color) {
  std::array<std::uint8_t, 3> BGR;
  SplitColorBGR(Color, BGR);
  return {X, Y, std::uint16_t(BGR[2] << 8), std::uint16_t(BGR[1] << 8), std::uint16_t(BGR[0] << 8), 0};
}

} // namespace

void ParseGradientString(const std::wstring &Text, TsGradArray &Grad) {
  const std::vector<std::wstring> Words = SplitWords(Text, L';');
  Grad.assign(Words.size() / WordsPerStop, TsGradStop{});
  for (std::size_t i = 0; i < Grad.size(); ++i) {
    const std::wstring *Group = &Words[i * WordsPerStop];
    Grad[i].Color1 = static_cast<TColor>(StrToInt(Group[0]));
    Grad[i].Color2 = static_cast<TColor>(StrToInt(Group[1]));
    Grad[i].Percent = PercentFromWord(Group[2]);
    Grad[i].Mode = StrToInt(Group[3]);
  }
}

void SplitColorBGR(TColor Color, std::array<std::uint8_t, 3> &Bytes) {
  Bytes = {BlueOf(Color), GreenOf(Color), RedOf(Color)};
}

TGradientMesh GradientTriangleMesh(const TRect &R, const TsGradArray &Grad) {
  const TPoint Corners[5] = {{R.Left, R.Top},
                             {R.Left + R.Width() / 2, R.Top + R.Height() / 2},
                             {R.Right, R.Top},
                             {R.Right, R.Bottom},
                             {R.Left, R.Bottom}};
  TGradientMesh Mesh;
  TColor Color = Grad.front().Color1;
  for (std::size_t i = 0; i < Mesh.Vertices.size(); ++i) {
    // A vertex without a stop of its own repeats the previous vertex's colour.
    if (i < Grad.size()) Color = Grad[i].Color1;
    Mesh.Vertices[i] = MeshVertex(Corners[i].X, Corners[i].Y, Color);
  }
  Mesh.Triangles = {{{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}}};
  return Mesh;
}

void PaintGradient(const TPixelView &Bmp, TRect R, const TsGradArray &Grad,
                   const TGradientTriangleFill &FillTriangles) {
  R = {std::max(R.Left, 0), std::max(R.Top, 0), std::min(R.Right, Bmp.Width), std::min(R.Bottom, Bmp.Height)};
  // A bitmap without pixels may have no scan lines at all: nothing may be addressed in it.
  if (Grad.empty() || R.Width() <= 0 || R.Height() <= 0) return;
  switch (Grad.front().Mode) {
  case gmVertical:
    PaintVerticalBands(Bmp, R, Grad);
    break;
  case gmHorizontal:
    PaintHorizontalBands(Bmp, R, Grad);
    break;
  case gmTriangles:
    if (FillTriangles) FillTriangles(GradientTriangleMesh(R, Grad));
    break;
  }
}
