/*
 * Shows the system's message boxes and its save dialog on behalf of the program. Both kinds take
 * their owner window from ActiveOwner, and the message boxes all pass through ShowBox after their
 * kind and buttons are turned into style bits. TSaveDialog holds its settings in plain fields,
 * which ApplyProperty fills from a layout; Execute copies them into the system's structure, runs
 * the dialog and copies the results back.
 */
#include "ui/Dialogs.h"

#include "ui/ProcAddress.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/ApplicationHost.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/LayoutReader.h"

namespace {

// GetActiveWindow knows only the calling thread's windows and gives null when none is active, so
// the main form stands in; null remains when there is no main form either.
HWND ActiveOwner() {
  if (HWND active = GetActiveWindow()) return active;
  TCustomForm *main = ApplicationHost().MainForm();
  return main ? main->WindowHandle() : nullptr;
}

int ShowBox(const std::wstring &text, UINT style) {
  HWND owner = ActiveOwner();
  // Without an owner no window would be disabled; MB_TASKMODAL disables the thread's top-level
  // windows instead, so the box stays modal.
  return MessageBoxW(owner, text.c_str(), ApplicationHost().Title().c_str(),
                     style | (owner ? 0 : MB_TASKMODAL));
}

UINT IconStyle(TMsgDlgType type) {
  switch (type) {
  case mtWarning:
    return MB_ICONWARNING;
  case mtError:
    return MB_ICONERROR;
  case mtInformation:
    return MB_ICONINFORMATION;
  case mtConfirmation:
    return MB_ICONQUESTION;
  default:
    return 0;
  }
}

// Larger sets are tested before those they contain: testing Yes/No first would catch Yes/No/Cancel
// and lose its Cancel. A set that matches no group, such as mbYes alone, gets a single OK.
UINT ButtonStyle(TMsgDlgButtons buttons) {
  auto has = [buttons](std::initializer_list<TMsgDlgBtn> wanted) {
    const TMsgDlgButtons set = MsgDlgButtons(wanted);
    return (buttons & set) == set;
  };
  const UINT help = has({mbHelp}) ? MB_HELP : 0;
  if (has({mbYes, mbNo, mbCancel})) return MB_YESNOCANCEL | help;
  if (has({mbYes, mbNo})) return MB_YESNO | help;
  if (has({mbAbort, mbRetry, mbIgnore})) return MB_ABORTRETRYIGNORE | help;
  if (has({mbRetry, mbCancel})) return MB_RETRYCANCEL | help;
  if (has({mbOK, mbCancel})) return MB_OKCANCEL | help;
  return MB_OK | help;
}

// The dialog flag of each option, in the options' bit order; the old-style dialog is the one
// without the Explorer flag.
DWORD DialogFlags(TOpenOptions options) {
  // The index is the option's bit number, so bit 1, ofOverwritePrompt, picks OFN_OVERWRITEPROMPT.
  // The 0 holds the place of ofOldStyleDialog, which acts through OFN_EXPLORER below; removing it
  // would shift the options after it.
  static constexpr DWORD flags[] = {OFN_READONLY,
                                    OFN_OVERWRITEPROMPT,
                                    OFN_HIDEREADONLY,
                                    OFN_NOCHANGEDIR,
                                    OFN_SHOWHELP,
                                    OFN_NOVALIDATE,
                                    OFN_ALLOWMULTISELECT,
                                    OFN_EXTENSIONDIFFERENT,
                                    OFN_PATHMUSTEXIST,
                                    OFN_FILEMUSTEXIST,
                                    OFN_CREATEPROMPT,
                                    OFN_SHAREAWARE,
                                    OFN_NOREADONLYRETURN,
                                    OFN_NOTESTFILECREATE,
                                    OFN_NONETWORKBUTTON,
                                    OFN_NOLONGNAMES,
                                    0,
                                    OFN_NODEREFERENCELINKS,
                                    OFN_ENABLEINCLUDENOTIFY,
                                    OFN_ENABLESIZING,
                                    OFN_DONTADDTORECENT,
                                    OFN_FORCESHOWHIDDEN};
  DWORD result = options & ofOldStyleDialog ? 0 : OFN_EXPLORER;
  for (size_t i = 0; i < std::size(flags); ++i)
    if (options & (1u << i)) result |= flags[i];
  return result;
}

// "Bitmap|*.bmp" becomes the system's "Bitmap\0*.bmp\0\0".
std::wstring SystemFilter(const std::wstring &filter) {
  std::wstring result = filter;
  for (wchar_t &c : result)
    if (c == L'|') c = L'\0';
  // The first zero ends the last mask and the second ends the list, which the system reads up to
  // an empty string.
  result.append(2, L'\0');
  return result;
}

// The pointer belongs to text, which must stay alive and unchanged while it is used.
const wchar_t *OrNull(const std::wstring &text) { return text.empty() ? nullptr : text.c_str(); }

// The common dialogs' library brings the shell and the printing system with it, tens of
// milliseconds at every start: it is loaded when a dialog is first wanted, and stays.
using TGetSaveFileName = BOOL(WINAPI *)(OPENFILENAMEW *);

TGetSaveFileName SaveFileNameDialog() {
  // The lookup runs once and its result is kept, a null one too, after which each call throws.
  static const auto dialog = [] {
    return ProcAddress<TGetSaveFileName>(LoadLibraryW(L"comdlg32.dll"), "GetSaveFileNameW");
  }();
  if (!dialog) throw Exception(L"Не удалось открыть окно сохранения файла");
  return dialog;
}

} // namespace

void ShowMessageBox(const std::wstring &text) { ShowBox(text, MB_OK); }

unsigned MessageBoxStyle(TMsgDlgType type, TMsgDlgButtons buttons) {
  return IconStyle(type) | ButtonStyle(buttons);
}

TModalResult MessageDlg(const std::wstring &text, TMsgDlgType type, TMsgDlgButtons buttons) {
  // The box's button code is returned unmapped, so modal results must share the values of the
  // system's ID codes.
  return ShowBox(text, MessageBoxStyle(type, buttons));
}

void TSaveDialog::DoSelectionChange() {
  if (OnSelectionChange) OnSelectionChange(this);
}

bool TSaveDialog::Execute() {
  constexpr size_t NameRoom = 32768;
  // The buffer carries the name in and the chosen one out; the extra element and the zero fill
  // keep even a long initial name terminated.
  std::vector<wchar_t> name(std::max(NameRoom, FileName.size() + 1), L'\0');
  std::copy(FileName.begin(), FileName.end(), name.begin());
  const std::wstring filter = SystemFilter(Filter);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ActiveOwner();
  dialog.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  // A negative index would turn into a huge unsigned number, so it is raised to 0.
  dialog.nFilterIndex = static_cast<DWORD>(std::max(FilterIndex, 0));
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = OrNull(InitialDir);
  dialog.lpstrTitle = OrNull(Title);
  dialog.lpstrDefExt = OrNull(DefaultExt);
  dialog.Flags = DialogFlags(Options);
  const bool accepted = SaveFileNameDialog()(&dialog);
  // Updated on a cancel too, while FileName changes only when a name was accepted.
  FilterIndex = static_cast<int>(dialog.nFilterIndex);
  if (accepted) FileName = name.data();
  return accepted;
}

// The option names follow the bit order of TOpenOption, as the table in DialogFlags does, so a new
// option has to go into all three. False tells the caller that the path is none of these
// properties.
bool TSaveDialog::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                TLayoutContext &context) {
  if (path == L"Title")
    Title = context.String(value);
  else if (path == L"FileName")
    FileName = context.String(value);
  else if (path == L"Filter")
    Filter = context.String(value);
  else if (path == L"FilterIndex")
    FilterIndex = context.Integer(value);
  else if (path == L"DefaultExt")
    DefaultExt = context.String(value);
  else if (path == L"InitialDir")
    InitialDir = context.String(value);
  else if (path == L"Options")
    Options = context.Set(
        value,
        {L"ofReadOnly",         L"ofOverwritePrompt",    L"ofHideReadOnly",        L"ofNoChangeDir",
         L"ofShowHelp",         L"ofNoValidate",         L"ofAllowMultiSelect",    L"ofExtensionDifferent",
         L"ofPathMustExist",    L"ofFileMustExist",      L"ofCreatePrompt",        L"ofShareAware",
         L"ofNoReadOnlyReturn", L"ofNoTestFileCreate",   L"ofNoNetworkButton",     L"ofNoLongNames",
         L"ofOldStyleDialog",   L"ofNoDereferenceLinks", L"ofEnableIncludeNotify", L"ofEnableSizing",
         L"ofDontAddToRecent",  L"ofForceShowHidden"});
  else
    return false;
  return true;
}
