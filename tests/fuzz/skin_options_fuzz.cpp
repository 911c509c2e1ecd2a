// libFuzzer entry: any Options.dat of a folder skin must read as an ini text, every value must go
// through the readings the skin loader gives it (numbers, gradients, words of mask rectangles), and
// the sections must read whole with the values they inherit through PARENTCLASS, as folder skin and
// as common sections, without a crash, a hang or undefined behaviour. A value that is not a number,
// and a chain of parents deeper than a skin needs, may raise EConvertError, as the loader expects.
#include "fuzz_file.h"
#include "skin/Gradient.h"
#include "skin/SkinSections.h"
#include "skin/sUtils.h"
#include "ui/Exceptions.h"
#include "ui/Files.h"
#include "ui/IniFile.h"

namespace {

void ReadValue(const TMemIniFile &ini, const std::wstring &section, const std::wstring &key) {
  const std::wstring value = ini.ReadString(section, key, L"?");
  ini.ReadInteger(section, key, -1);
  for (int n = 1; n <= WordCount(value, L" ()") + 1; ++n)
    ExtractWord(n, value, L" (),");
  TsGradArray gradient;
  try {
    ParseGradientString(value, gradient);
  } catch (const EConvertError &) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static TFuzzFile file;
  const std::wstring name = file.Write(data, size);
  const TMemIniFile ini(name);
  for (const std::wstring &section : ini.ReadSections())
    for (const std::wstring &key : ini.ReadSection(section))
      ReadValue(ini, section, key);
  TsGeneralDataArray records;
  try {
    ReadFolderSections(ini, records);
  } catch (const EConvertError &) {
  }
  // The same text as the program's common sections, each falling back on one record.
  try {
    ReadCommonSections(ReadCp1251Lines(name), records);
  } catch (const EConvertError &) {
  }
  TSectionList sections;
  LoadSectionList(ReadCp1251Lines(name), sections);
  for (const TSectionLines &section : sections) {
    ReadSectionString(sections, section.Name, L"PARENTCLASS", L"");
    ReadSectionInteger(sections, section.Name, L"GLOWCOLOR", 0);
  }
  return 0;
}
