#pragma once

// Text helpers of the runtime. The program's strings are std::wstring; data files are
// Windows-1251 and are converted here by table, so the result never depends on the system's
// code page.

#include <string>
#include <string_view>

std::wstring Cp1251ToWide(std::string_view bytes);

// Characters that Windows-1251 cannot hold become '?'.
std::string WideToCp1251(std::wstring_view text);

// For file names on systems whose file API takes UTF-8.
std::string WideToUtf8(std::wstring_view text);

// Lowers the Latin letters A-Z only; every other character stays as it is.
std::wstring AsciiLowerCase(std::wstring_view text);

std::wstring IntToStr(long long value);

// A text echoed in a message, cut to a length that a message box shows whole: at most maxLength
// characters, the cut marked by "...".
std::wstring Excerpt(std::wstring_view text, std::size_t maxLength = 60);
