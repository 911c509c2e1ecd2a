// Reading a skin into tables: a folder skin (Options.dat and the pictures it names) or an internal
// skin, followed by the manager's common sections.
//
// Options.dat is an ini text. Every section becomes a skin section, in file order; GLOBALINFO also
// holds the skin's own values and MASTERBITMAP. A value holding "#" is a mask rectangle in the master
// bitmap, "# (left,top,right,bottom) (images,masktype[,borderwidth[,stretchmode]])"; a value naming a
// .BMP file is a mask with a picture of its own, one naming a .JPG or .JPEG file a texture. A section
// inherits a key it lacks (or gives as "?" or, for numbers, as -1 or no number) from its PARENTCLASS.
#pragma once

#include "skin/sSkinTables.h"

#include <string>
#include <vector>

class TMemIniFile;
class TsStoredSkin;

struct TsSkinSource {
  const TMemIniFile *IniFile = nullptr;     // a folder skin's Options.dat
  std::wstring SkinPath;                    // its folder with a trailing backslash
  const TsStoredSkin *StoredSkin = nullptr; // else an internal skin; with neither nothing is read
  std::vector<std::wstring> CommonSections; // ini lines of sections added to every skin
  TsSkinManager *Manager = nullptr;         // the owner of the masks
};

// The loaders add to the tables they are given. A mask that the painters could not draw (see
// IsDrawableMask) is left out, and so is a "#" value that is no mask rectangle. A conversion error in
// a skin's own values or gradients, and a picture that cannot be read, raise, with a reason in Russian
// that names the key or the file, for the user.
void LoadMasks(const TsSkinSource &Source, TsSkinTables &Tables);
void LoadPatterns(const TsSkinSource &Source, TsSkinTables &Tables);
// Hue and saturation are left to the caller.
void LoadSections(const TsSkinSource &Source, TsSkinTables &Tables, TsSkinGlobals &Globals);
