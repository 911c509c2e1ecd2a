// Dialogs: the plain message boxes and the system's save dialog.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"
#include "ui/MessageDialogTypes.h"
#include "ui/MessageHook.h"

// A message box with one OK button, titled with the application's title, owned by the active
// window. The application installs it as the ShowMessage of the message hook.
void ShowMessageBox(const std::wstring &text);
// The same with the dialog kind's icon and the system's nearest set of buttons (Yes/No/Cancel,
// Yes/No, Abort/Retry/Ignore, Retry/Cancel, OK/Cancel, else OK; plus Help); returns the modal
// result of the button pressed.
TModalResult MessageDlg(const std::wstring &text, TMsgDlgType type, TMsgDlgButtons buttons);
// The system message box's style for a dialog kind and set of buttons: the kind's icon and the
// nearest group of buttons the box offers.
unsigned MessageBoxStyle(TMsgDlgType type, TMsgDlgButtons buttons);

enum TOpenOption : unsigned {
  ofReadOnly = 1u << 0,
  ofOverwritePrompt = 1u << 1,
  ofHideReadOnly = 1u << 2,
  ofNoChangeDir = 1u << 3,
  ofShowHelp = 1u << 4,
  ofNoValidate = 1u << 5,
  ofAllowMultiSelect = 1u << 6,
  ofExtensionDifferent = 1u << 7,
  ofPathMustExist = 1u << 8,
  ofFileMustExist = 1u << 9,
  ofCreatePrompt = 1u << 10,
  ofShareAware = 1u << 11,
  ofNoReadOnlyReturn = 1u << 12,
  ofNoTestFileCreate = 1u << 13,
  ofNoNetworkButton = 1u << 14,
  ofNoLongNames = 1u << 15,
  ofOldStyleDialog = 1u << 16,
  ofNoDereferenceLinks = 1u << 17,
  ofEnableIncludeNotify = 1u << 18,
  ofEnableSizing = 1u << 19,
  ofDontAddToRecent = 1u << 20,
  ofForceShowHidden = 1u << 21,
};
using TOpenOptions = unsigned;

class TSaveDialog : public TComponent {
public:
  explicit TSaveDialog(TComponent *owner) : TComponent(owner) {}
  std::wstring ClassName() const override { return L"TSaveDialog"; }

  std::wstring Title;
  std::wstring FileName;
  // Descriptions and masks in turn, separated by "|": "Bitmap|*.bmp|All files|*.*".
  std::wstring Filter;
  // The chosen filter, counted from 1; updated when the dialog closes.
  int FilterIndex = 1;
  // Added to a name typed without an extension.
  std::wstring DefaultExt;
  std::wstring InitialDir;
  TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
  // The names chosen together, when ofAllowMultiSelect lets the user choose several.
  std::vector<std::wstring> Files;

  // Events of a window that a descendant shows in the system dialog's place, which reports none of
  // them: the window shown and closing (OnCanClose may clear canClose to keep it open), another folder
  // or file type chosen; the window is the sender. OnSelectionChange comes through DoSelectionChange.
  TNotifyEvent OnShow, OnClose, OnFolderChange, OnTypeChange, OnSelectionChange;
  std::function<void(TObject *sender, bool &canClose)> OnCanClose;

  // Shows the dialog modally; true when the user accepted a name, which is then in FileName.
  virtual bool Execute();
  // The selection in the dialog's window changed: OnSelectionChange, with the dialog as sender.
  virtual void DoSelectionChange();

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
};
