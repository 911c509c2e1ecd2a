/*
 * Calculates the eight stem and branch parts of a birth moment from lookup tables, and the luck
 * periods that go with the two month parts. TStolb turns the moment into true solar time and a
 * solar date, then runs the parts in a fixed order: the year stem's element picks the month stem's
 * column and the luck direction, and the day stem supplies the day number for the day branch and
 * the element for the hour stem. Results stay in the parts until Show writes them out, so the
 * controls can be rebound between calculating and showing.
 */
#include "engine/StolbUnit.h"

#include "ui/Application.h"
#include "ui/Convert.h"
#include "ui/Edit.h"
#include "ui/Grid.h"
#include "ui/Image.h"
#include "ui/Picture.h"
#include "ui/Strings.h"

#include <map>
#include <memory>

namespace {

const std::wstring ElementRow = L"Стихия";
const std::wstring AnimalRow = L"Животное";
// Also serves as a marker: TLuckStolb::Calculate stays in this column for the whole walk, while a
// different column is taken as a stem group that may step.
const std::wstring BranchColumn = ElementRow;

struct TPictureOf {
  const wchar_t *Name;
  const wchar_t *Picture;
};

constexpr TPictureOf StemPictures[] = {
    {L">мет", L"s_geng.bmp"}, {L"<мет", L"s_xin.bmp"}, {L">вод", L"s_ren.bmp"},  {L"<вод", L"s_gui.bmp"},
    {L">дер", L"s_jia.bmp"},  {L"<дер", L"s_yi.bmp"},  {L">ого", L"s_bing.bmp"}, {L"<ого", L"s_ding.bmp"},
    {L">зем", L"s_wu.bmp"},   {L"<зем", L"s_ji.bmp"},
};

// In the order of the year number modulo 12.
constexpr TPictureOf BranchPictures[] = {
    {L"обезьяна", L"b_shen.bmp"}, {L"петух", L"b_you.bmp"},  {L"собака", L"b_xu.bmp"},
    {L"свинья", L"b_hai.bmp"},    {L"крыса", L"b_zi.bmp"},   {L"бык", L"b_chou.bmp"},
    {L"тигр", L"b_yin.bmp"},      {L"кролик", L"b_mao.bmp"}, {L"дракон", L"b_chen.bmp"},
    {L"змея", L"b_si.bmp"},       {L"лошадь", L"b_wu.bmp"},  {L"овца", L"b_wei.bmp"},
};

// The match is exact. An unknown name gives an empty string, which TVetvStolb::Show takes as
// having no picture.
template <std::size_t N> std::wstring PictureOf(const TPictureOf (&pictures)[N], const std::wstring &name) {
  for (const TPictureOf &entry : pictures)
    if (name == entry.Name) return entry.Picture;
  return {};
}

// The column of a group table (month or hour stems) whose key holds the element of the year or
// day stem: the first of the first five keys that holds it, the fifth when none of the first four
// does.
std::wstring GroupColumn(const TTableReader &table, const std::wstring &element) {
  constexpr int LastGroup = 4;
  // The search is for a substring, so one key may name several elements.
  for (int i = 0; i < LastGroup; ++i)
    if (table.KeyAt(i).find(element) != std::wstring::npos) return table.KeyAt(i);
  return table.KeyAt(LastGroup);
}

// The last row whose range holds the hour; empty when none does. A line without cells (a blank
// line) has no name and is no range.
std::wstring HourRow(const TTableReader &table, int hour) {
  std::wstring row;
  // The cell test has to come first: HourInRange converts the row name to numbers, and a blank
  // name would raise EConvertError.
  for (int i = 0; i <= table.RowHigh(); ++i)
    if (table.KeyHigh(i) >= 0 && TVetvStolb::HourInRange(hour, table.RowNameAt(i))) row = table.RowNameAt(i);
  return row;
}

std::wstring LastDigit(int number) {
  const std::wstring text = IntToStr(number);
  return text.substr(text.size() - 1);
}

// The pictures of the parts by full path, read from disk once for the whole run: every calculation
// shows eight of them. A picture that cannot be loaded is not kept and raises as before.
const TPicture &PartPicture(const std::wstring &path) {
  static std::map<std::wstring, std::unique_ptr<TPicture>> pictures;
  // The lookup creates an empty entry before loading. If LoadFromFile raises, the entry stays null
  // and the next call tries again. Entries are never erased, so the returned reference stays valid
  // for the rest of the run.
  std::unique_ptr<TPicture> &picture = pictures[path];
  if (!picture) {
    auto loaded = std::make_unique<TPicture>();
    loaded->LoadFromFile(path);
    picture = std::move(loaded);
  }
  return *picture;
}

bool IsYin(const std::wstring &element) { return !element.empty() && element.front() == L'<'; }

// Forward (+1) for a yang year of a man and a yin year of a woman, otherwise backward (-1).
int LuckDirection(bool female, const std::wstring &yearStemElement) {
  // Equal flags mean forward: a woman with "<" (both true) or a man with ">" (both false) gives 1,
  // and a man with "<" gives -1. An empty element counts as yang.
  return female == IsYin(yearStemElement) ? 1 : -1;
}

// Drops the time of day, so that DaysToMonthStart subtracts whole days.
TDateTime DayOf(TDateTime moment) {
  const TDateParts day = DecodeDate(moment);
  return EncodeDate(day.Year, day.Month, day.Day);
}

// The day is set to 1 because MonthStart uses only the year and the month of the result.
TDateParts NextMonth(TDateParts date) {
  return date.Month == 12 ? TDateParts{date.Year + 1, 1, 1} : TDateParts{date.Year, date.Month + 1, 1};
}

TDateParts PreviousMonth(TDateParts date) {
  return date.Month == 1 ? TDateParts{date.Year - 1, 12, 1} : TDateParts{date.Year, date.Month - 1, 1};
}

} // namespace

// --- the parts ---------------------------------------------------------------------------------

TVetvStolb::TVetvStolb(TImage *image, TEdit *elementEdit, const std::wstring &tablePath)
    : FImage(image), FElementEdit(elementEdit), FTable(tablePath) {}

void TVetvStolb::SetControls(TImage *image, TEdit *elementEdit) {
  FImage = image;
  FElementEdit = elementEdit;
}

void TVetvStolb::Show() {
  if (!FPictureName.empty())
    FImage->Picture()->Assign(PartPicture(Application()->ProgramFolder() + L"Pic\\" + FPictureName));
  FElementEdit->SetText(GetElement());
}

// For "1-3" the hours 1 and 2 match and 3 does not. Further dashes are removed from the second
// part, so "1--3" reads the same. The end is converted only when the start is not above the hour,
// so a faulty end goes unnoticed for earlier hours.
bool TVetvStolb::HourInRange(int hour, const std::wstring &rowName) {
  const std::size_t dash = rowName.find(L'-');
  std::wstring last = dash == std::wstring::npos ? std::wstring() : rowName.substr(dash + 1);
  std::erase(last, L'-');
  return StrToInt(rowName.substr(0, dash)) <= hour && hour < StrToInt(last);
}

void TStihSky::SetElement(const std::wstring &element) {
  FElement = AsciiLowerCase(element);
  FPictureName = PictureOf(StemPictures, FElement);
}

TStihEarth::TStihEarth(TImage *image, TEdit *elementEdit, TEdit *animalEdit, const std::wstring &tablePath)
    : TVetvStolb(image, elementEdit, tablePath), FAnimalEdit(animalEdit) {}

void TStihEarth::SetElement(const std::wstring &element) { FElement = AsciiLowerCase(element); }

// Takes one parameter more than the virtual method and so does not override it. A call through the
// base class would rebind the image and the element edit but leave the animal edit on the old
// window.
void TStihEarth::SetControls(TImage *image, TEdit *elementEdit, TEdit *animalEdit) {
  TVetvStolb::SetControls(image, elementEdit);
  FAnimalEdit = animalEdit;
}

void TStihEarth::Show() {
  TVetvStolb::Show();
  // The animal edit is optional; with a null pointer its text is skipped.
  if (FAnimalEdit) FAnimalEdit->SetText(GetAnimal());
}

void TStihEarth::SetAnimal(const std::wstring &animal) {
  FAnimal = AsciiLowerCase(animal);
  FPictureName = PictureOf(BranchPictures, FAnimal);
}

// GetValue takes the column key first and the row name second. Here the key selects the column and
// the two row names are fixed; SetFromRow is the transposed case.
void TStihEarth::SetFromColumn(const std::wstring &key) {
  SetElement(FTable.GetValue(key, ElementRow));
  SetAnimal(FTable.GetValue(key, AnimalRow));
}

void TStihEarth::SetFromRow(const std::wstring &rowName) {
  SetElement(FTable.GetValue(ElementRow, rowName));
  SetAnimal(FTable.GetValue(AnimalRow, rowName));
}

void TYearSky::Calculate(std::uint16_t solarYear) {
  SetElement(FTable.GetValue(LastDigit(solarYear), ElementRow));
}

// The remainder is the column key: 1984 % 12 = 4, which in the order of BranchPictures, counted
// from 0, is "крыса".
void TYearEarth::Calculate(std::uint16_t solarYear) { SetFromColumn(IntToStr(solarYear % 12)); }

TMonthSky::TMonthSky(TImage *image, TEdit *elementEdit, const std::wstring &tablePath, TStringGrid *grid,
                     const std::wstring &sunMonthPath)
    : TStihSky(image, elementEdit, tablePath), FLuckStolb(grid, &FTable, sunMonthPath) {}

// The luck calculator holds its own grid pointer, so it must be rebound together with the part.
void TMonthSky::SetControls(TImage *image, TEdit *elementEdit, TStringGrid *grid) {
  TVetvStolb::SetControls(image, elementEdit);
  FLuckStolb.SetGrid(grid);
}

void TMonthSky::Calculate(const std::wstring &yearStemElement, std::uint16_t solarMonth, TDateTime birthDate,
                          bool female) {
  // The same column serves the birth month's stem and the start of the luck walk, so both begin in
  // one stem group.
  const std::wstring column = GroupColumn(FTable, yearStemElement);
  SetElement(FTable.GetValue(column, IntToStr(solarMonth)));
  FLuckStolb.Calculate(female, column, yearStemElement, IntToStr(solarMonth), birthDate);
}

TMonthEarth::TMonthEarth(TImage *image, TEdit *elementEdit, TEdit *animalEdit, const std::wstring &tablePath,
                         TStringGrid *grid, const std::wstring &sunMonthPath)
    : TStihEarth(image, elementEdit, animalEdit, tablePath), FLuckStolb(grid, &FTable, sunMonthPath) {}

void TMonthEarth::SetControls(TImage *image, TEdit *elementEdit, TEdit *animalEdit, TStringGrid *grid) {
  TStihEarth::SetControls(image, elementEdit, animalEdit);
  FLuckStolb.SetGrid(grid);
}

void TMonthEarth::Calculate(const std::wstring &yearStemElement, std::uint16_t solarMonth,
                            TDateTime birthDate, bool female) {
  SetFromRow(IntToStr(solarMonth));
  // BranchColumn keeps the walk in a single column; the year stem is still passed because it
  // decides the direction.
  FLuckStolb.Calculate(female, BranchColumn, yearStemElement, IntToStr(solarMonth), birthDate);
}

TDaySky::TDaySky(TImage *image, TEdit *elementEdit, const std::wstring &tablePath, const std::wstring &k5Path)
    : TStihSky(image, elementEdit, tablePath), FK5Table(k5Path) {}

void TDaySky::Calculate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
  const int y = year - 1;
  // y counts completed years only, so the leap day of the current year has to come from the month
  // constant, hence the two rows.
  const std::wstring row = IsLeapYear(year) ? L"К5_ви" : L"К5_об";
  const int k = StrToInt(FK5Table.GetValue(IntToStr(month), row));
  // 365 leaves 5 when divided by 60, so 5 * y stands in for the days of y common years, and the
  // three quotients add their leap days. For 1984, y = 1983 and the sum is 9915 + 495 - 19 + 4 =
  // 10395, plus the month constant and the day. The total is right only up to multiples of 60,
  // which is enough: the stem uses its last digit and the branch its remainder by 12, and both 10
  // and 12 divide 60.
  FDayNumber = k + 5 * y + y / 4 - y / 100 + y / 400 + day;
  SetElement(FTable.GetValue(LastDigit(FDayNumber), ElementRow));
}

void TDayEarth::Calculate(int dayNumber) { SetFromColumn(IntToStr(dayNumber % 12)); }

void THourSky::Calculate(std::uint8_t hour, const std::wstring &dayStemElement) {
  // The day stem picks the column and the hour picks the row. An hour outside the ranges reaches
  // GetValue as an empty row name.
  SetElement(FTable.GetValue(GroupColumn(FTable, dayStemElement), HourRow(FTable, hour)));
}

void THourEarth::Calculate(std::uint8_t hour) { SetFromRow(HourRow(FTable, hour)); }

// --- luck pillars ------------------------------------------------------------------------------

TLuckStolb::TLuckStolb(TStringGrid *grid, const TTableReader *monthTable, const std::wstring &sunMonthPath)
    : TSunDate(sunMonthPath), FGrid(grid), FMonthTable(monthTable) {}

// The table cell is the day of the Gregorian month on which the solar month starts, with months as
// columns and years as rows.
TDateTime TLuckStolb::MonthStart(int year, int month) const {
  return EncodeDate(year, month, StrToInt(SunMonth.GetValue(IntToStr(month), IntToStr(year))));
}

// Counted by dates, not by month lengths: the adjacent start may lie in the next or previous
// Gregorian month, or in another year.
int TLuckStolb::DaysToMonthStart(TDateTime birthDate, int direction) const {
  const TDateTime day = DayOf(birthDate);
  const TDateParts date = DecodeDate(day);
  TDateTime ownStart = MonthStart(date.Year, date.Month);
  TDateParts next = NextMonth(date);
  // A birth before this month's start still belongs to the solar month that began in the previous
  // Gregorian month. With a start on 6 March, a birth on 3 March has its own start in February and
  // the next one on 6 March; a birth on 10 March has its own start on 6 March and the next one in
  // April.
  if (ownStart > day) {
    next = date;
    const TDateParts previous = PreviousMonth(date);
    ownStart = MonthStart(previous.Year, previous.Month);
  }
  const TDateTime start = direction > 0 ? MonthStart(next.Year, next.Month) : ownStart;
  // The factor makes the backward count positive: from 10 March to 6 March, -1 * -4 = 4. A birth
  // on the start day itself gives 0 backward.
  return static_cast<int>(Round(direction * (start - day)));
}

void TLuckStolb::Calculate(bool female, const std::wstring &column, const std::wstring &yearStemElement,
                           const std::wstring &solarMonth, TDateTime birthDate) {
  const int direction = LuckDirection(female, yearStemElement);
  // The stem group changes between rows "1" and "2", so the crossing is noticed on reaching "2"
  // when going forward and "1" when going backward.
  const std::wstring yearStartRow = direction > 0 ? L"2" : L"1";
  // Integer division drops the remainder: 10 days give 3, and the twelve periods then begin at 3,
  // 13 and so on up to 113.
  int age = DaysToMonthStart(birthDate, direction) / 3;
  std::wstring currentColumn = column;
  std::wstring row = solarMonth;
  // The row is moved before it is read, so the first period shows the neighbour of the birth
  // month, not the birth month itself.
  for (TLuckPeriod &period : FPeriods) {
    // Passing the start of a solar year moves the stems to the next or previous year's group.
    row = FMonthTable->NeighbourRowName(row, static_cast<std::int8_t>(direction));
    // The column has to step before the cell is read, or the first pillar beyond the boundary
    // would come from the old group.
    if (currentColumn != BranchColumn && row == yearStartRow)
      currentColumn = FMonthTable->NeighbourKey(currentColumn, static_cast<std::int8_t>(direction));
    period = {age, FMonthTable->GetValue(currentColumn, row)};
    age += 10;
  }
}

// Both month parts write their ages into column 0. The ages agree because TStolb gives both the
// same birth date, sex, year stem and solar-month table. Grid row 0 is left untouched.
void TLuckStolb::Show(bool branches) const {
  const int pillarColumn = branches ? 2 : 1;
  for (int i = 0; i < static_cast<int>(FPeriods.size()); ++i) {
    FGrid->SetCell(0, i + 1, IntToStr(FPeriods[i].Age));
    FGrid->SetCell(pillarColumn, i + 1, FPeriods[i].Pillar);
  }
}

// --- the calculator ----------------------------------------------------------------------------

TStolb::TStolb(const TPillarTablePaths &tablePaths, const TPillarImages &images,
               const TPillarElementEdits &elementEdits, const TPillarAnimalEdits &animalEdits,
               const std::wstring &sunMonthPath, TStringGrid *grid)
    : TSunDate(sunMonthPath), FYearSky(images[0], elementEdits[0], tablePaths[0]),
      FYearEarth(images[1], elementEdits[1], animalEdits[0], tablePaths[1]),
      FMonthSky(images[2], elementEdits[2], tablePaths[2], grid, sunMonthPath),
      FMonthEarth(images[3], elementEdits[3], animalEdits[1], tablePaths[3], grid, sunMonthPath),
      FDaySky(images[4], elementEdits[4], tablePaths[4], tablePaths[8]),
      FDayEarth(images[5], elementEdits[5], animalEdits[2], tablePaths[5]),
      FHourSky(images[6], elementEdits[6], tablePaths[6]),
      FHourEarth(images[7], elementEdits[7], animalEdits[3], tablePaths[7]) {}

// Animal edits are counted by pillar, so edits 0 to 3 go to the branch parts at 1, 3, 5 and 7. The
// new controls keep their contents until Show is called.
void TStolb::SetControls(const TPillarImages &images, const TPillarElementEdits &elementEdits,
                         const TPillarAnimalEdits &animalEdits, TStringGrid *grid) {
  FYearSky.SetControls(images[0], elementEdits[0]);
  FYearEarth.SetControls(images[1], elementEdits[1], animalEdits[0]);
  FMonthSky.SetControls(images[2], elementEdits[2], grid);
  FMonthEarth.SetControls(images[3], elementEdits[3], animalEdits[1], grid);
  FDaySky.SetControls(images[4], elementEdits[4]);
  FDayEarth.SetControls(images[5], elementEdits[5], animalEdits[2]);
  FHourSky.SetControls(images[6], elementEdits[6]);
  FHourEarth.SetControls(images[7], elementEdits[7], animalEdits[3]);
}

void TStolb::Calculate(const DateAttributes &attributes, bool female, TDateTime date) {
  const TDateTime moment = TrueSolarTime(attributes, date);
  const TDateParts day = DecodeDate(moment);
  if (!YearInRange(day.Year)) return;
  const TDateTime solar = GetSolarDate(moment);
  const TDateParts solarDate = DecodeDate(solar);
  // The solar date can fall in another year than the moment, so its year is checked too. Both
  // checks stand before the first part is calculated, so a rejected date cannot leave the parts
  // holding results of two births.
  if (!YearInRange(solarDate.Year)) return;
  const auto hour = static_cast<std::uint8_t>(DecodeTime(solar).Hour);
  const auto solarYear = static_cast<std::uint16_t>(solarDate.Year);
  const auto solarMonth = static_cast<std::uint16_t>(solarDate.Month);

  FYearSky.Calculate(solarYear);
  FYearEarth.Calculate(solarYear);
  // Needs the year stem calculated just before. The parts get the moment rather than the solar
  // date, because the luck count compares it with Gregorian start days.
  FMonthSky.Calculate(FYearSky.GetElement(), solarMonth, moment, female);
  FMonthEarth.Calculate(FYearSky.GetElement(), solarMonth, moment, female);
  // The day count runs on the Gregorian date of the true solar time, not on the solar year and
  // month.
  FDaySky.Calculate(static_cast<std::uint16_t>(day.Year), static_cast<std::uint16_t>(day.Month),
                    static_cast<std::uint16_t>(day.Day));
  // DayNumber and the day stem's element are fresh only after FDaySky.Calculate, so the day branch
  // and the hour stem must follow it.
  FDayEarth.Calculate(FDaySky.DayNumber());
  FHourSky.Calculate(hour, FDaySky.GetElement());
  FHourEarth.Calculate(hour);
}

// Before the first calculation in range the parts hold empty texts and no picture name, so the
// edits are cleared and the images stay as they are.
void TStolb::Show() {
  FYearSky.Show();
  FYearEarth.Show();
  FMonthSky.Show();
  FMonthSky.ShowLuck();
  FMonthEarth.Show();
  FMonthEarth.ShowLuck();
  FDaySky.Show();
  FDayEarth.Show();
  FHourSky.Show();
  FHourEarth.Show();
}
