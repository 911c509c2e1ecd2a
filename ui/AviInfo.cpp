#include "ui/AviInfo.h"

#include <algorithm>
#include <cstring>

namespace {

// A RIFF chunk: four-character id, little-endian size, then the data padded to an even length.
struct TChunk {
  size_t Start; // of the data
  uint32_t Size;
};

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

bool HasId(std::span<const uint8_t> bytes, size_t at, const char *id) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, id, 4) == 0;
}

// The first chunk of that id among the chunks from `begin` to `end`.
std::optional<TChunk> FindChunk(std::span<const uint8_t> bytes, size_t begin, size_t end, const char *id,
                                const char *listType = nullptr) {
  end = std::min(end, bytes.size());
  for (size_t at = begin; at + 8 <= end;) {
    const uint32_t size = ReadU32(bytes, at + 4);
    if (HasId(bytes, at, id) && (!listType || HasId(bytes, at + 8, listType))) return TChunk{at + 8, size};
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

} // namespace

std::optional<TAviInfo> ReadAviInfo(std::span<const uint8_t> bytes) {
  if (!HasId(bytes, 0, "RIFF") || !HasId(bytes, 8, "AVI ")) return std::nullopt;
  const auto headers = FindChunk(bytes, 12, bytes.size(), "LIST", "hdrl");
  if (!headers) return std::nullopt;
  const auto main = FindChunk(bytes, headers->Start + 4, headers->Start + headers->Size, "avih");
  constexpr uint32_t FramesAt = 16, WidthAt = 32, HeightAt = 36;
  if (!main || main->Size < HeightAt + 4 || main->Start + HeightAt + 4 > bytes.size()) return std::nullopt;
  return TAviInfo{static_cast<int>(ReadU32(bytes, main->Start + FramesAt)),
                  static_cast<int>(ReadU32(bytes, main->Start + WidthAt)),
                  static_cast<int>(ReadU32(bytes, main->Start + HeightAt))};
}
