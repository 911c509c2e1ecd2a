#pragma once

// Reading the program's data files. File names are wide strings, so that folders and files
// with Cyrillic names open on any system code page.

#include <string>
#include <string_view>
#include <vector>

// True for an existing regular file; a folder of that name does not count.
bool FileExists(const std::wstring &fileName);

// The lines of a Windows-1251 text file, decoded. A line ends at CR LF (a lone LF or CR is
// taken as a line end too); a break at the very end of the file adds no empty line. Raises
// EInOutError when the file cannot be opened, read or closed.
std::vector<std::wstring> ReadCp1251Lines(const std::wstring &fileName);
// The same lines from the bytes of such a file.
std::vector<std::wstring> DecodeCp1251Lines(std::string_view bytes);
