// libFuzzer entry: any description file must read, and every item be found by its key, without a
// crash, a hang or undefined behaviour. The bytes go to the parser directly: a reader by file name
// would share the parse of an earlier input of the same size written in the same tick.
#include "engine/Reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const TValueReader reader =
      TValueReader::FromBytes(std::string_view(reinterpret_cast<const char *>(data), size));
  for (int index = -1; index <= reader.ItemHigh() + 1; ++index)
    reader.FindText(reader.GetItem(index).Key);
  return 0;
}
