#pragma once

// The personal Gua number (1 to 9) of a birth moment and sex, and its description.

#include "engine/Reader.h"
#include "engine/Tools.h"
#include "ui/DateTime.h"

#include <cstdint>
#include <string>

class TGua : public TSunDate {
public:
  // Loads the tables and calculates the number of the moment given: the number to fall back on
  // when a later calculation is out of range.
  TGua(bool female, TDateTime date, const std::wstring &descriptionPath, const std::wstring &sunMonthPath,
       const DateAttributes &attributes);

  // The Gua number of the solar year of the true solar time; 0 after the range message, which
  // leaves Number and Female as they were.
  std::uint8_t Calculate(bool female, const DateAttributes &attributes, TDateTime date);
  // The text of the number; 5 is read as 8 for a woman and as 2 for a man.
  std::wstring GetDescription(std::uint8_t number) const;

  // The result of the last calculation that was in range.
  std::uint8_t Number() const { return FNumber; }
  bool Female() const { return FFemale; }

private:
  TValueReader FDescriptions;
  std::uint8_t FNumber = 0;
  bool FFemale = false;
};
