/*
 * Parses integers and floating-point numbers from wide text and writes doubles back as text. The
 * parsers work from the front of a string_view: each Take helper removes what it recognised, so
 * the order of the calls is the grammar and whatever is left over decides validity. The Try
 * functions give nothing for bad text, which StrToInt and StrToFloat turn into an EConvertError.
 * FloatToStr goes through RoundedDigits and then one of two layouts. The decimal separator is
 * state shared by TryStrToFloat and the default argument of FloatToStr.
 */
#include "ui/Convert.h"

#include "ui/Exceptions.h"
#include "ui/Strings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

wchar_t CurrentDecimalSeparator = L'.';

constexpr int SignificantDigits = 15;

// Accepts ASCII digits only, not those of other scripts, so that TakeDigits can narrow each
// character to char without loss.
bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

int HexDigitValue(wchar_t ch) {
  if (IsDigit(ch)) return ch - L'0';
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
  return -1;
}

std::wstring_view TrimBlanks(std::wstring_view text) {
  while (!text.empty() && text.front() == L' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == L' ')
    text.remove_suffix(1);
  return text;
}

// Consumes a leading sign; true when it was a minus.
bool TakeSign(std::wstring_view &text) {
  if (text.empty() || (text.front() != L'-' && text.front() != L'+')) return false;
  const bool negative = text.front() == L'-';
  text.remove_prefix(1);
  return negative;
}

// Must run after TakeSign: "-$10" loses its minus first and gives -16, while "$-10" reaches
// ParseHex with a character that is no digit and is refused.
bool TakeHexPrefix(std::wstring_view &text) {
  if (text.starts_with(L"$")) {
    text.remove_prefix(1);
    return true;
  }
  if (text.starts_with(L"0x") || text.starts_with(L"0X")) {
    text.remove_prefix(2);
    return true;
  }
  return false;
}

// Hexadecimal texts give the 32-bit pattern ("$FFFFFFFF" is -1), as colours are written that way.
std::optional<int> ParseHex(std::wstring_view digits, bool negative) {
  // Eight digits fill 32 bits exactly, so the value cannot overflow below; a bare "$" leaves no
  // digits and is refused.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const wchar_t ch : digits) {
    const int digit = HexDigitValue(ch);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  // The negation is done unsigned, where it wraps: "-$1" gives 0xFFFFFFFF, which becomes -1.
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::optional<int> ParseDecimal(std::wstring_view digits, bool negative) {
  // Leading zeros add nothing: only the digits after them can make the number too long.
  while (digits.size() > 1 && digits.front() == L'0')
    digits.remove_prefix(1);
  // Ten digits reach at most 9999999999, which fits 64 bits. The 32-bit range is checked only
  // after the sign is applied, so -2147483648 passes and 2147483648 does not.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const wchar_t ch : digits) {
    if (!IsDigit(ch)) return std::nullopt;
    value = value * 10 + (ch - L'0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Appends the digits at the front of text to out; returns how many there were.
std::size_t TakeDigits(std::wstring_view &text, std::string &out) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count]))
    out += static_cast<char>(text[count++]);
  text.remove_prefix(count);
  return count;
}

// Rewrites the number in the plain form that std::from_chars reads, or gives nothing when the
// text is not a number.
std::optional<std::string> CanonicalFloatText(std::wstring_view text, wchar_t separator) {
  std::string out;
  // A plus is dropped, because std::from_chars accepts only a minus in front of a number.
  if (TakeSign(text)) out += '-';
  std::size_t mantissaDigits = TakeDigits(text, out);
  if (!text.empty() && text.front() == separator) {
    text.remove_prefix(1);
    out += '.';
    mantissaDigits += TakeDigits(text, out);
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (!text.empty() && (text.front() == L'e' || text.front() == L'E')) {
    text.remove_prefix(1);
    out += 'e';
    if (TakeSign(text)) out += '-';
    if (TakeDigits(text, out) == 0) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return out;
}

// Digits and decimal exponent of a value rounded to 15 significant digits, trailing zeros gone.
struct TDecimalDigits {
  std::string Digits;
  int Exponent;
};

// The magnitude must be finite and above zero. 1234.5 prints as "1.23450000000000e+03", from which
// the digits "12345" and the exponent 3 are taken. Rounding comes before the exponent is read, so
// a carry is already in it: 999999999999999.9 gives "1" and 15.
TDecimalDigits RoundedDigits(double magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    SignificantDigits - 1);
  const std::string text(buffer, result.ptr);
  const std::size_t exponentAt = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, exponentAt - 2);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, std::atoi(text.c_str() + exponentAt + 1)};
}

std::wstring Widen(const std::string &ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring ScientificText(const TDecimalDigits &number, wchar_t separator) {
  std::wstring text = Widen(number.Digits.substr(0, 1));
  if (number.Digits.size() > 1) text += separator + Widen(number.Digits.substr(1));
  return text + L"E" + std::to_wstring(number.Exponent);
}

// Exponent -3 with digits "15" gives "0.0015", two zeros being put before the digits. Exponent 3
// splits "12345" after four digits into "1234.5" and fills "12" up to "1200".
std::wstring FixedText(const TDecimalDigits &number, wchar_t separator) {
  if (number.Exponent < 0)
    return L"0" + std::wstring(1, separator) + std::wstring(-number.Exponent - 1, L'0') +
           Widen(number.Digits);
  const auto integerLength = static_cast<std::size_t>(number.Exponent) + 1;
  std::string digits = number.Digits;
  if (digits.size() < integerLength) digits.append(integerLength - digits.size(), '0');
  std::wstring text = Widen(digits.substr(0, integerLength));
  if (digits.size() > integerLength) text += separator + Widen(digits.substr(integerLength));
  return text;
}

} // namespace

wchar_t DecimalSeparator() { return CurrentDecimalSeparator; }

void SetDecimalSeparator(wchar_t separator) { CurrentDecimalSeparator = separator; }

// Only leading blanks are skipped: in "5 " the trailing one reaches ParseDecimal and makes the
// text invalid.
std::optional<int> TryStrToInt(std::wstring_view text) {
  while (!text.empty() && text.front() == L' ')
    text.remove_prefix(1);
  const bool negative = TakeSign(text);
  if (TakeHexPrefix(text)) return ParseHex(text, negative);
  return ParseDecimal(text, negative);
}

int StrToInt(const std::wstring &text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw EConvertError(L"'" + Excerpt(text) + L"' is not a valid integer value");
}

std::optional<double> TryStrToFloat(std::wstring_view text) {
  const auto canonical = CanonicalFloatText(TrimBlanks(text), DecimalSeparator());
  if (!canonical) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(canonical->data(), canonical->data() + canonical->size(), value);
  // A number beyond the range of a double, such as "1e999", is refused too, though its form is
  // correct.
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

double StrToFloat(const std::wstring &text) {
  if (const auto value = TryStrToFloat(text)) return *value;
  throw EConvertError(L"'" + Excerpt(text) + L"' is not a valid floating point value");
}

std::wstring FloatToStr(double value, wchar_t decimalSeparator) {
  if (std::isnan(value)) return L"NAN";
  if (std::isinf(value)) return value > 0 ? L"INF" : L"-INF";
  // Catches negative zero as well, which gets no minus, and keeps zero out of RoundedDigits, where
  // stripping the trailing zeros would leave no digits.
  if (value == 0) return L"0";
  const TDecimalDigits number = RoundedDigits(std::fabs(value));
  const bool scientific = number.Exponent < -5 || number.Exponent >= SignificantDigits;
  const std::wstring text =
      scientific ? ScientificText(number, decimalSeparator) : FixedText(number, decimalSeparator);
  return value < 0 ? L"-" + text : text;
}

// The default rounding mode already takes halves to the even neighbour; nearbyint would save and
// restore the floating-point state at each call, and pixel blending rounds every channel.
long long Round(double value) { return std::llrint(value); }

// The value must lie within the range of long long, since the conversion is undefined beyond it.
long long Trunc(double value) { return static_cast<long long>(std::trunc(value)); }
