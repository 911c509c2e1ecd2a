// Types and constants that the skin engine's modules share.
#pragma once

#include "skin/SkinTypes.h"

#include <cstdint>
#include <vector>

class TBitmap;
class TControl;

enum TsControlBevel : std::uint8_t { cbNone, cbRaisedSoft, cbLoweredSoft, cbRaisedHard, cbLoweredHard };
enum TsCaptionLayout { sclLeft, sclTopLeft, sclTopCenter, sclTopRight };

// How a disabled control's face and a disabled button's glyph are shown: sets of these bits.
enum TsDisabledKindFlag : unsigned { dkBlended = 1, dkGrayed = 2 };
using TsDisabledKind = unsigned;
enum TsDisabledGlyphKindFlag : unsigned { dgBlended = 1, dgGrayed = 2 };
using TsDisabledGlyphKind = unsigned;

using TAOR = std::vector<TRect>;

// How a parent describes its painted face to a child: its cache bitmap and where the parent's client
// area begins in it (the child adds its own position).
struct TsCacheInfo {
  TBitmap *Bitmap = nullptr;
  int X = 0;
  int Y = 0;
  bool Ready = false;
};

// Stands for "no parent image".
inline constexpr TsCacheInfo EmptyCacheInfo{};

// The control whose drop-down menu is open, while one is.
extern TControl *ActiveDropDownControl;
