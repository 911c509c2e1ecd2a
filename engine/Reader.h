#pragma once

// Reader of one description file: Windows-1251 text lines "[key] {text}", a line without a key
// continuing the text before it. Files are parsed once per full path and shared
// (engine/SharedFile.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The system headers define FindText as a macro for their find dialog. The lookup keeps its name
// whichever header a file includes first: the macro is dropped here, and a call that a system
// header included later renames still reaches the lookup through FindTextW.
#undef FindText

struct TValue {
  std::wstring Key;
  std::wstring Text;
};

class TValueReader {
public:
  // A missing file gives an empty reader; an existing file that cannot be read raises EInOutError.
  explicit TValueReader(const std::wstring &fileName);
  // A reader of the items parsed from the bytes of a file, shared with no other reader.
  static TValueReader FromBytes(std::string_view bytes);

  // Text of the first item with exactly that key; empty when there is none.
  std::wstring FindText(const std::wstring &key) const;
  std::wstring FindTextW(const std::wstring &key) const { return FindText(key); }
  int ItemHigh() const;
  // An empty item beyond the last one.
  TValue GetItem(int index) const;

private:
  explicit TValueReader(std::shared_ptr<const std::vector<TValue>> items);

  std::shared_ptr<const std::vector<TValue>> Items;
};
