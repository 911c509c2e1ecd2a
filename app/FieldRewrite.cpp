#include "app/FieldRewrite.h"

#include "ui/ComboBox.h"
#include "ui/Edit.h"

#include <charconv>
#include <limits>
#include <regex>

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

std::optional<double> ExponentNumber(const std::wstring &text) {
  static const std::wregex form(LR"(\s*([+-]?)([0-9]+([.,][0-9]*)?|[.,][0-9]+)[eE]([+-]?)[0-9]+\s*)");
  std::wsmatch parts;
  if (!std::regex_match(text, parts, form)) return std::nullopt;
  std::string number;
  for (const wchar_t ch : text)
    if (ch != L' ' && ch != L'\t' && ch != L'+') number += ch == L',' ? '.' : static_cast<char>(ch);
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc()) return value;
  // Out of a double's range: a negative exponent made it too small, else it is too large.
  if (parts[4] == L"-") return 0.0;
  return parts[1] == L"-" ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}
