// Internal skins: complete skins kept in a window layout, in the skin manager's InternalSkins, so that
// the program is skinned without any file beside it. A layout stores them as nested collections:
//
//   InternalSkins = < item { Name = "..." GeneralData = < item { SectionName = "FORM" ... } ... >
//                            Images = < item { ... } ... > Patterns = < > MasterBitmap = file("...") ... } >
#pragma once

#include "skin/SkinTypes.h"
#include "skin/sConst.h"
#include "ui/Bitmap.h"
#include "ui/Jpeg.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TLayoutValue;
class TLayoutContext;

// An owned list of items, added at the end and reached by index.
template <typename T> class TsCollection {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  T &Items(int Index) const { return *FItems.at(Index); }
  T &Add() { return *FItems.emplace_back(std::make_unique<T>()); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<T>> FItems;
};

// One section. Colours are stored as written; FontColor and HotFontColor are five integers separated
// by blanks: the text colour and its left, top, right and bottom contour colours, -1 for none.
struct TsSkinGeneral {
  std::wstring SectionName;
  std::wstring ParentClass;
  TColor Color = 0;
  TsControlBevel Bevel = cbNone;
  int ShadowBlur = 0;
  TColor ShadowColor = 0;
  bool ShadowDontUse = false;
  bool ShadowEnabled = false;
  bool ReservedBoolean = false;
  int ShadowOffset = 0;
  int ShadowTransparency = 0;
  std::wstring FontColor;
  std::wstring HotFontColor;
  int Transparency = 0;
  int GradientPercent = 0;
  std::wstring GradientData;
  int ImagePercent = 0;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  int FadingIntervalIn = 0;
  int FadingIntervalOut = 0;
  int FadingIterations = 0;
  TColor HotColor = 0;
  int HotTransparency = 0;
  TsControlBevel HotBevel = cbNone;
  int HotGradientPercent = 0;
  std::wstring HotGradientData;
  int HotImagePercent = 0;
  TColor BorderColor1 = 0;
  TColor BorderColor2 = 0;
  std::wstring Name;
};

// One mask: ImageCount 0 marks a picture of its own in Image; otherwise the rectangle (Left, Top) to
// (Right, Bottom) of the master bitmap, right and bottom exclusive.
struct TsSkinImage {
  std::wstring SectionName;
  std::wstring PropertyName;
  std::wstring Name;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int ImageCount = 0;
  int MaskType = 0;
  int BorderWidth = 0;
  int StretchMode = 0;

  const TBitmap &Image() const { return *FImage; }
  // Copies the picture.
  void SetImage(const TBitmap &Picture) { FImage->Assign(Picture); }
  void SetImage(std::unique_ptr<TBitmap> Picture) { FImage = std::move(Picture); }

private:
  std::unique_ptr<TBitmap> FImage = std::make_unique<TBitmap>();
};

struct TsSkinPattern {
  std::wstring SectionName;
  std::wstring PropertyName;
  std::wstring Name;

  const TJPEGImage &Image() const { return *FImage; }
  void SetImage(const TJPEGImage &Picture) { FImage->Assign(Picture); }
  void SetImage(std::unique_ptr<TJPEGImage> Picture) { FImage = std::move(Picture); }

private:
  std::unique_ptr<TJPEGImage> FImage = std::make_unique<TJPEGImage>();
};

using TsSkinGenerals = TsCollection<TsSkinGeneral>;
using TsSkinImages = TsCollection<TsSkinImage>;
using TsSkinPatterns = TsCollection<TsSkinPattern>;

class TsStoredSkin {
public:
  std::wstring Name;
  TsSkinGenerals GeneralData;
  TsSkinImages Images;
  TsSkinPatterns Patterns;
  TColor Shadow1Color = 0;
  int Shadow1Offset = 0;
  int Shadow1Blur = -1;
  int Shadow1Transparency = 0;
  double Version = 0;
  std::wstring Author;
  std::wstring Description;

  // Always present, possibly empty; 8 bits per pixel with a palette in the program's skin.
  const TBitmap &MasterBitmap() const { return *FMasterBitmap; }
  // Copies the picture: the caller keeps its own.
  void SetMasterBitmap(const TBitmap &Picture) { FMasterBitmap->Assign(Picture); }
  // Takes the picture, as the layout reader does with one it has just decoded.
  void SetMasterBitmap(std::unique_ptr<TBitmap> Picture) { FMasterBitmap = std::move(Picture); }

private:
  std::unique_ptr<TBitmap> FMasterBitmap = std::make_unique<TBitmap>();
};

class TsStoredSkins : public TsCollection<TsStoredSkin> {
public:
  // The first skin whose Name equals the text exactly, letter case included; -1 when none.
  int IndexOf(const std::wstring &Name) const;
};

// The bytes of a picture that a layout references as file("..."): the layout's embedded files in the
// program, plain files in tests.
using TLayoutFileReader = std::function<std::vector<unsigned char>(const TLayoutValue &)>;

// Adds the skins of a layout collection. Raises ELayoutError for an unknown property or a value of the
// wrong kind.
void ReadStoredSkins(TsStoredSkins &Skins, const TLayoutValue &Value, TLayoutContext &Context,
                     const TLayoutFileReader &ReadFile);
