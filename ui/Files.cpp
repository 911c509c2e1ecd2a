/*
 * Reads a file whole in binary mode, cuts the bytes into lines and then decodes the lines one at a
 * time from Windows-1251. The pieces are views into the byte string, so that string has to outlive
 * the decoding. Failures to open, read or close leave as an EInOutError that carries errno; the
 * existence test stands apart and raises nothing.
 */
#include "ui/Files.h"

#include "ui/Exceptions.h"
#include "ui/Strings.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace {

struct TFileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};

using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

[[noreturn]] void RaiseInOutError(const std::wstring &fileName) {
  // Copied first, because building the message may itself change errno.
  const int code = errno;
  throw EInOutError(L"I/O error " + IntToStr(code) + L": " + fileName, code);
}

TFileHandle OpenForReading(const std::wstring &fileName) {
#ifdef _WIN32
  return TFileHandle(_wfopen(fileName.c_str(), L"rb"));
#else
  return TFileHandle(std::fopen(WideToUtf8(fileName).c_str(), "rb"));
#endif
}

std::string ReadFileBytes(const std::wstring &fileName) {
  errno = 0;
  TFileHandle file = OpenForReading(fileName);
  if (!file) RaiseInOutError(fileName);
  std::string bytes;
  char buffer[16384];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    bytes.append(buffer, count);
  if (std::ferror(file.get())) RaiseInOutError(fileName);
  // Closed by hand so that a failed close is reported; release() keeps the handle's destructor
  // from closing the file a second time.
  if (std::fclose(file.release()) != 0) RaiseInOutError(fileName);
  return bytes;
}

// "a\r\n\nb" gives "a", "" and "b": the pair counts as one break, the next LF ends an empty line,
// and the rest without a break is the last line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

} // namespace

bool FileExists(const std::wstring &fileName) {
#ifdef _WIN32
  struct _stat64 status {};
  return _wstat64(fileName.c_str(), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
#else
  struct stat status {};
  return stat(WideToUtf8(fileName).c_str(), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

std::vector<std::wstring> DecodeCp1251Lines(std::string_view bytes) {
  std::vector<std::wstring> lines;
  for (const std::string_view line : SplitLines(bytes))
    lines.push_back(Cp1251ToWide(line));
  return lines;
}

std::vector<std::wstring> ReadCp1251Lines(const std::wstring &fileName) {
  return DecodeCp1251Lines(ReadFileBytes(fileName));
}
