// The readers under fuzzing take file names, as the program hands them: each input is written to
// a file of this process's own, read back by the reader, and removed with the process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TFuzzFile {
public:
  TFuzzFile()
      : FPath(std::filesystem::temp_directory_path() / ("vantrel-fuzz-" + std::to_string(getpid()))) {}
  ~TFuzzFile() { std::filesystem::remove(FPath); }

  // The file's name after writing the input into it.
  std::wstring Write(const std::uint8_t *data, std::size_t size) {
    std::ofstream(FPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    return FPath.wstring();
  }

private:
  std::filesystem::path FPath;
};
