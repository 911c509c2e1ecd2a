// Functions of libraries bound at run time.
#pragma once
#include <windows.h>

// An export of a loaded library as the function type it has; nil without the module or the export.
// The cast goes through void*: the system gives every export one function type, and a direct cast to
// another would be a cast between incompatible function types.
template <typename TFunction> TFunction ProcAddress(HMODULE module, const char *name) {
  return module ? reinterpret_cast<TFunction>(reinterpret_cast<void *>(GetProcAddress(module, name))) : nullptr;
}
