/*
 * Parses ini lines into ordered sections and entries and answers lookups from memory. FSections
 * and each section's Entries keep file order and the spelling as written, while hash indexes map a
 * folded name to a position in those vectors. Lookups fold the wanted name the same way; value
 * reads go through FindEntry, which starts from FindSection.
 */
#include "ui/IniFile.h"

#include "ui/Convert.h"
#include "ui/Files.h"

#include <algorithm>
#include <string_view>

namespace {

// Latin and Cyrillic letters are the ones that the program's files hold; they compare in one case.
wchar_t FoldCase(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  // U+0430 to U+044F lie 0x20 above their capitals, but U+0450 to U+045F lie 0x50 above theirs, so
  // U+0451 folds to U+0401.
  if (c >= 0x0430 && c <= 0x044F) return static_cast<wchar_t>(c - 0x20);
  if (c >= 0x0450 && c <= 0x045F) return static_cast<wchar_t>(c - 0x50);
  return c;
}

std::wstring Folded(std::wstring_view text) {
  std::wstring folded(text);
  for (wchar_t &c : folded)
    c = FoldCase(c);
  return folded;
}

std::wstring Trim(std::wstring_view text) {
  // Blanks are spaces and tabs only; text made of nothing else becomes empty.
  const auto isBlank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return std::wstring(text);
}

} // namespace

TMemIniFile::TMemIniFile(const std::wstring &fileName) : FFileName(fileName) {
  if (FileExists(fileName)) SetStrings(ReadCp1251Lines(fileName));
}

void TMemIniFile::SetStrings(const std::vector<std::wstring> &lines) {
  FSections.clear();
  FSectionIndex.clear();
  TSection *current = nullptr;
  for (const std::wstring &raw : lines) {
    const std::wstring line = Trim(raw);
    if (line.empty() || line.front() == L';') continue;
    if (line.front() == L'[' && line.back() == L']' && line.size() >= 2) {
      const std::wstring name = Trim(std::wstring_view(line).substr(1, line.size() - 2));
      // The size before the push is the position a new section will take. For a repeated name
      // try_emplace keeps the old position, so [Main] and a later [main] fill one section.
      const auto [found, added] = FSectionIndex.try_emplace(Folded(name), FSections.size());
      if (added) FSections.push_back(TSection{name, {}, {}});
      // A push may move the vector's elements, so the pointer is taken afresh at each header.
      current = &FSections[found->second];
      continue;
    }
    const std::size_t equals = line.find(L'=');
    if (!current || equals == std::wstring::npos) continue;
    // Only the first equals sign splits: a=b=c gives key a and value b=c.
    const std::wstring key = Trim(std::wstring_view(line).substr(0, equals));
    // An entry is pushed only when its key is new, which keeps the positions in Keys matching
    // Entries.
    if (current->Keys.try_emplace(Folded(key), current->Entries.size()).second)
      current->Entries.push_back({key, Trim(std::wstring_view(line).substr(equals + 1))});
  }
}

// The pointer leads into FSections and holds only until the next SetStrings.
const TMemIniFile::TSection *TMemIniFile::FindSection(const std::wstring &name) const {
  const auto found = FSectionIndex.find(Folded(name));
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const TMemIniFile::TEntry *TMemIniFile::FindEntry(const std::wstring &section,
                                                  const std::wstring &key) const {
  const TSection *found = FindSection(section);
  if (!found) return nullptr;
  const auto entry = found->Keys.find(Folded(key));
  return entry == found->Keys.end() ? nullptr : &found->Entries[entry->second];
}

std::vector<std::wstring> TMemIniFile::ReadSections() const {
  std::vector<std::wstring> names;
  for (const TSection &section : FSections)
    names.push_back(section.Name);
  return names;
}

std::vector<std::wstring> TMemIniFile::ReadSection(const std::wstring &section) const {
  std::vector<std::wstring> keys;
  if (const TSection *found = FindSection(section))
    for (const TEntry &entry : found->Entries)
      keys.push_back(entry.Key);
  return keys;
}

bool TMemIniFile::SectionExists(const std::wstring &section) const { return FindSection(section) != nullptr; }

int TMemIniFile::SectionIndex(const std::wstring &section) const {
  const auto found = FSectionIndex.find(Folded(section));
  return found == FSectionIndex.end() ? -1 : static_cast<int>(found->second);
}

bool TMemIniFile::ValueExists(const std::wstring &section, const std::wstring &key) const {
  return FindEntry(section, key) != nullptr;
}

std::wstring TMemIniFile::ReadString(const std::wstring &section, const std::wstring &key,
                                     const std::wstring &defaultValue) const {
  const TEntry *entry = FindEntry(section, key);
  // A key with an empty value is found, so it gives an empty string and not the default.
  return entry ? entry->Value : defaultValue;
}

int TMemIniFile::ReadInteger(const std::wstring &section, const std::wstring &key, int defaultValue) const {
  const TEntry *entry = FindEntry(section, key);
  if (!entry) return defaultValue;
  return TryStrToInt(entry->Value).value_or(defaultValue);
}
