// Shell items for the skinned shell views: TqzShellFolder (one folder or file of the shell's
// namespace, with its lists from its parent and from the desktop), the helpers that bind, name and
// describe items, the views' root folders and the module's start and end. Everything here runs on
// the GUI thread. Failures are raised as EShellError with English texts (or EOleSysError for a
// failing shell call); the Russian message is the caller's.
#pragma once
#include <windows.h>

#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/shell/qzItemIdList.h"
#include "skin/shell/qzShellText.h"
#include "ui/DateTime.h"
#include "ui/Handles.h"
#include "ui/ModuleSteps.h"

// The system headers name this interface without binding its identifier for __uuidof.
__CRT_UUID_DECL(IShellDetails, 0x000214EC, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)

// What a folder enumeration returns (a set of these bits).
enum TqzShellObjectType : unsigned { otFolders = 1, otNonFolders = 2, otHidden = 4 };
using TqzShellObjectTypes = unsigned;

// What may be done with an item (a set of these bits, from its SFGAO attributes).
enum TqzItemCapability : unsigned {
  caCopy = 1,
  caDelete = 2,
  caLink = 4,
  caMove = 8,
  caRename = 16,
  caDropTarget = 32,
  caPropSheet = 64
};
using TqzItemCapabilities = unsigned;

// What an item is (a set of these bits, from its SFGAO attributes).
enum TqzItemProperty : unsigned {
  ipHidden = 1,
  ipLink = 2,
  ipReadOnly = 4,
  ipShare = 8,
  ipFileSystem = 16,
  ipFileSysAncestor = 32,
  ipRemovable = 64,
  ipValidate = 128
};
using TqzItemProperties = unsigned;

// The interfaces a folder gives its children's column texts through, held by the folder: its
// IShellFolder2 when it has one, else its IShellDetails; both none when it has neither.
struct TqzDetailsInterface {
  IShellFolder2 *Folder2 = nullptr;
  IShellDetails *Details = nullptr;
  explicit operator bool() const { return Folder2 || Details; }
};

class TqzShellFolder {
public:
  // `relativeId` is copied. Without a parent the item is a child of the desktop.
  TqzShellFolder(TqzShellFolder *parent, com_ptr<IShellFolder> shellFolder, LPCITEMIDLIST relativeId);
  // The desktop item itself, the one item without a parent.
  static TqzShellFolder *NewDesktop(com_ptr<IShellFolder> desktop, LPCITEMIDLIST desktopId);
  TqzShellFolder(const TqzShellFolder &) = delete;
  TqzShellFolder &operator=(const TqzShellFolder &) = delete;

  LPCITEMIDLIST RelativeID() const { return FRelativeID.get(); }
  LPCITEMIDLIST AbsoluteID() const { return FAbsoluteID.get(); }
  // Not owned; DesktopFolder() for a top-level item, none only for the desktop itself.
  TqzShellFolder *ParentFolder() const { return FParentFolder; }
  // The item's own folder interface; none for a plain file.
  IShellFolder *ShellFolder() const { return FShellFolder.get(); }
  // The folder interface the item lives in (the desktop's for the desktop itself).
  IShellFolder *ParentShellFolder() const;
  // Depth for indenting: the number of ancestors of the item's parent.
  int Level() const { return FLevel; }
  // The window column details and shell calls are owned by.
  HWND OwnerWindow() const { return FOwnerWindow; }
  void SetOwnerWindow(HWND owner) { FOwnerWindow = owner; }

  std::wstring PathName() const;
  std::wstring DisplayName(TqzShowExtension rule = seSystem) const;
  // `path` is the item's PathName(); a ".zip" counts as a file unless zip archives may be folders.
  bool IsFolder(const std::wstring &path, bool zipAsFolder = false) const;
  bool IsFile(const std::wstring &path, bool zipAsFolder = false) const;
  bool HasSubFolders() const;
  TqzItemCapabilities Capabilities() const;
  TqzItemProperties Properties() const;
  int ImageIndex(bool large) const;
  // Renames the item on disk when the shell lets it (EShellError "Rename to %s failed" otherwise)
  // and takes the new lists; does nothing for an item that cannot be renamed.
  void Rename(const std::wstring &newName);
  // The item's default verb, as a double click in the shell would run it.
  bool ExecuteDefault() const;

  // The column-details interface of this folder, fetched once.
  TqzDetailsInterface GetDetailsInterface();
  // Loads this item's texts of columns 1..columnCount from the folder `root` it is shown in, unless
  // they are loaded already.
  void LoadColumnDetails(TqzShellFolder &root, HWND owner, int columnCount);
  // Column `column` (1-based); EShellError when LoadColumnDetails has not run.
  std::wstring DetailText(int column) const;
  std::vector<std::wstring> Details;

  // The item's find data on disk; EShellError "Unable to retrieve folder details ..." when missing.
  WIN32_FIND_DATAW GetFindData() const;
  // -1 for a folder.
  long long FindDataSize() const;
  // -1.0 for a folder or a time that does not convert.
  TDateTime FindDataDate() const;
  // Column texts from the find data: 1 size, 2 extension, 3 modified, 4 attribute word.
  std::wstring FindDataDetail(int column) const;

private:
  struct TResolvedParent {};
  // `parent` is none only for the desktop.
  TqzShellFolder(TqzShellFolder *parent, com_ptr<IShellFolder> shellFolder, LPCITEMIDLIST relativeId,
                 TResolvedParent);
  ULONG Attributes(ULONG mask) const;
  [[noreturn]] void RaiseFolderDetailsError(DWORD error) const;

  unique_pidl FRelativeID;
  unique_pidl FAbsoluteID;
  TqzShellFolder *FParentFolder;
  com_ptr<IShellFolder> FShellFolder;
  com_ptr<IShellFolder2> FShellFolder2;
  com_ptr<IShellDetails> FShellDetails;
  bool FDetailsFetched = false;
  int FLevel;
  HWND FOwnerWindow = nullptr;
};

// The desktop item, alive from the module's start to its end (started on first use).
TqzShellFolder *DesktopFolder();
com_ptr<IShellFolder> GetDesktopFolder();
// Starts the module: OLE on this thread and the desktop item. Ending it frees the desktop item and
// releases any context menu still kept. Both may be called again.
void StartShellModule();
void EndShellModule();
TModuleStep ShellModuleStep();

// A child item's own interfaces. The shell is asked through `folder` first; the desktop is asked
// only with the item's absolute list (`absoluteId`), since a list relative to another folder names
// a different item there; without it the lookup gives up.
com_ptr<IShellFolder> GetChildShellFolder(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner,
                                          LPCITEMIDLIST absoluteId = nullptr);
com_ptr<IShellDetails> GetChildShellDetails(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner,
                                            LPCITEMIDLIST absoluteId = nullptr);
com_ptr<IShellFolder2> GetChildShellFolder2(IShellFolder *folder, LPCITEMIDLIST itemId, HWND owner,
                                            LPCITEMIDLIST absoluteId = nullptr);

// Whether an enumeration with these SHCONTF flags gives at least one item.
bool FolderHasItems(IShellFolder *folder, DWORD flags);
// The record's text; a wide text the shell allocated is freed.
std::wstring StrRetToText(STRRET &strRet, LPCITEMIDLIST itemId);
std::wstring ItemDisplayName(IShellFolder *folder, LPCITEMIDLIST itemId, DWORD flags, TqzShowExtension rule);
DWORD ObjectTypesToFlags(TqzShellObjectTypes types);
// The system image list's index of the item's icon. The list is shared by the whole process:
// callers never destroy it nor change its background colour.
int ItemIconIndex(LPCITEMIDLIST absoluteId, bool large, bool open);
// The system's image list of large or small icons, shared by the whole process in the same way.
HIMAGELIST SystemImageList(bool large);

// A new item, child of the desktop, for an absolute list.
std::unique_ptr<TqzShellFolder> CreateFolderFromID(LPCITEMIDLIST absoluteId);
// The item a view's root names: a TqzRootFolder value or a path. When it names nothing, `name`
// goes back to `oldName` and EShellError "Error Setting Path" is raised.
std::unique_ptr<TqzShellFolder> CreateRootFolder(const TqzRoot &oldName, TqzRoot &name);
// The absolute list of a folder a view is told to show by its path ("." for the program's folder);
// a text the shell cannot take raises EShellError "Error setting path: " with the text in quotes.
unique_pidl ParsePathForView(const std::wstring &path);
