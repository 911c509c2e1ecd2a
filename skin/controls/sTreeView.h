// The skinned tree view: the system tree view draws the nodes, in the skin section's colours, inside a
// three-pixel frame painted from the skin and taken from its client area; each native scroll bar it
// shows is covered by a substitute TsScrollBar on the tree's parent, kept in step with it.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "skin/controls/sScrollBar.h"
#include "ui/TreeView.h"

class TsTreeView : public TsLabelledControl<TCustomTreeView>, public TSubstituteBars {
public:
  explicit TsTreeView(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsTreeView"; }

  void AfterConstruction() override;
  void Loaded() override;

  // Creates, follows, places or frees the substitute bars by the native ones.
  void UpdateScrollBars();

protected:
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;

private:
  void TakeColors();
  void PaintFrame();
  void FreeScrollBars();
  bool FollowNativeBar(TsScrollBar *&Bar, TScrollBarKind Kind, int NativeBar);
  void PlaceScrollBars(bool Vertical, bool Horizontal);
  void PlaceBar(TsScrollBar &Bar, const TRect &Where);
  bool ShowsBothBars() const;

  // The frame the layout gave, put back when the skin goes.
  TFormBorderStyle FLayoutBorderStyle = bsSingle;
  // Set while the bars are brought in line, so that their change handlers do not scroll back.
  bool FSyncingBars = false;
};
