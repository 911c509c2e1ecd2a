/*
 * Reduces the last two digits of the solar year to one digit, turns it into a number by sex, and
 * uses that number as the key of the description table.
 */
#include "engine/GuaUnit.h"

#include "ui/Strings.h"

namespace {

// Adds the first two digits until one is left: "84" gives "12", then "3".
int ReduceDigits(std::wstring text) {
  while (text.size() != 1)
    text = IntToStr((text[0] - L'0') + (text[1] - L'0'));
  return text.front() - L'0';
}

int GuaOfSolarYear(int solarYear, bool female) {
  const int n = ReduceDigits(IntToStr(solarYear).substr(2));
  // 1984 gives n = 3, so a man gets 10 - 3 = 7 and a woman 3 + 5 = 8.
  const int gua = solarYear >= 2000 ? (female ? n + 6 : 9 - n) : (female ? n + 5 : 10 - n);
  return ReduceDigits(IntToStr(gua));
}

} // namespace

TGua::TGua(bool female, TDateTime date, const std::wstring &descriptionPath, const std::wstring &sunMonthPath,
           const DateAttributes &attributes)
    : TSunDate(sunMonthPath), FDescriptions(descriptionPath) {
  FNumber = Calculate(female, attributes, date);
}

std::uint8_t TGua::Calculate(bool female, const DateAttributes &attributes, TDateTime date) {
  const TDateTime moment = TrueSolarTime(attributes, date);
  if (!YearInRange(DecodeDate(moment).Year)) return 0;
  FFemale = female;
  FNumber = static_cast<std::uint8_t>(GuaOfSolarYear(DecodeDate(GetSolarDate(moment)).Year, female));
  return FNumber;
}

std::wstring TGua::GetDescription(std::uint8_t number) const {
  // The sex is that of the last calculation in range, not an argument.
  if (number == 5) number = FFemale ? 8 : 2;
  return FDescriptions.FindText(IntToStr(number));
}
