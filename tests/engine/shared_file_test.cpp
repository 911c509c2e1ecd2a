// Table and description files are parsed once per full path and shared by every reader of it.
#include "engine/Reader.h"
#include "engine/TableReader.h"

#include "exclusive_files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

struct TReaderCase {
  const char *Name;
  const char *Bytes;
  const char *ChangedBytes;
  // What a new reader of the file finds.
  std::function<std::wstring(const std::wstring &path)> Read;
};

const TReaderCase Readers[] = {
    {"table", "a\r\nr 1\r\n", "a\r\nr 22\r\n",
     [](const std::wstring &path) { return TTableReader(path).GetValue(L"a", L"r"); }},
    {"descriptions", "[K]{first}\r\n", "[K]{second}\r\n",
     [](const std::wstring &path) { return TValueReader(path).FindText(L"K"); }},
};

} // namespace

// While the file cannot be opened, a second reader still gets it; once the file changes on disk,
// a new reader gets the new text.
TEST(SharedFileTest, AFileIsReadOncePerFullPathUntilItChanges) {
  for (const TReaderCase &reader : Readers) {
    SCOPED_TRACE(reader.Name);
    const TTempFolder folder;
    const std::wstring path = folder.Write(L"file", reader.Bytes);
    const std::wstring first = reader.Read(path);
    ASSERT_FALSE(first.empty());
    {
      TExclusiveFiles held;
      held.Hold(path);
      ASSERT_EQ(held.Count(), 1u);
      EXPECT_EQ(reader.Read(path), first);
    }
    folder.Write(L"file", reader.ChangedBytes);
    const std::wstring changed = reader.Read(path);
    EXPECT_FALSE(changed.empty());
    EXPECT_NE(changed, first);
  }
}

// Two folders hold a table of the same name, size and time of writing: only the current folder
// tells them apart.
TEST(SharedFileTest, ARelativeNameCountsFromTheCurrentFolderOfEachReader) {
  const TTempFolder here, there;
  const std::wstring herePath = here.Write(L"table", "a\r\nr 1\r\n");
  const std::wstring therePath = there.Write(L"table", "a\r\nr 2\r\n");
  std::filesystem::last_write_time(therePath, std::filesystem::last_write_time(herePath));
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(here.PathOf(L""));
  const TTableReader fromHere(L"table");
  std::filesystem::current_path(there.PathOf(L""));
  const TTableReader fromThere(L"table");
  std::filesystem::current_path(saved);
  EXPECT_EQ(fromHere.GetValue(L"a", L"r"), L"1");
  EXPECT_EQ(fromThere.GetValue(L"a", L"r"), L"2");
}
