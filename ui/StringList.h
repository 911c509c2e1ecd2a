// A list of strings as controls show it: a memo's lines, a combo box's items.
// Each control keeps the strings where it needs them; this is the common view.
// A string may carry an object beside it (not owned), where the list keeps one.
#pragma once
#include <string>
#include <vector>

#include "ui/Component.h"

class TStrings {
public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  // Raises EStringListError "List index out of bounds (i)" outside 0..Count-1.
  virtual std::wstring Strings(int index) const = 0;
  virtual void Insert(int index, const std::wstring &s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Replaces the string at the index; its object stays.
  virtual void SetStrings(int index, const std::wstring &s);
  // The object beside the string; a list that keeps none has null for every string and drops
  // what it is given.
  virtual TObject *Objects(int index) const;
  virtual void SetObjects(int index, TObject *object);
  // Every string followed by CR LF.
  virtual std::wstring Text() const;
  // Breaks the text at CR LF, LF or CR; a break at the very end makes no empty string.
  virtual void SetText(const std::wstring &text);
  // Replaces all strings with these.
  virtual void Assign(const std::vector<std::wstring> &strings);

  std::wstring operator[](int index) const { return Strings(index); }
  // Appends; a sorted list puts the string in its place instead. Returns where it went.
  virtual int Add(const std::wstring &s);
  int AddObject(const std::wstring &s, TObject *object);
  void InsertObject(int index, const std::wstring &s, TObject *object);
  // The first index of an exact match, or -1.
  int IndexOf(const std::wstring &s) const;

protected:
  // Raises the index error unless 0 <= index < limit.
  static void CheckIndex(int index, int limit);
};

// A string beside its object.
struct TStringItem {
  std::wstring String;
  TObject *Object = nullptr;
};

// The plain list that holds its own strings and their objects.
class TStringList : public TStrings {
public:
  int Count() const override { return static_cast<int>(FItems.size()); }
  std::wstring Strings(int index) const override;
  void Insert(int index, const std::wstring &s) override;
  void Delete(int index) override;
  void Clear() override { FItems.clear(); }
  void SetStrings(int index, const std::wstring &s) override;
  TObject *Objects(int index) const override;
  void SetObjects(int index, TObject *object) override;

private:
  std::vector<TStringItem> FItems;
};

// The lines of a text, as TStrings.SetText breaks them.
std::vector<std::wstring> SplitLines(const std::wstring &text);
// The lines, each followed by CR LF.
std::wstring JoinLines(const std::vector<std::wstring> &lines);
