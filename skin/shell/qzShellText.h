// Texts the shell hands back (display names, STRRET records, column texts) and the rules applied
// to them, read from plain bytes: the shell's data is untrusted, so these readers stay free of the
// system headers and are fuzzed natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How file extensions appear in display names.
enum TqzShowExtension { seSystem, seShow, seHide };

// The three forms a STRRET record carries its text in (STRRET_WSTR, STRRET_OFFSET, STRRET_CSTR).
enum class TqzStrRetKind { Wide = 0, Offset = 1, Ansi = 2 };

// Turns text in the system's ANSI code page into wide text.
using TqzAnsiDecoder = std::wstring (*)(std::string_view);

using TqzBytes = std::span<const std::uint8_t>;

// UTF-16LE text up to its first zero unit or the end of the bytes.
std::wstring WideTextFromBytes(TqzBytes bytes);
// Single-byte text up to its first zero or the end of the bytes.
std::string AnsiTextFromBytes(TqzBytes bytes);
// The size in bytes of an item-ID list held in bytes, with its 2-byte terminator; 0 when the chain
// runs past the end of the bytes or has no terminator inside them.
std::size_t IdListByteSize(TqzBytes bytes);
// The text a STRRET_OFFSET record points at: it lies inside the first item of the list, so an offset
// or a text that leaves that item gives an empty text instead of a read past it.
std::string OffsetTextFromItem(TqzBytes idList, std::uint32_t offset);

// A STRRET record's text: `payload` is the wide text (Wide), the fixed ANSI buffer (Ansi) or, with
// Offset, ignored in favour of `idList` and `offset`. The shell marks some names with "?" before a
// digit (an unreadable character): such a name longer than one character loses every "?".
std::wstring StrRetBytesToText(TqzStrRetKind kind, TqzBytes payload, TqzBytes idList, std::uint32_t offset,
                               TqzAnsiDecoder decodeAnsi);
std::wstring DropUnreadableMarks(std::wstring text);

// A name that is a class identifier ("::{...}") rather than something a user can read.
bool IsClassIdName(std::wstring_view name);
// The extension of the last component of a path or name, with its dot; empty without one.
std::wstring FileExtension(std::wstring_view path);
// Zip archives are shown as files unless the caller lets them count as folders.
bool IsZipPath(std::wstring_view path);
// The display-name rule for file extensions, given the extension of the file on disk: seShow adds
// it when the shown name ends otherwise, seHide cuts the shown name's own extension, seSystem keeps
// the name as the shell gave it.
std::wstring ApplyExtensionRule(std::wstring displayName, std::wstring_view fileExtension,
                                TqzShowExtension rule);

// The special folders a view's root can name; any other root text is a path.
enum TqzRootFolder {
  rfDesktop,
  rfMyComputer,
  rfNetwork,
  rfRecycleBin,
  rfAppData,
  rfCommonDesktopDirectory,
  rfCommonPrograms,
  rfCommonStartMenu,
  rfCommonStartup,
  rfControlPanel,
  rfDesktopDirectory,
  rfFavorites,
  rfFonts,
  rfInternet,
  rfPersonal,
  rfPrinters,
  rfPrintHood,
  rfPrograms,
  rfRecent,
  rfSendTo,
  rfStartMenu,
  rfStartup,
  rfTemplates
};
// A view's root: a TqzRootFolder value's name ("rfDesktop") or a path.
using TqzRoot = std::wstring;
// The CSIDL of a root that names a special folder (matched exactly, as the values are spelt).
std::optional<int> RootFolderValue(std::wstring_view name);
// A drive name ("C:") becomes its root folder ("C:\"), as the shell parses only the latter.
std::wstring RootPathText(std::wstring name);
// Root names compare without regard to the case of A to Z.
bool SameRootName(std::wstring_view a, std::wstring_view b);
