/*
 * Runs the open/save window from its layout to the accepted file name. A change in the folder box
 * records the folder in the history and updates the buttons; a file selected in the list is copied
 * to the owning dialog and the name edit. Pressing OK/Save gathers all this into one state, lets a
 * function without access to the controls decide, and carries out its answer; only an accepted
 * name closes the window with mrOk. The history moves the window through callbacks and ignores the
 * folder changes it causes itself. The window also works without an owning dialog, whose events
 * and options are then left out.
 */
#include "skin/dialogs/sOpenDialog.h"

#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/dialogs/sConfirmations.h"
#include "skin/dialogs/sFileCtrl.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellListView.h"
#include "ui/Application.h"
#include "ui/Files.h"
#include "ui/LayoutParts.h"

#include <windows.h>

namespace {

// Index of the first character after the last backslash or colon: 5 for "C:\a\b.txt", 2 for
// "C:b.txt", 0 for a bare name. FolderPart and NamePart both cut here, so the two put together
// always give the whole name again.
size_t NameStart(const std::wstring &FileName) {
  const size_t Separator = FileName.find_last_of(L"\\:");
  return Separator == std::wstring::npos ? 0 : Separator + 1;
}

bool HasExtension(const std::wstring &FileName) {
  const size_t Dot = FileName.find_last_of(L'.');
  // A dot in a folder's name does not count: in "C:\v1.2\notes" the dot is at 5 and the name
  // starts at 8. A dot at the very end does count, so "notes." gets no default extension.
  return Dot != std::wstring::npos && Dot >= NameStart(FileName);
}

// Several names chosen in the list give the last of them, as long as the edit still shows them: a
// name typed over them is what the user asked for.
std::wstring TypedText(const TsOkState &State) {
  const bool Several = State.Files.size() >= 2 && State.TypedName == QuotedNames(State.Files);
  return Several ? State.Files.back() : State.TypedName;
}

// Doubled, an "&" shows as itself instead of underlining the next letter.
std::wstring MenuCaptionOf(const std::wstring &Path) {
  std::wstring Caption;
  for (wchar_t Ch : Path) {
    Caption += Ch;
    if (Ch == L'&') Caption += L'&';
  }
  return Caption;
}

} // namespace

TsDialogPrompts SkinnedPrompts() { return {AskYesNo, ShowWarning}; }

std::wstring FolderPart(const std::wstring &FileName) { return FileName.substr(0, NameStart(FileName)); }

std::wstring NamePart(const std::wstring &FileName) { return FileName.substr(NameStart(FileName)); }

// FollowSelectedFiles puts this text in the name edit and TypedText compares the edit with it, so
// both must use this function: with any difference in quotes or spaces the whole quoted text would
// be taken for one file name.
std::wstring QuotedNames(const std::vector<std::wstring> &Names) {
  std::wstring Text;
  for (const std::wstring &Name : Names)
    Text += (Text.empty() ? L"\"" : L" \"") + Name + L"\"";
  return Text;
}

bool IsAbsoluteFileName(const std::wstring &Name) {
  // "C:notes.txt" and "C:/notes.txt" both count as relative, since a backslash must follow the
  // colon. The size test comes first and keeps the two indexes in range.
  return Name.starts_with(L"\\\\") || (Name.size() >= 3 && Name[1] == L':' && Name[2] == L'\\');
}

bool FolderExists(const std::wstring &Folder) {
  const DWORD Attributes = GetFileAttributesW(Folder.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test a
  // path that does not exist would pass as a folder.
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The order of the checks matters: the list's own states come before the typed name, and the name
// is completed before the disk is asked about it. An empty outcome means Stay, so each refused
// question or failed check leaves the window open.
TsOkOutcome DecideOk(const TsOkState &State, const TsDialogPrompts &Prompts) {
  if (State.ListItemSelected && State.EditingName) return {TsOkAction::EndNameEdit};
  if (State.ListItemSelected && State.SelectedIsFolder) return {TsOkAction::OpenSelectedFolder};
  if (State.TypedName.empty()) return {};
  const std::wstring Typed = TypedText(State);
  // The folder path must end with a backslash, as nothing is put between the parts: "C:\Docs\" and
  // "a.txt" give "C:\Docs\a.txt".
  std::wstring Name = IsAbsoluteFileName(Typed) ? Typed : State.FolderPath + Typed;
  if (!IsAbsoluteFileName(Name) || (!State.FolderIsFileSystem && !IsAbsoluteFileName(Typed))) {
    // My Computer or the Recycle Bin: a name there would land nowhere the user chose.
    Prompts.ShowWarning(L"Здесь нельзя сохранить файл: выберите папку на диске.");
    return {};
  }
  // Comes before the checks for existing files, so that the questions are about the final name:
  // "notes" with the default "txt" is looked up as "notes.txt". DefaultExt holds no dot of its
  // own.
  if (!HasExtension(Name) && !State.DefaultExt.empty()) Name += L"." + State.DefaultExt;
  const TOpenOptions Options = State.Options;
  if (Options & ofOverwritePrompt && FileExists(Name)) {
    if (!Prompts.AskYesNo(NamePart(Name) + L"\r\nFile exists. Overwrite?")) return {};
    // The file exists, so its folder does too, and the checks below have nothing to add.
    return {TsOkAction::Accept, Name};
  }
  if (Options & ofPathMustExist && !FolderExists(FolderPart(Name))) {
    Prompts.ShowWarning(FolderPart(Name) + L"\r\nPath not found");
    return {};
  }
  if (!FileExists(Name)) {
    if (Options & ofCreatePrompt) {
      if (!Prompts.AskYesNo(Name + L"\r\nFile not found. Create?")) return {};
      CloseHandle(
          CreateFileW(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    // The disk is asked again because the file may have just been created above: a new empty file
    // passes, while a creation that failed ends in the warning.
    if (Options & ofFileMustExist && !FileExists(Name)) {
      Prompts.ShowWarning(Name + L"\r\nFile not found");
      return {};
    }
  }
  return {TsOkAction::Accept, Name};
}

std::optional<TViewStyle> NextViewStyle(TViewStyle Style) {
  switch (Style) {
  case vsIcon:
    return vsList;
  case vsList:
    return vsIcon;
  case vsSmallIcon:
    return vsReport;
  default:
    return std::nullopt;
  }
}

TsStartFolder ChooseStartFolder(const std::wstring &FileName, const std::wstring &InitialDir,
                                const std::wstring &ProgramFolder) {
  const std::wstring Folder = FolderPart(FileName);
  if (!Folder.empty() && FolderExists(Folder)) return {Folder, NamePart(FileName)};
  // A folder part that is gone (deleted since the last save) keeps its name part.
  const std::wstring EditText = Folder.empty() ? FileName : NamePart(FileName);
  if (!InitialDir.empty() && FolderExists(InitialDir)) return {InitialDir, EditText};
  // The last resort is taken without a check that it exists. For "D:\old\a.txt" with both D:\old
  // and the initial folder gone, the window starts in the program's folder with "a.txt" in the
  // edit.
  return {ProgramFolder.empty() ? L"C:\\" : ProgramFolder, EditText};
}

TsFolderHistory::TsFolderHistory(TPopupMenu *Menu, std::function<std::wstring()> CurrentPath,
                                 std::function<void(const std::wstring &)> Go)
    : FMenu(Menu), FCurrentPath(std::move(CurrentPath)), FGo(std::move(Go)) {}

void TsFolderHistory::FolderChanged(const std::wstring &Path) {
  // While Go moves the window, the folder changes it sets off come back here and must not be
  // recorded as new visits.
  if (FNavigating || !IsAbsoluteFileName(Path) || !FolderExists(Path)) return;
  if (!FEntries.empty() && FEntries.back() == Path) return;
  Add(Path);
}

void TsFolderHistory::Add(const std::wstring &Path) {
  TMenuItem *Items = FMenu->Items();
  // The last item so far stood for the current folder and was hidden; now that a newer one
  // follows, it becomes a place to go back to. The count is tested because the first folder has no
  // predecessor.
  if (Items->Count()) Items->Items().back()->SetVisible(true);
  FEntries.push_back(Path);
  auto *Item = NewComponent<TMenuItem>(FMenu->Owner());
  Item->SetCaption(MenuCaptionOf(Path));
  Item->SetVisible(false);
  Item->OnClick = [this](TObject *Sender) { ItemClick(static_cast<TMenuItem *>(Sender)); };
  Items->Add(Item);
}

// Takes the last folder out of both the menu and the entries, which keeps their indexes parallel.
// There must be at least one; Back makes sure of two.
void TsFolderHistory::DeleteLast() {
  TMenuItem *Last = FMenu->Items()->Items().back();
  FMenu->Items()->Remove(Last);
  Free(Last);
  FEntries.pop_back();
}

// The flag is cleared on the way out of an exception too; left set, it would stop the history from
// recording for as long as the window lives.
void TsFolderHistory::Go(const std::wstring &Path) {
  FNavigating = true;
  try {
    if (Path != FCurrentPath()) FGo(Path);
  } catch (...) {
    FNavigating = false;
    throw;
  }
  FNavigating = false;
}

void TsFolderHistory::Back() {
  if (FEntries.size() < 2) return;
  const std::wstring Previous = FEntries[FEntries.size() - 2];
  if (Previous == FCurrentPath()) return;
  DeleteLast();
  FMenu->Items()->Items().back()->SetVisible(false);
  Go(Previous);
}

void TsFolderHistory::ItemClick(TMenuItem *Item) {
  // The entry at the item's index, not the caption: a caption shows every "&" doubled.
  const int Index = FMenu->Items()->IndexOf(Item);
  if (Index >= 0 && Index < static_cast<int>(FEntries.size())) Go(FEntries[Index]);
}

namespace {

// The menu item that sets each view style, in the order of TViewStyle.
const wchar_t *const ViewStyleItems[] = {L"Icons2", L"Smallicons1", L"List1", L"Icons1"};

} // namespace

// The handlers are registered by name before the layout is loaded, and the parts are fetched after
// it, because loading creates them.
TsOpenDialogForm::TsOpenDialogForm(TComponent *Owner) : TForm(Owner) {
  RegisterMethod(L"FormCreate", TNotifyEvent([](TObject *) {}));
  RegisterMethod(L"FormDestroy", TNotifyEvent([](TObject *) {}));
  RegisterMethod(L"FormClose",
                 TCloseEvent([this](TObject *Sender, TCloseAction &Action) { FormClose(Sender, Action); }));
  RegisterMethod(L"FormCloseQuery", TCloseQueryEvent([this](TObject *Sender, bool &CanClose) {
                   FormCloseQuery(Sender, CanClose);
                 }));
  RegisterMethod(L"CreateDirBtnClick", TNotifyEvent([](TObject *) {}));
  Bind(this, L"FormShow", &TsOpenDialogForm::FormShow);
  Bind(this, L"sButton1Click", &TsOpenDialogForm::sButton1Click);
  Bind(this, L"sButton2Click", &TsOpenDialogForm::sButton2Click);
  Bind(this, L"BtnHelpClick", &TsOpenDialogForm::BtnHelpClick);
  Bind(this, L"UpBtnClick", &TsOpenDialogForm::UpBtnClick);
  Bind(this, L"BackBtnClick", &TsOpenDialogForm::BackBtnClick);
  Bind(this, L"KindBtnClick", &TsOpenDialogForm::KindBtnClick);
  Bind(this, L"FileListViewDblClick", &TsOpenDialogForm::FileListViewDblClick);
  Bind(this, L"FileTypeBoxChange", &TsOpenDialogForm::FileTypeBoxChange);
  RegisterMethod(L"FileListViewChange", TLVSelectItemEvent([this](TObject *Sender, int Index, bool Selected) {
                   FileListViewChange(Sender, Index, Selected);
                 }));
  const std::pair<const wchar_t *, TViewStyle> StyleHandlers[] = {{L"List1Click", vsList},
                                                                  {L"Icons1Click", vsReport},
                                                                  {L"Icons2Click", vsIcon},
                                                                  {L"Smallicons1Click", vsSmallIcon}};
  // Style is captured by value, since the handlers run long after this loop has ended.
  for (auto [Name, Style] : StyleHandlers)
    RegisterMethod(Name, TNotifyEvent([this, Style](TObject *Item) {
                     SetViewStyle(static_cast<TMenuItem *>(Item), Style);
                   }));
  LoadLayout(L"OpenDialogForm");
  BackBtn = LayoutPart<TsSpeedButton>(this, L"BackBtn");
  UpBtn = LayoutPart<TsSpeedButton>(this, L"UpBtn");
  CreateDirBtn = LayoutPart<TsSpeedButton>(this, L"CreateDirBtn");
  KindBtn = LayoutPart<TsSpeedButton>(this, L"KindBtn");
  DriveComboBox = LayoutPart<TsShellComboBox>(this, L"DriveComboBox");
  FileListView = LayoutPart<TsDlgShellListView>(this, L"FileListView");
  FileNameEdit = LayoutPart<TsEdit>(this, L"FileNameEdit");
  FileTypeBox = LayoutPart<TsFilterComboBox>(this, L"FileTypeBox");
  sButton1 = LayoutPart<TsButton>(this, L"sButton1");
  sButton2 = LayoutPart<TsButton>(this, L"sButton2");
  BtnHelp = LayoutPart<TsButton>(this, L"BtnHelp");
  CheckBoxReadOnly = LayoutPart<TsCheckBox>(this, L"CheckBoxReadOnly");
  sSkinProvider1 = LayoutPart<TsSkinProvider>(this, L"sSkinProvider1");
  PopupMenu1 = LayoutPart<TPopupMenu>(this, L"PopupMenu1");
  HistMenu = LayoutPart<TPopupMenu>(this, L"HistMenu");
  // Connected only after loading: the handler leads to UpdateButtons, which uses History, and that
  // is null until the next statement.
  DriveComboBox->OnChange = [this](TObject *Sender) { DriveComboBoxChange(Sender); };
  History = std::make_unique<TsFolderHistory>(
      HistMenu, [this] { return DriveComboBox->Path(); },
      [this](const std::wstring &Path) { GoToFolder(Path); });
}

TsOpenDialogForm::~TsOpenDialogForm() = default;

// The member pointer picks the event, so one function serves them all; without a dialog or a
// handler nothing happens.
void TsOpenDialogForm::TellOwner(TNotifyEvent TSaveDialog::*Event) {
  if (OwnerDialog && OwnerDialog->*Event) (OwnerDialog->*Event)(this);
}

void TsOpenDialogForm::FormShow(TObject *) {
  TellOwner(&TSaveDialog::OnShow);
  UpdateButtons();
}

void TsOpenDialogForm::FormClose(TObject *, TCloseAction &) { TellOwner(&TSaveDialog::OnClose); }

void TsOpenDialogForm::FormCloseQuery(TObject *, bool &CanClose) {
  if (OwnerDialog && OwnerDialog->OnCanClose) OwnerDialog->OnCanClose(this, CanClose);
}

void TsOpenDialogForm::UpdateButtons() {
  // Recorded first, because the Back button's state below depends on the entries.
  History->FolderChanged(DriveComboBox->Path());
  UpBtn->SetEnabled(DriveComboBox->ItemIndex() > 0);
  BackBtn->SetEnabled(!History->Entries().empty());
  TellOwner(&TSaveDialog::OnFolderChange);
}

void TsOpenDialogForm::OpenComboFolder() {
  if (TqzShellFolder *Folder = DriveComboBox->Folders(DriveComboBox->ItemIndex()))
    FileListView->BrowseTo(Folder->AbsoluteID());
}

void TsOpenDialogForm::GoToFolder(const std::wstring &Path) {
  // The box must move first, as OpenComboFolder opens whatever folder is selected in it.
  DriveComboBox->SetPath(Path);
  OpenComboFolder();
}

bool TsOpenDialogForm::IsFolderItem(TqzShellFolder &Item) const {
  return Item.IsFolder(Item.PathName(), ZipAsFolder);
}

TsOkState TsOpenDialogForm::OkState() {
  TsOkState State;
  TqzShellFolder *Selected = FileListView->SelectedFolder();
  // The focus counts as well: once the user is typing in the name edit, a folder still selected in
  // the list must not be opened in place of the typed name.
  State.ListItemSelected = Selected && FileListView->Focused();
  State.SelectedIsFolder = Selected && IsFolderItem(*Selected);
  State.EditingName = FileListView->IsEditing();
  State.FolderPath = DriveComboBox->Path();
  State.FolderIsFileSystem = IsAbsoluteFileName(State.FolderPath) && FolderExists(State.FolderPath);
  State.TypedName = FileNameEdit->Text();
  if (OwnerDialog) {
    State.Files = OwnerDialog->Files;
    State.DefaultExt = OwnerDialog->DefaultExt;
    State.Options = OwnerDialog->Options;
  }
  return State;
}

void TsOpenDialogForm::sButton1Click(TObject *) {
  const TsOkOutcome Outcome = DecideOk(OkState(), Prompts);
  // Cleared first, so that only Accept closes the window.
  ModalResult = mrNone;
  switch (Outcome.Action) {
  case TsOkAction::EndNameEdit:
    FileListView->EndEditing(true);
    break;
  case TsOkAction::OpenSelectedFolder:
    // SelectedFolder() is not null here: DecideOk gives this action only when OkState has found a
    // selected item.
    FileListView->BrowseTo(FileListView->SelectedFolder()->AbsoluteID());
    break;
  case TsOkAction::Accept:
    ResultFileName = Outcome.FileName;
    ModalResult = mrOk;
    break;
  case TsOkAction::Stay:
    break;
  }
}

// An edit of an item's name takes Escape for itself: the window stays.
void TsOpenDialogForm::sButton2Click(TObject *) {
  ModalResult = FileListView->IsEditing() ? mrNone : mrCancel;
}

void TsOpenDialogForm::BtnHelpClick(TObject *) {}

void TsOpenDialogForm::UpBtnClick(TObject *) { FileListView->GoUp(); }

void TsOpenDialogForm::BackBtnClick(TObject *) {
  History->Back();
  BackBtn->SetEnabled(!History->Entries().empty());
}

void TsOpenDialogForm::KindBtnClick(TObject *) {
  // The style is also the index of its menu item: from vsSmallIcon the next is vsReport, which
  // checks "Icons1". In the report there is no next style and the click does nothing.
  if (const std::optional<TViewStyle> Next = NextViewStyle(FileListView->ViewStyle()))
    SetViewStyle(LayoutPart<TMenuItem>(this, ViewStyleItems[*Next]), *Next);
}

void TsOpenDialogForm::SetViewStyle(TMenuItem *Item, TViewStyle Style) {
  FileListView->SetViewStyle(Style);
  for (TMenuItem *Each : PopupMenu1->Items()->Items())
    Each->SetChecked(Each == Item);
}

// The dialog's FileName and the name edit follow the file selected in the list.
void TsOpenDialogForm::FileListViewChange(TObject *, int Index, bool Selected) {
  TqzShellFolder *Item = FileListView->Folders(Index);
  // A deselection or a selected folder leaves the name edit as it is, so a name already typed
  // survives browsing through folders.
  if (!Selected || !Item || !OwnerDialog || IsDestroying() || OwnerDialog->IsDestroying() ||
      IsFolderItem(*Item))
    return;
  if (FileListView->MultiSelect() && FileListView->RowCount() > 0) {
    FollowSelectedFiles(*Item);
  } else {
    OwnerDialog->FileName = Item->PathName();
    FileNameEdit->SetText(NamePart(OwnerDialog->FileName));
  }
  OwnerDialog->DoSelectionChange();
}

void TsOpenDialogForm::FollowSelectedFiles(TqzShellFolder &Changed) {
  std::vector<std::wstring> &Files = OwnerDialog->Files;
  // Built anew from all rows at each change, because the event names one item only. With a.txt and
  // b.txt selected the edit shows both in quotes and FileName takes the first, a.txt, with the
  // folder box's path.
  Files.clear();
  FileNameEdit->SetText(L"");
  for (int Row = 0; Row < FileListView->RowCount(); ++Row) {
    TqzShellFolder *Item = FileListView->Folders(Row);
    if (!FileListView->Selected(Row) || !Item) continue;
    const std::wstring Path = Item->PathName();
    if (Item->IsFile(Path, ZipAsFolder)) Files.push_back(NamePart(Path));
  }
  if (Files.size() >= 2) {
    FileNameEdit->SetText(QuotedNames(Files));
    OwnerDialog->FileName = DriveComboBox->Path() + Files.front();
  } else {
    OwnerDialog->FileName = Changed.PathName();
    FileNameEdit->SetText(NamePart(OwnerDialog->FileName));
  }
}

void TsOpenDialogForm::FileListViewDblClick(TObject *Sender) {
  TqzShellFolder *Item = FileListView->SelectedFolder();
  if (!Item) return;
  if (IsFolderItem(*Item))
    FileListView->BrowseTo(Item->AbsoluteID());
  else
    sButton1Click(Sender);
}

void TsOpenDialogForm::DriveComboBoxChange(TObject *) { UpdateButtons(); }

void TsOpenDialogForm::FileTypeBoxChange(TObject *) {
  // The list gets the mask before the dialog hears of the change, so its handler finds the new
  // mask already set.
  FileListView->SetMask(FileTypeBox->Mask());
  TellOwner(&TSaveDialog::OnTypeChange);
}
