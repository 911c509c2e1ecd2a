// Accelerator characters: the letter after a single '&' in a caption, which
// Alt and that letter (or the letter alone, where no control takes typing)
// acts on.
#pragma once
#include <string>

// Whether the caption marks the key as its accelerator, regardless of case.
bool IsAccel(wchar_t key, const std::wstring &caption);
