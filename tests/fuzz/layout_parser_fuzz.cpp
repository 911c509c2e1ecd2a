// libFuzzer entry: any input must parse or raise ELayoutError, never crash or hang.
#include "ui/LayoutParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  try {
    ParseLayout(std::string_view(reinterpret_cast<const char *>(data), size));
  } catch (const ELayoutError &) {
  }
  return 0;
}
