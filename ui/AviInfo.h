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

// The header of a whole file; nothing when it is no AVI file, or when a chunk anywhere in it does
// not fit inside the list that holds it: the system player trusts those sizes, and a damaged one
// would send it beyond its buffers.
std::optional<TAviInfo> ReadAviInfo(std::span<const uint8_t> bytes);
