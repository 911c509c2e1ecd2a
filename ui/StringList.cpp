/*
 * Implements string lists in two layers. TStrings builds whole-text and search operations from a
 * few virtual primitives (Count, Strings, Insert, Delete, Clear), so a control that supplies those
 * gets the rest. TStringList overrides them over a vector of string and object pairs. Text passes
 * through JoinLines on the way out and SplitLines on the way in.
 */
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
    // CR LF counts as one break: "a\r\n\r\nb" gives "a", "" and "b", not two more empty strings.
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
  // Read before Delete, which would lose the object; it also rejects a bad index before anything
  // changes.
  TObject *object = Objects(index);
  Delete(index);
  InsertObject(index, s, object);
}

TObject *TStrings::Objects(int index) const {
  CheckIndex(index, Count());
  return nullptr;
}

void TStrings::SetObjects(int index, TObject *) { CheckIndex(index, Count()); }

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

int TStrings::AddObject(const std::wstring &s, TObject *object) {
  // The object goes to the index Add returns, since an override may not append.
  int index = Add(s);
  SetObjects(index, object);
  return index;
}

void TStrings::InsertObject(int index, const std::wstring &s, TObject *object) {
  Insert(index, s);
  SetObjects(index, object);
}

int TStrings::IndexOf(const std::wstring &s) const {
  for (int i = 0; i < Count(); ++i)
    if (Strings(i) == s) return i;
  return -1;
}

std::wstring TStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return FItems[index].String;
}

void TStringList::Insert(int index, const std::wstring &s) {
  // An index equal to Count is allowed here: it appends, and Add relies on that.
  CheckIndex(index, Count() + 1);
  FItems.insert(FItems.begin() + index, {s, nullptr});
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  FItems.erase(FItems.begin() + index);
}

void TStringList::SetStrings(int index, const std::wstring &s) {
  CheckIndex(index, Count());
  FItems[index].String = s;
}

TObject *TStringList::Objects(int index) const {
  CheckIndex(index, Count());
  return FItems[index].Object;
}

void TStringList::SetObjects(int index, TObject *object) {
  CheckIndex(index, Count());
  FItems[index].Object = object;
}
