#include "skin/sTitleButtons.h"

TsTitleButton::TsTitleButton() : FName(ClassName()) {}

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

TsTitleButtons::TsTitleButtons(TObject *Provider) : TCollection(Provider, [] { return new TsTitleButton; }) {}
