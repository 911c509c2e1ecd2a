// A list of strings as controls show it: a memo's lines, a combo box's items.
// Each control keeps the strings where it needs them; this is the common view.
#pragma once
#include <string>
#include <vector>

class TStrings {
public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  // Raises EStringListError "List index out of bounds (i)" outside 0..Count-1.
  virtual std::wstring Strings(int index) const = 0;
  virtual void Insert(int index, const std::wstring &s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Replaces the string at the index.
  virtual void SetStrings(int index, const std::wstring &s);
  // Every string followed by CR LF.
  virtual std::wstring Text() const;
  // Breaks the text at CR LF, LF or CR; a break at the very end makes no empty string.
  virtual void SetText(const std::wstring &text);
  // Replaces all strings with these.
  virtual void Assign(const std::vector<std::wstring> &strings);

  std::wstring operator[](int index) const { return Strings(index); }
  int Add(const std::wstring &s);
  // The first index of an exact match, or -1.
  int IndexOf(const std::wstring &s) const;

protected:
  // Raises the index error unless 0 <= index < limit.
  static void CheckIndex(int index, int limit);
};

// The lines of a text, as TStrings.SetText breaks them.
std::vector<std::wstring> SplitLines(const std::wstring &text);
// The lines, each followed by CR LF.
std::wstring JoinLines(const std::vector<std::wstring> &lines);
