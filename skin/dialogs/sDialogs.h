// The skinned message dialog: a modal window built in code for one text, one dialog kind and one set
// of buttons, painted by its own skin provider with the skin's "DIALOG" section. The confirmation,
// warning and error boxes are its callers.
#pragma once

#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/MessageDialogTypes.h"

#include <array>
#include <string>

class TCanvas;
class TsSkinProvider;
class TsOpenDialogForm;

class TsMessageForm : public TForm {
public:
  explicit TsMessageForm(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsMessageForm"; }

  // Owned by the form; skins it with the "DIALOG" section.
  TsSkinProvider *SkinProvider = nullptr;
  int HelpContext = 0;
  std::wstring HelpFile;

  // The Help button's click: the help file's topic of HelpContext, when the form names a help file.
  void HelpBtnClick(TObject *Sender);
};

// The dialog unit of a font: its average character width over "A".."Z" "a".."z" and its height.
SIZE AverageCharSize(TCanvas &Canvas);

// Each button's caption width plus 8, measured the first time a dialog with that button is built and
// kept for the rest of the run; 0 until then.
const std::array<int, ButtonKindCount> &ButtonCaptionWidths();

// Builds the window, not shown; the caller owns it. An empty title takes the kind's own.
TsMessageForm *CreateSkinMessageDialog(const std::wstring &Title, const std::wstring &Msg,
                                       TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Builds, shows modally at X, Y (centred on the screen when both are negative) and frees the window;
// returns the modal result it closed with.
TModalResult SkinMessageDlgPosHelp(const std::wstring &Title, const std::wstring &Msg, TMsgDlgType DlgType,
                                   TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                                   const std::wstring &HelpFileName);
TModalResult SkinMessageDlg(const std::wstring &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                            int HelpCtx);

// One string of the system's common-dialog library, or an empty text.
std::wstring LoadSystemDialogString(UINT Ident);
// The system's title of its save dialog: its own string 385, else its "Save As" text (1204), which is
// what a library without 385 carries.
std::wstring SystemSaveDialogTitle();

// The save dialog: while a skin is active it shows the skinned open/save window in save mode, otherwise
// the system's own save dialog.
class TsSaveDialog : public TSaveDialog {
public:
  using TSaveDialog::TSaveDialog;
  std::wstring ClassName() const override { return L"TsSaveDialog"; }
  bool Execute() override;
};

// Starts the window in the folder of the file name with the name part in its edit; else in the initial
// folder, else in the program's folder, with the name part (or the whole name) in the edit.
void SetDialogStartFolder(TsOpenDialogForm *Form, const std::wstring &FileName,
                          const std::wstring &InitialDir);
