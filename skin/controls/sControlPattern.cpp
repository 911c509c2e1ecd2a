#include "skin/controls/sControlPattern.h"

#include "skin/sSkinManager.h"
#include "ui/LayoutReader.h"

void TakeContainerSkinChange(TWinControl &Control, TsCommonData &SkinData, TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    BroadcastToChildren(&Control, Message);
    SkinData.CommonWndProc(Message);
    break;
  case SkinCommandRemoveSkin:
    SkinData.CommonWndProc(Message);
    Control.Invalidate();
    BroadcastToChildren(&Control, Message);
    break;
  case SkinCommandRefresh:
    SkinData.CommonWndProc(Message);
    BroadcastToChildren(&Control, Message);
    Control.Repaint();
    break;
  }
}

// PtInRect leaves out the right and bottom edges, so the inner corner points are tested.
void UpdatePartlyHidden(const TControl &Control, TsCommonData &SkinData) {
  const TWinControl *Parent = Control.Parent();
  if (!Parent || !SkinData.ParentBackgroundNeeded()) {
    SkinData.PartlyHidden = false;
    return;
  }
  const RECT Client = Parent->ClientRect();
  const POINT TopLeft{Control.Left() + 1, Control.Top() + 1};
  const POINT BottomRight{Control.Left() + Control.Width() - 1, Control.Top() + Control.Height() - 1};
  SkinData.PartlyHidden = !PtInRect(&Client, TopLeft) || !PtInRect(&Client, BottomRight);
}

void CopyFaceToDC(TWinControl &Control, TsCommonData &SkinData, HDC DC, bool FillCorners) {
  CopyCacheExcludingChildren(&Control, SkinData, {}, {0, 0, Control.Width(), Control.Height()}, DC,
                             FillCorners);
  PaintGraphicChildren(DC, &Control);
  SendEndUpdateToChildren(&Control);
}

bool CanPaintFace(const TControl &Control, const TsCommonData *SkinData) {
  if (Control.IsDestroying() || !SkinData || !SkinData->IsSkinned()) return false;
  const TsSkinManager *Manager = SkinData->SkinManager();
  const TWinControl *Parent = Control.Parent();
  return Manager->LoadedSkin && Manager->LoadedSkin->Active && Parent && !(Parent->ControlState & csCreating);
}

bool ApplySkinDataProperty(TsCommonData &SkinData, const std::wstring &Path, const TLayoutValue &Value,
                           TLayoutContext &Context) {
  if (Path == L"SkinData.SkinSection")
    SkinData.SetSkinSection(Context.String(Value));
  else if (Path == L"SkinData.CustomColor")
    SkinData.SetCustomColor(Context.Boolean(Value));
  else if (Path == L"SkinData.CustomFont")
    SkinData.SetCustomFont(Context.Boolean(Value));
  else if (Path == L"SkinData.SkinManager")
    Context.Reference<TsSkinManager>(
        Value, [&SkinData](TsSkinManager *Manager) { SkinData.SetSkinManager(Manager); });
  else
    return false;
  return true;
}

bool ApplyDisabledKindProperty(TsDisabledKind &Kind, const std::wstring &Path, const TLayoutValue &Value,
                               TLayoutContext &Context) {
  if (Path != L"DisabledKind") return false;
  Kind = Context.Set(Value, {L"dkBlended", L"dkGrayed"});
  return true;
}
