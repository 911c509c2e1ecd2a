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
    // Counted in 64 bits: a damaged size near 2^32 must carry the walk past the end, not wrap it
    // back onto the same chunk.
    at += uint64_t{8} + size + (size & 1);
  }
  return std::nullopt;
}

// Clips nest their lists three deep; a file nested deeper is taken as damaged rather than walked.
constexpr int MaxListDepth = 8;

bool IsList(std::span<const uint8_t> bytes, size_t at) {
  return HasId(bytes, at, "LIST") || HasId(bytes, at, "RIFF");
}

// Whether each chunk from `begin` to `end`, and each chunk of every list among them, lies inside
// the span that holds it. A final pad byte may be missing.
bool ChunksFit(std::span<const uint8_t> bytes, size_t begin, size_t end, int depth) {
  for (size_t at = begin; at < end;) {
    if (end - at < 8) return false;
    const uint32_t size = ReadU32(bytes, at + 4);
    const uint64_t next = uint64_t{at} + 8 + size;
    if (next > end) return false;
    if (IsList(bytes, at) &&
        (size < 4 || depth == MaxListDepth || !ChunksFit(bytes, at + 12, next, depth + 1)))
      return false;
    at = next + (size & 1);
  }
  return true;
}

} // namespace

std::optional<TAviInfo> ReadAviInfo(std::span<const uint8_t> bytes) {
  if (!HasId(bytes, 0, "RIFF") || !HasId(bytes, 8, "AVI ")) return std::nullopt;
  const uint64_t riffEnd = uint64_t{8} + ReadU32(bytes, 4);
  if (riffEnd > bytes.size() || !ChunksFit(bytes, 12, riffEnd, 1)) return std::nullopt;
  const auto headers = FindChunk(bytes, 12, bytes.size(), "LIST", "hdrl");
  if (!headers) return std::nullopt;
  const auto main = FindChunk(bytes, headers->Start + 4, headers->Start + headers->Size, "avih");
  constexpr uint32_t FramesAt = 16, WidthAt = 32, HeightAt = 36;
  if (!main || main->Size < HeightAt + 4 || main->Start + HeightAt + 4 > bytes.size()) return std::nullopt;
  return TAviInfo{static_cast<int>(ReadU32(bytes, main->Start + FramesAt)),
                  static_cast<int>(ReadU32(bytes, main->Start + WidthAt)),
                  static_cast<int>(ReadU32(bytes, main->Start + HeightAt))};
}
