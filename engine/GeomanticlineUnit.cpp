#include "engine/GeomanticlineUnit.h"

#include "engine/Tools.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <cmath>

namespace {

// Band codes of the eight groups of four sectors: 0 white, 1 grey, 2 black.
constexpr int RulerBands[8] = {0, 1, 1, 0, 0, 2, 1, 0};
constexpr TColor BandColors[3] = {clWhite, clGray, clBlack};
constexpr TColor MarkerColor = clRed;
constexpr int ScaleTop = 10;
constexpr int TickTop = 8;

// Tenths rounded half to even, as every bound and value of the ruler is.
double Tenths(double value) { return std::nearbyint(value * 10); }

int BoundColumn(const TValue &sector) { return static_cast<int>(Tenths(TextToFloat(sector.Key))); }

} // namespace

std::int32_t RulerPosition(double value, std::int32_t wrap) {
  // Tenths of the largest values overflow a double; extended precision still holds them.
  long double position = std::isfinite(value * 10) ? Tenths(value) : std::nearbyintl(value * 10.0L);
  if (!(position > 0)) return 0;
  if (position > wrap) position = wrap > 0 ? std::fmod(position, static_cast<long double>(wrap)) : 0;
  return static_cast<std::int32_t>(position);
}

// A ruler with more than 32 sectors starts the bands over.
TColor RulerSectorColor(int sector) { return BandColors[RulerBands[sector / 4 % 8]]; }

TLine::TLine(TImage *image, TCustomLabel *resultLabel, const std::wstring &descriptionPath, double firstValue)
    : Image(image), ResultLabel(resultLabel), Sectors(Application()->ProgramFolder() + descriptionPath),
      Wrap(image->Width() - 1) {
  Draw(firstValue);
}

void TLine::SetControls(TImage *image, TCustomLabel *resultLabel) {
  Image = image;
  ResultLabel = resultLabel;
}

void TLine::Draw(double value) {
  Clear();
  DrawScale();
  Position = RulerPosition(value, Wrap);
  DrawMarker();
  ShowReading();
  Image->Invalidate();
}

void TLine::Clear() {
  TCanvas &canvas = Image->PictureCanvas();
  const TColor pen = canvas.Pen.Color;
  canvas.Pen.Color = clWhite;
  canvas.Rectangle(0, 0, Image->ClientWidth(), Image->ClientHeight());
  canvas.Pen.Color = pen;
}

void TLine::DrawScale() {
  TCanvas &canvas = Image->PictureCanvas();
  const int bottom = Image->Height();
  int left = 0, right = 0;
  for (int i = 0; i <= Sectors.ItemHigh(); ++i) {
    if (i > 0) left = right - 1;
    right = BoundColumn(Sectors.GetItem(i)) + 1;
    if (i % 4 == 0) canvas.Brush.Color = RulerSectorColor(i);
    canvas.Rectangle(left, ScaleTop, right, bottom);
    canvas.MoveTo(left, TickTop);
    canvas.LineTo(left, bottom);
  }
  if (Sectors.ItemHigh() < 0) return;
  canvas.MoveTo(right - 1, TickTop);
  canvas.LineTo(right - 1, bottom);
}

void TLine::DrawMarker() {
  TCanvas &canvas = Image->PictureCanvas();
  const TColor pen = canvas.Pen.Color;
  canvas.Pen.Color = MarkerColor;
  canvas.MoveTo(Position, Image->Height());
  canvas.LineTo(Position, 0);
  canvas.Pen.Color = pen;
}

// The first sector whose bound lies beyond the marker, else the last one. With no sectors
// there is no reading.
void TLine::ShowReading() {
  const int last = Sectors.ItemHigh();
  int i = 0;
  while (i < last && TextToFloat(Sectors.GetItem(i).Key) <= GetPosition())
    ++i;
  ResultLabel->SetCaption(Sectors.GetItem(i).Text);
}
