#pragma once

// The Four Pillars: one part for each heavenly stem and earthly branch of the year, month, day and
// hour, the ten-year luck pillars, and the calculator that drives them. Every part looks its result
// up in its own pillar table and writes it into the controls of the pillars window.

#include "engine/TableReader.h"
#include "engine/Tools.h"
#include "ui/DateTime.h"

#include <array>
#include <cstdint>
#include <string>

class TImage;
class TEdit;
class TStringGrid;

// Common base of the parts: an element text (">" yang or "<" yin and a three-letter element code)
// and the picture that goes with it.
class TVetvStolb {
public:
  // Loads the part's pillar table.
  TVetvStolb(TImage *image, TEdit *elementEdit, const std::wstring &tablePath);
  virtual ~TVetvStolb() = default;
  TVetvStolb(const TVetvStolb &) = delete;
  TVetvStolb &operator=(const TVetvStolb &) = delete;

  virtual void SetElement(const std::wstring &element) = 0;
  virtual void SetControls(TImage *image, TEdit *elementEdit);
  // Loads the chosen picture from the program's Pic folder (a part without one leaves the picture
  // control as it was) and shows the element.
  virtual void Show();

  std::wstring GetElement() const { return FElement; }

  // Whether the hour lies in a row named "a-b" (a <= hour < b); a range never wraps past midnight.
  // Parts of the name that are not whole numbers raise EConvertError.
  static bool HourInRange(int hour, const std::wstring &rowName);

protected:
  std::wstring FPictureName;
  TImage *FImage;
  std::wstring FElement;
  TEdit *FElementEdit;
  TTableReader FTable;
};

// A heavenly stem: its picture follows its element.
class TStihSky : public TVetvStolb {
public:
  using TVetvStolb::TVetvStolb;
  void SetElement(const std::wstring &element) override;
};

// An earthly branch: its picture follows its animal.
class TStihEarth : public TVetvStolb {
public:
  TStihEarth(TImage *image, TEdit *elementEdit, TEdit *animalEdit, const std::wstring &tablePath);

  void SetElement(const std::wstring &element) override;
  void SetControls(TImage *image, TEdit *elementEdit, TEdit *animalEdit);
  void Show() override;

  void SetAnimal(const std::wstring &animal);
  std::wstring GetAnimal() const { return FAnimal; }

protected:
  // The element and animal texts of a table column, or of a row when the table is keyed by them.
  void SetFromColumn(const std::wstring &key);
  void SetFromRow(const std::wstring &rowName);

private:
  std::wstring FAnimal;
  TEdit *FAnimalEdit;
};

// The ten-year luck pillars that follow (or precede) the birth month.
struct TLuckPeriod {
  std::int32_t Age = 0; // the age at which the period begins
  std::wstring Pillar;  // stem or branch text
};

class TLuckStolb : public TSunDate {
public:
  // The month table is the month part's own, borrowed.
  TLuckStolb(TStringGrid *grid, const TTableReader *monthTable, const std::wstring &sunMonthPath);

  void SetGrid(TStringGrid *grid) { FGrid = grid; }
  // Walks the month table from the birth's solar month in the column given ("Стихия" for the
  // branches, which never steps). The first period begins at the age of one year for every three
  // days between the birth day and the solar-month start in the direction of travel: forward the
  // next start, backward the start of the birth's own solar month. A missing start day in the
  // solar-month table raises EConvertError.
  void Calculate(bool female, const std::wstring &column, const std::wstring &yearStemElement,
                 const std::wstring &solarMonth, TDateTime birthDate);
  // Ages into grid column 0, the pillars into column 2 for branches, else column 1; rows 1..12.
  void Show(bool branches) const;

private:
  int DaysToMonthStart(TDateTime birthDate, int direction) const;
  TDateTime MonthStart(int year, int month) const;

  TStringGrid *FGrid;
  const TTableReader *FMonthTable;
  std::array<TLuckPeriod, 12> FPeriods;
};

class TYearSky : public TStihSky {
public:
  using TStihSky::TStihSky;
  void Calculate(std::uint16_t solarYear);
};

class TYearEarth : public TStihEarth {
public:
  using TStihEarth::TStihEarth;
  void Calculate(std::uint16_t solarYear);
};

// The birth month's stem, and the stem luck pillars.
class TMonthSky : public TStihSky {
public:
  TMonthSky(TImage *image, TEdit *elementEdit, const std::wstring &tablePath, TStringGrid *grid,
            const std::wstring &sunMonthPath);

  void SetControls(TImage *image, TEdit *elementEdit, TStringGrid *grid);
  // The birth date is that of the true solar time.
  void Calculate(const std::wstring &yearStemElement, std::uint16_t solarMonth, TDateTime birthDate,
                 bool female);
  void ShowLuck() const { FLuckStolb.Show(false); }

private:
  TLuckStolb FLuckStolb;
};

// The birth month's branch, and the branch luck pillars.
class TMonthEarth : public TStihEarth {
public:
  TMonthEarth(TImage *image, TEdit *elementEdit, TEdit *animalEdit, const std::wstring &tablePath,
              TStringGrid *grid, const std::wstring &sunMonthPath);

  void SetControls(TImage *image, TEdit *elementEdit, TEdit *animalEdit, TStringGrid *grid);
  void Calculate(const std::wstring &yearStemElement, std::uint16_t solarMonth, TDateTime birthDate,
                 bool female);
  void ShowLuck() const { FLuckStolb.Show(true); }

private:
  TLuckStolb FLuckStolb;
};

// The day's stem from the day number: a count that runs with the unbroken 60-day cycle, its
// month constants read from the K5 table.
class TDaySky : public TStihSky {
public:
  TDaySky(TImage *image, TEdit *elementEdit, const std::wstring &tablePath, const std::wstring &k5Path);

  // A missing K5 cell raises EConvertError.
  void Calculate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
  int DayNumber() const { return FDayNumber; }

private:
  TTableReader FK5Table;
  int FDayNumber = 0;
};

class TDayEarth : public TStihEarth {
public:
  using TStihEarth::TStihEarth;
  void Calculate(int dayNumber);
};

class THourSky : public TStihSky {
public:
  using TStihSky::TStihSky;
  void Calculate(std::uint8_t hour, const std::wstring &dayStemElement);
};

class THourEarth : public TStihEarth {
public:
  using TStihEarth::TStihEarth;
  void Calculate(std::uint8_t hour);
};

// The eight parts in the order year stem, year branch, month stem, month branch, day stem, day
// branch, hour stem, hour branch.
using TPillarTablePaths = std::array<std::wstring, 9>; // the eight pillar tables, then K5
using TPillarImages = std::array<TImage *, 8>;
using TPillarElementEdits = std::array<TEdit *, 8>;
using TPillarAnimalEdits = std::array<TEdit *, 4>; // year, month, day, hour

// The Four Pillars calculator of the pillars window.
class TStolb : public TSunDate {
public:
  TStolb(const TPillarTablePaths &tablePaths, const TPillarImages &images,
         const TPillarElementEdits &elementEdits, const TPillarAnimalEdits &animalEdits,
         const std::wstring &sunMonthPath, TStringGrid *grid);

  // Binds every part, and both luck calculators, to another window's controls.
  void SetControls(const TPillarImages &images, const TPillarElementEdits &elementEdits,
                   const TPillarAnimalEdits &animalEdits, TStringGrid *grid);
  // The date is the birth date without time of day. A birth in 1923 or earlier, by the true solar
  // time or by the solar year, is reported by the range message and leaves the previous results.
  void Calculate(const DateAttributes &attributes, bool female, TDateTime date);
  void Show();

private:
  TYearSky FYearSky;
  TYearEarth FYearEarth;
  TMonthSky FMonthSky;
  TMonthEarth FMonthEarth;
  TDaySky FDaySky;
  TDayEarth FDayEarth;
  THourSky FHourSky;
  THourEarth FHourEarth;
};
