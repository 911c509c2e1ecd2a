// Reading a skin into tables: a folder skin (Options.dat and the pictures it names) or an internal
// skin, followed by the manager's common sections.
//
// Options.dat is an ini text. Every section becomes a skin section, in file order; GLOBALINFO also
// holds the skin's own values and MASTERBITMAP. A value holding "#" is a mask rectangle in the master
// bitmap, "# (left,top,right,bottom) (images,masktype[,borderwidth[,stretchmode]])"; a value naming a
// .BMP file is a mask with a picture of its own, one naming a .JPG or .JPEG file a texture. A section
// inherits a key it lacks (or gives as "?" or, for numbers, as -1 or no number) from its PARENTCLASS.
#pragma once

#include "skin/SkinPictures.h"
#include "skin/sSkinTables.h"

#include <memory>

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
  // The folder skin's picture files, read once for the three loaders; the screen's bound by default.
  std::shared_ptr<TsSkinPictures> Pictures = std::make_shared<TsSkinPictures>(SkinPicturePixels(2560, 1600));
};

// The loaders add to the tables they are given. A "#" value that is no mask rectangle is passed over.
// A conversion error in a skin's own values or gradients, a picture that a key names and that is not
// there, cannot be read or is larger than a skin can use, a mask of a folder skin that the painters
// could not draw (see IsDrawableMask; the common sections' and an internal skin's are left out), and a
// PARENTCLASS chain deeper than any skin needs raise, with a reason in Russian that names the key or
// the file, for the user.
void LoadMasks(const TsSkinSource &Source, TsSkinTables &Tables);
void LoadPatterns(const TsSkinSource &Source, TsSkinTables &Tables);
// Hue and saturation are left to the caller.
void LoadSections(const TsSkinSource &Source, TsSkinTables &Tables, TsSkinGlobals &Globals);
