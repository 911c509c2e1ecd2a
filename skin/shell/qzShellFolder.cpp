/*
 * Wraps items of the Windows shell's namespace as objects that can be named, classified, renamed,
 * opened and described in columns. A root value, path or identifier list is turned into an
 * absolute list, bound to a shell interface and stored in a TqzShellFolder, which answers later
 * questions through its parent's interface. Items point at their parents without owning them, and
 * parent chains end at one shared desktop item that is created on first use. Column texts must be
 * loaded through the containing folder before they are read; they come from that folder's details
 * interface or, failing that, from a disk search.
 */
#include "skin/shell/qzShellFolder.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "skin/shell/qzShellVerbs.h"
#include "ui/Application.h"

namespace {
// Freed by EndShellModule only: a module started on first use and never ended keeps it to the
// process's end, where releasing the desktop after OLE has ended would not be safe.
TqzShellFolder *GDesktopFolder = nullptr;
// True only while a successful OleInitialize from StartShellModule still has to be matched by
// OleUninitialize.
bool GOleStarted = false;

// Converts in two passes, the first only measuring. The length is passed explicitly, so the text
// needs no terminator; empty text returns early because the API rejects a zero length.
std::wstring DecodeAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

TqzBytes BytesOf(const void *data, size_t size) { return {static_cast<const std::uint8_t *>(data), size}; }

bool IsExistingFile(const std::wstring &path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The three lookups of a child's interface that ask its folder, in the order the shell answers
// best: binding, then the item's UI object, then the folder's view object.
template <typename T> com_ptr<T> AskFolderFor(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner) {
  com_ptr<T> found;
  if (!folder) return found;
  // Success alone is not enough: a call may succeed and hand back no interface, and then the next
  // lookup is tried.
  if (SUCCEEDED(folder->BindToObject(itemId, nullptr, __uuidof(T), found.put_void())) && found) return found;
  if (SUCCEEDED(folder->GetUIObjectOf(owner, 1, &itemId, __uuidof(T), nullptr, found.put_void())) && found)
    return found;
  if (SUCCEEDED(folder->CreateViewObject(owner, __uuidof(T), found.put_void())) && found) return found;
  found.reset();
  return found;
}

// A null list gives no interface at once, without asking the desktop.
template <typename T> com_ptr<T> AskDesktopFor(LPCITEMIDLIST absoluteId) {
  com_ptr<T> found;
  if (absoluteId &&
      FAILED(GetDesktopFolder()->BindToObject(absoluteId, nullptr, __uuidof(T), found.put_void())))
    found.reset();
  return found;
}

template <typename T>
com_ptr<T> ChildInterface(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner, LPCITEMIDLIST absoluteId) {
  com_ptr<T> found = AskFolderFor<T>(folder, itemId, owner);
  return found ? found : AskDesktopFor<T>(absoluteId);
}

SYSTEMTIME SystemTimeOf(TDateTime moment) {
  const TDateParts date = DecodeDate(moment);
  const TTimeParts time = DecodeTime(moment);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(date.Year);
  st.wMonth = static_cast<WORD>(date.Month);
  st.wDay = static_cast<WORD>(date.Day);
  st.wHour = static_cast<WORD>(time.Hour);
  st.wMinute = static_cast<WORD>(time.Minute);
  st.wSecond = static_cast<WORD>(time.Second);
  return st;
}

// Takes GetDateFormatW or GetTimeFormatW, which share one signature. If the call fails, for
// instance because the text exceeds 128 characters, the result is empty.
std::wstring LocaleText(int (*format)(LCID, DWORD, const SYSTEMTIME *, LPCWSTR, LPWSTR, int), DWORD flags,
                        const SYSTEMTIME &st) {
  wchar_t text[128] = L"";
  format(LOCALE_USER_DEFAULT, flags, &st, nullptr, text, 128);
  return text;
}

// The locale's short date, then its long time unless the moment is exactly midnight.
std::wstring DateTimeText(TDateTime moment) {
  const SYSTEMTIME st = SystemTimeOf(moment);
  std::wstring text = LocaleText(GetDateFormatW, DATE_SHORTDATE, st);
  if (st.wHour || st.wMinute || st.wSecond) text += L" " + LocaleText(GetTimeFormatW, 0, st);
  return text;
}

// The shell parses "." and other relative names against nothing it can show: they are made
// absolute from the current directory first.
std::wstring AbsolutePathText(std::wstring path) {
  // Texts accepted by IsClassIdName are not treated as relative paths, so the current directory is
  // never put in front of them.
  if (IsClassIdName(path) || !PathIsRelativeW(path.c_str())) return path;
  // With no buffer the call returns the size including the terminator, while the filling call
  // below returns the length without it. For "." in C:\Work the first gives 8 and the second 7, so
  // the text is cut to 7 characters.
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (!length) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  // If the current directory grew longer between the two calls, the count no longer fits the
  // buffer; the text is then emptied and the original path returned.
  full.resize(written < length ? written : 0);
  return full.empty() ? path : full;
}

// The record is taken by reference because callers pass the shell call that fills it as a fellow
// argument: it is read only here, after that call has run. A failed call gives an empty text.
std::wstring DetailsOfText(HRESULT result, SHELLDETAILS &details, LPCITEMIDLIST itemId) {
  return SUCCEEDED(result) ? StrRetToText(details.str, itemId) : std::wstring();
}
} // namespace

// Resolving a missing parent through DesktopFolder() may start the module.
TqzShellFolder::TqzShellFolder(TqzShellFolder *parent, com_ptr<IShellFolder> shellFolder,
                               LPCITEMIDLIST relativeId)
    : TqzShellFolder(parent ? parent : DesktopFolder(), std::move(shellFolder), relativeId,
                     TResolvedParent{}) {}

// The parent is kept as a plain pointer and must outlive this item, while the lists are copies.
// The loop counts from the parent's parent: a direct child of the desktop gets level 0, its child
// level 1.
TqzShellFolder::TqzShellFolder(TqzShellFolder *parent, com_ptr<IShellFolder> shellFolder,
                               LPCITEMIDLIST relativeId, TResolvedParent)
    : FRelativeID(CopyIDList(relativeId)),
      FAbsoluteID(ConcatIDLists(parent ? parent->AbsoluteID() : nullptr, relativeId)), FParentFolder(parent),
      FShellFolder(std::move(shellFolder)), FLevel(0) {
  if (parent)
    for (TqzShellFolder *ancestor = parent->ParentFolder(); ancestor; ancestor = ancestor->ParentFolder())
      ++FLevel;
}

// Passes the null parent straight through. The public constructor would call DesktopFolder(),
// which would start the module again while the desktop item is still being made, without end.
TqzShellFolder *TqzShellFolder::NewDesktop(com_ptr<IShellFolder> desktop, LPCITEMIDLIST desktopId) {
  return new TqzShellFolder(nullptr, std::move(desktop), desktopId, TResolvedParent{});
}

IShellFolder *TqzShellFolder::ParentShellFolder() const {
  return FParentFolder ? FParentFolder->ShellFolder() : FShellFolder.get();
}

// Asks the desktop with the absolute list, so the result is the full path at any depth. An item
// whose parsing name is a class identifier comes back under its display name instead, through the
// retry in ItemDisplayName.
std::wstring TqzShellFolder::PathName() const {
  return ItemDisplayName(DesktopFolder()->ShellFolder(), AbsoluteID(), SHGDN_FORPARSING, seSystem);
}

std::wstring TqzShellFolder::DisplayName(TqzShowExtension rule) const {
  return ItemDisplayName(ParentShellFolder(), RelativeID(), SHGDN_INFOLDER, rule);
}

// The mask goes in as the flags to ask for and comes back as the flags that hold. The desktop, a
// missing parent interface and a failed call all give 0, so callers read them as having none of
// the attributes.
ULONG TqzShellFolder::Attributes(ULONG mask) const {
  IShellFolder *parent = ParentShellFolder();
  LPCITEMIDLIST id = RelativeID();
  ULONG attributes = mask;
  if (!FParentFolder || !parent || FAILED(parent->GetAttributesOf(1, &id, &attributes))) return 0;
  return attributes;
}

bool TqzShellFolder::IsFolder(const std::wstring &path, bool zipAsFolder) const {
  // Decided before the shell is asked, because Windows can report a zip archive as a folder.
  if (!zipAsFolder && IsZipPath(path)) return false;
  if (!FParentFolder) return true; // the desktop
  return Attributes(SFGAO_FOLDER) & SFGAO_FOLDER;
}

bool TqzShellFolder::IsFile(const std::wstring &path, bool zipAsFolder) const {
  if (!zipAsFolder && IsZipPath(path)) return true;
  // A shortcut does not count as a file here, even though it lies on disk.
  const ULONG attributes = Attributes(SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_LINK);
  return (attributes & SFGAO_FILESYSTEM) && !(attributes & (SFGAO_FOLDER | SFGAO_LINK));
}

bool TqzShellFolder::HasSubFolders() const {
  // A clear attribute is believed and saves the enumeration. The desktop skips this test, since
  // Attributes gives 0 for it.
  if (FParentFolder && !(Attributes(SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER)) return false;
  // The shell may claim subfolders for every folder; one enumerated folder settles it.
  return FShellFolder && FolderHasItems(FShellFolder.get(), SHCONTF_FOLDERS);
}

TqzItemCapabilities TqzShellFolder::Capabilities() const {
  static constexpr std::pair<ULONG, TqzItemCapability> map[] = {
      {SFGAO_CANCOPY, caCopy},          {SFGAO_CANDELETE, caDelete}, {SFGAO_CANLINK, caLink},
      {SFGAO_CANMOVE, caMove},          {SFGAO_CANRENAME, caRename}, {SFGAO_DROPTARGET, caDropTarget},
      {SFGAO_HASPROPSHEET, caPropSheet}};
  // All flags are gathered into one mask so that the shell is asked once for the whole set.
  ULONG mask = 0;
  for (const auto &[flag, capability] : map)
    mask |= flag;
  const ULONG attributes = Attributes(mask);
  TqzItemCapabilities capabilities = 0;
  for (const auto &[flag, capability] : map)
    if (attributes & flag) capabilities |= capability;
  return capabilities;
}

TqzItemProperties TqzShellFolder::Properties() const {
  static constexpr std::pair<ULONG, TqzItemProperty> kinds[] = {
      {SFGAO_HIDDEN, ipHidden}, {SFGAO_LINK, ipLink}, {SFGAO_READONLY, ipReadOnly}, {SFGAO_SHARE, ipShare}};
  static constexpr std::pair<ULONG, TqzItemProperty> places[] = {{SFGAO_FILESYSTEM, ipFileSystem},
                                                                 {SFGAO_FILESYSANCESTOR, ipFileSysAncestor},
                                                                 {SFGAO_REMOVABLE, ipRemovable},
                                                                 {SFGAO_VALIDATE, ipValidate}};
  TqzItemProperties properties = 0;
  // This mask covers the four flags in kinds: link, share, read-only and hidden.
  const ULONG kindBits = Attributes(0xF0000);
  for (const auto &[flag, property] : kinds)
    if (kindBits & flag) properties |= property;
  const ULONG placeBits = Attributes(SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_REMOVABLE);
  for (const auto &[flag, property] : places)
    if (placeBits & flag) properties |= property;
  return properties;
}

int TqzShellFolder::ImageIndex(bool large) const { return ItemIconIndex(AbsoluteID(), large, false); }

// The shell renames an item only through the folder it lies in, by its one-item list. An item made
// from an absolute list (a view's root) is a child of the desktop several levels down: its own
// folder is bound first.
void TqzShellFolder::Rename(const std::wstring &newName) {
  // Also guards the code below: the desktop has no capabilities, so past this line FParentFolder
  // is not null.
  if (!(Capabilities() & caRename)) return;
  IShellFolder *parent = ParentShellFolder();
  // Splits the relative list into the levels above and the item's own last entry. A list of three
  // entries leaves two here, so their folder must be bound first; a list of one leaves none, and
  // the parent's interface serves directly.
  unique_pidl levelsAbove = CopyIDList(RelativeID());
  StripLastID(levelsAbove.get());
  const bool deep = IDCount(levelsAbove.get()) > 0;
  com_ptr<IShellFolder> bound;
  if (parent && deep) {
    const unique_pidl holderId = ConcatIDLists(FParentFolder->AbsoluteID(), levelsAbove.get());
    bound = GetChildShellFolder(parent, levelsAbove.get(), FOwnerWindow, holderId.get());
  }
  IShellFolder *holder = deep ? bound.get() : parent;
  const unique_pidl ownId = CopyLastID(RelativeID());
  unique_pidl renamed;
  // The shell returns the item's new one-entry list in renamed. Any failure throws before a member
  // is changed, so the item keeps its old lists and interfaces.
  if (!holder ||
      FAILED(holder->SetNameOf(nullptr, ownId.get(), newName.c_str(), SHGDN_NORMAL, renamed.put())) ||
      !renamed)
    throw EShellError(L"Rename to " + newName + L" failed");
  // The new entry goes back under the same upper levels. The relative list must be replaced first,
  // because the absolute list is built from it.
  FRelativeID = ConcatIDLists(levelsAbove.get(), renamed.get());
  FAbsoluteID = ConcatIDLists(FParentFolder->AbsoluteID(), FRelativeID.get());
  // The old interfaces and texts describe a name that is gone.
  if (FShellFolder) FShellFolder = GetChildShellFolder(parent, RelativeID(), FOwnerWindow, AbsoluteID());
  // Clearing the interfaces, the flag and the texts together makes the next GetDetailsInterface
  // and LoadColumnDetails fetch again for the new name.
  FShellFolder2.reset();
  FShellDetails.reset();
  FDetailsFetched = false;
  Details.clear();
}

bool TqzShellFolder::ExecuteDefault() const {
  SHELLEXECUTEINFOW info{sizeof info};
  // Lets the shell act on the item's identifier list, so items without a file path can be run too.
  // With no verb set, the default one is used.
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.hwnd = GetActiveWindow();
  info.lpIDList = const_cast<LPITEMIDLIST>(AbsoluteID());
  info.nShow = SW_SHOW;
  return ShellExecuteExW(&info);
}

// Looks for IShellDetails first, then for the child's IShellFolder2, and last asks the folder's
// own interface for IShellFolder2. An item without a folder interface gives an empty pair.
TqzDetailsInterface TqzShellFolder::GetDetailsInterface() {
  if (!FDetailsFetched && FShellFolder) {
    // Set before the lookups, so a folder that offers neither interface is not asked again on each
    // call.
    FDetailsFetched = true;
    IShellFolder *parent = ParentShellFolder();
    FShellDetails = GetChildShellDetails(parent, RelativeID(), FOwnerWindow, AbsoluteID());
    if (!FShellDetails)
      FShellFolder2 = GetChildShellFolder2(parent, RelativeID(), FOwnerWindow, AbsoluteID());
    if (!FShellDetails && !FShellFolder2 &&
        FAILED(FShellFolder->QueryInterface(IID_IShellFolder2, FShellFolder2.put_void())))
      FShellFolder2.reset();
  }
  // At most one of the two pointers is set. Both stay owned by this item, and Rename releases
  // them.
  return {FShellFolder2.get(), FShellFolder2 ? nullptr : FShellDetails.get()};
}

// `root` supplies the interface, while this item's relative list says which row is meant, so the
// list must be relative to `root`.
void TqzShellFolder::LoadColumnDetails(TqzShellFolder &root, HWND owner, int columnCount) {
  // Asking for more columns than are loaded reloads them all. If a disk lookup throws midway, the
  // list stays shorter than asked, so the next call starts afresh.
  if (static_cast<int>(Details.size()) >= columnCount) return;
  Details.clear();
  FOwnerWindow = owner;
  const TqzDetailsInterface columns = root.GetDetailsInterface();
  // Disk data is used only when the folder offers no details interface and belongs to the file
  // system; otherwise the texts stay empty.
  const bool fromFindData = !columns && (root.Properties() & ipFileSystem);
  // The shell numbers columns from 0, so its first column is not loaded. A failed column still
  // adds an empty text, which keeps column N at index N - 1.
  for (int column = 1; column <= columnCount; ++column) {
    SHELLDETAILS details{};
    if (columns.Folder2)
      Details.push_back(DetailsOfText(columns.Folder2->GetDetailsOf(RelativeID(), column, &details), details,
                                      RelativeID()));
    else if (columns.Details)
      Details.push_back(DetailsOfText(columns.Details->GetDetailsOf(RelativeID(), column, &details), details,
                                      RelativeID()));
    else
      Details.push_back(fromFindData ? FindDataDetail(column) : std::wstring());
  }
}

// A column outside the loaded range gives an empty text; only an entirely empty list is an error.
std::wstring TqzShellFolder::DetailText(int column) const {
  if (Details.empty()) throw EShellError(DisplayName() + L": Missing call to LoadColumnDetails");
  return column >= 1 && column <= static_cast<int>(Details.size()) ? Details[column - 1] : std::wstring();
}

void TqzShellFolder::RaiseFolderDetailsError(DWORD error) const {
  wchar_t code[16];
  swprintf(code, 16, L"%x", static_cast<unsigned>(error));
  throw EShellError(L"Unable to retrieve folder details for \"" + DisplayName() + L"\". Error code $" + code);
}

WIN32_FIND_DATAW TqzShellFolder::GetFindData() const {
  WIN32_FIND_DATAW data{};
  const std::wstring path = PathName();
  // Wildcards would make the search find other files than this one.
  if (path.empty() || path.find_first_of(L"*?") != std::wstring::npos)
    RaiseFolderDetailsError(ERROR_FILE_NOT_FOUND);
  unique_hfind search(FindFirstFileW(path.c_str(), &data));
  // The error code is read before RaiseFolderDetailsError runs, because building its message calls
  // the shell and could replace the code.
  if (!search) RaiseFolderDetailsError(GetLastError());
  return data;
}

long long TqzShellFolder::FindDataSize() const {
  const WIN32_FIND_DATAW data = GetFindData();
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  // The high half is widened before the shift, since shifting a 32-bit value by 32 would be
  // undefined. High 1 and low 0 give 4294967296.
  return (static_cast<long long>(data.nFileSizeHigh) << 32) + data.nFileSizeLow;
}

TDateTime TqzShellFolder::FindDataDate() const {
  const WIN32_FIND_DATAW data = GetFindData();
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1.0;
  FILETIME local{};
  WORD dosDate = 0, dosTime = 0;
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &dosDate, &dosTime))
    return -1.0;
  // The date packs years since 1980, month and day in 7, 4 and 5 bits; the time packs hour, minute
  // and half-seconds in 5, 6 and 5. Date 0x586F is 44, 3, 15, so 15 March 2024, and time 0x6DAF is
  // 13, 45, 15, so 13:45:30. Seconds are therefore even.
  const int year = 1980 + (dosDate >> 9), month = (dosDate >> 5) & 15, day = dosDate & 31;
  const int hour = dosTime >> 11, minute = (dosTime >> 5) & 63, second = (dosTime & 31) * 2;
  try {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
  } catch (const EConvertError &) {
    return -1.0;
  }
}

// Each column makes its own disk search, so a missing file raises EShellError from here.
std::wstring TqzShellFolder::FindDataDetail(int column) const {
  switch (column) {
  case 1:
    return std::to_wstring(FindDataSize());
  case 2:
    return FileExtension(GetFindData().cFileName);
  case 3:
    return DateTimeText(FindDataDate());
  case 4:
    return std::to_wstring(GetFindData().dwFileAttributes);
  default:
    return {};
  }
}

com_ptr<IShellFolder> GetDesktopFolder() {
  com_ptr<IShellFolder> desktop;
  OleCheck(SHGetDesktopFolder(desktop.put()));
  return desktop;
}

// The desktop pointer is set last, so a failing shell call leaves it null and the next use tries
// again.
void StartShellModule() {
  if (GDesktopFolder) return;
  // A failure is tolerated and only recorded. An already initialised thread also counts as
  // success, and that call needs its matching OleUninitialize too.
  GOleStarted = SUCCEEDED(OleInitialize(nullptr));
  unique_pidl desktopId;
  OleCheck(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, desktopId.put()));
  GDesktopFolder = TqzShellFolder::NewDesktop(GetDesktopFolder(), desktopId.get());
}

void EndShellModule() {
  // The desktop's interfaces are released while OLE is still running. Pointers from
  // DesktopFolder(), including the parent pointers of items still alive, are invalid afterwards.
  delete std::exchange(GDesktopFolder, nullptr);
  if (std::exchange(GOleStarted, false)) OleUninitialize();
  ReleaseActiveContextMenu2();
}

TModuleStep ShellModuleStep() { return {L"shell folders", StartShellModule, EndShellModule}; }

TqzShellFolder *DesktopFolder() {
  StartShellModule();
  return GDesktopFolder;
}

com_ptr<IShellFolder> GetChildShellFolder(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner,
                                          LPCITEMIDLIST absoluteId) {
  return ChildInterface<IShellFolder>(folder, itemId, owner, absoluteId);
}

com_ptr<IShellDetails> GetChildShellDetails(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner,
                                            LPCITEMIDLIST absoluteId) {
  return ChildInterface<IShellDetails>(folder, itemId, owner, absoluteId);
}

com_ptr<IShellFolder2> GetChildShellFolder2(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner,
                                            LPCITEMIDLIST absoluteId) {
  // The order is reversed for this interface: the desktop is asked first, and `folder` only if
  // that gives nothing or no absolute list was passed.
  com_ptr<IShellFolder2> found = AskDesktopFor<IShellFolder2>(absoluteId);
  return found ? found : AskFolderFor<IShellFolder2>(folder, itemId, owner);
}

bool FolderHasItems(IShellFolder *folder, DWORD flags) {
  if (!folder) return false;
  // Keeps Windows from showing an error box for a drive without a disk. The previous mode comes
  // back on every return path.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  scope_exit restore([oldMode] { SetErrorMode(oldMode); });
  com_ptr<IEnumIDList> items;
  // The enumeration may succeed without an enumerator when there is nothing to list, so the
  // pointer is tested as well.
  if (FAILED(folder->EnumObjects(nullptr, flags, items.put())) || !items) return false;
  unique_pidl item;
  ULONG fetched = 0;
  return items->Next(1, item.put(), &fetched) == S_OK && fetched == 1;
}

std::wstring StrRetToText(STRRET &strRet, LPCITEMIDLIST itemId) {
  switch (strRet.uType) {
  case STRRET_WSTR: {
    // Takes over the shell's allocation and clears the record's pointer, so the text is freed once
    // and a second call on the same record gives an empty text.
    unique_cotaskmem_ptr<wchar_t> text(strRet.pOleStr);
    strRet.pOleStr = nullptr;
    if (!text) return {};
    // The size is in bytes and includes the terminator: a two-letter text gives (2 + 1) * 2 = 6.
    return StrRetBytesToText(TqzStrRetKind::Wide,
                             BytesOf(text.get(), (wcslen(text.get()) + 1) * sizeof(wchar_t)), {}, 0,
                             DecodeAnsi);
  }
  case STRRET_OFFSET:
    // The text lies inside the item list itself, so `itemId` must be the list the shell was asked
    // about.
    return StrRetBytesToText(TqzStrRetKind::Offset, {}, BytesOf(itemId, IDListSize(itemId)), strRet.uOffset,
                             DecodeAnsi);
  case STRRET_CSTR:
    return StrRetBytesToText(TqzStrRetKind::Ansi, BytesOf(strRet.cStr, sizeof strRet.cStr), {}, 0,
                             DecodeAnsi);
  default:
    return {};
  }
}

std::wstring ItemDisplayName(IShellFolder *folder, LPCITEMIDLIST itemId, DWORD flags, TqzShowExtension rule) {
  // A missing folder gives this fixed text instead of an error, so callers can receive it as a
  // name.
  if (!folder) return L"parentfolder = nil";
  STRRET strRet{};
  std::wstring name;
  if (SUCCEEDED(folder->GetDisplayNameOf(itemId, flags, &strRet))) name = StrRetToText(strRet, itemId);
  if (rule != seSystem) {
    STRRET parsing{};
    if (SUCCEEDED(folder->GetDisplayNameOf(itemId, SHGDN_FORPARSING, &parsing))) {
      const std::wstring path = StrRetToText(parsing, itemId);
      // The extension is taken from the parsing path, since the display name may hide it. Folders
      // and items without a file on disk keep the shell's name under any rule.
      if (IsExistingFile(path)) name = ApplyExtensionRule(std::move(name), FileExtension(path), rule);
    }
  }
  // Asks again for the normal name when the shell answered with a class identifier. The flags test
  // ends the recursion after that one retry.
  if (IsClassIdName(name) && flags != SHGDN_NORMAL)
    return ItemDisplayName(folder, itemId, SHGDN_NORMAL, rule);
  return name;
}

DWORD ObjectTypesToFlags(TqzShellObjectTypes types) {
  DWORD flags = 0;
  if (types & otFolders) flags |= SHCONTF_FOLDERS;
  if (types & otNonFolders) flags |= SHCONTF_NONFOLDERS;
  // Only widens the other two bits: hidden items are listed along with the folders or files asked
  // for.
  if (types & otHidden) flags |= SHCONTF_INCLUDEHIDDEN;
  return flags;
}

int ItemIconIndex(LPCITEMIDLIST absoluteId, bool large, bool open) {
  SHFILEINFOW info{};
  UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX;
  if (!large) flags |= SHGFI_SMALLICON;
  if (open) flags |= SHGFI_OPENICON;
  // SHGFI_PIDL makes the call read its first argument as an identifier list, hence the cast. The
  // record starts zeroed, so a call that fills nothing gives index 0.
  SHGetFileInfoW(reinterpret_cast<LPCWSTR>(absoluteId), 0, &info, sizeof info, flags);
  return info.iIcon;
}

HIMAGELIST SystemImageList(bool large) {
  SHFILEINFOW info{};
  const UINT flags = SHGFI_SYSICONINDEX | (large ? 0 : SHGFI_SMALLICON);
  // With this flag the call returns the image list's handle. The path only gives the shell
  // something to look up, and its icon index is ignored.
  return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, flags));
}

std::unique_ptr<TqzShellFolder> CreateFolderFromID(LPCITEMIDLIST absoluteId) {
  TqzShellFolder *desktop = DesktopFolder();
  // An empty list means the desktop itself, which has no child to bind. It takes the desktop's
  // interface below, as does an item for which no lookup succeeds.
  com_ptr<IShellFolder> folder =
      IDCount(absoluteId) ? GetChildShellFolder(desktop->ShellFolder(), absoluteId, nullptr, absoluteId)
                          : com_ptr<IShellFolder>();
  if (!folder) folder = GetDesktopFolder();
  // The absolute list serves as the relative one under the desktop, so the item has level 0
  // however deep it lies. Rename handles such lists of several entries.
  return std::make_unique<TqzShellFolder>(desktop, std::move(folder), absoluteId);
}

std::unique_ptr<TqzShellFolder> CreateRootFolder(const TqzRoot &oldName, TqzRoot &name) {
  unique_pidl id;
  // A root that has a folder value is looked up by it; otherwise a non-empty name is parsed as a
  // path. An empty name leaves no list and ends in the error below.
  if (const std::optional<int> csidl = RootFolderValue(name)) {
    if (FAILED(SHGetSpecialFolderLocation(nullptr, *csidl, id.put()))) id.reset();
  } else if (!name.empty()) {
    // A local copy is needed because ParseDisplayName takes a writable buffer.
    std::wstring path = AbsolutePathText(RootPathText(name));
    ULONG eaten = 0;
    if (FAILED(DesktopFolder()->ShellFolder()->ParseDisplayName(nullptr, nullptr, path.data(), &eaten,
                                                                id.put(), nullptr)))
      id.reset();
  }
  if (!id) {
    // Restored before the throw, so the caller's root is valid again when it catches the error.
    name = oldName;
    throw EShellError(L"Error Setting Path");
  }
  return CreateFolderFromID(id.get());
}

unique_pidl ParsePathForView(const std::wstring &path) {
  // Here "." is the program's folder, whereas CreateRootFolder resolves it against the current
  // directory.
  std::wstring text = path == L"." ? Application()->ProgramFolder() : path;
  try {
    unique_pidl id;
    // The shell gets its own writable copy, which keeps `text` intact for the error message.
    std::wstring parsed = text;
    ULONG eaten = 0;
    OleCheck(DesktopFolder()->ShellFolder()->ParseDisplayName(nullptr, nullptr, parsed.data(), &eaten,
                                                              id.put(), nullptr));
    return id;
  } catch (const EOleSysError &) {
    throw EShellError(L"Error setting path: \"" + text + L"\"");
  }
}
