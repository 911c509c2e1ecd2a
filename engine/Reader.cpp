#include "engine/Reader.h"

#include "engine/SharedFile.h"
#include "ui/Files.h"

#include <string_view>

namespace {

void EraseFirst(std::wstring &text, wchar_t ch) {
  if (const std::size_t at = text.find(ch); at != std::wstring::npos) text.erase(at, 1);
}

// One pass that looks for "[", "]", "{" and "}" in turn; a line without "[" is in its text from
// the start. The opening bracket and brace are collected with the key and the text and removed
// afterwards, as is a "}" met before the "{" of a continuation line.
TValue ParseLine(std::wstring_view line) {
  TValue item;
  bool inKey = false;
  bool inText = line.find(L'[') == std::wstring_view::npos;
  wchar_t wanted = inText ? L'{' : L'[';
  for (const wchar_t ch : line) {
    if (ch == wanted && ch == L'}') break;
    if (ch == wanted) {
      switch (ch) {
      case L'[':
        inKey = true;
        wanted = L']';
        break;
      case L']':
        inKey = false;
        wanted = L'{';
        break;
      default:
        inText = true;
        wanted = L'}';
      }
    }
    if (inKey) item.Key += ch;
    if (inText) item.Text += ch;
  }
  EraseFirst(item.Key, L'[');
  EraseFirst(item.Key, L']');
  EraseFirst(item.Text, L'{');
  EraseFirst(item.Text, L'}');
  return item;
}

// A continuation line before the first keyed line has nothing to join and is dropped.
std::shared_ptr<const std::vector<TValue>> LoadFromFile(const std::wstring &fileName) {
  auto items = std::make_shared<std::vector<TValue>>();
  if (!FileExists(fileName)) return items;
  for (const std::wstring &line : ReadCp1251Lines(fileName)) {
    TValue item = ParseLine(line);
    if (!item.Key.empty())
      items->push_back(std::move(item));
    else if (!items->empty())
      items->back().Text += item.Text;
  }
  items->shrink_to_fit();
  return items;
}

} // namespace

TValueReader::TValueReader(const std::wstring &fileName) : Items(SharedFile(fileName, LoadFromFile)) {}

std::wstring TValueReader::FindText(const std::wstring &key) const {
  for (const TValue &item : *Items)
    if (item.Key == key) return item.Text;
  return {};
}

int TValueReader::ItemHigh() const { return static_cast<int>(Items->size()) - 1; }

TValue TValueReader::GetItem(int index) const {
  if (index < 0 || index > ItemHigh()) return {};
  return (*Items)[index];
}
