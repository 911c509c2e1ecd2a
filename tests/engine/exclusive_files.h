#pragma once

// Holds files open without sharing while it lives, so that any other attempt to open them fails:
// what still works meanwhile did not read them again.

#include "ui/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

class TExclusiveFiles {
public:
  void Hold(const std::wstring &fileName) {
    const HANDLE file = CreateFileW(fileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) FFiles.emplace_back(file);
  }
  std::size_t Count() const { return FFiles.size(); }

private:
  std::vector<unique_hkernel> FFiles;
};
