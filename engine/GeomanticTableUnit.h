#pragma once

// The flying-star chart of a building: the period grid and the mountain (left) and facing (right)
// grids flown through the nine cells of a north-up 3 x 3 chart drawn on a picture control, and the
// readings of the star pairs that meet in the cells.

#include "engine/Reader.h"
#include "engine/TableReader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TImage;
class TMemo;
class TCanvas;

struct TChartPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

struct TStarCell {
  int X; // column 1..3 from the left
  int Y; // row 1..3 from the top
};

// One flown 3 x 3 grid of stars 1..9, drawn as numbers around its own centre.
class Tstar {
public:
  // Sets the fields and flies the grid from the start star.
  Tstar(TImage *image, const std::wstring &descriptionPath, int start, int direction, int fontSize,
        TChartPoint centre);
  virtual ~Tstar() = default;
  Tstar(const Tstar &) = delete;
  Tstar &operator=(const Tstar &) = delete;

  // Fills and draws the grid: the start star in the middle, each further cell of the path one
  // step on from the cell before it.
  void Fly(int start, int direction, TChartPoint centre);
  std::uint8_t GetStar(int x, int y) const;
  // Stores the value brought into 1..9 and writes it on the picture.
  void SetStar(int x, int y, std::int8_t value);
  void SetImage(TImage *image) { Image = image; }

  // Opens the description of every star whose box holds the point.
  void ShowStarAt(int x, int y) const;
  // The hand-point cursor over a star's box, else the default one.
  int CursorAt(int x, int y) const;

  std::int32_t GetCellSize() const { return CellSize; }

  // The cells in the order a star flies through them: centre, NW, W, NE, S, N, SW, E, SE.
  static constexpr std::array<TStarCell, 9> StarPath{
      {{2, 2}, {1, 1}, {1, 2}, {3, 1}, {2, 3}, {2, 1}, {1, 3}, {3, 2}, {3, 3}}};

protected:
  // Sets the fields without flying.
  Tstar(TImage *image, const std::wstring &descriptionPath, int fontSize, TChartPoint centre);

private:
  bool BoxHolds(TStarCell cell, int x, int y) const;

  std::uint8_t Stars[3][3] = {};
  TImage *Image;
  TChartPoint Centre;
  std::int32_t CellSize = 0;
  TValueReader Descriptions;
  std::int8_t Direction = 1;
  std::int32_t FontSize;
};

// A grid whose start star and direction come from an angle table: rows of facing angles
// "from-to", columns by period, cells of the start digit and "я" (forward) or "и" (backward).
class TSkyStar : public Tstar {
public:
  TSkyStar(TImage *image, const std::wstring &descriptionPath, const std::wstring &angleTablePath,
           double angle, int period, int fontSize, TChartPoint centre);

  // The start star, negative for a backward flight; 0 when the table gives none.
  int StartStar(int period, double angle) const;
  // Whether the angle lies in the row "from-to": from <= angle < to.
  static bool AngleInRange(const std::wstring &rowName, double angle);
  // Flies from the table's start star for the period and angle.
  void FlyFromTable(int period, double angle, TChartPoint centre);

private:
  TTableReader AngleTable;
};

// The whole chart: the grid frame with its compass names, the three grids and the pair readings.
class TGeomanticGlobal {
public:
  TGeomanticGlobal(TImage *image, const std::wstring &starPath, const std::wstring &rightTablePath,
                   const std::wstring &leftTablePath, double angle, int year, TChartPoint centre,
                   int fontSize, TMemo *memo, const std::wstring &pairPath);

  // Redraws the chart for a new year and angle at the centre of the first calculation.
  void Recalculate(TChartPoint centre, int year, double angle);
  // Binds the chart to another window's picture and memo.
  void SetControls(TImage *image, TMemo *memo);
  void ShowStarAt(int x, int y) const;
  int CursorAt(int x, int y) const;

  // Periods are 20-year spans from 1864, numbered 1..9 round and round, also before 1864.
  static std::uint8_t PeriodOfYear(int year);
  // Centres of the mountain and facing grids, up-left and up-right of the chart's centre.
  static TChartPoint LeftGridCenter(TChartPoint centre);
  static TChartPoint RightGridCenter(TChartPoint centre);

  std::uint8_t GetPeriod() const { return Period; }
  const Tstar &Base() const { return *BaseStars; }
  const TSkyStar &Left() const { return *LeftStars; }
  const TSkyStar &Right() const { return *RightStars; }

private:
  void DrawGrid();
  void ShowCombinations();
  void AddCombination(int left, int right);
  bool PairShown(const std::wstring &key) const;

  std::unique_ptr<Tstar> BaseStars;
  std::unique_ptr<TSkyStar> LeftStars;
  std::unique_ptr<TSkyStar> RightStars;
  TImage *Image;
  TMemo *Memo;
  TChartPoint Centre;
  std::uint8_t Period = 1;
  TValueReader Pairs;
  std::vector<std::wstring> ShownPairs;
};

// The compass names of the grid frame by column and row, north up; the middle cell, the fourth
// column and the fourth row are empty.
extern const std::array<std::array<const wchar_t *, 4>, 4> DirectionNames;

// The canvas of the picture's bitmap; an empty picture first becomes a white bitmap of the
// control's size.
TCanvas &ChartCanvas(TImage *image);
