// What every skinned combo box shares, whichever family it belongs to: the section colours it takes,
// the drop-down glyph of its section, and its face painted into its cache bitmap.
#pragma once

#include "skin/sConst.h"
#include "ui/Message.h"

class TsCommonData;
class TWinControl;
struct TsMaskData;

// The box's colour and font colour from its section, unless it keeps its own.
void AdoptComboSectionColors(TWinControl &Box, const TsCommonData &SkinData);
// The common part of a skin change from the box's own manager: the skin data takes it, a removed skin
// gives the box the system's window colours back and a refresh takes the section's colours again.
void TakeComboSkinChange(TWinControl &Box, TsCommonData &SkinData, TMessage &Message);
// The section's drop-down glyph; nil when the skin gives none.
const TsMaskData *ComboGlyphMask(const TsCommonData &SkinData);
// The face of the box's section in its cache bitmap: background and frame in the active state, the
// glyph (when there is one) at GlyphAt in GlyphState, and the disabled look of a disabled box.
void PaintComboFace(TWinControl &Box, TsCommonData &SkinData, const TsCacheInfo &CI, const TsMaskData *Glyph,
                    TPoint GlyphAt, int GlyphState, TsDisabledKind DisabledKind);
