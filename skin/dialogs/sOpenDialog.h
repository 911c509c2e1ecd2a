// The skinned open/save window: the window read from its layout, the rules of its OK/Save button, the
// folder it starts in, and its folder history with the Back button's drop-down menu.
#pragma once

#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Menus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The questions and warnings of the OK/Save button; the skinned message dialog's boxes unless a test
// puts recorders in their place.
struct TsDialogPrompts {
  std::function<bool(const std::wstring &)> AskYesNo;
  std::function<void(const std::wstring &)> ShowWarning;
};
TsDialogPrompts SkinnedPrompts();

// What the window holds when OK/Save is pressed.
struct TsOkState {
  // The file list has the focus and a selected item, and what that item is.
  bool ListItemSelected = false;
  bool SelectedIsFolder = false;
  // An item's name is being edited in the list.
  bool EditingName = false;
  // The folder box's path, ending with a backslash, and whether it is a folder of the file system
  // (not My Computer, not the Recycle Bin).
  std::wstring FolderPath;
  bool FolderIsFileSystem = true;
  std::wstring TypedName;
  // The names chosen in the list when it allows several; they count while the name edit shows them
  // (QuotedNames), not once the user has typed over them.
  std::vector<std::wstring> Files;
  std::wstring DefaultExt;
  TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
};

enum class TsOkAction { Stay, EndNameEdit, OpenSelectedFolder, Accept };
struct TsOkOutcome {
  TsOkAction Action = TsOkAction::Stay;
  std::wstring FileName; // the accepted full name
};

// Several names as the name edit shows them: each in double quotes, one space between.
std::wstring QuotedNames(const std::vector<std::wstring> &Names);

// Decides what OK/Save does: an edit of an item's name ends and the window stays; a selected folder
// opens; else the typed name (taken as it is when absolute, joined to the folder when relative) passes
// the checks that the options ask for, each failed check leaving the window open.
TsOkOutcome DecideOk(const TsOkState &State, const TsDialogPrompts &Prompts);

// The folder the window starts in and the text its name edit starts with.
struct TsStartFolder {
  std::wstring Folder, EditText;
};
// The folder part of the file name when it is a folder that exists, with the name part in the edit;
// otherwise the initial folder when it exists, else the program's folder, with the name part (or the
// whole name) in the edit; "C:\" when nothing else is left.
TsStartFolder ChooseStartFolder(const std::wstring &FileName, const std::wstring &InitialDir,
                                const std::wstring &ProgramFolder);

// The view-style button: list and large icons take turns, small icons turn into the report; the report
// stays as it is (none).
std::optional<TViewStyle> NextViewStyle(TViewStyle Style);

// File-name parts, split at the last backslash or colon.
std::wstring FolderPart(const std::wstring &FileName);
std::wstring NamePart(const std::wstring &FileName);
bool IsAbsoluteFileName(const std::wstring &Name);
bool FolderExists(const std::wstring &Folder);

// The folders visited, oldest first, kept parallel to the Back button's drop-down menu: item i shows
// entry i, and every item but the last (the current folder) is visible.
class TsFolderHistory {
public:
  // The menu belongs to the window; CurrentPath is its folder box's path, and Go moves its folder box
  // and list to a folder.
  TsFolderHistory(TPopupMenu *Menu, std::function<std::wstring()> CurrentPath,
                  std::function<void(const std::wstring &)> Go);

  const std::vector<std::wstring> &Entries() const { return FEntries; }
  // Records the folder unless the history is moving the window itself, the folder is not an existing
  // folder of the file system, or it is the last entry already.
  void FolderChanged(const std::wstring &Path);
  // Goes to the next-to-last folder and forgets the last one, when two are recorded and the window is
  // not in that folder already.
  void Back();
  // Goes to the folder of a menu item; the history keeps its entries.
  void ItemClick(TMenuItem *Item);
  bool Navigating() const { return FNavigating; }

private:
  void Add(const std::wstring &Path);
  void DeleteLast();
  void Go(const std::wstring &Path);

  TPopupMenu *FMenu;
  std::function<std::wstring()> FCurrentPath;
  std::function<void(const std::wstring &)> FGo;
  std::vector<std::wstring> FEntries;
  bool FNavigating = false;
};

class TsButton;
class TsCheckBox;
class TsEdit;
class TsFilterComboBox;
class TsShellComboBox;
class TsDlgShellListView;
class TsSkinProvider;
class TsSpeedButton;
class TqzShellFolder;

// The window in which the user picks a folder and types or chooses a file name; the save dialog shows
// it modally and reads ResultFileName when it closes with mrOk.
class TsOpenDialogForm : public TForm {
public:
  explicit TsOpenDialogForm(TComponent *Owner);
  ~TsOpenDialogForm() override;
  std::wstring ClassName() const override { return L"TsOpenDialogForm"; }

  TsSpeedButton *BackBtn, *UpBtn, *CreateDirBtn, *KindBtn;
  TsShellComboBox *DriveComboBox;
  TsDlgShellListView *FileListView;
  TsEdit *FileNameEdit;
  TsFilterComboBox *FileTypeBox;
  TsButton *sButton1, *sButton2, *BtnHelp;
  TsCheckBox *CheckBoxReadOnly;
  TsSkinProvider *sSkinProvider1;
  TPopupMenu *PopupMenu1, *HistMenu;

  // The full name accepted by OK/Save.
  std::wstring ResultFileName;
  std::unique_ptr<TsFolderHistory> History;
  // The dialog that shows the window; not owned. Its FileName follows the file selected in the list.
  TSaveDialog *OwnerDialog = nullptr;
  // A ".zip" is a file here, never a folder to open.
  const bool ZipAsFolder = false;
  TsDialogPrompts Prompts = SkinnedPrompts();

  // After every change of the folder box and when shown: records the folder, enables Up and Back.
  void UpdateButtons();
  // Opens the folder box's selected folder in the list.
  void OpenComboFolder();
  void sButton1Click(TObject *Sender);

private:
  void FormShow(TObject *Sender);
  void FormClose(TObject *Sender, TCloseAction &Action);
  void FormCloseQuery(TObject *Sender, bool &CanClose);
  // One of the dialog's events with the window as sender, when the window has a dialog.
  void TellOwner(TNotifyEvent TSaveDialog::*Event);
  void sButton2Click(TObject *Sender);
  void BtnHelpClick(TObject *Sender);
  void UpBtnClick(TObject *Sender);
  void BackBtnClick(TObject *Sender);
  void KindBtnClick(TObject *Sender);
  void SetViewStyle(TMenuItem *Item, TViewStyle Style);
  void FileListViewChange(TObject *Sender, int Index, bool Selected);
  // The dialog's Files, FileName and the name edit follow the files selected together.
  void FollowSelectedFiles(TqzShellFolder &Changed);
  void FileListViewDblClick(TObject *Sender);
  void DriveComboBoxChange(TObject *Sender);
  void FileTypeBoxChange(TObject *Sender);
  void GoToFolder(const std::wstring &Path);
  bool IsFolderItem(TqzShellFolder &Item) const;
  TsOkState OkState();
};
