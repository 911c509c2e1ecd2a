// Fields whose typing rules rewrite what the user typed.
#pragma once
#include <string>

class TCustomComboBox;
class TCustomEdit;

// Puts the rule's text into the field with the caret at its end, where the user goes on typing:
// the system would put it at the start, and the next keys would go in front of the text. An
// unchanged text is left alone, caret and all.
void RewriteField(TCustomComboBox &field, const std::wstring &text);
void RewriteField(TCustomEdit &field, const std::wstring &text);
