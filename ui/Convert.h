#pragma once

// Conversions between numbers and texts, and the two rounding rules of the program.

#include <optional>
#include <string>
#include <string_view>

// The decimal separator of number texts. The Win32 side sets it from the user's regional
// settings at start; until then it is '.'.
wchar_t DecimalSeparator();
void SetDecimalSeparator(wchar_t separator);

// Whole numbers of 32 bits: leading blanks, a sign, then decimal digits or hexadecimal digits
// after "$" or "0x". Anything else in the text makes it invalid.
std::optional<int> TryStrToInt(std::wstring_view text);
// Raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::wstring &text);

// Real numbers with the decimal separator above and an optional exponent; blanks around the
// number are allowed.
std::optional<double> TryStrToFloat(std::wstring_view text);
// Raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const std::wstring &text);

// General format: up to 15 significant digits, fixed notation unless the exponent is below -5
// or above 14 ("1E20", "1.5E-7"), no trailing zeros, "-" only for negative values.
std::wstring FloatToStr(double value, wchar_t decimalSeparator = DecimalSeparator());

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
long long Round(double value);
// Cuts toward zero: -1.7 gives -1.
long long Trunc(double value);
