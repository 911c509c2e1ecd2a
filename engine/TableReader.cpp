#include "engine/TableReader.h"

#include "engine/SharedFile.h"
#include "ui/Files.h"

#include <string_view>
#include <utility>
#include <vector>

// One text pool per table; keys, row names and cells are spans of it. Cell i of every row takes
// header key i, so cells store no key of their own.
struct TTextSpan {
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
};

struct TTableRow {
  TTextSpan Name;
  std::uint32_t FirstCell = 0;
  std::uint32_t CellCount = 0;
};

struct TTableData {
  std::wstring Pool;
  std::vector<TTextSpan> Keys;
  std::vector<TTextSpan> Cells;
  std::vector<TTableRow> Rows;
  // Names of the rows that have cells: a row without cells has no name, so a step never lands
  // on one.
  std::vector<TTextSpan> RowNames;

  std::wstring_view Text(TTextSpan span) const {
    return std::wstring_view(Pool).substr(span.Offset, span.Length);
  }
  std::wstring_view KeyOf(std::size_t cell) const { return cell < Keys.size() ? Text(Keys[cell]) : L""; }
  std::wstring_view CellOf(const TTableRow &row, std::size_t cell) const {
    return Text(Cells[row.FirstCell + cell]);
  }
};

namespace {

bool IsSeparator(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

// Every field of a line: field n lies between separators n-1 and n, so two separators in a row
// enclose an empty field.
std::vector<std::wstring_view> SplitFields(std::wstring_view line) {
  std::vector<std::wstring_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!IsSeparator(line[i])) continue;
    fields.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

TTextSpan Store(TTableData &table, std::wstring_view text) {
  const TTextSpan span{static_cast<std::uint32_t>(table.Pool.size()),
                       static_cast<std::uint32_t>(text.size())};
  table.Pool += text;
  return span;
}

// The fields from first up to, not including, the first empty one, stored in the pool.
void StoreFieldsBeforeEmpty(TTableData &table, const std::vector<std::wstring_view> &fields,
                            std::size_t first, std::vector<TTextSpan> &into) {
  for (std::size_t i = first; i < fields.size() && !fields[i].empty(); ++i)
    into.push_back(Store(table, fields[i]));
}

// The row name is field 1 even when it is empty; the cells are the fields after it up to the
// first empty one.
void ParseLine(TTableData &table, std::wstring_view line) {
  const std::vector<std::wstring_view> fields = SplitFields(line);
  TTableRow &row = table.Rows.emplace_back();
  row.Name = Store(table, fields.front());
  row.FirstCell = static_cast<std::uint32_t>(table.Cells.size());
  StoreFieldsBeforeEmpty(table, fields, 1, table.Cells);
  row.CellCount = static_cast<std::uint32_t>(table.Cells.size()) - row.FirstCell;
  if (row.CellCount > 0) table.RowNames.push_back(row.Name);
}

std::shared_ptr<const TTableData> Parse(const std::vector<std::wstring> &lines) {
  auto table = std::make_shared<TTableData>();
  if (lines.empty()) return table;
  StoreFieldsBeforeEmpty(*table, SplitFields(lines.front()), 0, table->Keys);
  for (std::size_t i = 1; i < lines.size(); ++i)
    ParseLine(*table, lines[i]);
  table->Pool.shrink_to_fit();
  table->Cells.shrink_to_fit();
  table->Rows.shrink_to_fit();
  table->RowNames.shrink_to_fit();
  return table;
}

std::shared_ptr<const TTableData> LoadFromFile(const std::wstring &fileName) {
  return Parse(FileExists(fileName) ? ReadCp1251Lines(fileName) : std::vector<std::wstring>{});
}

template <typename TNameAt>
std::wstring FindNeighbour(int count, TNameAt nameAt, const std::wstring &name, int offset) {
  const int last = count - 1;
  int found = -1;
  for (int i = 0; i <= last; ++i)
    if (nameAt(i) == name) found = i;
  if (found < 0) return {};
  int candidate = found + offset;
  if (candidate < 0)
    candidate = last;
  else if (candidate > last)
    candidate = 0;
  return std::wstring(nameAt(candidate));
}

} // namespace

TTableReader::TTableReader(const std::wstring &fileName) : FData(SharedFile(fileName, LoadFromFile)) {}

TTableReader::TTableReader(std::shared_ptr<const TTableData> data) : FData(std::move(data)) {}

TTableReader TTableReader::FromBytes(std::string_view bytes) {
  return TTableReader(Parse(DecodeCp1251Lines(bytes)));
}

// Every row's cell i carries key i, so the first cell with the key sits at the same index in
// every row: the index of the first header key that equals it (past the header for an empty key).
std::wstring TTableReader::GetValue(const std::wstring &key, const std::wstring &rowName) const {
  std::size_t index = 0;
  while (index < FData->Keys.size() && FData->KeyOf(index) != key)
    ++index;
  if (index == FData->Keys.size() && !key.empty()) return {};
  std::wstring_view value;
  for (const TTableRow &row : FData->Rows)
    if (index < row.CellCount && FData->Text(row.Name) == rowName) value = FData->CellOf(row, index);
  return std::wstring(value);
}

int TTableReader::RowHigh() const { return static_cast<int>(FData->Rows.size()) - 1; }

int TTableReader::KeyHigh(int row) const {
  if (row < 0 || row > RowHigh()) return -1;
  return static_cast<int>(FData->Rows[row].CellCount) - 1;
}

std::wstring TTableReader::KeyAt(int index) const {
  if (index < 0 || index > KeyHigh(0)) return {};
  return std::wstring(FData->KeyOf(index));
}

std::wstring TTableReader::RowNameAt(int index) const {
  if (KeyHigh(index) < 0) return {};
  return std::wstring(FData->Text(FData->Rows[index].Name));
}

std::wstring TTableReader::NeighbourRowName(const std::wstring &name, std::int8_t offset) const {
  const auto nameAt = [this](int i) { return FData->Text(FData->RowNames[i]); };
  return FindNeighbour(static_cast<int>(FData->RowNames.size()), nameAt, name, offset);
}

std::wstring TTableReader::NeighbourKey(const std::wstring &name, std::int8_t offset) const {
  const auto keyAt = [this](int i) { return FData->KeyOf(i); };
  return FindNeighbour(KeyHigh(0) + 1, keyAt, name, offset);
}
