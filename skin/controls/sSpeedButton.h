// The skinned speed button: a windowless button that paints its face from the skin into the cached
// bitmap of its SkinData and copies it to its canvas, animates its changes of state when the section
// fades, and adds tool-button styles: a separator, a divider line and a drop-down part that opens a
// menu. The calendar's navigation buttons are TsTimerSpeedButton.
#pragma once

#include "skin/controls/sGlyphButton.h"
#include "skin/sCommonData.h"
#include "skin/sHintHold.h"
#include "ui/SpeedButton.h"
#include "ui/TextLayout.h"
#include "ui/ToolBar.h"

#include <memory>

class TPopupMenu;
class TsAnimTimer;

class TsSpeedButton : public TsGlyphButton<TSpeedButton> {
public:
  explicit TsSpeedButton(TComponent *Owner);
  ~TsSpeedButton() override;
  std::wstring ClassName() const override { return L"TsSpeedButton"; }

  TsCommonData &SkinData() { return FSkinData; }
  // 2 pressed or down, 1 hot, 0 normal.
  int CurrentState() const;

  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  TToolButtonStyle ButtonStyle() const { return FButtonStyle; }
  // A drop-down part widens the button by its own width, and narrows it again when it goes.
  void SetButtonStyle(TToolButtonStyle Value);
  TPopupMenu *DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu *Value);
  // Repaints the button with its parent told that a child of it is being animated.
  void RepaintInParent();
  void StopAnimation();
  void PrepareCache();

  void AfterConstruction() override;
  void Loaded() override;
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;
  void WndProc(TMessage &Message) override;
  void Notification(TComponent *Component, TOperation Operation) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void GlyphChanged() override;
  TsCommonData &GlyphSkinData() override { return FSkinData; }
  TButtonFace Face() override { return {Width(), Height(), DropDownWidth(), CurrentState() == 2}; }
  void GlyphsChanged() override { Changed(); }

private:
  bool SkinCommand(TMessage &Message);
  bool SkinnedMessage(TMessage &Message);
  void Hover(bool Entered);
  void StartAnimation();
  void Changed();
  int DropDownWidth() const;
  int DropDownState() const;
  void PaintParentBackground(const TsCacheInfo &CI);
  void PaintDivider(const TsCacheInfo &CI);
  void PaintMainPart(const TsCacheInfo &CI);
  void PaintDropDownPart(const TsCacheInfo &CI);
  void PaintCaption();
  void ApplyDisabled();
  bool OpenDropDown(int X);

  TsCommonData FSkinData;
  int FLastNumGlyphs = 0, FLastSpacing = 0;
  bool FLastDown = false;
  TsDisabledKind FDisabledKind = dkBlended;
  std::unique_ptr<TsAnimTimer> FAnimation;
  TToolButtonStyle FButtonStyle = tbsButton;
  bool FMenuOpen = false;
  TPopupMenu *FDropdownMenu = nullptr;
  THintHold FHints;
};

// The calendar's navigation button: as wide as its height less 4.
class TsTimerSpeedButton : public TsSpeedButton {
public:
  explicit TsTimerSpeedButton(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsTimerSpeedButton"; }
  bool AllowTimer = true; // kept for layouts that name it; the button does not repeat
};
