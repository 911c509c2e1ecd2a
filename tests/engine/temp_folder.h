#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include "ui/Strings.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TTempFolder {
public:
  TTempFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string name = "vantrel-test-" + std::to_string(stamp) + "-" + std::to_string(counter++);
    FPath = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(FPath);
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder &) = delete;
  TTempFolder &operator=(const TTempFolder &) = delete;

  // Full path of a file in the folder; the name may hold any characters.
  std::wstring PathOf(const std::wstring &name) const { return FPath.wstring() + L"/" + name; }

  // Writes the bytes as they stand and gives the file's full path.
  std::wstring Write(const std::wstring &name, std::string_view bytes) const {
    const std::string utf8 = WideToUtf8(name);
    std::ofstream file(FPath / std::filesystem::path(std::u8string(utf8.begin(), utf8.end())),
                       std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return PathOf(name);
  }

private:
  std::filesystem::path FPath;
};
