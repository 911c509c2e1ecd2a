#include "engine/Reader.h"

#include "engine/SharedFile.h"
#include "ui/Files.h"

#include <string_view>
#include <utility>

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
std::shared_ptr<const std::vector<TValue>> Parse(const std::vector<std::wstring> &lines) {
  auto items = std::make_shared<std::vector<TValue>>();
  for (const std::wstring &line : lines) {
    TValue item = ParseLine(line);
    if (!item.Key.empty())
      items->push_back(std::move(item));
    else if (!items->empty())
      items->back().Text += item.Text;
  }
  items->shrink_to_fit();
  return items;
}

std::shared_ptr<const std::vector<TValue>> LoadFromFile(const std::wstring &fileName) {
  return Parse(FileExists(fileName) ? ReadCp1251Lines(fileName) : std::vector<std::wstring>{});
}

} // namespace

TValueReader::TValueReader(const std::wstring &fileName) : Items(SharedFile(fileName, LoadFromFile)) {}

TValueReader::TValueReader(std::shared_ptr<const std::vector<TValue>> items) : Items(std::move(items)) {}

TValueReader TValueReader::FromBytes(std::string_view bytes) {
  return TValueReader(Parse(DecodeCp1251Lines(bytes)));
}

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
