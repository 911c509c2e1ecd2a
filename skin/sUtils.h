// Small helpers of the skin engine that need no windowing system: numbers, rectangles, words of a
// text, sections of ini lines, paths.
#pragma once

#include "skin/SkinTypes.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int LimitToByte(int Value) { return Value < 0 ? 0 : Value > 255 ? 255 : Value; }
constexpr int SelectInt(bool Flag, int A, int B) { return Flag ? A : B; }
inline std::wstring SelectStr(bool Flag, const std::wstring &A, const std::wstring &B) {
  return Flag ? A : B;
}
constexpr int MaxValue(int A, int B) { return A > B ? A : B; }
constexpr int MinValue(int A, int B) { return A < B ? A : B; }
constexpr bool IsBetween(int Value, int Low, int High) { return Low <= Value && Value <= High; }

constexpr int RectWidth(const TRect &R) { return R.Right - R.Left; }
constexpr int RectHeight(const TRect &R) { return R.Bottom - R.Top; }
// B is not empty and shares at least one pixel with A.
bool RectsOverlap(const TRect &A, const TRect &B);
// Both corners of Inner lie in Outer, whose right and bottom edges count as inside.
bool RectIsInside(const TRect &Outer, const TRect &Inner);

// Words are the runs of characters that are not in Delimiters; N counts from 1.
// The 1-based position of word N, 0 when the text has fewer words.
int WordPosition(int N, std::wstring_view Text, std::wstring_view Delimiters);
// Word N, empty when the text has fewer words.
std::wstring ExtractWord(int N, std::wstring_view Text, std::wstring_view Delimiters);
int WordCount(std::wstring_view Text, std::wstring_view Delimiters);
std::wstring DeleteChars(std::wstring_view Text, wchar_t Ch);

// Upper-cases the Latin letters a-z only, as skin section names are compared.
std::wstring AsciiUpperCase(std::wstring_view Text);

// Ini lines split into sections: the lines of each section in order, comments and blank lines left out.
struct TSectionLines {
  std::wstring Name;
  std::vector<std::wstring> Lines;
};
using TSectionList = std::vector<TSectionLines>;

// A line "[name]" starts a section; other lines belong to the current one and are dropped before the
// first; empty lines and lines beginning with ";" are skipped.
void LoadSectionList(const std::vector<std::wstring> &Lines, TSectionList &Sections);
// The text after "key=" of the first line of the section whose name part is the key; section and key
// are found without regard to case. The default when either is missing.
std::wstring ReadSectionString(const TSectionList &Sections, const std::wstring &Section,
                               const std::wstring &Key, const std::wstring &Default);
// The value read as a whole number ("0x" or "0X" before hexadecimal digits), else the default.
int ReadSectionInteger(const TSectionList &Sections, const std::wstring &Section, const std::wstring &Key,
                       int Default);

// "" stays, a path ending in '\' stays, a final '/' becomes '\', a drive letter alone gets ":\",
// anything else gets '\'.
std::wstring AddTrailingBackslash(const std::wstring &Path);
