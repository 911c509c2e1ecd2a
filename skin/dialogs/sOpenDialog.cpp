#include "skin/dialogs/sOpenDialog.h"

#include "skin/dialogs/sConfirmations.h"
#include "ui/Files.h"

#include <windows.h>

namespace {

size_t NameStart(const std::wstring &FileName) {
  const size_t Separator = FileName.find_last_of(L"\\:");
  return Separator == std::wstring::npos ? 0 : Separator + 1;
}

bool HasExtension(const std::wstring &FileName) {
  const size_t Dot = FileName.find_last_of(L'.');
  return Dot != std::wstring::npos && Dot >= NameStart(FileName);
}

std::wstring TypedText(const TsOkState &State) {
  return State.Files.size() >= 2 ? State.Files.back() : State.TypedName;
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

bool IsAbsoluteFileName(const std::wstring &Name) {
  return Name.starts_with(L"\\\\") || (Name.size() >= 3 && Name[1] == L':' && Name[2] == L'\\');
}

bool FolderExists(const std::wstring &Folder) {
  const DWORD Attributes = GetFileAttributesW(Folder.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TsOkOutcome DecideOk(const TsOkState &State, const TsDialogPrompts &Prompts) {
  if (State.ListItemSelected && State.EditingName) return {TsOkAction::EndNameEdit};
  if (State.ListItemSelected && State.SelectedIsFolder) return {TsOkAction::OpenSelectedFolder};
  if (State.TypedName.empty()) return {};
  const std::wstring Typed = TypedText(State);
  std::wstring Name = IsAbsoluteFileName(Typed) ? Typed : State.FolderPath + Typed;
  if (!IsAbsoluteFileName(Name) || (!State.FolderIsFileSystem && !IsAbsoluteFileName(Typed))) {
    // My Computer or the Recycle Bin: a name there would land nowhere the user chose.
    Prompts.ShowWarning(L"Здесь нельзя сохранить файл: выберите папку на диске.");
    return {};
  }
  if (!HasExtension(Name) && !State.DefaultExt.empty()) Name += L"." + State.DefaultExt;
  const TOpenOptions Options = State.Options;
  if (Options & ofOverwritePrompt && FileExists(Name)) {
    if (!Prompts.AskYesNo(NamePart(Name) + L"\r\nFile exists. Overwrite?")) return {};
    return {TsOkAction::Accept, Name};
  }
  if (Options & ofPathMustExist && !FolderExists(FolderPart(Name))) {
    Prompts.ShowWarning(FolderPart(Name) + L"\r\nPath not found");
    return {};
  }
  if (!FileExists(Name)) {
    if (Options & ofCreatePrompt) {
      if (!Prompts.AskYesNo(Name + L"\r\nFile not found. Create?")) return {};
      CloseHandle(CreateFileW(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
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
  return {ProgramFolder.empty() ? L"C:\\" : ProgramFolder, EditText};
}

TsFolderHistory::TsFolderHistory(TPopupMenu *Menu, std::function<std::wstring()> CurrentPath,
                                 std::function<void(const std::wstring &)> Go)
    : FMenu(Menu), FCurrentPath(std::move(CurrentPath)), FGo(std::move(Go)) {}

void TsFolderHistory::FolderChanged(const std::wstring &Path) {
  if (FNavigating || !IsAbsoluteFileName(Path) || !FolderExists(Path)) return;
  if (!FEntries.empty() && FEntries.back() == Path) return;
  Add(Path);
}

void TsFolderHistory::Add(const std::wstring &Path) {
  TMenuItem *Items = FMenu->Items();
  if (Items->Count()) Items->Items().back()->SetVisible(true);
  FEntries.push_back(Path);
  auto *Item = NewComponent<TMenuItem>(FMenu->Owner());
  Item->SetCaption(MenuCaptionOf(Path));
  Item->SetVisible(false);
  Item->OnClick = [this](TObject *Sender) { ItemClick(static_cast<TMenuItem *>(Sender)); };
  Items->Add(Item);
}

void TsFolderHistory::DeleteLast() {
  TMenuItem *Last = FMenu->Items()->Items().back();
  FMenu->Items()->Remove(Last);
  Free(Last);
  FEntries.pop_back();
}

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
