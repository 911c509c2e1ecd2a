#pragma once

// The geomantic ruler: sectors in colour bands, one pixel per tenth of the value unit, a red
// marker at the value and the reading of the sector the value falls in. The ruler repeats: a
// value beyond its length is taken modulo the length.

#include "engine/Reader.h"
#include "ui/Graphics.h"

#include <cstdint>
#include <string>

class TImage;
class TCustomLabel;

// The marker column of a value: tenths rounded half to even, below 0 held at 0, above the ruler
// length taken modulo it (the length itself stays). Values too large for 32 bits wrap the same way.
std::int32_t RulerPosition(double value, std::int32_t wrap);

// The band colour of a sector: groups of four sectors painted white, grey or black.
TColor RulerSectorColor(int sector);

class TLine {
public:
  // Loads the sectors from program folder + descriptionPath and draws at the first value.
  TLine(TImage *image, TCustomLabel *resultLabel, const std::wstring &descriptionPath, double firstValue);

  // Binds the ruler to another window's controls; the ruler length stays.
  void SetControls(TImage *image, TCustomLabel *resultLabel);
  // Redraws the ruler with the marker at the value and shows that sector's reading.
  void Draw(double value);
  double GetPosition() const { return Position / 10.0; }
  void DrawScale();

  std::int32_t Position = 0;
  TImage *Image;
  TCustomLabel *ResultLabel;
  TValueReader Sectors;
  std::int32_t Wrap;

private:
  void Clear();
  void DrawMarker();
  void ShowReading();
};
