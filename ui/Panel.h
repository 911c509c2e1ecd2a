// The panel: a window of our own with a raised or lowered bevel and a caption
// centred on one line; it holds other controls.
#pragma once
#include "ui/BorderStyle.h"
#include "ui/Control.h"
#include "ui/PlacementKinds.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent *owner);
  std::wstring ClassName() const override { return L"TPanel"; }

  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut cut);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int width);
  // bsNone or bsSingle (a sunken window edge around the bevels).
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void Paint() override;
  void AlignControls(RECT &rect) override;
  // The client area inside the bevels.
  virtual void AdjustClientRect(RECT &rect);

private:
  void BevelsChanged();
  TBevelCut FBevelInner = bvNone, FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  TFormBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};
