// The main header of an AVI file: what an animation control knows of a file before it plays it.
// No Win32 here.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

struct TAviInfo {
  int FrameCount;
  int FrameWidth;
  int FrameHeight;
};

// The header found in the file's first bytes; nothing when they do not start an AVI file.
std::optional<TAviInfo> ReadAviInfo(std::span<const uint8_t> bytes);
