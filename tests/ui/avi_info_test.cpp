// What the animation control reads of an AVI file before it plays it, from sound and damaged
// files alike.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/AviInfo.h"

namespace {

using TBytes = std::vector<uint8_t>;

void PutU32(TBytes &bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

TBytes Chunk(const char *id, uint32_t size, const TBytes &data) {
  TBytes bytes(id, id + 4);
  PutU32(bytes, size);
  bytes.insert(bytes.end(), data.begin(), data.end());
  if (data.size() & 1) bytes.push_back(0);
  return bytes;
}

TBytes Chunk(const char *id, const TBytes &data) {
  return Chunk(id, static_cast<uint32_t>(data.size()), data);
}

TBytes List(const char *type, const TBytes &chunks) {
  TBytes data(type, type + 4);
  data.insert(data.end(), chunks.begin(), chunks.end());
  return Chunk("LIST", data);
}

// The main header: 10 frames of 64 x 48 at the offsets the format gives them.
TBytes MainHeader() {
  TBytes header(56, 0);
  header[16] = 10;
  header[32] = 64;
  header[36] = 48;
  return Chunk("avih", header);
}

TBytes Avi(const TBytes &beforeHeaders, const TBytes &beforeMainHeader = {}, const TBytes &frames = {}) {
  TBytes headerList = beforeMainHeader;
  const TBytes main = MainHeader();
  headerList.insert(headerList.end(), main.begin(), main.end());
  TBytes body = {'A', 'V', 'I', ' '};
  body.insert(body.end(), beforeHeaders.begin(), beforeHeaders.end());
  const TBytes headers = List("hdrl", headerList);
  body.insert(body.end(), headers.begin(), headers.end());
  const TBytes movie = List("movi", frames);
  body.insert(body.end(), movie.begin(), movie.end());
  return Chunk("RIFF", body);
}

// A damaged size must end the walk; a reader that loops on it is reported instead of hanging
// the suite. The limit is generous: on a busy machine the reader's thread can be slow to start.
std::optional<TAviInfo> ReadWithinReason(const TBytes &bytes) {
  std::packaged_task<std::optional<TAviInfo>()> task([bytes] { return ReadAviInfo(bytes); });
  std::future<std::optional<TAviInfo>> result = task.get_future();
  std::thread(std::move(task)).detach();
  if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the reader did not return";
    return std::nullopt;
  }
  return result.get();
}

TEST(AviInfo, ReadsTheMainHeaderPastOtherChunksOfAnySize) {
  const TBytes odd = Chunk("JUNK", {1, 2, 3});
  const TBytes list = List("INFO", Chunk("ISFT", {'x'}));
  const TBytes frame = Chunk("00db", TBytes(12, 7));
  for (const TBytes &bytes : {Avi({}), Avi(odd), Avi(list), Avi(odd, odd), Avi({}, {}, frame)}) {
    const std::optional<TAviInfo> info = ReadWithinReason(bytes);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->FrameCount, 10);
    EXPECT_EQ(info->FrameWidth, 64);
    EXPECT_EQ(info->FrameHeight, 48);
  }
}

TEST(AviInfo, ADamagedFileGivesNoHeaderAndNeverHangs) {
  struct TDamage {
    std::string Name;
    TBytes Bytes;
  };
  std::vector<TDamage> cases;
  for (const uint32_t size : {0xFFFFFFF7u, 0xFFFFFFF8u, 0xFFFFFFF9u, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x80000000u}) {
    const std::string name = std::to_string(size);
    cases.push_back({"a chunk before the headers sized " + name, Avi(Chunk("JUNK", size, {0, 0, 0, 0}))});
    cases.push_back(
        {"a chunk before the main header sized " + name, Avi({}, Chunk("strl", size, {0, 0, 0, 0}))});
    cases.push_back({"a list of another type sized " + name, Avi(Chunk("LIST", size, {'I', 'N', 'F', 'O'}))});
    // Beyond the main header: what the system player would read.
    cases.push_back({"a frame sized " + name, Avi({}, {}, Chunk("00db", size, {0, 0, 0, 0}))});
  }
  TBytes nested = Chunk("JUNK", {});
  for (int depth = 0; depth < 20; ++depth)
    nested = List("rec ", nested);
  cases.push_back({"lists nested beyond any clip's", Avi({}, {}, nested)});
  const TBytes whole = Avi({});
  for (const size_t length : {0, 4, 11, 12, 20, 24, 40, 63, 90})
    cases.push_back({"truncated", TBytes(whole.begin(), whole.begin() + static_cast<long>(length))});
  TBytes shortHeader = whole;
  shortHeader[28] = 36; // the main header's own size, too short for the frame height
  cases.push_back({"a main header too short for its fields", shortHeader});
  for (const TDamage &damage : cases)
    EXPECT_FALSE(ReadWithinReason(damage.Bytes).has_value()) << damage.Name;
}

} // namespace
