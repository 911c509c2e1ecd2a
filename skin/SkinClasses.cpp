#include "skin/SkinClasses.h"

#include "skin/sFrames.h"
#include "skin/sSkinManager.h"
#include "ui/LayoutReader.h"

void RegisterSkinClasses() {
  RegisterComponentClass<TsSkinManager>(L"TsSkinManager");
  LoadApplicationIcons();
  // The glyph strips live from the skin engine's start to the program's end.
  struct TGlyphStripsUse {
    TGlyphStripsUse() { LoadGlyphStrips(); }
    ~TGlyphStripsUse() { FreeGlyphStrips(); }
  };
  static const TGlyphStripsUse GlyphStripsUse;
}
