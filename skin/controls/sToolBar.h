// The skinned tool bar: the system bar still lays out, hit-tests and presses its buttons, and its
// custom-draw events paint instead of it: the bar's face from the TOOLBAR section into the client
// area and the border, and each button from the TOOLBUTTON section with its image, caption and, for
// a drop-down button with a menu, its arrow part.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/ToolBar.h"

class TsToolBar : public TsSkinnedControl<TToolBar> {
public:
  explicit TsToolBar(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsToolBar"; }

  TsDisabledKind BtnDisabledKind() const { return FBtnDisabledKind; }
  void SetBtnDisabledKind(TsDisabledKind Value);

  // The client rectangle in window coordinates, as the window reports it: its top-left corner is
  // where the client area lies within the face.
  RECT ClientInWindow() const;
  RECT GetItemRect(int Index) const;
  // The index of the push, check or drop-down button under a client point; -1 for none.
  int HitTest(POINT Pt) const;
  // Paints one button now, outside the system's paint.
  void RepaintButton(int Index);
  // The button under the mouse of a bar that is not flat; -1 for none.
  int HotIndex() const { return FHotIndex; }

  void AfterConstruction() override;
  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;

protected:
  void PaintFace(const TsCacheInfo &CI) override;
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;

private:
  void TakeCustomDraw();
  void AdvancedCustomDraw(const RECT &Area, TCustomDrawStage Stage, bool &DefaultDraw);
  void PaintToolButton(TToolButton *Button, TCustomDrawState State, TCustomDrawStage Stage,
                       TTBCustomDrawFlags &Flags, bool &DefaultDraw);
  void CopyFaceToClient(HDC DC, const RECT &Client, const RECT &Area);
  void PaintBorder();
  void PaintButtonFace(TBitmap &Face, TToolButton &Button, TCustomDrawState State);
  void PaintButtonCaption(TBitmap &Face, TToolButton &Button, int State, int ArrowWidth);
  void PaintDropDownPart(TBitmap &Face, TToolButton &Button, TCustomDrawState State, int ArrowWidth,
                         const TsCacheInfo &CI);
  void TrackHot(POINT Pt);
  void LeaveHot();
  void RepaintUnlessDown(int Index);
  int IndexOf(const TToolButton *Button) const;
  void ForgetDropDown();

  int FHotIndex = -1;
  TsDisabledKind FBtnDisabledKind = dkBlended;
  TToolButton *FDropDownButton = nullptr;
};
