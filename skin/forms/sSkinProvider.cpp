/*
 * Ties one skin provider to its form and keeps the two in step as skins come, change and go.
 * Construction swaps the form's window procedure for the provider's own; PrepareForm then looks up
 * the section and glyph indexes and empties the form's border icons. After that, control arrives
 * as skin commands: SetSkin, Refresh and RemoveSkin apply, renew or undo the skin, while queries
 * are answered through the message or shared variables. Much of the painting is deferred: methods
 * set BGChanged, FullRepaint or RegionChanged and then ask the window for a frame paint, so the
 * flags have to be set before that request.
 */
#include "skin/forms/sSkinProvider.h"

#include "skin/controls/sControlPattern.h"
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

// The glyph masks of a set of close, maximise and minimise buttons.
struct TCloseMaxMin {
  int Close = -1, Maximize = -1, Minimize = -1;
};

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
  // The border icons and the window procedure are kept as found, because RemoveSkin puts the icons
  // back and the destructor the procedure. Without an owner form none of this happens and FForm
  // stays null.
  FSavedBorderIcons = FForm->BorderIcons();
  FormAutoScroll = std::exchange(FForm->AutoScroll, false);
  ClearFormIcons = true;
  SavedWndProc = FForm->WindowProc;
  FForm->WindowProc = [this](TMessage &Message) { NewWndProc(Message); };
}

// The installed handler captures this, so on a form that outlives the provider it must be taken
// out again, or the form's next message would call into freed memory. The client object is freed
// first, while the provider it refers to is still whole.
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
  // A form being read is prepared once its layout is in, with the provider's own settings.
  if (SkinData.SkinManager() && !(FForm && FForm->IsLoading())) PrepareForm();
}

void TsSkinProvider::Loaded() {
  TComponent::Loaded();
  if (SkinData.SkinManager()) PrepareForm();
  if (MDIForm) MDIForm->HookClient();
}

void TsSkinProvider::Notification(TComponent *Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  const bool Removed = Operation == opRemove;
  if (Removed && Component == VertScrollBar) VertScrollBar = nullptr;
  if (Removed && Component == HorzScrollBar) HorzScrollBar = nullptr;
  // A manager being destroyed no longer shows what it is: it is known by its address.
  if (Removed && Component == static_cast<TComponent *>(SkinData.OwnManager())) {
    // This has to come before the IsDestroying return below, or a manager on its way out would not
    // be let go.
    SkinData.SetSkinManager(nullptr);
    return;
  }
  if (Component->IsDestroying()) return;
  if (auto *Manager = dynamic_cast<TsSkinManager *>(Component)) {
    // An arriving manager is adopted only while no own one is set, so a second manager does not
    // displace the first.
    if (!Removed && !SkinData.OwnManager()) SkinData.SetSkinManager(Manager);
    return;
  }
  TakeMenu(Component, !Removed);
}

// A menu put into the skinned form is drawn by the skin's painter; one taken out is given back.
void TsSkinProvider::TakeMenu(TComponent *Component, bool Take) {
  if (!IsSkinnedNow()) return;
  TsSkinableMenus &Painter = *SkinData.SkinManager()->SkinableMenus;
  if (auto *Item = dynamic_cast<TMenuItem *>(Component))
    Painter.InitItem(*Item, Take);
  else if (auto *Menu = dynamic_cast<TMainMenu *>(Component))
    Painter.InitMainMenu(*Menu, Take);
}

bool TsSkinProvider::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                   TLayoutContext &Context) {
  // Names are tried in order and the first match takes the value. The prefix "TitleIcon." is 10
  // characters long, so the icon sees only the rest of the path; a name it refuses still goes on
  // to the skin data and then to the base class.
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
  else if (!ApplySkinDataProperty(SkinData, Path, Value, Context))
    return TComponent::ApplyProperty(Path, Value, Context);
  return true;
}

bool TsSkinProvider::IsSkinnedNow() const {
  return FForm && !FForm->IsDestroying() && SkinData.IsSkinned(true);
}

// Changes of the title's look repaint a shown frame at once.
void TsSkinProvider::FrameStyleChanged() {
  // Set even when nothing is painted now, so that a hidden form, or one without a handle, picks
  // the change up at its next frame paint.
  SkinData.BGChanged = true;
  // A WParam of 1 means the whole frame, and SendMessageW returns only once the window has handled
  // it.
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

// Unlike SetUseGlobalColor this does not fall back to clBtnFace: when a condition fails, the form
// keeps the colour it has. Callers can therefore use it without testing anything first.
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
  // The flag makes this happen once per skinning. RemoveSkin raises it again after giving the
  // icons back, and SetSkin lowers it because it empties them itself.
  if (ClearFormIcons && SkinData.IsSkinned(true)) {
    ClearFormIcons = false;
    ClearOwnBorderIcons();
  }
  // The indexes come before the masks, since UpdateButtonMasks may look glyphs up under
  // SkinData.SkinIndex.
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
  // A repeated call keeps the existing object and only repeats the hook and the bar update below.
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
  // A named section that the skin lacks gives a negative index and falls back to MENULINE.
  // TitleIndex differs: it uses its default name only when no title skin is named at all.
  const int Own = FMenuLineSkin.empty() ? -1 : Manager->GetSkinIndex(FMenuLineSkin);
  return Own >= 0 ? Own : Manager->GetSkinIndex(L"MENULINE");
}

bool TsSkinProvider::BigTitleGlyphs() const {
  const TFormBorderStyle Style = FForm ? FForm->BorderStyle() : bsSizeable;
  return Style == bsSingle || Style == bsSizeable;
}

void TsSkinProvider::UpdateButtonMasks() {
  TsSkinManager *Manager = SkinData.SkinManager();
  const int GlobalIndex = Manager ? Manager->GetSkinIndex(L"GLOBALINFO") : -1;
  // Without a manager or a GLOBALINFO section the masks stay as they were.
  if (GlobalIndex < 0) return;
  const auto Global = [&](const wchar_t *Name) {
    return Manager->GetMaskIndex(GlobalIndex, L"GLOBALINFO", Name);
  };
  UpdateTitleButtonMasks();
  TCloseMaxMin System, Child;
  if (Global(L"BICONCLOSE") < 0) {
    // A skin without global glyphs keeps them in the form's own section.
    const auto Own = [&](const wchar_t *Name) {
      return Manager->GetMaskIndex(SkinData.SkinIndex, L"FORM", Name);
    };
    System = Child = {Own(L"BICONCLOSE"), Own(L"BICONMAX"), Own(L"BICONMIN")};
    Buttons[sbHelp].MaskIndex = Own(L"BICONHELP");
  } else {
    const bool Big = BigTitleGlyphs();
    System = {Global(Big ? L"BICONCLOSE" : L"SICONCLOSE"), Global(Big ? L"BICONMAX" : L"SICONMAX"),
              Global(Big ? L"BICONMIN" : L"SICONMIN")};
    Buttons[sbHelp].MaskIndex = Global(L"BICONHELP");
    // The close glyph decides for all three. A bsDialog frame asks for the small set first; if
    // SICONCLOSE is below 0, close, maximise and minimise all come from the big set, for the title
    // and the child buttons alike.
    if (System.Close < 0) {
      System = Child = {Global(L"BICONCLOSE"), Global(L"BICONMAX"), Global(L"BICONMIN")};
    } else {
      // The small glyphs when the skin has them, else the frame's own.
      Child = {Global(L"SICONCLOSE"), Global(L"SICONMAX"), Global(L"SICONMIN")};
      // Here the minimise glyph decides: when it is absent, the whole child set is replaced by the
      // title's.
      if (Child.Minimize < 0) Child = System;
    }
  }
  Buttons[sbClose].MaskIndex = System.Close;
  Buttons[sbMaximize].MaskIndex = System.Maximize;
  Buttons[sbMinimize].MaskIndex = System.Minimize;
  // A maximised child's buttons stand in a multiple-document parent's menu line.
  if (!FForm || FForm->FormStyle != fsMDIForm) return;
  ChildButtons[cbClose].MaskIndex = Child.Close;
  ChildButtons[cbRestore].MaskIndex = Child.Maximize;
  ChildButtons[cbMinimize].MaskIndex = Child.Minimize;
}

TsWindowCommands TsSkinProvider::TitleCommands() const {
  return FForm ? WindowCommands(FForm->BorderStyle(), FForm->WindowState(), BorderIcons) : TsWindowCommands{};
}

// Goes further than RepaintFrame: it also asks for a full repaint and resets the menu row count to
// its initial -1, and it sends the paint message whether or not the form is skinned.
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
    // LParam carries the address of the manager that is leaving. A removal meant for another
    // manager changes nothing here, yet it still counts as answered.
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

// The caller has checked the manager, which is used here without a test. The provider's own data
// is unskinned before the children are told, and the border icons return only after that.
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
  // Must follow the reset of Updating, as a caption is held for as long as the frame counts as
  // updating.
  ReleaseHeldCaption();
  ClearFormIcons = true;
  if (FForm->BorderIcons() != FSavedBorderIcons) FForm->SetBorderIcons(FSavedBorderIcons);
  UseMDIForm(false);
  // Forgetting the applied region matters for the next skin: with the old record kept, an equal
  // region would be taken as already set and the window would stay rectangular.
  FAppliedRegion = {};
  if (FForm->HandleAllocated()) SetWindowRgn(FForm->WindowHandle(), nullptr, TRUE);
}

// Order matters here: the indexes are renewed before the button masks that depend on them, and the
// menu count, repaint and region flags are set before RedrawWindow asks for the frame. Updating is
// cleared before the held caption is released.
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
  ReleaseHeldCaption();
  UseMDIForm(true);
  UpdateScrollBars();
  if (FForm->HandleAllocated())
    RedrawWindow(FForm->WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TsSkinProvider::SetSkinWhileUnskinned(TMessage &Message) {
  if (Message.LParam != reinterpret_cast<LPARAM>(SkinData.SkinManager())) return;
  // The indexes are looked up against the new skin before IsSkinned is asked. The children get the
  // command even if the form itself stays unskinned, because their own sections may exist in the
  // skin.
  SkinData.UpdateIndexes();
  if (SkinData.IsSkinned()) SetSkin();
  BroadcastToChildren(FForm, Message);
}

// Lighter than SetSkin: section indexes, glyph masks, border icons, window region and client
// object are left alone, and only the face, the menu painter and the colour are renewed.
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
  // Only the set and refresh commands depend on this match; the other commands are carried out
  // whatever LParam holds, and some use it for their own argument or answer.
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
    // The menu line is cached in its own bitmap, so this query gets that one with a different
    // origin. If there is no painted menu line, SharedCacheInfo is left untouched, so a caller
    // must not take an old value for an answer.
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
    HoldFrame(SkinCommandParameter(Message) == 1);
    break;
  case SkinCommandSetRepaintFlag:
    SkinData.RepaintRequested = SkinCommandParameter(Message) == 1;
    // The face is painted before the command goes on to the common handler, so that the cache is
    // up to date by then.
    if (SkinData.RepaintRequested) PaintNonClientArea();
    SkinData.HandleSkinCommand(Message);
    break;
  case SkinCommandQueryUpdating:
    // The conditional applies to the whole or-expression: a face that is merely out of date
    // answers 1 just as a held one does, telling the asker that the cache cannot be copied yet.
    Message.LParam = SkinData.BGChanged || SkinData.IsUpdating() ? 1 : 0;
    break;
  case SkinCommandSetAnimatedChild:
    SkinData.AnimatedChild = reinterpret_cast<TControl *>(Message.LParam);
    break;
  case SkinCommandQueryComplexBackground: {
    const TsGeneralData &Section = SkinData.SkinManager()->Sections[SkinData.SkinIndex];
    // Any share of gradient or image counts: 0 and 30 per cent give 1, while 0 and 0 give 0, a
    // face of plain colour.
    Message.LParam = Section.GradientPercent + Section.ImagePercent > 0 ? 1 : 0;
    break;
  }
  case SkinCommandGetColor:
    // The colour the face is painted in, the form's own or its state's, which transparent children
    // must match.
    SharedParentColor = ItemColor(SkinData, FrameState());
    break;
  default:
    break;
  }
}

// Asks the form through its message chain instead of searching its components. The provider hooked
// into that chain puts its own address into the result, so the cast is valid only for this
// command's answer.
TsSkinProvider *GetSkinProvider(TComponent *Control) {
  TCustomForm *Form = GetOwnerForm(Control);
  if (!Form) return nullptr;
  return reinterpret_cast<TsSkinProvider *>(
      Form->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandGetProvider), 0));
}

void RegisterFormSkinClasses() { RegisterComponentClass<TsSkinProvider>(L"TsSkinProvider"); }
