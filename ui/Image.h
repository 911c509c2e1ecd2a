// The picture control: windowless, it shows a picture of any registered kind.
#pragma once
#include <memory>

#include "ui/Control.h"
#include "ui/Picture.h"

class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent *owner);
  std::wstring ClassName() const override { return L"TImage"; }

  // Loading or changing the picture repaints the control.
  TPicture *Picture() const { return FPicture.get(); }
  // A canvas for drawing into the picture; an empty picture first becomes a white bitmap of the
  // control's size. What is drawn shows at the next paint: Invalidate when done.
  TCanvas &PictureCanvas();

  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  // Leaves the picture's transparent colour out.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Fits the control to the picture.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void Paint() override;
  virtual void PictureChanged();

private:
  void FitToPicture();
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false, FProportional = false, FCenter = false, FTransparent = false, FAutoSize = false;
};
