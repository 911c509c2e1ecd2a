#include "engine/TableReader.h"

#include "ui/Files.h"

namespace {

bool IsSeparator(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

// Every field of a line: field n lies between separators n-1 and n, so two separators in a row
// enclose an empty field.
std::vector<std::wstring> SplitFields(std::wstring_view line) {
  std::vector<std::wstring> fields(1);
  for (const wchar_t ch : line) {
    if (IsSeparator(ch))
      fields.emplace_back();
    else
      fields.back() += ch;
  }
  return fields;
}

// The fields from first up to, not including, the first empty one.
std::vector<std::wstring> FieldsBeforeEmpty(const std::vector<std::wstring> &fields, std::size_t first) {
  std::vector<std::wstring> result;
  for (std::size_t i = first; i < fields.size() && !fields[i].empty(); ++i)
    result.push_back(fields[i]);
  return result;
}

std::wstring FindNeighbour(const std::vector<std::wstring> &names, const std::wstring &name, int offset) {
  const int last = static_cast<int>(names.size()) - 1;
  int found = -1;
  for (int i = 0; i <= last; ++i)
    if (names[i] == name) found = i;
  if (found < 0) return {};
  int candidate = found + offset;
  if (candidate < 0)
    candidate = last;
  else if (candidate > last)
    candidate = 0;
  return names[candidate];
}

} // namespace

TTableReader::TTableReader(const std::wstring &fileName) { LoadFromFile(fileName); }

void TTableReader::LoadFromFile(const std::wstring &fileName) {
  if (!FileExists(fileName)) return;
  const std::vector<std::wstring> lines = ReadCp1251Lines(fileName);
  if (lines.empty()) return;
  const std::vector<std::wstring> keys = FieldsBeforeEmpty(SplitFields(lines.front()), 0);
  for (std::size_t i = 1; i < lines.size(); ++i)
    ParseLine(lines[i]);
  for (std::size_t i = 0; i < keys.size(); ++i)
    SetKey(i, keys[i]);
}

// The row name is field 1 even when it is empty; the cells are the fields after it up to the
// first empty one.
void TTableReader::ParseLine(std::wstring_view line) {
  const std::vector<std::wstring> fields = SplitFields(line);
  TRow &row = FRows.emplace_back();
  for (std::wstring &cell : FieldsBeforeEmpty(fields, 1))
    row.push_back({L"", fields.front(), std::move(cell)});
}

void TTableReader::SetKey(std::size_t index, const std::wstring &key) {
  for (TRow &row : FRows)
    if (index < row.size()) row[index].Key = key;
}

std::wstring TTableReader::GetValue(const std::wstring &key, const std::wstring &rowName) const {
  std::wstring value;
  for (const TRow &row : FRows) {
    if (row.empty() || row.front().RowName != rowName) continue;
    for (const TTableValue &cell : row) {
      if (cell.Key == key) {
        value = cell.Value;
        break;
      }
    }
  }
  return value;
}

int TTableReader::RowHigh() const { return static_cast<int>(FRows.size()) - 1; }

int TTableReader::KeyHigh(int row) const {
  if (row < 0 || row > RowHigh()) return -1;
  return static_cast<int>(FRows[row].size()) - 1;
}

std::wstring TTableReader::KeyAt(int index) const {
  if (index < 0 || index > KeyHigh(0)) return {};
  return FRows.front()[index].Key;
}

std::wstring TTableReader::RowNameAt(int index) const {
  if (KeyHigh(index) < 0) return {};
  return FRows[index].front().RowName;
}

// Rows without cells have no name: they are left out, so that a step never lands on one.
std::vector<std::wstring> TTableReader::RowNames() const {
  std::vector<std::wstring> names;
  for (const TRow &row : FRows)
    if (!row.empty()) names.push_back(row.front().RowName);
  return names;
}

std::vector<std::wstring> TTableReader::RowZeroKeys() const {
  std::vector<std::wstring> keys;
  for (int i = 0; i <= KeyHigh(0); ++i)
    keys.push_back(KeyAt(i));
  return keys;
}

std::wstring TTableReader::NeighbourRowName(const std::wstring &name, std::int8_t offset) const {
  return FindNeighbour(RowNames(), name, offset);
}

std::wstring TTableReader::NeighbourKey(const std::wstring &name, std::int8_t offset) const {
  return FindNeighbour(RowZeroKeys(), name, offset);
}
