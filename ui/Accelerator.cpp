#include "ui/Accelerator.h"

#include <windows.h>

namespace {

// The system's case mapping: the C library's knows no Cyrillic in the default locale.
wchar_t Upper(wchar_t c) {
  CharUpperBuffW(&c, 1);
  return c;
}

} // namespace

bool IsAccel(wchar_t key, const std::wstring &caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return Upper(caption[i + 1]) == Upper(key);
    ++i; // "&&" is a plain ampersand
  }
  return false;
}
