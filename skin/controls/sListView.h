// The skinned list view: the system list draws the rows over the skin's face, which the list lays under
// them before each paint; the list paints its two-pixel frame from the face, its column header section by
// section from the skin (hot under the mouse, pressed while held), and covers each native scroll bar it
// shows with a substitute TsScrollBar kept in step with it.
#pragma once

#include "skin/controls/sControlPattern.h"
#include "skin/controls/sScrollBar.h"
#include "ui/ListView.h"

// Set while a list (or a tree) and its substitute bars are brought in line, so that the bars' change
// handlers do not scroll the control back. Shared by every skinned list and tree.
bool &BarDrivenScroll();

class TsCustomListView : public TsLabelledControl<TCustomListView>, public TSubstituteBars {
public:
  explicit TsCustomListView(TComponent *Owner);
  ~TsCustomListView() override;
  std::wstring ClassName() const override { return L"TsCustomListView"; }

  // Whether the section under the mouse is painted hot.
  bool HighlightHeaders = true;

  // Creates, follows or frees the substitute bars by the native ones.
  void UpdateScrollBars();
  // Repaints the rows over a face built on the parent's, which scrolling would otherwise smear.
  void InvalidateIfComplex(bool Force);

  HWND HeaderHandle() const { return FHeader; }
  // -2 when no section is hot; -1 when none is pressed.
  int HotSection() const { return FHotSection; }
  int PressedSection() const { return FPressedSection; }

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override;
  void Loaded() override;

protected:
  void WndProc(TMessage &Message) override;
  void CreateWnd() override;
  void TakeSkinChange(TMessage &Message) override;
  bool SkinnedWndProc(TMessage &Message) override;
  void AfterInheritedWndProc(TMessage &Message) override;
  void PaintFace(const TsCacheInfo &CI) override;
  bool CustomDraw(const RECT &Rect, TCustomDrawStage Stage) override;

private:
  void TakeSectionColors();
  bool HasComplexBackground();
  void EnsureFace();
  void PaintBackground(HDC DC);
  void PaintFrame();
  void RefreshFrame();
  void FreeScrollBars();
  void FollowNativeBar(TsScrollBar *&Bar, TScrollBarKind Kind, const SCROLLINFO *Info);
  void VScrolled(int Previous);
  void HScrolled(int Previous);
  void ReadBackPosition(TsScrollBar &Bar);

  void AttachHeader(HWND Header);
  void DetachHeader();
  static LRESULT HeaderProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, void *Data);
  void HeaderWndProc(TMessage &Message);
  bool HeaderSkinned();
  void SetHotSection(int Section);
  int HotSectionAt(POINT Screen) const;
  void PaintHeader();
  void PaintHeaderSection(HDC DC, const RECT &R, int Index);

  HWND FHeader = nullptr;
  int FPressedSection = -1;
  int FHotSection = -2;
  bool FRefreshing = false;
  bool FScrollBarSyncGuard = false;
  int FHeaderHeight = 0;
};

class TsListView : public TsCustomListView {
public:
  using TsCustomListView::TsCustomListView;
  std::wstring ClassName() const override { return L"TsListView"; }
};
