#include "ui/IniFile.h"

#include "ui/Convert.h"
#include "ui/Files.h"

#include <algorithm>
#include <string_view>

namespace {

// Latin and Cyrillic letters are the ones that the program's files hold; they compare in one case.
wchar_t FoldCase(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c >= 0x0430 && c <= 0x044F) return static_cast<wchar_t>(c - 0x20);
  if (c >= 0x0450 && c <= 0x045F) return static_cast<wchar_t>(c - 0x50);
  return c;
}

bool SameText(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](wchar_t x, wchar_t y) { return FoldCase(x) == FoldCase(y); });
}

std::wstring Trim(std::wstring_view text) {
  const auto isBlank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return std::wstring(text);
}

template <typename Items, typename Field>
auto FindNamed(Items &items, Field field, const std::wstring &name) -> decltype(&items.front()) {
  auto found =
      std::find_if(items.begin(), items.end(), [&](const auto &item) { return SameText(item.*field, name); });
  return found == items.end() ? nullptr : &*found;
}

} // namespace

TMemIniFile::TMemIniFile(const std::wstring &fileName) : FFileName(fileName) {
  if (FileExists(fileName)) SetStrings(ReadCp1251Lines(fileName));
}

void TMemIniFile::SetStrings(const std::vector<std::wstring> &lines) {
  FSections.clear();
  TSection *current = nullptr;
  for (const std::wstring &raw : lines) {
    const std::wstring line = Trim(raw);
    if (line.empty() || line.front() == L';') continue;
    if (line.front() == L'[' && line.back() == L']' && line.size() >= 2) {
      const std::wstring name = Trim(std::wstring_view(line).substr(1, line.size() - 2));
      current = FindNamed(FSections, &TSection::Name, name);
      if (!current) current = &FSections.emplace_back(TSection{name, {}});
      continue;
    }
    const std::size_t equals = line.find(L'=');
    if (!current || equals == std::wstring::npos) continue;
    const std::wstring key = Trim(std::wstring_view(line).substr(0, equals));
    if (!FindNamed(current->Entries, &TEntry::Key, key))
      current->Entries.push_back({key, Trim(std::wstring_view(line).substr(equals + 1))});
  }
}

const TMemIniFile::TSection *TMemIniFile::FindSection(const std::wstring &name) const {
  return FindNamed(FSections, &TSection::Name, name);
}

const TMemIniFile::TEntry *TMemIniFile::FindEntry(const std::wstring &section,
                                                  const std::wstring &key) const {
  const TSection *found = FindSection(section);
  return found ? FindNamed(found->Entries, &TEntry::Key, key) : nullptr;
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

bool TMemIniFile::ValueExists(const std::wstring &section, const std::wstring &key) const {
  return FindEntry(section, key) != nullptr;
}

std::wstring TMemIniFile::ReadString(const std::wstring &section, const std::wstring &key,
                                     const std::wstring &defaultValue) const {
  const TEntry *entry = FindEntry(section, key);
  return entry ? entry->Value : defaultValue;
}

int TMemIniFile::ReadInteger(const std::wstring &section, const std::wstring &key, int defaultValue) const {
  const TEntry *entry = FindEntry(section, key);
  if (!entry) return defaultValue;
  return TryStrToInt(entry->Value).value_or(defaultValue);
}
