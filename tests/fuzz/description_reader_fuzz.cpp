// libFuzzer entry: any description file must read, and every item be found by its key, without a
// crash, a hang or undefined behaviour.
#include "engine/Reader.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static TFuzzFile file;
  const TValueReader reader(file.Write(data, size));
  for (int index = -1; index <= reader.ItemHigh() + 1; ++index)
    reader.FindText(reader.GetItem(index).Key);
  return 0;
}
