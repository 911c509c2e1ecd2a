// The skinned scroll bars of a form whose AutoScroll was on: the bars lie over the client area's right
// and bottom edges, a grip fills the corner between two, and moving a bar moves the form's children.
#include "skin/forms/sSkinProvider.h"

#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "ui/Handles.h"
#include "ui/PaintPause.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One direction: the content's extent against the page that the client area shows of it.
struct TsFormBar {
  bool Needed = false;
  int Page = 0, Max = 0;
};

// Range, when the form gives one, is the least extent the bar covers.
TsFormBar FormBarOf(bool Scrolls, const TControlScrollBar &Own, int Measured, int ClientSize) {
  TsFormBar Bar;
  if (!Scrolls || !Own.Visible) return Bar;
  const int Extent = Own.Range != 0 ? std::max(Measured, Own.Range) : Measured;
  Bar.Page = ClientSize - 4;
  Bar.Max = Extent - Bar.Page;
  Bar.Needed = Bar.Max > 4;
  return Bar;
}

} // namespace

// The bars and grip of the form, and those that other controls keep beside themselves on the form,
// are no content: they are placed by their owners.
bool TsSkinProvider::IsScrollPart(const TControl *Control) const {
  if (Control == VertScrollBar || Control == HorzScrollBar || dynamic_cast<const TsGrip *>(Control))
    return true;
  const auto *Bar = dynamic_cast<const TsScrollBar *>(Control);
  return Bar && Bar->LinkedControl;
}

int TsSkinProvider::ContentExtent(bool Vertical) const {
  int Extent = 0;
  for (const TControl *Child : FForm->Controls()) {
    const TAlign Align = Child->Align();
    if (!Child->Visible() || IsScrollPart(Child) || (Align != alNone && Align != (Vertical ? alTop : alLeft)))
      continue;
    Extent = std::max(Extent, Vertical ? Child->Top() + Child->Height() - VertScrollOffset
                                       : Child->Left() + Child->Width() - HorzScrollOffset);
  }
  const TsScrollBar *Other = Vertical ? HorzScrollBar : VertScrollBar;
  return Extent + 2 + (Other ? (Vertical ? Other->Height() : Other->Width()) : 0);
}

void TsSkinProvider::UpdateScrollBars() {
  if (!FForm || Scrolling || FForm->FormStyle == fsMDIForm || FForm->FormStyle == fsMDIChild || IsLoading() ||
      IsDestroying() || FForm->IsDestroying() || !FForm->HandleAllocated() ||
      (FForm->ControlState & csCreating))
    return;
  if (!SkinData.IsSkinned() || !IsWindowShown(FForm->WindowHandle())) {
    RemoveScrollBars();
    return;
  }
  const RECT Client = FForm->ClientRect();
  const int W = Client.right, H = Client.bottom;
  const int CX = GetSystemMetrics(SM_CXVSCROLL), CY = GetSystemMetrics(SM_CYHSCROLL);
  // A bar that comes or goes changes the other direction's extent: a second round settles it.
  for (int Round = 0; Round < 2; ++Round) {
    const bool HadVert = VertScrollBar, HadHorz = HorzScrollBar;
    VertRange = ContentExtent(true);
    HorzRange = ContentExtent(false);
    const TsFormBar Vert = FormBarOf(FormAutoScroll, FForm->VertScrollBar, VertRange, H);
    const TsFormBar Horz = FormBarOf(FormAutoScroll, FForm->HorzScrollBar, HorzRange, W);
    if (!Vert.Needed) FreeScrollBar(true);
    if (!Horz.Needed) FreeScrollBar(false);
    const bool Both = Vert.Needed && Horz.Needed;
    if (Vert.Needed) PlaceScrollBar(true, Vert.Max, Vert.Page, {W - CX, 0, W, H - (Both ? CY : 0)});
    if (Horz.Needed) PlaceScrollBar(false, Horz.Max, Horz.Page, {0, H - CY, W - (Both ? CX : 0), H});
    PlaceGrip(Both ? TRect{W - CX, H - CY, W, H} : TRect{});
    if (HadVert == (VertScrollBar != nullptr) && HadHorz == (HorzScrollBar != nullptr)) break;
  }
}

TsScrollBar *TsSkinProvider::MakeScrollBar(bool Vertical) {
  auto *Bar = NewComponent<TsScrollBar>(FForm);
  FreeNotification(Bar);
  Bar->SkinData.SetSkinManager(SkinData.SkinManager());
  Bar->SetVisible(false);
  Bar->LinkedControl = FForm;
  Bar->OnLinkedChange = [this, Vertical](TObject *, int) {
    if (!Scrolling) ScrollChildrenTo(Vertical, ScrollBarOf(Vertical)->Position());
  };
  Bar->TabStop = false;
  Bar->SetKind(Vertical ? sbVertical : sbHorizontal);
  Bar->SetParent(FForm);
  return Bar;
}

void TsSkinProvider::PlaceScrollBar(bool Vertical, int Max, int Page, const TRect &Where) {
  TsScrollBar *&Bar = ScrollBarOf(Vertical);
  if (!Bar) Bar = MakeScrollBar(Vertical);
  const TControlScrollBar &Own = Vertical ? FForm->VertScrollBar : FForm->HorzScrollBar;
  {
    const scoped_flag Quiet(Scrolling);
    Bar->PaintSuspended = true;
    Bar->FollowRange(std::min(Bar->Position(), Max), 0, Max);
    Bar->SetPageSize(Page);
    Bar->SmallChange = Own.Increment;
    Bar->LargeChange = 80;
    Bar->Smooth = Own.Smooth;
    Bar->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
    Bar->SkinData.SetUpdating(false);
    Bar->SkinData.BGChanged = true;
    Bar->PaintSuspended = false;
  }
  if (!Bar->Visible()) Bar->SetVisible(true);
  Bar->BringToFront();
  // A shorter range may have pulled the position back.
  ScrollChildrenTo(Vertical, Bar->Position());
}

void TsSkinProvider::PlaceGrip(const TRect &Where) {
  if (Where.Width() <= 0) {
    Free(std::exchange(Grip, nullptr));
    return;
  }
  if (!Grip) {
    Grip = NewComponent<TsGrip>(this);
    Grip->SkinData->SetSkinManager(SkinData.SkinManager());
    Grip->SetVisible(false);
    Grip->SetParent(FForm);
  }
  Grip->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
  if (!Grip->Visible()) Grip->SetVisible(true);
  Grip->BringToFront();
}

void TsSkinProvider::ResetScrollOffset(bool Vertical) {
  if (TsScrollBar *Bar = ScrollBarOf(Vertical)) {
    const scoped_flag Quiet(Scrolling);
    Bar->SetPosition(0);
  }
  ScrollChildrenTo(Vertical, 0);
}

void TsSkinProvider::FreeScrollBar(bool Vertical) {
  ResetScrollOffset(Vertical);
  TsScrollBar *&Bar = ScrollBarOf(Vertical);
  if (!Bar) return;
  RemoveFreeNotification(Bar);
  Free(std::exchange(Bar, nullptr));
}

void TsSkinProvider::RemoveScrollBars() {
  FreeScrollBar(true);
  FreeScrollBar(false);
  Free(std::exchange(Grip, nullptr));
}

// The free children move by the change; the aligned ones follow the form's content offset as they
// are aligned again.
void TsSkinProvider::ScrollChildrenTo(bool Vertical, int Position) {
  int &Offset = Vertical ? VertScrollOffset : HorzScrollOffset;
  const int D = -Position - Offset;
  if (D == 0 || !FForm) return;
  const scoped_flag Guard(Scrolling);
  Offset += D;
  FForm->ContentOffset = {HorzScrollOffset, VertScrollOffset};
  for (TControl *Child : std::vector<TControl *>(FForm->Controls()))
    if (Child->Align() == alNone && !IsScrollPart(Child))
      Child->SetBounds(Child->Left() + (Vertical ? 0 : D), Child->Top() + (Vertical ? D : 0), Child->Width(),
                       Child->Height());
  FForm->RealignControls();
}
