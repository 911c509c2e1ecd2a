// The provider's own title icon and its extra title-bar buttons, with the state, glyph and place
// that the frame painting gives every title button.
#pragma once

#include "skin/SkinTypes.h"
#include "ui/Bitmap.h"
#include "ui/Collection.h"
#include "ui/Control.h"

#include <string>

// One button of a title bar: 0 normal, 1 hot, 2 pressed; its glyph mask (-1 for none) and its
// rectangle in window coordinates.
struct TsCaptionButton {
  int State = 0;
  int MaskIndex = -1;
  TRect Rect;
};

// An icon of the form's own for its title bar, drawn with its magenta pixels left out; a size of 0
// takes the caption's height.
struct TsTitleIcon {
  TBitmap Glyph;
  int Height = 0;
  int Width = 0;
  // A property from a layout ("Glyph", "Width", "Height"); false for another name.
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context);
};

class TsTitleButton : public TCollectionItem {
public:
  TsTitleButton();
  std::wstring ClassName() const override { return L"TsTitleButton"; }
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

  // The button shows the skin's TITLEBUTTON glyph.
  bool UseSkinData = true;
  bool Enabled = true;
  const std::wstring &Name() const { return FName; }
  // A new button is named after its class.
  void SetName(const std::wstring &Value);
  TBitmap &Glyph() { return FGlyph; }
  // Takes a copy of the picture.
  void SetGlyph(const TBitmap &Value) { FGlyph.Assign(Value); }
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TsCaptionButton Button;

  // The provider's left press and release on the button, passed on with the button as the sender.
  void DoMouseDown(TMouseButton MouseButton, TShiftState Shift, int X, int Y);
  void DoMouseUp(TMouseButton MouseButton, TShiftState Shift, int X, int Y);

private:
  std::wstring FName;
  TBitmap FGlyph;
};

class TsTitleButtons : public TCollection {
public:
  explicit TsTitleButtons(TObject *Provider);
  std::wstring ClassName() const override { return L"TsTitleButtons"; }
  TsTitleButton *Items(int Index) const { return static_cast<TsTitleButton *>(TCollection::Items(Index)); }
};
