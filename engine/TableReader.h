#pragma once

// Reader of one table file: a Windows-1251 text table whose fields are separated by exactly one
// space or TAB. Line 1 holds the column keys; every further line is a row, its name first.
// Tables are parsed once per full path and shared (engine/SharedFile.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TTableData;

class TTableReader {
public:
  // A missing file gives an empty table; an existing file that cannot be read raises EInOutError.
  explicit TTableReader(const std::wstring &fileName);
  // A table parsed from the bytes of a file, shared with no other reader.
  static TTableReader FromBytes(std::string_view bytes);

  // The cell of that key in the row of that name; when several rows carry the name, the last of
  // them that has the key wins. Empty when there is none.
  std::wstring GetValue(const std::wstring &key, const std::wstring &rowName) const;

  int RowHigh() const;
  // -1 for a row without cells or beyond the table.
  int KeyHigh(int row) const;
  // Key of the cell at that index in row 0; empty beyond it.
  std::wstring KeyAt(int index) const;
  // Empty for a row without cells or beyond the table.
  std::wstring RowNameAt(int index) const;

  // The row name, or key of row 0, that lies offset places from the name, wrapping at the ends;
  // when the name stands twice its last place counts. Empty for a name that is not there.
  std::wstring NeighbourRowName(const std::wstring &name, std::int8_t offset) const;
  std::wstring NeighbourKey(const std::wstring &name, std::int8_t offset) const;

private:
  explicit TTableReader(std::shared_ptr<const TTableData> data);

  std::shared_ptr<const TTableData> FData;
};
