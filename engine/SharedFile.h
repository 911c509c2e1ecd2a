#pragma once

// Data files parsed once per full path for the whole run and shared read-only by every reader of
// that path: windows and calculators created again and again cost neither reading nor memory. A
// relative name counts from the current folder at the time of the call; a file that has changed on
// disk since it was parsed (another size or time of writing, or gone) is parsed again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct TFileStamp {
  bool Exists = false;
  std::uintmax_t Size = 0;
  std::filesystem::file_time_type Written{};
  bool operator==(const TFileStamp &) const = default;
};

std::wstring FullPath(const std::wstring &fileName);
TFileStamp StampOf(const std::wstring &fullPath);

// The parsed data of the file; parse is given the full path. The program reads its files on its one
// GUI thread.
template <typename TData>
std::shared_ptr<const TData> SharedFile(const std::wstring &fileName,
                                        std::shared_ptr<const TData> (*parse)(const std::wstring &)) {
  struct TEntry {
    TFileStamp Stamp;
    std::shared_ptr<const TData> Data;
  };
  static std::map<std::wstring, TEntry> files;
  const std::wstring path = FullPath(fileName);
  const TFileStamp stamp = StampOf(path);
  TEntry &entry = files[path];
  if (!entry.Data || !(entry.Stamp == stamp)) {
    entry.Data = parse(path);
    entry.Stamp = stamp;
  }
  return entry.Data;
}
