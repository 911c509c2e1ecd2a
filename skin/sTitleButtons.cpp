/*
 * Loads the title icon and the extra title-bar buttons from layout properties and passes mouse
 * events on to the buttons' handlers. Both ApplyProperty methods return false for a name they do
 * not know and leave the object unchanged.
 */
#include "skin/sTitleButtons.h"

#include "ui/LayoutReader.h"

bool TsTitleIcon::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                TLayoutContext &Context) {
  if (Path == L"Glyph")
    Glyph.LoadFromBytes(Context.FileBytes(Value));
  else if (Path == L"Width")
    Width = Context.Integer(Value);
  else if (Path == L"Height")
    Height = Context.Integer(Value);
  else
    return false;
  return true;
}

// Sets the field directly, so Changed is not called during construction.
TsTitleButton::TsTitleButton() : FName(ClassName()) {}

// The name goes through SetName, which reports the change; the other properties are assigned
// without a call of Changed.
bool TsTitleButton::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                  TLayoutContext &Context) {
  if (Path == L"Enabled")
    Enabled = Context.Boolean(Value);
  else if (Path == L"Glyph")
    FGlyph.LoadFromBytes(Context.FileBytes(Value));
  else if (Path == L"Name")
    SetName(Context.String(Value));
  else if (Path == L"UseSkinData")
    UseSkinData = Context.Boolean(Value);
  else if (Path == L"OnMouseDown")
    OnMouseDown = Context.Handler<TMouseEvent>(Value);
  else if (Path == L"OnMouseUp")
    OnMouseUp = Context.Handler<TMouseEvent>(Value);
  else
    return false;
  return true;
}

void TsTitleButton::SetName(const std::wstring &Value) {
  if (Value == FName) return;
  FName = Value;
  Changed();
}

void TsTitleButton::DoMouseDown(TMouseButton MouseButton, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, MouseButton, Shift, X, Y);
}

void TsTitleButton::DoMouseUp(TMouseButton MouseButton, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, MouseButton, Shift, X, Y);
}

// The factory makes TsTitleButton objects, which the unchecked cast in Items relies on.
TsTitleButtons::TsTitleButtons(TObject *Provider) : TCollection(Provider, [] { return new TsTitleButton; }) {}
