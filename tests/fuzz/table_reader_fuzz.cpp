// libFuzzer entry: any table file must read, and every lookup of what it holds answer, without a
// crash, a hang or undefined behaviour.
#include "engine/TableReader.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static TFuzzFile file;
  const TTableReader table(file.Write(data, size));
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
