// libFuzzer entry: whatever bytes the shell hands back as a STRRET record, an item-ID list or a
// display name must read without a crash, a read past its bytes or undefined behaviour. The first
// byte chooses the reader, the next four give an offset, the rest is the data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/shell/qzShellText.h"
#include "ui/Strings.h"

namespace {
std::wstring DecodeCp1251(std::string_view text) { return Cp1251ToWide(text); }

std::wstring NameFromBytes(TqzBytes bytes) { return WideTextFromBytes(bytes); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 5) return 0;
  const std::uint8_t kind = data[0];
  const std::uint32_t offset =
      data[1] | data[2] << 8 | data[3] << 16 | static_cast<std::uint32_t>(data[4]) << 24;
  const TqzBytes bytes(data + 5, size - 5);

  StrRetBytesToText(static_cast<TqzStrRetKind>(kind % 3), bytes, bytes, offset, DecodeCp1251);
  IdListByteSize(bytes);

  // A display name and a parsing name, split where the offset says.
  const std::size_t split = bytes.empty() ? 0 : offset % bytes.size();
  const std::wstring shown = NameFromBytes(bytes.first(split));
  const std::wstring path = NameFromBytes(bytes.subspan(split));
  for (TqzShowExtension rule : {seSystem, seShow, seHide})
    ApplyExtensionRule(shown, FileExtension(path), rule);
  IsClassIdName(shown);
  IsZipPath(path);
  RootFolderValue(shown);
  SameRootName(shown, path);
  RootPathText(path);
  DropUnreadableMarks(path);
  return 0;
}
