/*
 * Builds the full path and the change stamp that SharedFile keys and compares by; file system
 * errors end in fallback values, not in exceptions.
 */
#include "engine/SharedFile.h"

std::wstring FullPath(const std::wstring &fileName) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(fileName, error);
  return error ? fileName : full.wstring();
}

TFileStamp StampOf(const std::wstring &fullPath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fullPath, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(fullPath, error);
  return {true, error ? 0 : size, std::filesystem::last_write_time(fullPath, error)};
}
