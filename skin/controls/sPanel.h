// Skinned panels: the panel itself, the drag bar that serves as a caption and moves a control, and the
// grip in the lower right corner of a sizeable window. The panel is the full form of the common
// control pattern (sControlPattern.h).
#pragma once

#include "skin/controls/sControlPattern.h"
#include "ui/Panel.h"

#include <functional>

using TPaintEvent = std::function<void(TObject *Sender, TCanvas &Canvas)>;

class TsPanel : public TsSkinnedControl<TPanel> {
public:
  explicit TsPanel(TComponent *Owner) : TsPanel(Owner, 51) {}
  std::wstring ClassName() const override { return L"TsPanel"; }

  // Draws on the panel's face: on the window after the plain painting, or into the skinned face at
  // every paint, so that what it draws becomes part of the face.
  TPaintEvent OnPaint;

protected:
  TsPanel(TComponent *Owner, int Kind);
  void Paint() override;
  void UnskinnedWndProc(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;
  void FaceReady() override;

private:
  // One line centred vertically in R; an ampersand is shown as it stands.
  void PaintCaption(TRect R);
};

class TsDragBar : public TsPanel {
public:
  explicit TsDragBar(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsDragBar"; }

  // Moved by a left-button press on the bar; by default the form that holds the bar.
  TControl *DraggedControl = nullptr;

  void Loaded() override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

// Painted from the CHECKBOX section; its creator places it and gives it the window it serves as parent.
class TsGrip : public TsPanel {
public:
  explicit TsGrip(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsGrip"; }

protected:
  // Painted as a plain panel, its skinned face counts as painted.
  void Paint() override;
};
