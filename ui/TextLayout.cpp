/*
 * Reads an alignment by its name in a layout.
 */
#include "ui/TextLayout.h"

#include "ui/LayoutReader.h"

TAlignment ReadAlignment(TLayoutContext &context, const TLayoutValue &value) {
  return context.Enum(value, {L"taLeftJustify", L"taRightJustify", L"taCenter"}, taLeftJustify);
}
