// The process's current directory kept across a call that may move it: the system's file
// dialogs change it when the user browses, while the program finds its tables relative to it.
#pragma once
#include <filesystem>
#include <system_error>

class TCurrentDirectoryScope {
public:
  TCurrentDirectoryScope() : FSaved(std::filesystem::current_path(FError)) {}
  ~TCurrentDirectoryScope() {
    if (!FSaved.empty()) std::filesystem::current_path(FSaved, FError);
  }
  TCurrentDirectoryScope(const TCurrentDirectoryScope &) = delete;
  TCurrentDirectoryScope &operator=(const TCurrentDirectoryScope &) = delete;

private:
  std::error_code FError; // a directory that cannot be read or restored is left as it is
  std::filesystem::path FSaved;
};
