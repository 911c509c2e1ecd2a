/*
 * Labels here hold no skin data: at a paint they pull the font colour from the default manager,
 * and a disabled one mixes its text with the parent's colour. One flag shared between labels,
 * LabelPaintGuard, stops the font change made in a paint from starting another. A bound label
 * creates, places and frees a separate label control beside its labelled control. The two point at
 * each other, and whichever goes first clears the other's pointer. Setters keep their values while
 * no label exists, and CreateLabel applies them.
 */
#include "skin/controls/sLabel.h"

#include "skin/ColorMath.h"
#include "skin/sCommonData.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"

#include <algorithm>

bool LabelPaintGuard = false;

namespace {

bool DefaultSkinActive() {
  return DefaultSkinManager && DefaultSkinManager->LoadedSkin && DefaultSkinManager->LoadedSkin->Active;
}

} // namespace

TsCustomLabel::TsCustomLabel(TComponent *Owner) : TCustomLabel(Owner) { SetTransparent(true); }

// Writes the skin's colour into the label's own Font and returns that same object. A global colour
// equal to KeyColor leaves the font as it is.
TFont &TsCustomLabel::GetCurrentFont() {
  if (DefaultSkinActive())
    if (const TColor Color = DefaultSkinManager->GlobalFontColor(); Color != KeyColor) Font.SetColor(Color);
  return Font;
}

// The font is recoloured at every paint, so a label always shows the current skin's colour.
void TsCustomLabel::Paint() {
  if (!LabelPaintGuard) {
    const scoped_flag Guard(LabelPaintGuard);
    if (const TFont &Current = GetCurrentFont(); &Current != &Font) Font.Assign(Current);
  }
  TCustomLabel::Paint();
}

void TsCustomLabel::WndProc(TMessage &Message) {
  if (Message.Msg == CM_FONTCHANGED) {
    // A font change made inside Paint stops here; otherwise it would reach Repaint while the label
    // is still painting.
    if (LabelPaintGuard) return;
    if (AutoSize()) AdjustBounds();
    Repaint();
    return;
  }
  TCustomLabel::WndProc(Message);
  if (IsSkinCommand(Message, SkinCommandRemoveSkin) && DefaultSkinManager &&
      Message.LParam == reinterpret_cast<LPARAM>(DefaultSkinManager))
    Font.SetColor(clWindowText);
}

// A disabled label under a skin is drawn once, 40 % of its font colour over the parent's colour.
void TsCustomLabel::DrawLabelText(HDC DC, const std::wstring &Text, RECT &Rect, UINT Flags) {
  if (Enabled() || !DefaultSkinActive() || !Parent())
    return TCustomLabel::DrawLabelText(DC, Text, Rect, Flags);
  // FetchParentColor leaves its result in SharedParentColor, so it must run before the blend reads
  // it.
  FetchParentColor(Parent());
  SetTextColor(DC, BlendColors(Font.Color(), SharedParentColor, 0.4));
  DrawTextW(DC, Text.c_str(), -1, &Rect, Flags);
}

// The inherited version writes into Font, so with UseSkinColor off it is not called at all.
TFont &TsLabel::GetCurrentFont() { return UseSkinColor ? TsCustomLabel::GetCurrentFont() : Font; }

bool TsLabel::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path != L"UseSkinColor") return TsCustomLabel::ApplyProperty(Path, Value, Context);
  UseSkinColor = Context.Boolean(Value);
  return true;
}

// A label destroyed on its own leaves the bound label inactive, so a later SetActive(true) builds
// a new one.
TsEditLabel::~TsEditLabel() {
  if (!FBoundLabel) return;
  FBoundLabel->FEditLabel = nullptr;
  FBoundLabel->FActive = false;
}

TsBoundLabel::~TsBoundLabel() { SetActive(false); }

TFont &TsBoundLabel::Font() { return FEditLabel ? FEditLabel->Font : FFont; }

void TsBoundLabel::SetActive(bool Value) {
  if (Value == FActive) return;
  if (Value) {
    FActive = true;
    CreateLabel();
    return;
  }
  // Both pointers are cut before the label is freed, so its destructor finds no bound label to
  // change.
  if (TsEditLabel *Label = std::exchange(FEditLabel, nullptr)) {
    Label->FBoundLabel = nullptr;
    Free(Label);
  }
  FActive = false;
}

// The label is built hidden and takes the control's visibility once its parent, alignment and
// caption are set. AlignLabel comes last because it skips a hidden label.
void TsBoundLabel::CreateLabel() {
  TControl *Control = OwnerData->OwnerControl;
  FEditLabel = NewComponent<TsEditLabel>(Control, this);
  FEditLabel->SetVisible(false);
  FEditLabel->SetParent(Control->Parent());
  FEditLabel->SetFocusControl(dynamic_cast<TWinControl *>(Control));
  UpdateAlignment();
  FEditLabel->SetName(Control->Name() + L"Label");
  // The control's name replaces an empty caption and is stored, so Caption() returns it from then
  // on.
  if (FCaption.empty()) FCaption = Control->Name();
  FEditLabel->SetCaption(FCaption);
  FEditLabel->SetVisible(Control->Visible());
  FEditLabel->SetEnabled(Control->Enabled());
  AlignLabel();
}

void TsBoundLabel::SetCaption(const std::wstring &Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  if (!FEditLabel) return;
  FEditLabel->SetCaption(Value);
  AlignLabel();
}

void TsBoundLabel::SetIndent(int Value) {
  if (Value == FIndent) return;
  FIndent = Value;
  AlignLabel();
}

void TsBoundLabel::SetMaxWidth(int Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = Value;
  AlignLabel();
}

void TsBoundLabel::SetLayout(TsCaptionLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  UpdateAlignment();
  AlignLabel();
}

void TsBoundLabel::UpdateAlignment() {
  if (!FEditLabel) return;
  // Indexed by FLayout, so the order must match its values. A label to the left is
  // right-justified, which ends its text next to the control.
  const TAlignment Alignments[] = {taRightJustify, taLeftJustify, taCenter, taRightJustify};
  FEditLabel->SetAlignment(Alignments[FLayout]);
}

void TsBoundLabel::AlignLabel() {
  TsEditLabel *Label = FEditLabel;
  if (!Label || !Label->Visible()) return;
  const TControl &Control = *OwnerData->OwnerControl;
  // Autosizing comes first so that the positions below use the natural size, even after an earlier
  // pass fixed the width.
  Label->SetAutoSize(true);
  const int Above = Control.Top() - Label->Height() - FIndent;
  switch (FLayout) {
  case sclLeft:
    // For a control at 100, 50 with height 21 and a label of 40 by 13 with no indent, Left is 100
    // - 40 - 4 = 56 and Top is 50 + 4 - 1 = 53.
    Label->SetBounds(Control.Left() - Label->Width() - 4 - FIndent,
                     Control.Top() + (Control.Height() - Label->Height()) / 2 - 1, Label->Width(),
                     Label->Height());
    break;
  case sclTopLeft:
    Label->SetBounds(Control.Left(), Above, Label->Width(), Label->Height());
    break;
  case sclTopCenter:
    Label->SetBounds(Control.Left() + (Control.Width() - Label->Width()) / 2, Above, Label->Width(),
                     Label->Height());
    break;
  case sclTopRight:
    Label->SetBounds(Control.Left() + Control.Width() - Label->Width(), Above, Label->Width(),
                     Label->Height());
    break;
  }
  if (FMaxWidth == 0) return;
  Label->SetAutoSize(false);
  Label->SetWidth(FMaxWidth);
  Label->SetWordWrap(true);
  // The wrapped label is at least as tall as its control: 13 against 21 gives 21.
  Label->SetHeight(std::max(Label->Height(), Control.Height()));
}

void TsBoundLabel::FollowControl(const TMessage &Message) {
  if (!FEditLabel) return;
  const TControl &Control = *OwnerData->OwnerControl;
  switch (Message.Msg) {
  case CM_VISIBLECHANGED:
    FEditLabel->SetVisible(Control.Visible());
    break;
  case CM_ENABLEDCHANGED:
    FEditLabel->SetEnabled(Control.Enabled());
    break;
  case WM_SIZE:
  case WM_WINDOWPOSCHANGED:
    break;
  default:
    return;
  }
  // The new visibility has been passed on by now, so a label just shown is placed and one just
  // hidden is skipped.
  AlignLabel();
}

bool ApplyBoundLabelProperty(TsBoundLabel &BoundLabel, const std::wstring &Path, const TLayoutValue &Value,
                             TLayoutContext &Context) {
  if (Path == L"BoundLabel.Active")
    BoundLabel.SetActive(Context.Boolean(Value));
  else if (Path == L"BoundLabel.Caption")
    BoundLabel.SetCaption(Context.String(Value));
  else if (Path == L"BoundLabel.Indent")
    BoundLabel.SetIndent(Context.Integer(Value));
  else if (Path == L"BoundLabel.MaxWidth")
    BoundLabel.SetMaxWidth(Context.Integer(Value));
  else if (Path == L"BoundLabel.Layout")
    BoundLabel.SetLayout(
        Context.Enum(Value, {L"sclLeft", L"sclTopLeft", L"sclTopCenter", L"sclTopRight"}, sclLeft));
  else
    return false;
  return true;
}
