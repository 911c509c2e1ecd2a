/*
 * Builds, measures, cuts and compares shell item-ID lists. Everything rests on one walk: start at
 * the first item, step on by its byte size and stop at an item of size zero. The functions that
 * return new lists measure with that walk and copy into a zeroed block from AllocIDList, so where
 * only items are copied the terminator is already in place behind them. Failed shell results
 * become EOleSysError exceptions with a readable text.
 */
#include "skin/shell/qzItemIdList.h"

#include <cstring>

#include "skin/shell/qzShellFolder.h"

namespace {
constexpr size_t TerminatorSize = sizeof(USHORT);

std::wstring SystemErrorText(HRESULT result) {
  wchar_t *text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : std::wstring();
  // FormatMessageW allocated the buffer itself, so it has to go back through LocalFree; after a
  // failure text is still null, which LocalFree accepts.
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  if (message.empty()) {
    wchar_t code[16];
    // Without a system text, E_OUTOFMEMORY reads "OLE error 8007000E".
    swprintf(code, 16, L"%08X", static_cast<unsigned>(result));
    message = L"OLE error " + std::wstring(code);
  }
  return message;
}

// Bytes of the items alone: items of 20 and 30 bytes give 50 here and 52 in IDListSize. A null
// list counts as empty.
size_t ItemsSize(LPCITEMIDLIST list) { return list ? IDListSize(list) - TerminatorSize : 0; }
} // namespace

EOleSysError::EOleSysError(HRESULT result) : Exception(SystemErrorText(result)), ErrorCode(result) {}

void OleCheck(HRESULT result) {
  if (FAILED(result)) throw EOleSysError(result);
}

unique_pidl AllocIDList(size_t size) {
  auto *list = static_cast<ITEMIDLIST *>(CoTaskMemAlloc(size));
  if (!list) throw EOleSysError(E_OUTOFMEMORY);
  std::memset(list, 0, size);
  return unique_pidl(list);
}

LPITEMIDLIST NextID(LPCITEMIDLIST id) {
  if (!id || !id->mkid.cb) return nullptr;
  // The size counts its own two bytes, so adding it lands on the next item. After the last item
  // that is the terminator, not null, so loops must test the size as well.
  return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE *>(reinterpret_cast<const BYTE *>(id) + id->mkid.cb));
}

bool StripLastID(LPITEMIDLIST list) {
  if (!list || !list->mkid.cb) return false;
  LPITEMIDLIST last = list;
  for (LPITEMIDLIST next = NextID(last); next && next->mkid.cb; next = NextID(next))
    last = next;
  // Zeroing the size turns the last item into the terminator; the block itself keeps its length.
  last->mkid.cb = 0;
  return true;
}

int IDCount(LPCITEMIDLIST list) {
  int count = 0;
  for (LPCITEMIDLIST id = list; id && id->mkid.cb; id = NextID(id))
    ++count;
  return count;
}

size_t IDListSize(LPCITEMIDLIST list) {
  if (!list) return 0;
  size_t size = TerminatorSize;
  for (LPCITEMIDLIST id = list; id->mkid.cb; id = NextID(id))
    size += id->mkid.cb;
  return size;
}

unique_pidl CopyIDList(LPCITEMIDLIST list) {
  const size_t size = list ? IDListSize(list) : TerminatorSize;
  unique_pidl copy = AllocIDList(size);
  if (list) std::memcpy(copy.get(), list, size);
  return copy;
}

unique_pidl ConcatIDLists(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  const size_t firstSize = ItemsSize(first);
  const size_t secondSize = ItemsSize(second);
  unique_pidl joined = AllocIDList(firstSize + secondSize + TerminatorSize);
  auto *bytes = reinterpret_cast<BYTE *>(joined.get());
  if (firstSize) std::memcpy(bytes, first, firstSize);
  if (secondSize) std::memcpy(bytes + firstSize, second, secondSize);
  return joined;
}

void FreeIDList(LPITEMIDLIST list) { CoTaskMemFree(list); }

unique_pidl CopyLastID(LPCITEMIDLIST list) {
  LPCITEMIDLIST last = nullptr;
  for (LPCITEMIDLIST id = list; id && id->mkid.cb; id = NextID(id))
    last = id;
  if (!last) return AllocIDList(TerminatorSize);
  unique_pidl copy = AllocIDList(last->mkid.cb + TerminatorSize);
  std::memcpy(copy.get(), last, last->mkid.cb);
  return copy;
}

TqzIdLists SplitIDList(LPCITEMIDLIST list) {
  TqzIdLists prefixes;
  size_t size = 0;
  for (LPCITEMIDLIST id = list; id && id->mkid.cb; id = NextID(id)) {
    size += id->mkid.cb;
    // Items of 20, 30 and 10 bytes give blocks of 22, 52 and 62 bytes.
    unique_pidl prefix = AllocIDList(size + TerminatorSize);
    std::memcpy(prefix.get(), list, size);
    prefixes.push_back(std::move(prefix));
  }
  return prefixes;
}

void FreeIDLists(TqzIdLists &lists) { lists.clear(); }

bool SameIDs(LPCITEMIDLIST a, LPCITEMIDLIST b) {
  // A null list matches only another null and is not passed to the shell.
  if (!a || !b) return a == b;
  // CompareIDs answers in the low word; this shell gives -1 as 0xFFFF.
  const HRESULT result = DesktopFolder()->ShellFolder()->CompareIDs(0, a, b);
  return SUCCEEDED(result) && static_cast<short>(HRESULT_CODE(result)) == 0;
}

unique_pidl DesktopID() { return AllocIDList(TerminatorSize); }
