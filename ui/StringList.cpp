#include "ui/StringList.h"

#include "ui/Exceptions.h"
#include "ui/Strings.h"

std::vector<std::wstring> SplitLines(const std::wstring &text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::wstring JoinLines(const std::vector<std::wstring> &lines) {
  std::wstring text;
  for (const std::wstring &line : lines)
    text += line + L"\r\n";
  return text;
}

void TStrings::CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit)
    throw EStringListError(L"List index out of bounds (" + IntToStr(index) + L")");
}

void TStrings::SetStrings(int index, const std::wstring &s) {
  CheckIndex(index, Count());
  Delete(index);
  Insert(index, s);
}

std::wstring TStrings::Text() const {
  std::vector<std::wstring> lines;
  for (int i = 0; i < Count(); ++i)
    lines.push_back(Strings(i));
  return JoinLines(lines);
}

void TStrings::SetText(const std::wstring &text) { Assign(SplitLines(text)); }

void TStrings::Assign(const std::vector<std::wstring> &strings) {
  Clear();
  for (const std::wstring &s : strings)
    Add(s);
}

int TStrings::Add(const std::wstring &s) {
  int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::IndexOf(const std::wstring &s) const {
  for (int i = 0; i < Count(); ++i)
    if (Strings(i) == s) return i;
  return -1;
}
