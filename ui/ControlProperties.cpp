// The layout properties every control and every windowed control reads.
#include "ui/Control.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

namespace {

// Takes the name with its "Font." prefix already cut off and changes the font in place. False
// means the name is unknown and the font was left untouched; TControl::ApplyProperty hands that
// result straight to its own caller.
bool ApplyFontProperty(TFont &font, const std::wstring &name, const TLayoutValue &value,
                       TLayoutContext &context) {
  // Names match exactly, case included. A character set counts only when the layout gives it as an
  // integer; a value of another kind selects DEFAULT_CHARSET.
  if (name == L"Name")
    font.SetName(context.String(value));
  else if (name == L"Height")
    font.SetHeight(context.Integer(value));
  else if (name == L"Size")
    font.SetSize(context.Integer(value));
  else if (name == L"Color")
    font.SetColor(context.Color(value));
  else if (name == L"Charset")
    font.SetCharset(value.Kind == TLayoutValueKind::Integer ? value.Integer : DEFAULT_CHARSET);
  else if (name == L"Style")
    font.SetStyle(context.Set(value, {L"fsBold", L"fsItalic", L"fsUnderline", L"fsStrikeOut"}));
  else
    return false;
  return true;
}

} // namespace

// Returns whether the name was recognised, not whether its value made sense. An override tries its
// own names first and passes the rest down here, so false from this level means that no class in
// the chain knew the property.
bool TControl::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  // The prefix is five characters long, so "Font.Size" goes on as "Size". A bare "Font" does not
  // match here and ends up as unknown.
  if (path.starts_with(L"Font.")) return ApplyFontProperty(Font, path.substr(5), value, context);
  // Bounds go through setters that resend the other current values: Left calls SetBounds with the
  // present top, width and height, and ClientWidth reuses the present client height. SetBounds and
  // SetEnabled are virtual, so a windowed control gets its own versions. The name lists must keep
  // the order of their enums: alClient is at index 5 in both, and akLeft with akRight must give 1
  // + 4 = 5. The PopupMenu callback holds a bare pointer to this control, so it may run only while
  // the control exists.
  if (path == L"Left")
    SetLeft(context.Integer(value));
  else if (path == L"Top")
    SetTop(context.Integer(value));
  else if (path == L"Width")
    SetWidth(context.Integer(value));
  else if (path == L"Height")
    SetHeight(context.Integer(value));
  else if (path == L"ClientWidth")
    SetClientWidth(context.Integer(value));
  else if (path == L"ClientHeight")
    SetClientHeight(context.Integer(value));
  else if (path == L"Align")
    SetAlign(context.Enum(
        value, {L"alNone", L"alTop", L"alBottom", L"alLeft", L"alRight", L"alClient", L"alCustom"}, FAlign));
  else if (path == L"Anchors")
    Anchors = context.Set(value, {L"akLeft", L"akTop", L"akRight", L"akBottom"});
  else if (path == L"Visible")
    SetVisible(context.Boolean(value));
  else if (path == L"Enabled")
    SetEnabled(context.Boolean(value));
  else if (path == L"Caption" || path == L"Text")
    SetText(context.String(value));
  else if (path == L"Color")
    SetColor(context.Color(value));
  else if (path == L"ParentColor")
    SetParentColor(context.Boolean(value));
  else if (path == L"ParentFont")
    SetParentFont(context.Boolean(value));
  else if (path == L"Cursor")
    Cursor = context.Cursor(value);
  else if (path == L"Hint")
    Hint = context.String(value);
  else if (path == L"PopupMenu")
    context.Reference<TPopupMenu>(value, [this](TPopupMenu *menu) { PopupMenu = menu; });
  else if (path == L"ShowHint")
    SetShowHint(context.Boolean(value));
  else if (path == L"ParentShowHint")
    ParentShowHint = context.Boolean(value);
  else if (path == L"Tag")
    Tag = context.Integer(value);
  else if (path == L"Constraints.MinWidth")
    Constraints.MinWidth = context.Integer(value);
  else if (path == L"Constraints.MinHeight")
    Constraints.MinHeight = context.Integer(value);
  else if (path == L"Constraints.MaxWidth")
    Constraints.MaxWidth = context.Integer(value);
  else if (path == L"Constraints.MaxHeight")
    Constraints.MaxHeight = context.Integer(value);
  else if (path == L"OnClick")
    OnClick = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnDblClick")
    OnDblClick = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnResize")
    OnResize = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnMouseEnter")
    OnMouseEnter = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnMouseLeave")
    OnMouseLeave = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnMouseDown")
    OnMouseDown = context.Handler<TMouseEvent>(value);
  else if (path == L"OnMouseUp")
    OnMouseUp = context.Handler<TMouseEvent>(value);
  else if (path == L"OnMouseMove")
    OnMouseMove = context.Handler<TMouseMoveEvent>(value);
  else
    return false;
  return true;
}

// Handles what only a control with a window has, then defers to TControl. "Font.Size", for
// instance, matches no name here and is resolved by the base.
bool TWinControl::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                TLayoutContext &context) {
  // TabStop is a plain field, while TabOrder and Ctl3D need their setters because other state
  // follows from them.
  if (path == L"TabStop")
    TabStop = context.Boolean(value);
  else if (path == L"TabOrder")
    SetTabOrder(context.Integer(value));
  else if (path == L"Ctl3D")
    SetCtl3D(context.Boolean(value));
  else if (path == L"OnEnter")
    OnEnter = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnExit")
    OnExit = context.Handler<TNotifyEvent>(value);
  else if (path == L"OnKeyDown")
    OnKeyDown = context.Handler<TKeyEvent>(value);
  else if (path == L"OnKeyUp")
    OnKeyUp = context.Handler<TKeyEvent>(value);
  else if (path == L"OnKeyPress")
    OnKeyPress = context.Handler<TKeyPressEvent>(value);
  else
    return TControl::ApplyProperty(path, value, context);
  // Reached only for a name matched above; for the others the base class's answer has already been
  // returned.
  return true;
}
