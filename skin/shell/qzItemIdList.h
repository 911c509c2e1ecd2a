// Item-ID lists, the shell's own chains of items (each led by its 16-bit byte size, ended by a zero
// size), allocated with the shell allocator. Every list handed out here belongs to the caller:
// unique_pidl frees it on every path.
#pragma once
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "ui/Exceptions.h"
#include "ui/Handles.h"

// A failing call of the shell or of COM: its result code and the system's text for it.
class EOleSysError : public Exception {
public:
  explicit EOleSysError(HRESULT result);
  HRESULT ErrorCode;
};

// A shell operation refused: the texts are English; the user's message is the caller's.
class EShellError : public Exception {
public:
  using Exception::Exception;
};

// Raises EOleSysError for a failed result.
void OleCheck(HRESULT result);

using TqzIdLists = std::vector<unique_pidl>;

// A zeroed block of `size` bytes from the shell allocator.
unique_pidl AllocIDList(size_t size);
// The item after `id`; none at the terminator or for none.
LPITEMIDLIST NextID(LPCITEMIDLIST id);
// Cuts the last item off in place; false when there was none.
bool StripLastID(LPITEMIDLIST list);
int IDCount(LPCITEMIDLIST list);
// Bytes including the 2-byte terminator; 0 for none.
size_t IDListSize(LPCITEMIDLIST list);
unique_pidl CopyIDList(LPCITEMIDLIST list);
// The first list (which may be none) followed by the second.
unique_pidl ConcatIDLists(LPCITEMIDLIST first, LPCITEMIDLIST second);
void FreeIDList(LPITEMIDLIST list);
// The last item as a one-item list (the empty list for an empty one).
unique_pidl CopyLastID(LPCITEMIDLIST list);
// The list's successive prefixes, the shortest (one item) first, each a copy.
TqzIdLists SplitIDList(LPCITEMIDLIST list);
void FreeIDLists(TqzIdLists &lists);
// Whether the desktop sees both absolute lists as the same item.
bool SameIDs(LPCITEMIDLIST a, LPCITEMIDLIST b);
// The desktop's own (empty) list.
unique_pidl DesktopID();
