/*
 * Turns raw shell data into text and applies the naming rules of the list, without calling the
 * system itself: the ANSI decoder is handed in by the caller. The byte readers check each offset
 * against the span they were given and answer malformed input with an empty text or 0. The rest
 * works on names: extensions, root folder names and their numbers, and comparisons that fold only
 * A to Z.
 */
#include "skin/shell/qzShellText.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::size_t IdSizeBytes = 2;

// Low byte first: 34 12 reads as 0x1234. The caller must make sure that at + 1 is inside the span.
std::uint16_t ReadUInt16(TqzBytes bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool IsPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

struct TRootName {
  std::wstring_view Name;
  int Csidl;
};

constexpr std::array<TRootName, 23> RootNames{{
    {L"rfDesktop", 0x00},        {L"rfMyComputer", 0x11},       {L"rfNetwork", 0x12},
    {L"rfRecycleBin", 0x0A},     {L"rfAppData", 0x1A},          {L"rfCommonDesktopDirectory", 0x19},
    {L"rfCommonPrograms", 0x17}, {L"rfCommonStartMenu", 0x16},  {L"rfCommonStartup", 0x18},
    {L"rfControlPanel", 0x03},   {L"rfDesktopDirectory", 0x10}, {L"rfFavorites", 0x06},
    {L"rfFonts", 0x14},          {L"rfInternet", 0x01},         {L"rfPersonal", 0x05},
    {L"rfPrinters", 0x04},       {L"rfPrintHood", 0x1B},        {L"rfPrograms", 0x02},
    {L"rfRecent", 0x08},         {L"rfSendTo", 0x09},           {L"rfStartMenu", 0x0B},
    {L"rfStartup", 0x07},        {L"rfTemplates", 0x15},
}};

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }
} // namespace

std::wstring WideTextFromBytes(TqzBytes bytes) {
  std::wstring text;
  // An odd last byte is ignored, and without a zero unit the text runs to the end of the span.
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const std::uint16_t unit = ReadUInt16(bytes, at);
    if (!unit) break;
    text += static_cast<wchar_t>(unit);
  }
  return text;
}

std::string AnsiTextFromBytes(TqzBytes bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), 0);
  return std::string(bytes.begin(), end);
}

// Each item starts with its size, which counts the size field too, and a size of 0 ends the list.
// For 04 00 AA BB 00 00 the walk goes from 0 to 4, finds the 0 and returns 6. A return of 0 means
// no end was found, as a valid list takes at least 2 bytes.
std::size_t IdListByteSize(TqzBytes bytes) {
  std::size_t at = 0;
  while (at + IdSizeBytes <= bytes.size()) {
    const std::uint16_t size = ReadUInt16(bytes, at);
    if (!size) return at + IdSizeBytes;
    // An item smaller than its own size field would never move the walk on.
    if (size < IdSizeBytes || size > bytes.size() - at) return 0;
    at += size;
  }
  return 0;
}

std::string OffsetTextFromItem(TqzBytes idList, std::uint32_t offset) {
  if (idList.size() < IdSizeBytes) return {};
  // The stated size is cut to the bytes present, so the search below cannot leave the span.
  const std::size_t itemSize = std::min<std::size_t>(ReadUInt16(idList, 0), idList.size());
  if (offset >= itemSize) return {};
  const TqzBytes item = idList.subspan(offset, itemSize - offset);
  const auto end = std::find(item.begin(), item.end(), 0);
  if (end == item.end()) return {}; // a text not ended inside its item is not trusted
  return std::string(item.begin(), end);
}

std::wstring DropUnreadableMarks(std::wstring text) {
  // A "?" directly before a digit at the start marks such a text, and then all of them go: "?12
  // ?30" becomes "12 30". A text like "?abc" is left alone.
  if (text.size() > 1 && text[0] == L'?' && text[1] >= L'0' && text[1] <= L'9') std::erase(text, L'?');
  return text;
}

std::wstring StrRetBytesToText(TqzStrRetKind kind, TqzBytes payload, TqzBytes idList, std::uint32_t offset,
                               TqzAnsiDecoder decodeAnsi) {
  switch (kind) {
  case TqzStrRetKind::Wide:
    return DropUnreadableMarks(WideTextFromBytes(payload));
  case TqzStrRetKind::Offset:
    return DropUnreadableMarks(decodeAnsi(OffsetTextFromItem(idList, offset)));
  case TqzStrRetKind::Ansi:
    return DropUnreadableMarks(decodeAnsi(AnsiTextFromBytes(payload)));
  }
  return {};
}

bool IsClassIdName(std::wstring_view name) { return name.starts_with(L"::{"); }

// The dot is part of the result: "a.txt" gives ".txt". In "C:\a.b\file" the last dot belongs to a
// folder, so the result is empty.
std::wstring FileExtension(std::wstring_view path) {
  const std::size_t dot = path.find_last_of(L'.');
  if (dot == std::wstring_view::npos) return {};
  for (std::size_t at = dot + 1; at < path.size(); ++at)
    if (IsPathSeparator(path[at])) return {};
  return std::wstring(path.substr(dot));
}

bool IsZipPath(std::wstring_view path) {
  std::wstring extension = FileExtension(path);
  std::transform(extension.begin(), extension.end(), extension.begin(), AsciiLower);
  return extension == L".zip";
}

std::wstring ApplyExtensionRule(std::wstring displayName, std::wstring_view fileExtension,
                                TqzShowExtension rule) {
  const std::wstring shown = FileExtension(displayName);
  switch (rule) {
  case seShow:
    // "photo" with the extension ".jpg" becomes "photo.jpg"; a name that already ends in it is not
    // given it twice.
    if (shown != fileExtension) displayName += fileExtension;
    break;
  case seHide:
    // A dot file's whole name is its "extension": it keeps it rather than show nothing.
    if (shown.size() < displayName.size()) displayName.resize(displayName.size() - shown.size());
    break;
  case seSystem:
    break;
  }
  return displayName;
}

// Matches the exact spelling, unlike SameRootName. An unknown name gives nullopt rather than 0,
// because 0 is the value of rfDesktop.
std::optional<int> RootFolderValue(std::wstring_view name) {
  for (const TRootName &root : RootNames)
    if (root.Name == name) return root.Csidl;
  return std::nullopt;
}

std::wstring RootPathText(std::wstring name) {
  // On Windows "C:" alone means the current directory of that drive; "C:\" is its root.
  if (name.ends_with(L':')) name += L'\\';
  return name;
}

bool SameRootName(std::wstring_view a, std::wstring_view b) {
  // Both ends are passed, so names of different lengths compare as different instead of reading
  // past the shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}
