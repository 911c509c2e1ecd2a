/*
 * Small helpers for rectangles, delimited words, sectioned text and paths. LoadSectionList splits
 * lines into named sections, and the ReadSection functions then look a key up in them, ignoring
 * the case of ASCII letters only.
 */
#include "skin/sUtils.h"

#include "ui/Convert.h"

#include <algorithm>

namespace {

bool IsDelimiter(wchar_t Ch, std::wstring_view Delimiters) {
  return Delimiters.find(Ch) != std::wstring_view::npos;
}

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

bool SameAsciiText(std::wstring_view A, std::wstring_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](wchar_t a, wchar_t b) {
           return AsciiUpper(a) == AsciiUpper(b);
         });
}

// Without '=' this is the whole line, so ReadSectionString tests for the sign first.
std::wstring_view NamePart(std::wstring_view Line) { return Line.substr(0, Line.find(L'=')); }

const TSectionLines *FindSection(const TSectionList &Sections, const std::wstring &Name) {
  auto Found = std::find_if(Sections.begin(), Sections.end(),
                            [&](const TSectionLines &Section) { return SameAsciiText(Section.Name, Name); });
  return Found == Sections.end() ? nullptr : &*Found;
}

} // namespace

// The comparisons are strict, so rectangles that merely touch do not overlap: with A from 0 to 10
// and B from 10 to 20, B.Left < A.Right fails. An empty B inside A would pass them, hence the
// separate test.
bool RectsOverlap(const TRect &A, const TRect &B) {
  const bool Empty = B.Right <= B.Left || B.Bottom <= B.Top;
  return !Empty && B.Bottom > A.Top && B.Right > A.Left && B.Left < A.Right && B.Top < A.Bottom;
}

// Edges count as inside, so a rectangle is inside itself.
bool RectIsInside(const TRect &Outer, const TRect &Inner) {
  auto Contains = [&](int X, int Y) {
    return X >= Outer.Left && X <= Outer.Right && Y >= Outer.Top && Y <= Outer.Bottom;
  };
  return Contains(Inner.Left, Inner.Top) && Contains(Inner.Right, Inner.Bottom);
}

// Positions and N count from 1, and a run of delimiters separates only once. In "10 -1 20" with a
// blank as delimiter, word 2 starts at index 3, so the result is 4.
int WordPosition(int N, std::wstring_view Text, std::wstring_view Delimiters) {
  int Count = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const bool StartsWord =
        !IsDelimiter(Text[i], Delimiters) && (i == 0 || IsDelimiter(Text[i - 1], Delimiters));
    if (StartsWord && ++Count == N) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::wstring ExtractWord(int N, std::wstring_view Text, std::wstring_view Delimiters) {
  const int Position = WordPosition(N, Text, Delimiters);
  if (Position == 0) return {};
  std::wstring Word;
  for (std::size_t i = Position - 1; i < Text.size() && !IsDelimiter(Text[i], Delimiters); ++i)
    Word += Text[i];
  return Word;
}

int WordCount(std::wstring_view Text, std::wstring_view Delimiters) {
  int Count = 0;
  for (std::size_t i = 0; i < Text.size(); ++i)
    if (!IsDelimiter(Text[i], Delimiters) && (i == 0 || IsDelimiter(Text[i - 1], Delimiters))) ++Count;
  return Count;
}

std::wstring DeleteChars(std::wstring_view Text, wchar_t Ch) {
  std::wstring Result;
  for (wchar_t c : Text)
    if (c != Ch) Result += c;
  return Result;
}

std::wstring AsciiUpperCase(std::wstring_view Text) {
  std::wstring Result(Text);
  for (wchar_t &c : Result)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
  return Result;
}

void LoadSectionList(const std::vector<std::wstring> &Lines, TSectionList &Sections) {
  Sections.clear();
  // Points into the vector, which may move its elements when it grows; the same statement that
  // adds a section sets the pointer anew.
  TSectionLines *Current = nullptr;
  for (const std::wstring &Line : Lines) {
    if (Line.empty() || Line.front() == L';') continue;
    if (Line.front() == L'[' && Line.back() == L']' && Line.size() >= 2)
      Current = &Sections.emplace_back(TSectionLines{Line.substr(1, Line.size() - 2), {}});
    else if (Current)
      Current->Lines.push_back(Line);
  }
}

// The first matching section and key win. The value is all that follows the first '=', so "a=b=c"
// gives "b=c", and nothing is trimmed. A key with nothing after the sign gives an empty text, not
// Default.
std::wstring ReadSectionString(const TSectionList &Sections, const std::wstring &Section,
                               const std::wstring &Key, const std::wstring &Default) {
  const TSectionLines *Found = FindSection(Sections, Section);
  if (!Found) return Default;
  for (const std::wstring &Line : Found->Lines)
    if (Line.find(L'=') != std::wstring::npos && SameAsciiText(NamePart(Line), Key))
      return Line.substr(Line.find(L'=') + 1);
  return Default;
}

int ReadSectionInteger(const TSectionList &Sections, const std::wstring &Section, const std::wstring &Key,
                       int Default) {
  const std::wstring Text = ReadSectionString(Sections, Section, Key, L"");
  return TryStrToInt(Text).value_or(Default);
}

// An empty path stays empty, and a single character is taken as a drive: "C" becomes "C:\". The
// slash test comes before that, so "/" becomes "\".
std::wstring AddTrailingBackslash(const std::wstring &Path) {
  if (Path.empty() || Path.back() == L'\\') return Path;
  if (Path.back() == L'/') return Path.substr(0, Path.size() - 1) + L'\\';
  if (Path.size() == 1) return Path + L":\\";
  return Path + L'\\';
}
