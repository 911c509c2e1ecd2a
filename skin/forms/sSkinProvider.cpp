#include "skin/forms/sSkinProvider.h"

#include "skin/controls/sScrollBar.h"
#include "skin/forms/sMDIForm.h"
#include "skin/sControlUtils.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/LayoutReader.h"

#include <utility>

namespace {

constexpr int FormKind = 224;

} // namespace

TsSkinProvider *MDIMainProvider = nullptr;

TsSkinProvider::TsSkinProvider(TComponent *Owner)
    : TComponent(Owner), SkinData(this, true), FForm(GetOwnerForm(Owner)) {
  SkinData.ControlKind = FormKind;
  SkinData.SetSkinSection(L"FORM");
  TitleBitmap = std::make_unique<TBitmap>();
  TitleBitmap->SetPixelFormat(pf24bit);
  MenuLineBitmap = std::make_unique<TBitmap>();
  MenuLineBitmap->SetPixelFormat(pf24bit);
  if (!FForm) return;
  FSavedBorderIcons = FForm->BorderIcons();
  FormAutoScroll = std::exchange(FForm->AutoScroll, false);
  ClearFormIcons = true;
  SavedWndProc = FForm->WindowProc;
  FForm->WindowProc = [this](TMessage &Message) { NewWndProc(Message); };
}

TsSkinProvider::~TsSkinProvider() {
  ComponentState |= csDestroying;
  MDIForm.reset();
  if (MDIMainProvider == this) MDIMainProvider = nullptr;
  if (FForm && !FForm->IsDestroying()) RemoveScrollBars();
  // A form being destroyed has lost its chain already; one that lives on gets its own back.
  if (FForm && !FForm->IsDestroying()) FForm->WindowProc = SavedWndProc;
}

void TsSkinProvider::AfterConstruction() {
  TComponent::AfterConstruction();
  if (SkinData.SkinManager()) PrepareForm();
}

void TsSkinProvider::Loaded() {
  TComponent::Loaded();
  if (SkinData.SkinManager()) PrepareForm();
  if (MDIForm) MDIForm->HookClient();
}

void TsSkinProvider::Notification(TComponent *Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation == opRemove && Component == VertScrollBar) VertScrollBar = nullptr;
  if (Operation == opRemove && Component == HorzScrollBar) HorzScrollBar = nullptr;
  auto *Manager = dynamic_cast<TsSkinManager *>(Component);
  if (!Manager) return;
  if (Operation == opRemove && SkinData.SkinManager() == Manager) SkinData.SetSkinManager(nullptr);
}

bool TsSkinProvider::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                   TLayoutContext &Context) {
  if (Path == L"BorderIcons")
    BorderIcons = Context.Set(Value, {L"biSystemMenu", L"biMinimize", L"biMaximize", L"biHelp"});
  else if (Path == L"CaptionAlignment")
    SetCaptionAlignment(
        Context.Enum(Value, {L"taLeftJustify", L"taRightJustify", L"taCenter"}, taLeftJustify));
  else if (Path == L"GripMode")
    GripMode = Context.Enum(Value, {L"gmNone", L"gmRightBottom"}, gmNone);
  else if (Path == L"ResizeMode")
    ResizeMode = Context.Enum(Value, {L"rmStandard", L"rmBorder"}, rmStandard);
  else if (Path == L"MakeSkinMenu")
    MakeSkinMenu = Context.Boolean(Value);
  else if (Path == L"ScreenSnap")
    ScreenSnap = Context.Boolean(Value);
  else if (Path == L"SnapBuffer")
    SnapBuffer = Context.Integer(Value);
  else if (Path == L"MenuLineSkin")
    SetMenuLineSkin(Context.String(Value));
  else if (Path == L"ShowAppIcon")
    SetShowAppIcon(Context.Boolean(Value));
  else if (Path == L"TitleSkin")
    SetTitleSkin(Context.String(Value));
  else if (Path == L"UseGlobalColor")
    SetUseGlobalColor(Context.Boolean(Value));
  else if (Path == L"TitleButtons")
    TitleButtons.ReadLayout(Value, Context);
  else if (Path.starts_with(L"TitleIcon.") && TitleIcon.ApplyProperty(Path.substr(10), Value, Context))
    return true;
  else if (Path == L"SkinData.SkinSection")
    SkinData.SetSkinSection(Context.String(Value));
  else if (Path == L"SkinData.SkinManager")
    Context.Reference<TsSkinManager>(Value,
                                     [this](TsSkinManager *Manager) { SkinData.SetSkinManager(Manager); });
  else
    return TComponent::ApplyProperty(Path, Value, Context);
  return true;
}

bool TsSkinProvider::IsSkinnedNow() const {
  return FForm && !FForm->IsDestroying() && SkinData.IsSkinned(true);
}

// Changes of the title's look repaint a shown frame at once.
void TsSkinProvider::FrameStyleChanged() {
  SkinData.BGChanged = true;
  if (FForm && FForm->HandleAllocated() && IsWindowVisible(FForm->WindowHandle()))
    SendMessageW(FForm->WindowHandle(), WM_NCPAINT, 1, 0);
}

void TsSkinProvider::SetCaptionAlignment(TAlignment Value) {
  if (Value == FCaptionAlignment) return;
  FCaptionAlignment = Value;
  FrameStyleChanged();
}

void TsSkinProvider::SetShowAppIcon(bool Value) {
  if (Value == FShowAppIcon) return;
  FShowAppIcon = Value;
  FrameStyleChanged();
}

void TsSkinProvider::SetTitleSkin(const std::wstring &Value) {
  if (Value == FTitleSkin) return;
  FTitleSkin = Value;
  FrameStyleChanged();
}

void TsSkinProvider::SetUseGlobalColor(bool Value) {
  if (Value == FUseGlobalColor) return;
  FUseGlobalColor = Value;
  if (!FForm) return;
  if (SkinData.IsSkinned() && FUseGlobalColor && !SkinData.CustomColor())
    FForm->SetColor(SkinData.SkinManager()->GetGlobalColor());
  else
    FForm->SetColor(clBtnFace);
}

void TsSkinProvider::AdoptGlobalColor() {
  if (FForm && FUseGlobalColor && !SkinData.CustomColor() && SkinData.IsSkinned())
    FForm->SetColor(SkinData.SkinManager()->GetGlobalColor());
}

// The system must draw no caption buttons of its own while the skin draws them.
void TsSkinProvider::ClearOwnBorderIcons() {
  if (FForm && FForm->BorderIcons() != 0) FForm->SetBorderIcons(0);
}

void TsSkinProvider::PrepareForm() {
  if (!FForm || !SkinData.SkinManager()) return;
  SkinData.Loaded();
  if (ClearFormIcons && SkinData.IsSkinned(true)) {
    ClearFormIcons = false;
    ClearOwnBorderIcons();
  }
  SkinData.UpdateIndexes();
  UpdateButtonMasks();
  PrepareSystemMenu();
  AdoptGlobalColor();
  if (SkinData.IsSkinned(true)) UseMDIForm(true);
}

void TsSkinProvider::UseMDIForm(bool On) {
  if (!On) {
    MDIForm.reset();
    return;
  }
  if (!FForm || FForm->FormStyle != fsMDIForm) return;
  if (!MDIForm) MDIForm = std::make_unique<TsMDIForm>(*this);
  MDIMainProvider = this;
  MDIForm->HookClient();
  MDIForm->UpdateScrollBars();
}

int TsSkinProvider::TitleIndex() const {
  TsSkinManager *Manager = SkinData.SkinManager();
  return Manager ? Manager->GetSkinIndex(FTitleSkin.empty() ? L"FORMTITLE" : FTitleSkin) : -1;
}

int TsSkinProvider::MenuLineIndex() const {
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Manager) return -1;
  const int Own = FMenuLineSkin.empty() ? -1 : Manager->GetSkinIndex(FMenuLineSkin);
  return Own >= 0 ? Own : Manager->GetSkinIndex(L"MENULINE");
}

bool TsSkinProvider::BigTitleGlyphs() const {
  const TFormBorderStyle Style = FForm ? FForm->BorderStyle() : bsSizeable;
  return Style == bsSingle || Style == bsSizeable;
}

void TsSkinProvider::UpdateButtonMasks() {
  TsSkinManager *Manager = SkinData.SkinManager();
  const int Global = Manager ? Manager->GetSkinIndex(L"GLOBALINFO") : -1;
  if (Global < 0) return;
  const auto Mask = [&](const wchar_t *Name) { return Manager->GetMaskIndex(Global, L"GLOBALINFO", Name); };
  TsCaptionButton &Close = Buttons[sbClose];
  UpdateTitleButtonMasks();
  if (Mask(L"BICONCLOSE") < 0) {
    // A skin without global glyphs keeps them in the form's own section.
    const auto Own = [&](const wchar_t *Name) {
      return Manager->GetMaskIndex(SkinData.SkinIndex, L"FORM", Name);
    };
    Buttons[sbMinimize].MaskIndex = Own(L"BICONMIN");
    Buttons[sbMaximize].MaskIndex = Own(L"BICONMAX");
    Close.MaskIndex = Own(L"BICONCLOSE");
    Buttons[sbHelp].MaskIndex = Own(L"BICONHELP");
    return;
  }
  const bool Big = BigTitleGlyphs();
  Close.MaskIndex = Mask(Big ? L"BICONCLOSE" : L"SICONCLOSE");
  Buttons[sbMinimize].MaskIndex = Mask(Big ? L"BICONMIN" : L"SICONMIN");
  Buttons[sbMaximize].MaskIndex = Mask(Big ? L"BICONMAX" : L"SICONMAX");
  Buttons[sbHelp].MaskIndex = Mask(L"BICONHELP");
  // A maximised child's buttons in the menu line take the small glyphs, else the frame's own.
  ChildButtons[cbClose].MaskIndex = Mask(L"SICONCLOSE");
  ChildButtons[cbMinimize].MaskIndex = Mask(L"SICONMIN");
  if (ChildButtons[cbMinimize].MaskIndex < 0) {
    ChildButtons[cbClose].MaskIndex = Close.MaskIndex;
    ChildButtons[cbMinimize].MaskIndex = Buttons[sbMinimize].MaskIndex;
  }
  if (Close.MaskIndex >= 0) return;
  Close.MaskIndex = Mask(L"BICONCLOSE");
  Buttons[sbMinimize].MaskIndex = Mask(L"BICONMIN");
  Buttons[sbMaximize].MaskIndex = Mask(L"BICONMAX");
}

TsWindowCommands TsSkinProvider::TitleCommands() const {
  return FForm ? WindowCommands(FForm->BorderStyle(), FForm->WindowState(), BorderIcons) : TsWindowCommands{};
}

void TsSkinProvider::InvalidateFrame() {
  SkinData.BGChanged = true;
  FullRepaint = true;
  MenuLineCount = -1;
  if (FForm && FForm->HandleAllocated()) SendMessageW(FForm->WindowHandle(), WM_NCPAINT, 1, 0);
}

void TsSkinProvider::RepaintFrame() {
  SkinData.BGChanged = true;
  if (FForm && FForm->HandleAllocated() && IsSkinnedNow())
    SendMessageW(FForm->WindowHandle(), WM_NCPAINT, 1, 0);
}

// Skin commands that the provider answers whatever its state: removal and the is-skinned query.
bool TsSkinProvider::AnswerCommand(TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandRemoveSkin:
    if (SkinData.SkinManager() && Message.LParam == reinterpret_cast<LPARAM>(SkinData.SkinManager()))
      RemoveSkin(Message);
    return true;
  case SkinCommandQuerySkinned:
    Message.LParam = 1;
    return true;
  default:
    return false;
  }
}

void TsSkinProvider::RemoveSkin(TMessage &Message) {
  ClearMenuBGCache();
  SkinData.SkinManager()->SkinableMenus->SetActive(false);
  RemoveScrollBars();
  SkinData.HandleSkinCommand(Message);
  MenuLineCount = -1;
  BroadcastToChildren(FForm, Message);
  if (FUseGlobalColor && !SkinData.CustomColor()) FForm->SetColor(clBtnFace);
  // Unskinned, nothing holds the caption back any more.
  SkinData.Updating = false;
  ReleaseHeldCaption();
  ClearFormIcons = true;
  if (FForm->BorderIcons() != FSavedBorderIcons) FForm->SetBorderIcons(FSavedBorderIcons);
  UseMDIForm(false);
  FAppliedRegion = {};
  if (FForm->HandleAllocated()) SetWindowRgn(FForm->WindowHandle(), nullptr, TRUE);
}

void TsSkinProvider::SetSkin() {
  ClearMenuBGCache();
  SkinData.SkinManager()->SkinableMenus->UpdateActive();
  PrepareSystemMenu();
  SkinData.UpdateIndexes();
  SkinData.Updating = false;
  UpdateButtonMasks();
  ClearFormIcons = false;
  ClearOwnBorderIcons();
  AdoptGlobalColor();
  MenuLineCount = -1;
  FullRepaint = true;
  RegionChanged = true;
  // Given again, the region makes the system repaint the whole window, children included, in the
  // new skin.
  FAppliedRegion = {};
  ReleaseHeldCaption();
  UseMDIForm(true);
  UpdateScrollBars();
  if (FForm->HandleAllocated())
    RedrawWindow(FForm->WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TsSkinProvider::SetSkinWhileUnskinned(TMessage &Message) {
  if (Message.LParam != reinterpret_cast<LPARAM>(SkinData.SkinManager())) return;
  SkinData.UpdateIndexes();
  if (SkinData.IsSkinned()) SetSkin();
  BroadcastToChildren(FForm, Message);
}

void TsSkinProvider::Refresh() {
  // The menus are drawn by the skin's painter once the new skin is active.
  SkinData.SkinManager()->SkinableMenus->UpdateActive();
  SkinData.BGChanged = true;
  SkinData.Updating = false;
  MenuLineCount = -1;
  FullRepaint = true;
  ReleaseHeldCaption();
  AdoptGlobalColor();
  if (FForm->HandleAllocated())
    RedrawWindow(FForm->WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Skin commands of a skinned form; those it does not know are swallowed.
void TsSkinProvider::HandleSkinnedCommand(TMessage &Message) {
  const bool Mine = Message.LParam == reinterpret_cast<LPARAM>(SkinData.SkinManager());
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    if (Mine) SetSkin();
    break;
  case SkinCommandRefresh:
    if (Mine) Refresh();
    break;
  case SkinCommandGetProvider:
    Message.Result = reinterpret_cast<LRESULT>(this);
    break;
  case SkinCommandGetCacheInfo:
    if (SkinCommandParameter(Message) == MenuLineFaceQuery) {
      if (HasMenuLine() && MenuLineBitmap->Width() > 0)
        SharedCacheInfo = {MenuLineBitmap.get(), 0, CaptionHeight() + FrameHeight(), true};
      break;
    }
    // Only a painted face can show through the children.
    if (!IsLoading() && SkinData.CacheBitmap->Width() > 0)
      SharedCacheInfo = {SkinData.CacheBitmap.get(), ClientOffsetX(), ClientOffsetY(), true};
    break;
  case SkinCommandSetUpdating:
    SkinData.Updating = SkinCommandParameter(Message) == 1;
    if (SkinData.Updating)
      SkinData.BGChanged = true;
    else
      ReleaseHeldCaption();
    break;
  case SkinCommandSetRepaintFlag:
    SkinData.RepaintRequested = SkinCommandParameter(Message) == 1;
    if (SkinData.RepaintRequested) PaintNonClientArea();
    SkinData.HandleSkinCommand(Message);
    break;
  case SkinCommandQueryUpdating:
    Message.LParam = SkinData.BGChanged || SkinData.IsUpdating() ? 1 : 0;
    break;
  case SkinCommandSetAnimatedChild:
    SkinData.AnimatedChild = reinterpret_cast<TControl *>(Message.LParam);
    break;
  case SkinCommandQueryComplexBackground: {
    const TsGeneralData &Section = SkinData.SkinManager()->Sections[SkinData.SkinIndex];
    Message.LParam = Section.GradientPercent + Section.ImagePercent > 0 ? 1 : 0;
    break;
  }
  case SkinCommandGetColor:
    SharedParentColor = SkinData.SkinManager()->Sections[SkinData.SkinIndex].HotColor;
    break;
  default:
    break;
  }
}

TsSkinProvider *GetSkinProvider(TComponent *Control) {
  TCustomForm *Form = GetOwnerForm(Control);
  if (!Form) return nullptr;
  return reinterpret_cast<TsSkinProvider *>(
      Form->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandGetProvider), 0));
}

void RegisterFormSkinClasses() { RegisterComponentClass<TsSkinProvider>(L"TsSkinProvider"); }
