// libFuzzer entry: any table file must read, and every lookup of what it holds answer, without a
// crash, a hang or undefined behaviour. The bytes go to the parser directly: a reader by file name
// would share the parse of an earlier input of the same size written in the same tick.
#include "engine/TableReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const TTableReader table =
      TTableReader::FromBytes(std::string_view(reinterpret_cast<const char *>(data), size));
  for (int row = -1; row <= table.RowHigh() + 1; ++row) {
    const std::wstring name = table.RowNameAt(row);
    for (int index = -1; index <= table.KeyHigh(row) + 1; ++index) {
      const std::wstring key = table.KeyAt(index);
      table.GetValue(key, name);
      table.NeighbourKey(key, static_cast<std::int8_t>(index));
    }
    table.NeighbourRowName(name, static_cast<std::int8_t>(row));
  }
  return 0;
}
