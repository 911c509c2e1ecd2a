/*
 * Moves pictures between files and memory for the graphic classes. Loading reads the whole file
 * into a byte vector and hands it to the virtual LoadFromBytes, while saving takes the vector from
 * SaveToBytes and writes it in one call. Failures of the system calls become exceptions that carry
 * the file name and the system's own error text.
 */
#include "ui/Graphic.h"

#include "ui/Exceptions.h"
#include "ui/GraphicErrors.h"
#include "ui/Handles.h"

namespace {

// Picture files larger than this are refused before they are read.
constexpr LONGLONG kMaxPictureFileBytes = LONGLONG{256} << 20;

// The system allocates the message buffer, so it is copied and then released with LocalFree.
// Trailing line breaks, blanks and full stops are cut: "Access is denied.\r\n" becomes "Access is
// denied".
std::wstring SystemErrorText(DWORD code) {
  wchar_t *buffer = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
  if (length == 0) return L"System error " + std::to_wstring(code);
  std::wstring text(buffer, length);
  LocalFree(buffer);
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
    text.pop_back();
  return text;
}

// Call this straight after the failed call, because it takes its code from GetLastError, before
// the message is built.
[[noreturn]] void RaiseReadError(const std::wstring &fileName) {
  const DWORD code = GetLastError();
  throw EInOutError(L"Cannot read file \"" + fileName + L"\". " + SystemErrorText(code),
                    static_cast<int>(code));
}

std::vector<uint8_t> ReadWholeFile(const std::wstring &fileName) {
  const unique_hfile file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw EFOpenError(L"Cannot open file \"" + fileName + L"\". " + SystemErrorText(GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) RaiseReadError(fileName);
  // Checked before the vector is allocated; the limit of 268,435,456 bytes also keeps the size
  // within the DWORD passed to ReadFile.
  if (size.QuadPart > kMaxPictureFileBytes) throw EInvalidGraphic(L"Picture file is too large: " + fileName);
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  // An empty file skips the read and gives an empty vector, which LoadFromBytes then has to judge.
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)))
    RaiseReadError(fileName);
  bytes.resize(read);
  return bytes;
}

void WriteWholeFile(const std::wstring &fileName, const std::vector<uint8_t> &bytes) {
  const unique_hfile file(CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    throw EFCreateError(L"Cannot create file \"" + fileName + L"\". " + SystemErrorText(GetLastError()));
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    const DWORD code = GetLastError();
    throw EInOutError(L"Cannot write file \"" + fileName + L"\". " + SystemErrorText(code),
                      static_cast<int>(code));
  }
}

} // namespace

void TGraphic::LoadFromFile(const std::wstring &fileName) { LoadFromBytes(ReadWholeFile(fileName)); }

// SaveToBytes finishes before the file is opened, so an exception from it leaves an existing file
// as it was.
void TGraphic::SaveToFile(const std::wstring &fileName) const { WriteWholeFile(fileName, SaveToBytes()); }

void TGraphic::SetTransparent(bool transparent) {
  if (transparent == FTransparent) return;
  FTransparent = transparent;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange();
}
