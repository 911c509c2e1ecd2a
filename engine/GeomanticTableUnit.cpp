/*
 * Computes and draws a chart of three overlaid 3 x 3 star grids. PeriodOfYear gives the base grid
 * its start star, while the left and right grids look theirs up by period and angle; Fly then
 * walks StarPath, and SetStar stores and draws each number at once. The grids share one picture,
 * so the frame must be drawn before any flight, and the pair readings come last because they read
 * the finished left and right grids.
 */
#include "engine/GeomanticTableUnit.h"

#include "engine/Tools.h"
#include "ui/Image.h"
#include "ui/Memo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const std::array<std::array<const wchar_t *, 4>, 4> DirectionNames{{
    {L"Северо-запад", L"Запад", L"Юго-запад", L""},
    {L"Север", L"", L"Юг", L""},
    {L"Северо-восток", L"Восток", L"Юго-восток", L""},
    {L"", L"", L"", L""},
}};

namespace {

// Round to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// C++ division truncates towards zero, which would put 1863 in the same span as 1864: -1 / 20 is
// 0, corrected here to -1.
int FloorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

} // namespace

TCanvas &ChartCanvas(TImage *image) {
  TBitmap &bitmap = image->Picture()->Bitmap();
  if (bitmap.Empty()) {
    bitmap.SetSize(image->Width(), image->Height());
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
  }
  return bitmap.Canvas();
}

// --- Tstar ---

Tstar::Tstar(TImage *image, const std::wstring &descriptionPath, int fontSize, TChartPoint centre)
    : Image(image), Centre(centre), Descriptions(descriptionPath), FontSize(fontSize) {}

Tstar::Tstar(TImage *image, const std::wstring &descriptionPath, int start, int direction, int fontSize,
             TChartPoint centre)
    : Tstar(image, descriptionPath, fontSize, centre) {
  Fly(start, direction, centre);
}

void Tstar::Fly(int start, int direction, TChartPoint centre) {
  CellSize = Image->Width() / 3;
  Centre = centre;
  Direction = static_cast<std::int8_t>(direction);
  SetStar(StarPath[0].X, StarPath[0].Y, static_cast<std::int8_t>(start));
  for (std::size_t i = 1; i < StarPath.size(); ++i) {
    // Stepping from the stored star, already within 1 to 9, keeps one correction in SetStar
    // enough: from 8 forward the path gets 8, 9, 1, 2 and so on.
    const TStarCell previous = StarPath[i - 1];
    SetStar(StarPath[i].X, StarPath[i].Y,
            static_cast<std::int8_t>(GetStar(previous.X, previous.Y) + Direction));
  }
}

std::uint8_t Tstar::GetStar(int x, int y) const { return Stars[x - 1][y - 1]; }

void Tstar::SetStar(int x, int y, std::int8_t value) {
  // One step of 9 covers inputs from -8 to 18: 10 becomes 1 and 0 becomes 9.
  if (value >= 10) value -= 9;
  if (value < 1) value += 9;
  Stars[x - 1][y - 1] = static_cast<std::uint8_t>(value);

  TCanvas &canvas = ChartCanvas(Image);
  // DrawGrid writes the compass names with this same font, so the star size must not stay on the
  // canvas.
  const int oldHeight = canvas.Font.Height();
  const TColor oldPen = canvas.Pen.Color;
  canvas.Font.SetSize(FontSize);
  canvas.TextOut(Centre.X - (2 - x) * CellSize - FontSize / 2, Centre.Y - (2 - y) * CellSize - FontSize / 2,
                 std::to_wstring(value));
  canvas.Font.SetHeight(oldHeight);
  canvas.Pen.Color = oldPen;
  Image->Invalidate();
}

bool Tstar::BoxHolds(TStarCell cell, int x, int y) const {
  const int ax = Centre.X - (2 - cell.X) * CellSize, ay = Centre.Y - (2 - cell.Y) * CellSize;
  // The box reaches h to each side of the cell's centre, limits excluded: a font size of 15 gives
  // h = 14, so a centre at 50 holds 37 to 63.
  const int h = 2 * (FontSize / 2);
  return ax - h < x && x < ax + h && ay - h < y && y < ay + h;
}

void Tstar::ShowStarAt(int x, int y) const {
  for (const TStarCell cell : StarPath) {
    if (!BoxHolds(cell, x, y)) continue;
    const std::wstring number = std::to_wstring(GetStar(cell.X, cell.Y));
    ShowValueWindow(L"Звезда " + number + L". " + Descriptions.FindText(number), L"Значение");
  }
}

int Tstar::CursorAt(int x, int y) const {
  for (const TStarCell cell : StarPath)
    if (BoxHolds(cell, x, y)) return crHandPoint;
  return 0;
}

// --- TSkyStar ---

TSkyStar::TSkyStar(TImage *image, const std::wstring &descriptionPath, const std::wstring &angleTablePath,
                   double angle, int period, int fontSize, TChartPoint centre)
    : Tstar(image, descriptionPath, fontSize, centre), AngleTable(angleTablePath) {
  FlyFromTable(period, angle, centre);
}

bool TSkyStar::AngleInRange(const std::wstring &rowName, double angle) {
  // The first dash splits the name, so the lower limit cannot carry a minus sign. An angle of 30
  // falls in "30-45" and not in "15-30", and a row whose first limit is the larger one matches
  // nothing.
  const std::size_t dash = rowName.find(L'-');
  const std::wstring from = rowName.substr(0, dash);
  const std::wstring to = dash == std::wstring::npos ? std::wstring() : rowName.substr(dash + 1);
  return TextToFloat(from) <= angle && angle < TextToFloat(to);
}

int TSkyStar::StartStar(int period, double angle) const {
  for (int row = 0; row <= AngleTable.RowHigh(); ++row) {
    const std::wstring name = AngleTable.RowNameAt(row);
    if (!AngleInRange(name, angle)) continue;
    const std::wstring cell = AngleTable.GetValue(std::to_wstring(period), name);
    // The first row that holds the angle decides: a malformed cell gives 0 and no later row is
    // tried.
    if (cell.size() != 2 || cell[0] < L'0' || cell[0] > L'9') return 0;
    const int digit = cell[0] - L'0';
    if (cell[1] == L'я') return digit;
    if (cell[1] == L'и') return -digit;
    return 0;
  }
  return 0;
}

void TSkyStar::FlyFromTable(int period, double angle, TChartPoint centre) {
  const int start = StartStar(period, angle);
  // The sign carries the direction: "7и" arrives as -7 and flies 7, 6, 5 and on down. A 0 flies
  // forward and is stored as 9.
  Fly(std::abs(start), start >= 0 ? 1 : -1, centre);
}

// --- TGeomanticGlobal ---

TGeomanticGlobal::TGeomanticGlobal(TImage *image, const std::wstring &starPath,
                                   const std::wstring &rightTablePath, const std::wstring &leftTablePath,
                                   double angle, int year, TChartPoint centre, int fontSize, TMemo *memo,
                                   const std::wstring &pairPath)
    : Image(image), Memo(memo), Centre(centre), Period(PeriodOfYear(year)), Pairs(pairPath) {
  DrawGrid();
  // Building a grid draws it, so the three are built after DrawGrid, whose filled cells would
  // cover the numbers.
  BaseStars = std::make_unique<Tstar>(Image, starPath, Period, 1, fontSize, Centre);
  LeftStars = std::make_unique<TSkyStar>(Image, starPath, leftTablePath, angle, Period, fontSize,
                                         LeftGridCenter(Centre));
  RightStars = std::make_unique<TSkyStar>(Image, starPath, rightTablePath, angle, Period, fontSize,
                                          RightGridCenter(Centre));
  ShowCombinations();
}

std::uint8_t TGeomanticGlobal::PeriodOfYear(int year) {
  // 1863 gives span -1, which FloorMod turns into 8, so period 9; 2023 gives span 7 and period 8.
  return static_cast<std::uint8_t>(FloorMod(FloorDiv(year - 1864, 20), 9) + 1);
}

TChartPoint TGeomanticGlobal::LeftGridCenter(TChartPoint centre) {
  // A centre of (300, 300) gives (240, 240) here and (360, 240) on the right, so the three numbers
  // of a cell stand apart.
  return {centre.X - centre.X / 5, centre.Y - centre.Y / 5};
}

TChartPoint TGeomanticGlobal::RightGridCenter(TChartPoint centre) {
  return {centre.X + centre.X / 5, centre.Y - centre.Y / 5};
}

void TGeomanticGlobal::Recalculate(TChartPoint, int year, double angle) {
  TCanvas &canvas = ChartCanvas(Image);
  const TColor oldBrush = canvas.Brush.Color;
  canvas.Brush.Color = clWhite;
  canvas.FillRect(Image->ClientRect());
  canvas.Brush.Color = oldBrush;

  DrawGrid();
  Period = PeriodOfYear(year);
  BaseStars->Fly(Period, 1, Centre);
  LeftStars->FlyFromTable(Period, angle, LeftGridCenter(Centre));
  RightStars->FlyFromTable(Period, angle, RightGridCenter(Centre));
  ShowCombinations();
}

// Nothing is drawn here: the new picture stays as it is until the next Recalculate, and each grid
// keeps the CellSize of its last flight.
void TGeomanticGlobal::SetControls(TImage *image, TMemo *memo) {
  Image = image;
  Memo = memo;
  BaseStars->SetImage(image);
  LeftStars->SetImage(image);
  RightStars->SetImage(image);
}

void TGeomanticGlobal::ShowStarAt(int x, int y) const {
  BaseStars->ShowStarAt(x, y);
  RightStars->ShowStarAt(x, y);
  LeftStars->ShowStarAt(x, y);
}

int TGeomanticGlobal::CursorAt(int x, int y) const {
  for (const Tstar *grid :
       {BaseStars.get(), static_cast<Tstar *>(RightStars.get()), static_cast<Tstar *>(LeftStars.get())})
    if (const int cursor = grid->CursorAt(x, y)) return cursor;
  return 0;
}

void TGeomanticGlobal::DrawGrid() {
  TCanvas &canvas = ChartCanvas(Image);
  // The width rules both directions. At 400, c is 133 and three cells end at 399, so the fourth
  // column covers the strip left over.
  const int c = RoundHalfEven(Image->Width() / 3.0);
  const TColor oldPen = canvas.Pen.Color;
  canvas.Pen.Color = clBlack;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      canvas.Rectangle(column * c, row * c, (column + 1) * c, (row + 1) * c);
      const std::wstring name = DirectionNames[column][row];
      canvas.TextOut(column * c + c / 2 - canvas.TextWidth(name) / 2, row * c + c / 2 + c / 4, name);
    }
  canvas.Pen.Color = oldPen;
  Image->Invalidate();
}

void TGeomanticGlobal::ShowCombinations() {
  Memo->Lines().Clear();
  // Left uncleared, the pairs of the earlier chart would be skipped in the new one.
  ShownPairs.clear();
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x)
      AddCombination(LeftStars->GetStar(x, y), RightStars->GetStar(x, y));
}

void TGeomanticGlobal::AddCombination(int left, int right) {
  // Sorting makes 7-3 and 3-7 one key, "3-7", so they share a reading and appear once, in the
  // order met first.
  const std::wstring key =
      std::to_wstring(std::min(left, right)) + L"-" + std::to_wstring(std::max(left, right));
  if (PairShown(key)) return;
  const std::wstring text = Pairs.FindText(key);
  if (text.empty()) return;
  Memo->Lines().Add(std::to_wstring(left) + L"-" + std::to_wstring(right) + L" " + text);
  ShownPairs.push_back(key);
}

bool TGeomanticGlobal::PairShown(const std::wstring &key) const {
  return std::find(ShownPairs.begin(), ShownPairs.end(), key) != ShownPairs.end();
}
