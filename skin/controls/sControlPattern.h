// The common control pattern: what every skinned control does the same way, written once.
//
// How to use it for a new control family:
//   class TsThing : public TsSkinnedControl<TThing> {
//   public:
//     explicit TsThing(TComponent *Owner) : TsSkinnedControl(Owner, /*kind code*/ 3) { ... }
//   protected:
//     void PaintFace(const TsCacheInfo &CI) override;        // paints the whole face into the cache
//     bool SkinnedWndProc(TMessage &Message) override;       // only the messages the family treats itself,
//                                                            // then return TsSkinnedControl::SkinnedWndProc
//   };
// and register the class for the layouts in sControlClasses.cpp.
//
// What the pattern gives:
// - SkinData, created with a cache bitmap and the kind code that picks the default section; it settles
//   (TsCommonData::Loaded) after construction and again when the layout has been read.
// - The window procedure, in this order: skin changes from the control's own manager and the
//   is-skinned query, answered whatever the state (TakeSkinChange); the unskinned procedure when the
//   control is not usable or not skinned (UnskinnedWndProc); the control's own skinned messages
//   (SkinnedWndProc: by default end-update, repaint flag, erase, paint and print); then
//   TsCommonData::CommonWndProc and the inherited procedure (AfterInheritedWndProc sees the result).
// - The face cache: PaintFace runs only when the background changed or the control is partly hidden
//   and no repaint was requested; the finished face is copied to the window without the opaque
//   children, over which the windowless children are then painted (PrepareCache).
// - TsDisablingControl adds the DisabledKind of controls with a disabled look; TsLabelledControl adds
//   the BoundLabel of edit-like controls, which follows the control after every message and goes
//   before SkinData.
#pragma once

#include "skin/controls/sLabel.h"
#include "skin/sCommonData.h"
#include "skin/sControlUtils.h"
#include "skin/sMessages.h"
#include "ui/Bitmap.h"
#include "ui/Control.h"
#include "ui/Handles.h"

#include <functional>
#include <memory>

struct TLayoutValue;
struct TsGeneralData;
struct TsMaskData;
class TLayoutContext;

// Commands 1 to 3 for a container: the children hear of the new skin before the container's skin
// data takes it, and the removed or refreshed look is repainted after them.
void TakeContainerSkinChange(TWinControl &Control, TsCommonData &SkinData, TMessage &Message);
// The partly-hidden flag: set when the face is built on the parent's and a corner of the control lies
// outside the parent's client area, as the parent's image is then incomplete under it.
void UpdatePartlyHidden(const TControl &Control, TsCommonData &SkinData);
// The same for controls that test their whole bounds against the parent's client area, whatever their
// background: the face is marked for rebuilding when it was partly hidden or the parent is, then the
// flag is set anew. A control without a parent is not hidden.
void UpdatePartlyHiddenByBounds(TControl &Control, TsCommonData &SkinData);
// The skin section a control paints with and its border mask (by its BorderIndex); nil when its
// manager has none.
const TsGeneralData *SectionOf(const TsCommonData &SkinData);
const TsMaskData *BorderMaskOf(const TsCommonData &SkinData);
// The picture a section names under Property (its "BORDERSMASK", "GLYPHMASK"), looked up from
// SkinIndex under the name given; nil when the skin has none.
const TsMaskData *SectionMask(const TsSkinManager *Manager, int SkinIndex, const std::wstring &Name,
                              const wchar_t *Property);
// The BORDERSMASK of the section at SkinIndex, looked up under the section's own name or the name
// given (the tool bar's buttons look theirs up under "TOOLBUTTON"); nil when the skin has none.
const TsMaskData *SectionBorderMask(const TsSkinManager *Manager, int SkinIndex);
const TsMaskData *SectionBorderMask(const TsSkinManager *Manager, int SkinIndex, const std::wstring &Name);
// The parent's face offset by a child's place within it.
TsCacheInfo MovedBy(TsCacheInfo CI, TPoint Offset);
// The skin's scroll-down glyph that drop-down parts show; nil when the skin has none.
const TsMaskData *DropDownArrowGlyph(const TsSkinManager &Manager);
// The glyph drawn into Face at At, in the image of State.
void DrawDropDownArrow(TBitmap &Face, const TsMaskData &Glyph, TPoint At, int State);
// Brings the face of a framed control (edit, memo, list view, tree view) up to date when its background
// changed and copies its frame, Width pixels wide, to the window; the device context of the whole window
// comes back for what the caller paints beside it. Nothing is painted, and no context given, while the
// control waits for its parent.
std::unique_ptr<window_dc> PaintSkinFrame(TWinControl &Control, TsCommonData &SkinData,
                                          const std::function<void()> &RebuildFace, int Width = 2);
// The face copied to DC without the opaque children, then the windowless children painted over it and
// the window children told that the parent's face is ready.
void CopyFaceToDC(TWinControl &Control, TsCommonData &SkinData, HDC DC, bool FillCorners);
// Whether the face can be painted at all: a skinned control with an active skin and a parent that is
// no longer being created.
bool CanPaintFace(const TControl &Control, const TsCommonData *SkinData);
// The SkinData.* properties of a layout; false for any other path.
bool ApplySkinDataProperty(TsCommonData &SkinData, const std::wstring &Path, const TLayoutValue &Value,
                           TLayoutContext &Context);
// The DisabledKind property of a layout; false for any other path.
bool ApplyDisabledKindProperty(TsDisabledKind &Kind, const std::wstring &Path, const TLayoutValue &Value,
                               TLayoutContext &Context);

template <class TBase> class TsSkinnedControl : public TBase {
public:
  TsSkinnedControl(TComponent *Owner, int Kind)
      : TBase(Owner), SkinData(std::make_unique<TsCommonData>(this, true)) {
    SkinData->ControlKind = Kind;
  }
  ~TsSkinnedControl() override { SkinData.reset(); }

  std::unique_ptr<TsCommonData> SkinData;

  void AfterConstruction() override {
    TBase::AfterConstruction();
    SkinData->Loaded();
  }
  void Loaded() override {
    TBase::Loaded();
    SkinData->Loaded();
  }
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override {
    return ApplySkinDataProperty(*SkinData, Path, Value, Context) ||
           TBase::ApplyProperty(Path, Value, Context);
  }

  // Brings the face up to date and copies it to DC (the window's own when 0).
  virtual void PrepareCache(HDC DC) {
    if (!CanPaintFace(*this, SkinData.get())) return;
    SkinData->Updating = SkinData->IsUpdating();
    if (SkinData->Updating) return;
    const bool Rebuild = SkinData->PartlyHidden || SkinData->BGChanged;
    UpdatePartlyHidden(*this, *SkinData);
    if (Rebuild && !SkinData->RepaintRequested) RebuildFace();
    FaceReady();
    if (DC) {
      CopyFaceToDC(*this, *SkinData, DC, FillsCornersOnCopy());
      return;
    }
    window_dc Own(this->Handle());
    CopyFaceToDC(*this, *SkinData, Own.get(), FillsCornersOnCopy());
  }

protected:
  void WndProc(TMessage &Message) override {
    if (!SkinData) return TBase::WndProc(Message);
    if (Message.Msg == SkinCommandMessage && AnswerInAnyState(Message)) return;
    if (!IsControlUsable(this) || !SkinData->IsSkinned()) return UnskinnedWndProc(Message);
    if (SkinnedWndProc(Message)) return;
    if (Message.Msg == SkinCommandMessage) return void(SkinData->HandleSkinCommand(Message));
    if (SkinData->CommonWndProc(Message)) return;
    TBase::WndProc(Message);
    AfterInheritedWndProc(Message);
  }

  // Commands 1 to 3 from the own manager. A container passes them on to its children.
  virtual void TakeSkinChange(TMessage &Message) { TakeContainerSkinChange(*this, *SkinData, Message); }
  virtual void UnskinnedWndProc(TMessage &Message) { TBase::WndProc(Message); }
  // True when the message was the control's own and must go no further.
  virtual bool SkinnedWndProc(TMessage &Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
      if (Message.WParam) PrepareCache(reinterpret_cast<HDC>(Message.WParam));
      Message.Result = 1;
      return true;
    case WM_PAINT:
      PaintMessage(Message);
      return true;
    case WM_PRINT:
      if (Message.WParam) PrepareCache(reinterpret_cast<HDC>(Message.WParam));
      return true;
    }
    if (Message.Msg != SkinCommandMessage) return false;
    switch (SkinCommandOf(Message)) {
    case SkinCommandEndUpdate:
      if (SkinData->IsUpdating()) {
        SkinData->Updating = false;
        this->Perform(WM_PAINT);
      }
      return true;
    case SkinCommandSetRepaintFlag:
      SkinData->CommonWndProc(Message);
      if (SkinData->RepaintRequested) RebuildFace();
      return true;
    }
    return false;
  }
  virtual void AfterInheritedWndProc(TMessage &Message) {}
  // End update and the repaint flag of a control whose skin paints only its frame, the system painting
  // the inside: the frame is painted again once updating ends. True when the message was one of them.
  bool FrameSkinCommand(TMessage &Message) {
    if (IsSkinCommand(Message, SkinCommandEndUpdate)) {
      if (SkinData->IsUpdating()) {
        SkinData->Updating = false;
        this->Perform(WM_NCPAINT);
      }
      return true;
    }
    if (!IsSkinCommand(Message, SkinCommandSetRepaintFlag)) return false;
    SkinData->CommonWndProc(Message);
    if (SkinData->RepaintRequested) RebuildFace();
    return true;
  }

  // A control whose skin paints its frame around the system's inside prints as it paints: the inside,
  // then the frame.
  void PrintInsideThenFrame(const TMessage &Message) {
    this->Perform(WM_PAINT, Message.WParam, Message.LParam);
    this->Perform(WM_NCPAINT, Message.WParam, Message.LParam);
  }

  // Paints the whole face into SkinData->CacheBitmap, which PrepareCache has sized.
  virtual void PaintFace(const TsCacheInfo &CI) = 0;
  // Runs at every PrepareCache after the face is up to date, before it is copied.
  virtual void FaceReady() {}
  virtual bool FillsCornersOnCopy() const { return true; }

  void RebuildFace() {
    SkinData->PrepareCacheBitmap();
    PaintFace(SkinData->GetParentCacheInfo());
    SkinData->BGChanged = false;
  }

private:
  bool AnswerInAnyState(TMessage &Message) {
    switch (SkinCommandOf(Message)) {
    case SkinCommandQuerySkinned:
      Message.LParam = 1;
      return true;
    case SkinCommandSetSkin:
    case SkinCommandRemoveSkin:
    case SkinCommandRefresh:
      if (Message.LParam == reinterpret_cast<LPARAM>(SkinData->SkinManager())) TakeSkinChange(Message);
      return true;
    }
    return false;
  }
  void PaintMessage(TMessage &Message) {
    if (!this->Visible()) return TBase::WndProc(Message);
    this->ControlState |= csCustomPaint;
    const scope_exit Painted([this] { this->ControlState &= ~csCustomPaint; });
    if (Message.WParam) return PrepareCache(reinterpret_cast<HDC>(Message.WParam));
    paint_dc DC(this->Handle());
    PrepareCache(DC.get());
  }
};

// A skinned control whose face takes a disabled look of the chosen kind.
template <class TBase> class TsDisablingControl : public TsSkinnedControl<TBase> {
public:
  using TsSkinnedControl<TBase>::TsSkinnedControl;

  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  void SetDisabledKind(TsDisabledKind Value) {
    if (Value == FDisabledKind) return;
    FDisabledKind = Value;
    this->SkinData->Invalidate();
  }
  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override {
    TsDisabledKind Kind = FDisabledKind;
    if (!ApplyDisabledKindProperty(Kind, Path, Value, Context))
      return TsSkinnedControl<TBase>::ApplyProperty(Path, Value, Context);
    SetDisabledKind(Kind);
    return true;
  }

private:
  TsDisabledKind FDisabledKind = dkBlended;
};

// An edit-like control: it may show a caption label beside itself, which keeps to the control's place,
// visibility and enabled state.
template <class TBase> class TsLabelledControl : public TsDisablingControl<TBase> {
public:
  using TsDisablingControl<TBase>::TsDisablingControl;

  // Declared after SkinData, which it reads, so that it goes first.
  TsBoundLabel BoundLabel{this->SkinData.get()};

  bool ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) override {
    return ApplyBoundLabelProperty(BoundLabel, Path, Value, Context) ||
           TsDisablingControl<TBase>::ApplyProperty(Path, Value, Context);
  }

protected:
  void WndProc(TMessage &Message) override {
    TsDisablingControl<TBase>::WndProc(Message);
    BoundLabel.FollowControl(Message);
  }
};
