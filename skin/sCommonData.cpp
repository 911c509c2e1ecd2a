/*
 * Binds one control to its skin section: the section name becomes SkinIndex, flags record when the
 * cached face is stale, and skin commands carry questions and notices between parents, children
 * and the manager. Window messages enter through CommonWndProc, which hands skin commands to
 * HandleSkinCommand and turns moves, sizes, focus and hover into BGChanged, HasFocus and
 * MouseAbove. Two answers, SharedCacheInfo and SharedParentColor, come back through shared
 * variables, so the asker resets them before sending and reads them straight after. UpdateIndexes
 * has to run whenever the name or the manager changes, because painting code indexes Sections with
 * SkinIndex.
 */
#include "skin/sCommonData.h"

#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sUtils.h"
#include "ui/Bitmap.h"
#include "ui/Control.h"
#include "ui/Edit.h"
#include "ui/Handles.h"
#include "ui/ProcAddress.h"

#include <shlwapi.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr int ScrollBarKind = 142;
constexpr int LabelLikeEditKind = 97;

struct TKindSection {
  std::initializer_list<int> Kinds;
  const wchar_t *Section;
};

// Each kind stands in one row only, so the order of the rows does not matter; keep it so, because
// the search stops at its first match.
const TKindSection KindSections[] = {
    {{2, 3, 4, 5, 6, 7, 8, 10, 41, 76, 78, 83, 84, 96, 97, 131, 140, 227}, L"EDIT"},
    {{11, 12, 13, 14, 15, 16, 17, 18, 81, 82}, L"COMBOBOX"},
    {{19}, L"BAR"},
    {{20}, L"BARTITLE"},
    {{32}, L"CHECKBOX"},
    {{33}, L"RADIOBUTTON"},
    {{51, 59, 68, 73}, L"PANEL"},
    {{52, 58}, L"PANEL_LOW"},
    {{54, 60}, L"TOOLBAR"},
    {{56}, L"DRAGBAR"},
    {{57}, L"TABSHEET"},
    {{74, 226}, L"GROUPBOX"},
    {{75}, L"SPLITTER"},
    {{92, 95}, L"SPEEDBUTTON"},
    {{93, 94}, L"BUTTON"},
    {{98}, L"TOOLBUTTON"},
    {{141}, L"PAGECONTROL"},
    {{143}, L"TABCONTROL"},
    {{151}, L"STATUSBAR"},
    {{161}, L"GAUGE"},
    {{165}, L"TRACKBAR"},
};

bool IsGone(const TControl *Control) { return !Control || Control->IsDestroying(); }

bool IsEdit(const TControl *Control) { return dynamic_cast<const TCustomEdit *>(Control) != nullptr; }

// Comctl32 of version 6 draws the visual styles; the program ships no manifest asking for it, so on
// most systems this is false, but the check keeps an unskinned control right where it is true.
bool VisualStylesInUse() {
  using TIsAppThemed = BOOL(WINAPI *)();
  // GetModuleHandleW finds a library only if the process has already loaded it, and never loads
  // one itself.
  const auto IsAppThemed = ProcAddress<TIsAppThemed>(GetModuleHandleW(L"uxtheme.dll"), "IsAppThemed");
  if (!IsAppThemed || !IsAppThemed()) return false;
  using TDllGetVersion = HRESULT(CALLBACK *)(DLLVERSIONINFO *);
  const auto GetVersion = ProcAddress<TDllGetVersion>(GetModuleHandleW(L"comctl32.dll"), "DllGetVersion");
  // DllGetVersion reads the size field to learn which structure it was given, so it is filled in
  // before the call.
  DLLVERSIONINFO Info{sizeof(Info)};
  return GetVersion && SUCCEEDED(GetVersion(&Info)) && Info.dwMajorVersion >= 6;
}

// Gives an unskinned control its default visual style back. Called only while visual styles are in
// use, when the visual-styles library is loaded already: it is bound at run time, never linked.
void ResetWindowTheme(HWND Wnd) {
  using TSetWindowTheme = HRESULT(WINAPI *)(HWND, LPCWSTR, LPCWSTR);
  const auto SetTheme = ProcAddress<TSetWindowTheme>(GetModuleHandleW(L"uxtheme.dll"), "SetWindowTheme");
  if (SetTheme) SetTheme(Wnd, nullptr, nullptr);
}

// Sends the command to each child control once, skipping those being destroyed.
template <typename Deliver> void ForEachLiveChild(TWinControl *Window, Deliver &&Send) {
  // The list is copied, so a handler that adds or removes children does not disturb the loop; a
  // child added meanwhile is not sent the command.
  const std::vector<TControl *> Children = Window->Controls();
  for (TControl *Child : Children)
    if (!Child->IsDestroying()) Send(Child);
}

// System colours such as clWindow are indexes, not channel values; they must be resolved before
// BlendChannels takes them apart.
TColor RgbOf(TColor Color) { return static_cast<TColor>(ColorToRGB(Color)); }

// Mixes red, green and blue separately, with Transparency as the parent's share in percent: 0
// gives Own and 100 gives Parent. For a parent channel of 200, an own channel of 100 and
// Transparency 25, the sum is (25 * 100 + 100 * 100) / 100 = 125.
TColor BlendChannels(TColor Parent, TColor Own, int Transparency) {
  TColor Result = 0;
  for (int Shift = 0; Shift <= 16; Shift += 8) {
    const int P = (Parent >> Shift) & 0xFF;
    const int O = (Own >> Shift) & 0xFF;
    Result |= static_cast<TColor>(LimitToByte((Transparency * (P - O) + O * 100) / 100)) << Shift;
  }
  return Result;
}

} // namespace

// Both ends of the ranges belong to them: kind 74 takes no hover state, kind 75 does.
bool IsNoHoverKind(int Kind) {
  return (Kind >= 51 && Kind <= 74) || Kind == 110 || (Kind >= 141 && Kind <= 161);
}

std::wstring DefaultSectionOfKind(int Kind) {
  for (const TKindSection &Entry : KindSections)
    if (std::find(Entry.Kinds.begin(), Entry.Kinds.end(), Kind) != Entry.Kinds.end()) return Entry.Section;
  return {};
}

// The cast leaves OwnerControl null when the owner is not a control, so methods that touch the
// control test it even though OwnerObject is set.
TsCommonData::TsCommonData(TObject *Owner, bool CreateCache)
    : OwnerControl(dynamic_cast<TControl *>(Owner)), OwnerObject(Owner) {
  if (CreateCache) {
    CacheBitmap = std::make_unique<TBitmap>();
    CacheBitmap->SetPixelFormat(pf24bit);
  }
}

// Defined here because unique_ptr needs the complete TBitmap to delete it, and the header only
// declares the class.
TsCommonData::~TsCommonData() = default;

TsSkinManager *TsCommonData::SkinManager() const { return FOwnManager ? FOwnManager : DefaultSkinManager; }

// Runs after the section name or the manager has changed. The index is settled first, since it
// decides whether the owner is told to refresh or to drop its skin. The manager travels in LParam
// for OwnsCommand to compare; with no manager both sides are null, so the removal is still
// accepted.
void TsCommonData::ReindexAndNotifyOwner() {
  TsSkinManager *Manager = SkinManager();
  if (!Manager || Manager->Sections.empty())
    SkinIndex = -1;
  else
    UpdateIndexes();
  if (!OwnerControl || !OwnerControl->Parent() || OwnerControl->IsDestroying()) return;
  const bool Usable = Manager && !Manager->Sections.empty() && Manager->IsValidSkinIndex(SkinIndex);
  const WORD Command = Usable ? SkinCommandRefresh : SkinCommandRemoveSkin;
  OwnerControl->Perform(SkinCommandMessage, SkinCommandWParam(Command), reinterpret_cast<LPARAM>(Manager));
}

// The manager is borrowed, not owned. Null returns the owner to the default manager.
void TsCommonData::SetSkinManager(TsSkinManager *Value) {
  if (Value == FOwnManager) return;
  FOwnManager = Value;
  ReindexAndNotifyOwner();
}

void TsCommonData::SetSkinSection(const std::wstring &Value) {
  if (Value == FSkinSection) return;
  // Clearing an existing name stores UNKNOWN, so a later SetDefaultSection looks that name up
  // instead of choosing one by kind.
  FSkinSection = Value.empty() ? L"UNKNOWN" : Value;
  ReindexAndNotifyOwner();
}

void TsCommonData::SetCustomColor(bool Value) {
  if (Value == FCustomColor) return;
  FCustomColor = Value;
  // Switching the flag off gives an edit the section's background at once; switching it on leaves
  // the present colour, because AdoptSectionColors then skips the background.
  if (IsSkinned() && IsEdit(OwnerControl) && !OwnerControl->IsLoading()) AdoptSectionColors();
  Invalidate();
}

void TsCommonData::SetCustomFont(bool Value) {
  if (Value == FCustomFont) return;
  FCustomFont = Value;
  Invalidate();
}

// The edit takes the section's background and text colours unless it keeps its own.
void TsCommonData::AdoptSectionColors() {
  // Callers must have seen IsSkinned return true: neither the manager nor the index is tested
  // here.
  const TsGeneralData &Section = SkinManager()->Sections[SkinIndex];
  if (!FCustomColor && OwnerControl->Color() != Section.Color) OwnerControl->SetColor(Section.Color);
  if (!FCustomFont && OwnerControl->Font.Color() != Section.FontColor[0])
    OwnerControl->Font.SetColor(Section.FontColor[0]);
}

// The section comes first, because IsSkinned depends on the index that SetDefaultSection looks up.
void TsCommonData::Loaded() {
  SetDefaultSection();
  const bool EditLike = IsEdit(OwnerControl) || ControlKind == LabelLikeEditKind;
  if (IsSkinned() && OwnerControl && EditLike && !OwnerControl->IsLoading()) AdoptSectionColors();
}

// A name that is already set is only looked up again. Otherwise the kind table decides, and after
// it the owner's class name: kind 93 gives BUTTON, while kind 0 is in no row and takes the class
// name.
void TsCommonData::SetDefaultSection() {
  if (!FSkinSection.empty()) {
    UpdateIndexes();
    return;
  }
  std::wstring Section = DefaultSectionOfKind(ControlKind);
  if (Section.empty() && OwnerObject) Section = OwnerObject->ClassName();
  SetSkinSection(Section);
}

// BorderIndex has meaning only while SkinIndex is not negative, as the mask is looked up only for
// a section that was found.
void TsCommonData::UpdateIndexes() {
  BGChanged = true;
  TsSkinManager *Manager = SkinManager();
  SkinIndex = Manager ? Manager->GetSkinIndex(FSkinSection) : -1;
  if (SkinIndex >= 0) BorderIndex = Manager->GetMaskIndex(SkinIndex, FSkinSection, L"BORDERSMASK");
}

// A true result guarantees a manager and a valid SkinIndex, which is why callers go on to index
// Sections directly. An owner that is not a component skips the destruction test.
bool TsCommonData::IsSkinned(bool CheckActive) const {
  if (!OwnerObject) return false;
  if (auto *Component = dynamic_cast<TComponent *>(OwnerObject); Component && Component->IsDestroying())
    return false;
  TsSkinManager *Manager = SkinManager();
  if (!Manager) return false;
  if (CheckActive && !(Manager->LoadedSkin && Manager->LoadedSkin->Active)) return false;
  return Manager->IsValidSkinIndex(SkinIndex);
}

// Tells whether painting should wait. Without an active skin the answer is yes, as it is for a
// control without a parent. Otherwise the parent is asked, and its handler calls its own
// IsUpdating, so the question climbs the chain; data without a live control ends the climb with
// its own flag.
bool TsCommonData::IsUpdating() const {
  TsSkinManager *Manager = SkinManager();
  if (!Manager || !Manager->LoadedSkin || !Manager->LoadedSkin->Active) return true;
  if (IsGone(OwnerControl)) return Updating;
  if (Updating || !OwnerControl->Parent()) return true;
  try {
    // The parent also answers yes while its own face is stale, which keeps a child from being
    // built on an outdated background.
    return QueryControlFlag(OwnerControl->Parent(), SkinCommandQueryUpdating);
  } catch (...) {
    // A failed query counts as no, so that it cannot hold back painting.
    return false;
  }
}

void TsCommonData::Invalidate() {
  if (IsGone(OwnerControl) || OwnerControl->IsLoading()) return;
  // Set even when the control is not usable yet, so the face is rebuilt at its first paint.
  BGChanged = true;
  if (IsControlUsable(OwnerControl)) OwnerControl->Invalidate();
}

// Leaves a 24-bit bitmap of the owner's size. Dimensions that already fit are not set again;
// without an owner control the size stays as it was.
void TsCommonData::PrepareCacheBitmap() {
  if (!CacheBitmap) CacheBitmap = std::make_unique<TBitmap>();
  CacheBitmap->SetPixelFormat(pf24bit);
  if (!OwnerControl) return;
  if (CacheBitmap->Width() != OwnerControl->Width()) CacheBitmap->SetWidth(OwnerControl->Width());
  if (CacheBitmap->Height() != OwnerControl->Height()) CacheBitmap->SetHeight(OwnerControl->Height());
}

// Disabled wins over everything, and focus counts for all kinds; only the mouse test is limited by
// kind.
bool TsCommonData::ControlIsActive() const {
  if (IsGone(OwnerControl) || !OwnerControl->Enabled()) return false;
  if (HasFocus) return true;
  if (auto *Window = dynamic_cast<TWinControl *>(OwnerControl); Window && Window->Focused()) return true;
  return MouseAbove && !IsNoHoverKind(ControlKind);
}

bool TsCommonData::IsTransparent() const {
  return SkinIndex >= 0 && SkinManager() && SkinManager()->IsValidSkinIndex(SkinIndex) &&
         SkinManager()->Sections[SkinIndex].Transparency > 0;
}

// A disabled or partly transparent control needs the parent's face only if that face is more than
// plain, so the parent has the last word when it has a window. With Transparency 40 and a parent
// that answers no, the result is false; with no parent window it stays true.
bool TsCommonData::ParentBackgroundNeeded() const {
  if (RepaintRequested || !IsSkinned() || !OwnerControl || !OwnerControl->Visible()) return true;
  if (!SkinManager()->IsValidSkinIndex(SkinIndex)) return false;
  const bool Needed = !OwnerControl->Enabled() || SkinManager()->Sections[SkinIndex].Transparency > 0;
  TWinControl *Parent = OwnerControl->Parent();
  if (Needed && Parent && Parent->HandleAllocated())
    return QueryControlFlag(Parent, SkinCommandQueryComplexBackground);
  return Needed;
}

bool TsCommonData::ParentHasComplexBackground() const {
  TWinControl *Parent = OwnerControl ? OwnerControl->Parent() : nullptr;
  return Parent && Parent->HandleAllocated() && QueryControlFlag(Parent, SkinCommandQueryComplexBackground);
}

TsCacheInfo TsCommonData::GetParentCacheInfo() const {
  // Clearing Ready tells a fresh answer from one left by an earlier query. The parent's handler
  // fills the shared record during the send; the bitmap in it still belongs to the parent.
  SharedCacheInfo.Ready = false;
  if (!OwnerControl || !OwnerControl->Parent()) return {};
  try {
    SendSkinCommand(OwnerControl->Parent(), SkinCommandGetCacheInfo);
  } catch (...) {
    // The answer so far, if any, still stands.
  }
  return SharedCacheInfo;
}

// Owners may follow different managers, so a notice carrying another manager's pointer is ignored.
bool TsCommonData::OwnsCommand(const TMessage &Message) const {
  return Message.LParam == reinterpret_cast<LPARAM>(SkinManager());
}

void TsCommonData::ForgetSkin() {
  // An own manager that is being destroyed is dropped here, so SkinManager falls back to the
  // default instead of returning a dead pointer.
  if (FOwnManager && FOwnManager->IsDestroying()) FOwnManager = nullptr;
  SkinIndex = BorderIndex = -1;
  // Holds painting back until TakeRefresh or EndUpdate clears it.
  Updating = true;
  // The bitmap is shrunk to nothing but not deleted, so the object itself stays for the next skin.
  if (CacheBitmap) {
    CacheBitmap->SetWidth(0);
    CacheBitmap->SetHeight(0);
  }
  // IsEdit is false for a null control, so this test also guards the calls below.
  if (!IsEdit(OwnerControl)) return;
  if (!FCustomColor) OwnerControl->SetColor(clWindow);
  if (!FCustomFont) OwnerControl->Font.SetColor(clWindowText);
}

// Ends the wait that SkinCommandSetSkin and ForgetSkin begin by setting Updating. The indexes are
// not looked up again: this relies on UpdateIndexes having run before the refresh command.
void TsCommonData::TakeRefresh() {
  BGChanged = true;
  Updating = false;
  if (IsSkinned() && IsEdit(OwnerControl)) {
    const TsGeneralData &Section = SkinManager()->Sections[SkinIndex];
    if (!FCustomColor) OwnerControl->SetColor(Section.Color);
    if (!FCustomFont) OwnerControl->Font.SetColor(Section.FontColor[0]);
  }
}

// Leaves the colour that children see behind them in SharedParentColor. An opaque section answers
// with its own colour; a transparent one first asks its parent, whose handler runs this same
// method, so stacked transparent controls are mixed from the outermost inwards.
void TsCommonData::AnswerColor() {
  if (!IsSkinned()) {
    SharedParentColor = RgbOf(OwnerControl ? OwnerControl->Color() : KeyColor);
    return;
  }
  const TsGeneralData &Section = SkinManager()->Sections[SkinIndex];
  const int Transparency = Section.Transparency;
  if (Transparency == 0) {
    SharedParentColor = RgbOf(Section.Color);
    return;
  }
  TColor ParentColor = OwnerControl ? OwnerControl->Color() : KeyColor;
  if (TWinControl *Parent = OwnerControl ? OwnerControl->Parent() : nullptr) {
    // KeyColor marks the question as unanswered: if it is still there after the send, the parent's
    // plain Color is used.
    SharedParentColor = KeyColor;
    SendMessageA(Parent->Handle(), SkinCommandMessage, SkinCommandWParam(SkinCommandGetColor), 0);
    ParentColor = SharedParentColor == KeyColor ? Parent->Color() : SharedParentColor;
  }
  ParentColor = RgbOf(ParentColor);
  SharedParentColor =
      Transparency >= 100 ? ParentColor : BlendChannels(ParentColor, RgbOf(Section.Color), Transparency);
}

void TsCommonData::ParentChanged(WORD Parameter) {
  // The descent stops at a control whose face does not depend on its parent, since its children
  // see no change either.
  const bool Changed = ParentBackgroundNeeded();
  BGChanged = BGChanged || Changed;
  auto *Window = dynamic_cast<TWinControl *>(OwnerControl);
  if (!Window) return;
  // Parameter 1 also asks for a redraw. RDW_ALLCHILDREN already reaches the whole subtree, so the
  // notice passed on to the children carries no parameter.
  if (Parameter == 1 && Window->HandleAllocated())
    RedrawWindow(Window->WindowHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN);
  if (Changed)
    ForEachLiveChild(Window, [](TControl *Child) { SendSkinCommand(Child, SkinCommandParentChanged); });
}

// Queries put their answer in Message.LParam and return true. Notices return false even after they
// have been acted on, so the owner's own procedure still sees them.
bool TsCommonData::HandleSkinCommand(TMessage &Message) {
  if (Message.Msg != SkinCommandMessage) return false;
  const WORD Command = SkinCommandOf(Message);
  switch (Command) {
  case SkinCommandSetSkin:
    if (OwnsCommand(Message)) {
      // The new skin is not painted yet: Updating stays set until the refresh command arrives.
      Updating = true;
      UpdateIndexes();
    }
    return false;
  case SkinCommandRemoveSkin:
    if (OwnsCommand(Message)) ForgetSkin();
    return false;
  case SkinCommandRefresh:
    if (OwnsCommand(Message)) TakeRefresh();
    return false;
  case SkinCommandGetCacheInfo:
    SharedCacheInfo.Ready = false;
    // The face starts at the cache's origin, hence offsets of 0; without a bitmap Ready stays
    // false and the asker gets no image.
    if (CacheBitmap) SharedCacheInfo = {CacheBitmap.get(), 0, 0, true};
    return false;
  case SkinCommandQuerySkinned:
    // Having this handler is the answer, whether or not a section was found.
    Message.LParam = 1;
    return true;
  case SkinCommandSetUpdating:
    Updating = SkinCommandParameter(Message) == 1;
    return false;
  case SkinCommandSetRepaintFlag:
    RepaintRequested = SkinCommandParameter(Message) == 1;
    return false;
  case SkinCommandQueryUpdating:
    // The conditional applies to the whole disjunction: either a stale face or a pending update
    // gives 1.
    Message.LParam = BGChanged || IsUpdating() ? 1 : 0;
    return true;
  case SkinCommandQueryPartlyHidden:
    Message.LParam = PartlyHidden ? 1 : 0;
    return true;
  case SkinCommandInvalidateTransparent:
    if (IsTransparent() && SkinCommandParameter(Message) == 1) BGChanged = true;
    return false;
  case SkinCommandSetAnimatedChild:
    // The animation timer sends the control before a repaint and null after it.
    AnimatedChild = reinterpret_cast<TControl *>(Message.LParam);
    return false;
  case SkinCommandInvalidate:
    BGChanged = true;
    return false;
  case SkinCommandQueryComplexBackground:
    // Without a valid section the query is left unanswered and LParam keeps what the sender put
    // there.
    if (!SkinManager() || !SkinManager()->IsValidSkinIndex(SkinIndex)) return false;
    // A gradient or an image makes the face complex, and so does showing a complex parent through
    // it. An opaque, enabled control with neither answers 0 unless a repaint was requested.
    if (const TsGeneralData &Section = SkinManager()->Sections[SkinIndex];
        Section.GradientPercent + Section.ImagePercent > 0 || ParentBackgroundNeeded())
      Message.LParam = 1;
    else
      Message.LParam = 0;
    return true;
  case SkinCommandParentChanged:
    ParentChanged(SkinCommandParameter(Message));
    return false;
  case SkinCommandGetColor:
    AnswerColor();
    return true;
  case SkinCommandSetPartlyHidden:
    PartlyHidden = true;
    return false;
  default:
    // 13 names a section through a global text that this program never sets; 4, 6, 14, 16 and 18
    // belong to the controls' own procedures.
    return false;
  }
}

// CommonWndProc tests IsSkinned first, so the manager exists here. A gradient is spread over the
// new size, which changes the piece behind each child; a plain face looks the same there and needs
// no notice.
void TsCommonData::SizeChanged() {
  BGChanged = true;
  auto *Window = dynamic_cast<TWinControl *>(OwnerControl);
  if (!Window || !SkinManager()->IsValidSkinIndex(SkinIndex)) return;
  if (SkinManager()->Sections[SkinIndex].GradientPercent <= 0) return;
  ForEachLiveChild(Window, [](TControl *Child) {
    // A windowed child anchored right or bottom moves or stretches with its parent and learns of
    // it from its own WM_MOVE or WM_SIZE.
    if (Child->Anchors & (akRight | akBottom)) return;
    Child->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandParentChanged, 1), 0);
  });
}

bool TsCommonData::CommonWndProc(TMessage &Message) {
  if (Message.Msg == SkinCommandMessage) return HandleSkinCommand(Message);
  auto *Window = dynamic_cast<TWinControl *>(OwnerControl);
  switch (Message.Msg) {
  case WM_MOVE:
    // Sent through Perform rather than calling ParentChanged, so the control's own procedure sees
    // the notice as well.
    if (OwnerControl && ParentBackgroundNeeded())
      OwnerControl->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandParentChanged, 1), 0);
    break;
  case WM_SIZE:
    if (IsSkinned()) SizeChanged();
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Only a control that can be reached by Tab shows the focused face.
    if (Window && Window->CanFocus() && Window->TabStop) {
      BGChanged = true;
      HasFocus = Message.Msg == WM_SETFOCUS;
    }
    break;
  case CM_ENABLEDCHANGED:
    // A disabled control gets no mouse input, so flags left set would bring back a hot face once
    // it is enabled again.
    HasFocus = MouseAbove = false;
    break;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    if (!IsNoHoverKind(ControlKind)) MouseAbove = Message.Msg == CM_MOUSEENTER;
    break;
  case WM_FONTCHANGE:
    HasFocus = MouseAbove = false;
    break;
  case CM_FONTCHANGED:
    // The face holds the text in the font's colour; a new colour alone reaches no WM_SETFONT.
    BGChanged = true;
    break;
  case WM_UPDATEUISTATE:
    // Stopping the message keeps the system control from redrawing its focus and accelerator cues
    // over the skin.
    if (IsSkinned()) return true;
    if (Window && Window->HandleAllocated() && VisualStylesInUse()) ResetWindowTheme(Window->WindowHandle());
    break;
  }
  return false;
}

namespace {

// Edges that merely touch do not count: a child spanning 10 to 30 misses a rectangle that starts
// at 30.
bool Intersects(const TControl &Child, const TRect &R) {
  return Child.Left() < R.Right && Child.Top() < R.Bottom && Child.Left() + Child.Width() > R.Left &&
         Child.Top() + Child.Height() > R.Top;
}

bool PaintsItself(const TControl &Child) {
  return (Child.ControlStyle & csOpaque) || dynamic_cast<const TGraphicControl *>(&Child);
}

} // namespace

void CopyCacheExcludingChildren(TWinControl *Control, const TsCommonData &SkinData, const TRect &Offsets,
                                const TRect &Dest, HDC DC, bool FillCorners) {
  if (!SkinData.CacheBitmap) return;
  if (FillCorners) FillCornersFromParent(SkinData, 0);
  // The clipping below would otherwise stay in the caller's DC; the guard undoes it on every way
  // out.
  const int Saved = SaveDC(DC);
  const scope_exit Restore([DC, Saved] { RestoreDC(DC, Saved); });
  IntersectClipRect(DC, Dest.Left, Dest.Top, Dest.Right, Dest.Bottom);
  // Children are tested against Dest in their own coordinates and shifted only for the exclusion:
  // with Offsets.Right at 2, a child at Left 10 is cut out from 12 on.
  for (const TControl *Child : Control->Controls())
    if (Child->Visible() && Intersects(*Child, Dest) && PaintsItself(*Child))
      ExcludeClipRect(DC, Child->Left() + Offsets.Right, Child->Top() + Offsets.Bottom,
                      Child->Left() + Child->Width() + Offsets.Right,
                      Child->Top() + Child->Height() + Offsets.Bottom);
  // The source point lands on the corner of Dest: with Offsets.Left at 5 and Dest.Left at 0, cache
  // column 5 appears in column 0.
  BitBlt(DC, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), SkinData.CacheBitmap->Canvas().Handle(),
         Offsets.Left, Offsets.Top, SRCCOPY);
}
