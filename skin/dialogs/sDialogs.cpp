/*
 * Builds skinned message boxes in code and runs the skinned save dialog. A message box is measured
 * before it is filled, because its client size follows from the text, the icon and the button row;
 * it is then shown modally and freed. TsSaveDialog::Execute copies its settings into a
 * TsOpenDialogForm, settles the start folder, shows the form and reads the result back. Without an
 * active skin it leaves the work to the dialog it derives from.
 */
#include "skin/dialogs/sDialogs.h"

#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sLabel.h"
#include "skin/dialogs/sFileCtrl.h"
#include "skin/dialogs/sOpenDialog.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/sControlUtils.h"
#include "skin/sSkinManager.h"
#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellListView.h"
#include "ui/Application.h"
#include "ui/CurrentDirectory.h"
#include "ui/Icon.h"
#include "ui/Image.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace {

struct TDialogKind {
  const wchar_t *Title;
  const wchar_t *Icon; // none for the custom kind
};
// Indexed by TMsgDlgType, so the rows must keep that enumeration's order. The last row's null
// title makes CaptionOf fall back to the application's title.
const TDialogKind DialogKinds[] = {{L"Warning", IDI_EXCLAMATION},
                                   {L"Error", IDI_HAND},
                                   {L"Information", IDI_ASTERISK},
                                   {L"Confirm", IDI_QUESTION},
                                   {nullptr, nullptr}};

struct TButtonKind {
  const wchar_t *Name;
  const wchar_t *Caption;
  TModalResult Result;
};
// Indexed by TMsgDlgBtn; the row order is also the order of the buttons from left to right. Help
// carries mrNone, so pressing it does not close the box.
constexpr TButtonKind ButtonKinds[ButtonKindCount] = {{L"Yes", L"&Yes", mrYes},
                                                      {L"No", L"&No", mrNo},
                                                      {L"OK", L"OK", mrOk},
                                                      {L"Cancel", L"Cancel", mrCancel},
                                                      {L"Abort", L"&Abort", mrAbort},
                                                      {L"Retry", L"&Retry", mrRetry},
                                                      {L"Ignore", L"&Ignore", mrIgnore},
                                                      {L"All", L"&All", mrAll},
                                                      {L"NoToAll", L"N&o to All", mrNoToAll},
                                                      {L"YesToAll", L"Yes to &All", mrYesToAll},
                                                      {L"Help", L"&Help", mrNone}};

// Zero means not measured yet; a measured entry includes 8 pixels of padding and so cannot be
// mistaken for one.
std::array<int, ButtonKindCount> CaptionWidths{};

// The set is a bit mask in which a button's enumeration value is its bit number.
bool Holds(TMsgDlgButtons Buttons, TMsgDlgBtn Button) { return Buttons & (1u << Button); }

int ButtonCount(TMsgDlgButtons Buttons) {
  int Count = 0;
  for (int I = 0; I < ButtonKindCount; ++I)
    Count += Holds(Buttons, TMsgDlgBtn(I));
  return Count;
}

// The first candidate that the set holds; the last candidate when the set holds none, which then gives
// no button (-1) unless the set holds it.
int ChosenButton(TMsgDlgButtons Buttons, std::initializer_list<TMsgDlgBtn> Candidates) {
  // The list must not be empty, since its last element is read here. For a box with Yes and No,
  // the candidates Cancel, No, OK give No.
  TMsgDlgBtn Chosen = *(Candidates.end() - 1);
  for (TMsgDlgBtn Button : Candidates)
    if (Holds(Buttons, Button)) {
      Chosen = Button;
      break;
    }
  return Holds(Buttons, Chosen) ? Chosen : -1;
}

// The non-client metrics' message font, when the system gives them.
void UseMessageFont(TFont &Font) {
  // The structure must carry its own size or the call fails; on failure the font stays as it was.
  NONCLIENTMETRICSW Metrics{sizeof Metrics};
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0)) return;
  const LOGFONTW &Message = Metrics.lfMessageFont;
  Font.SetName(Message.lfFaceName);
  Font.SetHeight(Message.lfHeight);
  Font.SetCharset(Message.lfCharSet);
  // Only a weight of 700 or more counts as bold; a semi-bold 600 becomes regular.
  Font.SetStyle(
      (Message.lfWeight >= FW_BOLD ? unsigned(fsBold) : 0) | (Message.lfItalic ? unsigned(fsItalic) : 0) |
      (Message.lfUnderline ? unsigned(fsUnderline) : 0) | (Message.lfStrikeOut ? unsigned(fsStrikeOut) : 0));
}

// The text's extent in the canvas's font: single-line, or wrapped within the given width.
RECT MeasuredText(TCanvas &Canvas, const std::wstring &Text, int WrapWidth, UINT Flags) {
  // DrawTextW works on the bare handle, so the canvas's font has to be in place there before the
  // text is measured.
  Canvas.RequireTools();
  RECT R{0, 0, WrapWidth, 0};
  // DT_CALCRECT draws nothing and only adjusts the rectangle. A single line sets the right edge to
  // its own width, which is why WidestCaption can pass a width of 0.
  DrawTextW(Canvas.Handle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags | DT_CALCRECT);
  return R;
}

struct TDialogMetrics {
  int HorzMargin, VertMargin, HorzSpacing, VertSpacing, ButtonWidth, ButtonHeight, ButtonSpacing;
};

// Scales dialog units, 4 to a character's width and 8 to its height, with MulDiv rounding to the
// nearest pixel. A 6 by 13 character gives margins of 24 and 20, spacings of 15 and 16, and
// buttons of 75 by 23 set 6 apart.
TDialogMetrics MetricsOf(SIZE Unit) {
  return {MulDiv(16, Unit.cx, 4), MulDiv(12, Unit.cy, 8), MulDiv(10, Unit.cx, 4), MulDiv(10, Unit.cy, 8),
          MulDiv(50, Unit.cx, 4), MulDiv(14, Unit.cy, 8), MulDiv(4, Unit.cx, 4)};
}

// The widest of the set's captions, each measured once for the run.
int WidestCaption(TCanvas &Canvas, TMsgDlgButtons Buttons, int Width) {
  for (int I = 0; I < ButtonKindCount; ++I) {
    if (!Holds(Buttons, TMsgDlgBtn(I))) continue;
    if (!CaptionWidths[I]) {
      // DT_NOPREFIX is left out, so the ampersand marking the access key does not count towards
      // the width.
      const RECT R = MeasuredText(Canvas, ButtonKinds[I].Caption, 0, DT_SINGLELINE);
      CaptionWidths[I] = R.right - R.left + 8;
    }
    // Width comes in as the least allowed, and the result goes to every button, so the row stays
    // even.
    Width = std::max(Width, CaptionWidths[I]);
  }
  return Width;
}

std::wstring CaptionOf(const std::wstring &Title, TMsgDlgType DlgType) {
  if (!Title.empty()) return Title;
  if (DialogKinds[DlgType].Title) return DialogKinds[DlgType].Title;
  return Application()->Title();
}

void AddIcon(TsMessageForm *Form, const wchar_t *Icon, const TDialogMetrics &M) {
  auto *Image = Create<TImage>(Form);
  Image->SetName(L"Image");
  Image->SetParent(Form);
  // The system's icons are shared: the picture owns a copy.
  Image->Picture()->SetGraphic(std::make_unique<TIcon>(CopyIcon(LoadIconW(nullptr, Icon))));
  // CreateSkinMessageDialog reserves the same 32 pixels for the icon; the two places must change
  // together.
  Image->SetBounds(M.HorzMargin, M.VertMargin, 32, 32);
}

void AddButtons(TsMessageForm *Form, TMsgDlgButtons Buttons, const TDialogMetrics &M, int X, int Y) {
  // A box with OK alone gets it as both default and cancel button, so Enter and Esc both close it.
  // A result of -1 matches no button in the loop.
  const int Default = ChosenButton(Buttons, {mbOK, mbYes, mbRetry});
  const int Cancel = ChosenButton(Buttons, {mbCancel, mbNo, mbOK});
  for (int I = 0; I < ButtonKindCount; ++I) {
    if (!Holds(Buttons, TMsgDlgBtn(I))) continue;
    auto *Button = Create<TsBitBtn>(Form);
    Button->SetName(ButtonKinds[I].Name);
    Button->SetParent(Form);
    Button->SetCaption(ButtonKinds[I].Caption);
    Button->ModalResult = ButtonKinds[I].Result;
    Button->SetDefault(I == Default);
    Button->Cancel = I == Cancel;
    Button->SetBounds(X, Y, M.ButtonWidth, M.ButtonHeight);
    if (I == mbHelp) Button->OnClick = [Form](TObject *Sender) { Form->HelpBtnClick(Sender); };
    X += M.ButtonWidth + M.ButtonSpacing;
  }
}

} // namespace

TsMessageForm::TsMessageForm(TComponent *Owner) : TForm(Owner) {
  // CreateSkinMessageDialog copies this font to its measuring canvas, so it has to be set in the
  // constructor for measured and shown text to agree.
  UseMessageFont(Font);
  SkinProvider = NewComponent<TsSkinProvider>(this);
  SkinProvider->SkinData.SetSkinSection(L"DIALOG");
  SkinProvider->MakeSkinMenu = false;
  SkinProvider->PrepareForm();
}

void TsMessageForm::HelpBtnClick(TObject *) {
  // SkinMessageDlg passes an empty help file, so a Help button in its boxes opens nothing.
  if (!HelpFile.empty()) WinHelpW(WindowHandle(), HelpFile.c_str(), HELP_CONTEXT, HelpContext);
}

SIZE AverageCharSize(TCanvas &Canvas) {
  static const std::wstring Letters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const SIZE Size = Canvas.TextExtent(Letters);
  // Averages over the 52 letters and drops the fraction: 320 pixels give 6.
  return {Size.cx / 52, Size.cy};
}

// A reference to the live table: an entry stays 0 until a message box with that button has been
// built.
const std::array<int, ButtonKindCount> &ButtonCaptionWidths() { return CaptionWidths; }

// Returns the form hidden and fully laid out; the caller has to show it and free it.
TsMessageForm *CreateSkinMessageDialog(const std::wstring &Title, const std::wstring &Msg,
                                       TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  auto *Form = NewComponent<TsMessageForm>(Application());
  Form->SetBorderStyle(bsDialog);
  const unique_hdc DC = MeasuringDC();
  TCanvas Canvas(DC.get());
  Canvas.Font.Assign(Form->Font);
  // The button width grows to fit the widest caption before anything is laid out with it.
  const TDialogMetrics Metrics = [&] {
    TDialogMetrics M = MetricsOf(AverageCharSize(Canvas));
    M.ButtonWidth = WidestCaption(Canvas, Buttons, M.ButtonWidth);
    return M;
  }();
  // The message alone is measured: its terminating zero would count as one more glyph.
  const RECT TextRect =
      MeasuredText(Canvas, Msg, GetSystemMetrics(SM_CXSCREEN) / 2, DT_EXPANDTABS | DT_WORDBREAK);
  const wchar_t *Icon = DialogKinds[DlgType].Icon;
  // Say the text measures 200 by 26, with an icon, two 75-pixel buttons and 6 by 13 characters.
  // The text block becomes 200 + 32 + 15 = 247 wide and 32 high, and the button row 156 wide. The
  // client area is then 247 + 48 = 295 by 32 + 23 + 16 + 40 = 111.
  int TextWidth = TextRect.right, TextHeight = TextRect.bottom;
  if (Icon) {
    TextWidth += 32 + Metrics.HorzSpacing;
    TextHeight = std::max(TextHeight, 32);
  }
  const int Count = ButtonCount(Buttons);
  // Without buttons the formula would give minus one spacing, hence the separate zero.
  const int GroupWidth = Count ? Metrics.ButtonWidth * Count + Metrics.ButtonSpacing * (Count - 1) : 0;
  const int ClientWidth = std::max(TextWidth, GroupWidth) + 2 * Metrics.HorzMargin;
  Form->SetClientSize(ClientWidth,
                      TextHeight + Metrics.ButtonHeight + Metrics.VertSpacing + 2 * Metrics.VertMargin);
  // Centring needs the outer size, which is known only after the client size and border style are
  // set.
  Form->SetLeft(GetSystemMetrics(SM_CXSCREEN) / 2 - Form->Width() / 2);
  Form->SetTop(GetSystemMetrics(SM_CYSCREEN) / 2 - Form->Height() / 2);
  Form->SetCaption(CaptionOf(Title, DlgType));
  if (Icon) AddIcon(Form, Icon, Metrics);

  auto *Message = Create<TsLabel>(Form);
  Message->SetName(L"Message");
  Message->SetParent(Form);
  Message->SetWordWrap(true);
  Message->SetCaption(Msg);
  // The difference of the widths is the room taken by the icon and its spacing, 0 without an icon.
  // In the example above, the label starts at 47 + 24 = 71.
  Message->SetBounds(TextWidth - TextRect.right + Metrics.HorzMargin, Metrics.VertMargin, TextRect.right,
                     TextRect.bottom);

  // The row is centred in the client area: in the same example it starts at (295 - 156) / 2 = 69,
  // with its top at 32 + 20 + 16 = 68.
  AddButtons(Form, Buttons, Metrics, (ClientWidth - GroupWidth) / 2,
             TextHeight + Metrics.VertMargin + Metrics.VertSpacing);
  return Form;
}

TModalResult SkinMessageDlgPosHelp(const std::wstring &Title, const std::wstring &Msg, TMsgDlgType DlgType,
                                   TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                                   const std::wstring &HelpFileName) {
  TsMessageForm *Form = CreateSkinMessageDialog(Title, Msg, DlgType, Buttons);
  // The destructor frees the form after ShowModal has given its result, and also when an exception
  // leaves the function.
  struct TFreeForm {
    TsMessageForm *Form;
    ~TFreeForm() { Free(Form); }
  } FreeForm{Form};
  Form->HelpContext = HelpCtx;
  Form->HelpFile = HelpFileName;
  // A negative coordinate keeps the centred value for that axis: 100 and -1 move the box sideways
  // only. Screen centring is asked for only when both are negative, as it would override a given
  // position.
  if (X >= 0) Form->SetLeft(X);
  if (Y >= 0) Form->SetTop(Y);
  if (X < 0 && Y < 0) Form->Position = poScreenCenter;
  return Form->ShowModal();
}

TModalResult SkinMessageDlg(const std::wstring &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                            int HelpCtx) {
  // The empty title lets the message kind choose the caption, and -1, -1 centres the box.
  return SkinMessageDlgPosHelp(L"", Msg, DlgType, Buttons, HelpCtx, -1, -1, L"");
}

std::wstring LoadSystemDialogString(UINT Ident) {
  // Loaded as data, the library gives its resources without running any code. An empty result
  // stands for both a missing library and a missing string.
  const HMODULE Library = LoadLibraryExW((GetSystemDir() + L"\\comdlg32.dll").c_str(), nullptr,
                                         DONT_RESOLVE_DLL_REFERENCES | LOAD_LIBRARY_AS_DATAFILE);
  if (!Library) return L"";
  wchar_t Buffer[256];
  // Length leaves out the terminating zero. The text is copied into Buffer, so the library can be
  // freed before the string is built.
  const int Length = LoadStringW(Library, Ident, Buffer, 256);
  FreeLibrary(Library);
  return Length > 0 ? std::wstring(Buffer, Length) : L"";
}

std::wstring SystemSaveDialogTitle() {
  constexpr UINT SaveDialogTitle = 385, SaveAsText = 1204;
  const std::wstring Title = LoadSystemDialogString(SaveDialogTitle);
  // The second string is loaded only when the first is empty; if both are missing, the title stays
  // empty.
  return Title.empty() ? LoadSystemDialogString(SaveAsText) : Title;
}

namespace {

// Frees a window on every path out of the scope, an error's too.
struct TFreeOnExit {
  TComponent *Component;
  ~TFreeOnExit() { Free(Component); }
};

void ConfigureForSaving(TsOpenDialogForm *Form, TSaveDialog &Dialog) {
  const TOpenOptions Options = Dialog.Options;
  Form->OwnerDialog = &Dialog;
  Form->BtnHelp->SetVisible(Options & ofShowHelp);
  Form->CheckBoxReadOnly->SetVisible(!(Options & ofHideReadOnly));
  Form->FileListView->SetMultiSelect(Options & ofAllowMultiSelect);
  if (Form->CheckBoxReadOnly->Visible()) Form->CheckBoxReadOnly->SetChecked(Options & ofReadOnly);
  Form->SetCaption(Dialog.Title.empty() ? SystemSaveDialogTitle() : Dialog.Title);
  Form->FileTypeBox->SetFilter(Dialog.Filter);
  // A combo box keeps its items in its window, so the window must exist before one is selected.
  Form->FileTypeBox->HandleNeeded();
  // FilterIndex counts from 1 and the box from 0: 3 selects item 2, while 0 or less selects the
  // first. Execute adds the 1 back.
  Form->FileTypeBox->SetItemIndex(Dialog.FilterIndex > 0 ? Dialog.FilterIndex - 1 : 0);
  // Read after the selection, since the mask belongs to the chosen filter.
  Form->FileListView->SetMask(Form->FileTypeBox->Mask());
  // A dialog that may not be resized loses both its sizing border and its grip.
  if (!(Options & ofEnableSizing)) {
    Form->SetBorderStyle(bsSingle);
    Form->sSkinProvider1->GripMode = gmNone;
  }
  Form->sButton1->SetCaption(L"Save");
}

} // namespace

bool TsSaveDialog::Execute() {
  if (!DefaultSkinManager || !DefaultSkinManager->LoadedSkin->Active) return TSaveDialog::Execute();
  auto *Form = NewComponent<TsOpenDialogForm>(Application());
  const TFreeOnExit FreeForm{Form};
  // The folder box waits until the start folder is known.
  Form->DriveComboBox->SetLoading(true);
  // Cleared before the dialog runs, so a cancelled dialog also leaves the list empty.
  Files.clear();
  ConfigureForSaving(Form, *this);
  SetDialogStartFolder(Form, FileName, InitialDir);
  // Engaged only for ofNoChangeDir and held until Execute returns, so it spans the whole modal
  // run.
  std::optional<TCurrentDirectoryScope> KeepDirectory;
  if (Options & ofNoChangeDir) KeepDirectory.emplace();
  const bool Accepted = Form->ShowModal() == mrOk;
  // The filter is taken over even after a cancel, the file name only after OK. With nothing
  // selected, -1 becomes 0, which the next run reads as the first filter.
  FilterIndex = Form->FileTypeBox->ItemIndex() + 1;
  if (Accepted) FileName = Form->ResultFileName;
  return Accepted;
}

void SetDialogStartFolder(TsOpenDialogForm *Form, const std::wstring &FileName,
                          const std::wstring &InitialDir) {
  // Ends the wait that Execute began, before the first path is set.
  Form->DriveComboBox->SetLoading(false);
  const TsStartFolder Start = ChooseStartFolder(FileName, InitialDir, Application()->ProgramFolder());
  // A folder that exists but that the shell will not take leaves the window in the drive's root.
  try {
    Form->DriveComboBox->SetPath(Start.Folder);
  } catch (const Exception &) {
    Form->DriveComboBox->SetPath(L"C:\\");
  }
  // Covers a path that was refused without an exception and left the box empty.
  if (Form->DriveComboBox->Path().empty()) Form->DriveComboBox->SetPath(L"C:\\");
  Form->FileNameEdit->SetText(Start.EditText);
  // Comes last, so that the folder opened is the one finally settled on, after any fallback to the
  // root.
  Form->OpenComboFolder();
}
