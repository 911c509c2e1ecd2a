// Where a control places its text and its glyph: the enums the standard controls share, free of any
// platform header so that the layout arithmetic built on them can be built and tested natively.
#pragma once

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
