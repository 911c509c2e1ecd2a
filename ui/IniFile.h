// Ini texts held in memory: "[section]" headers followed by "key=value" lines. Section names and keys
// are found without regard to letter case; blanks around them and around values are dropped; blank
// lines and lines beginning with ";" are ignored. No Win32 here: skin folders are read natively too.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class TMemIniFile {
public:
  TMemIniFile() = default;
  // Reads a Windows-1251 text file; a file that does not exist gives an empty object. Raises
  // EInOutError when an existing file cannot be read.
  explicit TMemIniFile(const std::wstring &fileName);

  const std::wstring &FileName() const { return FFileName; }

  // Replaces the whole content by these lines. Lines before the first section header are ignored;
  // a section named twice continues the first one; of a key given twice the first value counts.
  void SetStrings(const std::vector<std::wstring> &lines);

  // Section names in file order, as written.
  std::vector<std::wstring> ReadSections() const;
  // Keys of a section in file order, as written; empty for a missing section.
  std::vector<std::wstring> ReadSection(const std::wstring &section) const;
  bool SectionExists(const std::wstring &section) const;
  // The section's place in ReadSections, -1 for none.
  int SectionIndex(const std::wstring &section) const;
  bool ValueExists(const std::wstring &section, const std::wstring &key) const;

  std::wstring ReadString(const std::wstring &section, const std::wstring &key,
                          const std::wstring &defaultValue) const;
  // Decimal, or hexadecimal after "$" or "0x"; the default for a missing key or a value that is not
  // a whole number.
  int ReadInteger(const std::wstring &section, const std::wstring &key, int defaultValue) const;

private:
  struct TEntry {
    std::wstring Key, Value;
  };
  // Names are found through indexes by their folded case, so that a file of many sections and keys
  // reads in time that grows with its size.
  using TIndex = std::unordered_map<std::wstring, std::size_t>;
  struct TSection {
    std::wstring Name;
    std::vector<TEntry> Entries;
    TIndex Keys;
  };

  const TSection *FindSection(const std::wstring &name) const;
  const TEntry *FindEntry(const std::wstring &section, const std::wstring &key) const;

  std::wstring FFileName;
  std::vector<TSection> FSections;
  TIndex FSectionIndex;
};
