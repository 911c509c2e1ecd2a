#include "app/FieldRewrite.h"

#include "ui/ComboBox.h"
#include "ui/Edit.h"

namespace {

// True when the text was replaced in a live window, whose caret the system then moved.
bool Replaced(TWinControl &field, const std::wstring &text) {
  if (field.Text() == text) return false;
  field.SetText(text);
  return field.HandleAllocated();
}

} // namespace

void RewriteField(TCustomComboBox &field, const std::wstring &text) {
  const auto end = static_cast<WORD>(text.size());
  if (Replaced(field, text)) SendMessageW(field.WindowHandle(), CB_SETEDITSEL, 0, MAKELPARAM(end, end));
}

void RewriteField(TCustomEdit &field, const std::wstring &text) {
  if (Replaced(field, text)) field.SetSelStart(static_cast<int>(text.size()));
}
