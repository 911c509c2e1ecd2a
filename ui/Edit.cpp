/*
 * Wraps the system's EDIT control. Settings are kept in fields, from which CreateParams and
 * CreateWnd set up each new window; the length limit and the read-only state also go to a living
 * window as messages, while alignment and border need the window made anew. The selection is not
 * stored but asked of the control each time. Text changes come back through WndProc as CN_COMMAND
 * and reach OnChange by way of Change.
 */
#include "ui/Edit.h"

#include "ui/LayoutReader.h"
#include "ui/TextLayout.h"

namespace {

DWORD AlignmentStyle(TAlignment alignment) {
  // The alignment's value is the index, so the order here must follow TAlignment.
  static const DWORD styles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  return styles[alignment];
}

} // namespace

TCustomEdit::TCustomEdit(TComponent *owner) : TWinControl(owner) {
  TabStop = true;
  FWidth = 121, FHeight = 21;
}

void TCustomEdit::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  params.BaseClassName = L"EDIT";
  params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | AlignmentStyle(FAlignment);
  if (FReadOnly) params.Style |= ES_READONLY;
  // A single border is the sunken 3-D edge, or without Ctl3D a flat line.
  if (FBorderStyle != bsSingle) return;
  if (Ctl3D())
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // A new window knows nothing of the limit, so it is sent again at each creation; 0 keeps the
  // control's default.
  if (FMaxLength) SendMessageW(FHandle, EM_LIMITTEXT, FMaxLength, 0);
}

void TCustomEdit::SetMaxLength(int length) {
  FMaxLength = length;
  if (FHandle) SendMessageW(FHandle, EM_LIMITTEXT, length, 0);
}

void TCustomEdit::SetReadOnly(bool readOnly) {
  FReadOnly = readOnly;
  if (FHandle) SendMessageW(FHandle, EM_SETREADONLY, readOnly, 0);
}

void TCustomEdit::SetAlignment(TAlignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  // CreateParams reads FAlignment, so the field must be set before the window is made anew.
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  RecreateWnd();
}

void TCustomEdit::Selection(DWORD &start, DWORD &end) {
  // The pointers receive full 32-bit positions; the message's return value has room for only 16
  // bits of each.
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

int TCustomEdit::SelStart() {
  DWORD start, end;
  Selection(start, end);
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
  DWORD start, end;
  Selection(start, end);
  return static_cast<int>(end - start);
}

// Equal ends leave an empty selection, so the start must be set before the length: start 2, then
// length 3, selects from 2 to 5.
void TCustomEdit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, start, start); }

void TCustomEdit::SetSelLength(int length) {
  int start = SelStart();
  SendMessageW(Handle(), EM_SETSEL, start, start + length);
}

void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void TCustomEdit::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage &message) {
  if (message.Msg == CN_COMMAND) {
    // Other notifications end here as well and do not reach the base class.
    if (HIWORD(message.WParam) == EN_CHANGE) Change();
    return;
  }
  // The kind of border chosen in CreateParams depends on Ctl3D.
  if (message.Msg == CM_CTL3DCHANGED) RecreateWnd();
  TWinControl::WndProc(message);
}

bool TCustomEdit::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                TLayoutContext &context) {
  if (path == L"MaxLength")
    SetMaxLength(context.Integer(value));
  else if (path == L"ReadOnly")
    SetReadOnly(context.Boolean(value));
  else if (path == L"Alignment")
    SetAlignment(ReadAlignment(context, value));
  else if (path == L"BorderStyle")
    SetBorderStyle(context.Enum(value, {L"bsNone", L"bsSingle"}, FBorderStyle));
  else if (path == L"OnChange")
    OnChange = context.Handler<TNotifyEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
