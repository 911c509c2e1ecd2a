// Fields whose typing rules rewrite what the user typed.
#pragma once
#include <optional>
#include <string>

class TCustomComboBox;
class TCustomEdit;

// Puts the rule's text into the field with the caret at its end, where the user goes on typing:
// the system would put it at the start, and the next keys would go in front of the text. An
// unchanged text is left alone, caret and all.
void RewriteField(TCustomComboBox &field, const std::wstring &text);
void RewriteField(TCustomEdit &field, const std::wstring &text);

// The value of a text that is one number written with an exponent ("1e308", "2,5E-3"), which a
// field's filter would make into another number by dropping the exponent's letter: infinity when
// too large for a double, 0 when too small; nothing for any other text.
std::optional<double> ExponentNumber(const std::wstring &text);
