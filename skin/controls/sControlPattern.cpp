/*
 * Holds the parts of the control pattern that do not depend on the base class, as free functions
 * over a control and its skin data. A paint through PrepareCache asks CanPaintFace first, renews
 * the partly-hidden flag, rebuilds the face if needed and ends in CopyFaceToDC. Controls that skin
 * only their frame can use PaintSkinFrame instead. The lookups return pointers into the skin
 * manager's lists, or null, so callers test them before painting.
 */
#include "skin/controls/sControlPattern.h"

#include "skin/RectConversion.h"
#include "skin/sFrames.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sUtils.h"
#include "ui/LayoutReader.h"

void TakeContainerSkinChange(TWinControl &Control, TsCommonData &SkinData, TMessage &Message) {
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    BroadcastToChildren(&Control, Message);
    SkinData.CommonWndProc(Message);
    break;
  case SkinCommandRemoveSkin:
    SkinData.CommonWndProc(Message);
    // Invalidate only marks the window for a later paint, so the children can still take the
    // command first; the refresh below repaints at once and therefore comes last.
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
  // Two opposite corners are enough for a rectangle. In a client area 100 wide, a Left of -1 is
  // tested as 0 and passes, while a right edge of 101 is tested as 100 and counts as hidden.
  const POINT BottomRight{Control.Left() + Control.Width() - 1, Control.Top() + Control.Height() - 1};
  SkinData.PartlyHidden = !PtInRect(&Client, TopLeft) || !PtInRect(&Client, BottomRight);
}

void UpdatePartlyHiddenByBounds(TControl &Control, TsCommonData &SkinData) {
  TWinControl *Parent = Control.Parent();
  // Reads the old PartlyHidden before it is overwritten below, so a control that has just come
  // fully into view is still rebuilt once.
  SkinData.BGChanged = SkinData.BGChanged || SkinData.PartlyHidden ||
                       (Parent && QueryControlFlag(Parent, SkinCommandQueryPartlyHidden));
  SkinData.PartlyHidden =
      Parent && !RectIsInside(ToTRect(Parent->ClientRect()), ToTRect(Control.BoundsRect()));
}

const TsGeneralData *SectionOf(const TsCommonData &SkinData) {
  const TsSkinManager *Manager = SkinData.SkinManager();
  return Manager && Manager->IsValidSkinIndex(SkinData.SkinIndex) ? &Manager->Sections[SkinData.SkinIndex]
                                                                  : nullptr;
}

const TsMaskData *BorderMaskOf(const TsCommonData &SkinData) {
  const TsSkinManager *Manager = SkinData.SkinManager();
  return Manager && Manager->IsValidMaskIndex(SkinData.BorderIndex) ? &Manager->Masks[SkinData.BorderIndex]
                                                                    : nullptr;
}

const TsMaskData *SectionMask(const TsSkinManager *Manager, int SkinIndex, const std::wstring &Name,
                              const wchar_t *Property) {
  if (!Manager || !Manager->IsValidSkinIndex(SkinIndex)) return nullptr;
  const int Index = Manager->GetMaskIndex(SkinIndex, Name, Property);
  return Manager->IsValidMaskIndex(Index) ? &Manager->Masks[Index] : nullptr;
}

const TsMaskData *SectionBorderMask(const TsSkinManager *Manager, int SkinIndex, const std::wstring &Name) {
  return SectionMask(Manager, SkinIndex, Name, L"BORDERSMASK");
}

const TsMaskData *SectionBorderMask(const TsSkinManager *Manager, int SkinIndex) {
  // Checked here although SectionMask checks again, because Sections is indexed for the name
  // before that call.
  if (!Manager || !Manager->IsValidSkinIndex(SkinIndex)) return nullptr;
  return SectionBorderMask(Manager, SkinIndex, Manager->Sections[SkinIndex].Name);
}

TsCacheInfo MovedBy(TsCacheInfo CI, TPoint Offset) {
  CI.X += Offset.X;
  CI.Y += Offset.Y;
  return CI;
}

const TsMaskData *DropDownArrowGlyph(const TsSkinManager &Manager) {
  const int Arrow = Manager.FixedIndexes[fiScrollButtonGlyphs + 1]; // SCROLLBTNBOTTOM
  return Manager.IsValidMaskIndex(Arrow) ? &Manager.Masks[Arrow] : nullptr;
}

void DrawDropDownArrow(TBitmap &Face, const TsMaskData &Glyph, TPoint At, int State) {
  // SharedFillColor is shared state, set before the glyph is drawn and left set afterwards.
  SharedFillColor = KeyColor;
  DrawStateGlyph(Face, At, State, 1, Glyph);
}

std::unique_ptr<window_dc> PaintSkinFrame(TWinControl &Control, TsCommonData &SkinData,
                                          const std::function<void()> &RebuildFace, int Width) {
  SkinData.Updating = SkinData.IsUpdating();
  const int W = Control.Width(), H = Control.Height();
  // HandleAllocated is asked before WindowHandle is used below. The caller must be ready for a
  // null result.
  if (SkinData.Updating || !Control.HandleAllocated() || W <= 0 || H <= 0) return nullptr;
  // A missing bitmap also forces a rebuild, since the cache is dereferenced below; RebuildFace
  // must leave one behind.
  if (SkinData.BGChanged || !SkinData.CacheBitmap) RebuildFace();
  FillCornersFromParent(SkinData, SkinData.ControlIsActive() ? 1 : 0);
  // GetWindowDC has its origin at the window's corner, not the client area's, so cache and window
  // coordinates match.
  auto DC = std::make_unique<window_dc>(Control.WindowHandle(), GetWindowDC);
  const HDC Face = SkinData.CacheBitmap->Canvas().Handle();
  // The strips meet without overlapping. For W 100, H 40 and Width 2 they are top 0,0-100,2, left
  // 0,2-2,40, bottom 2,38-98,40 and right 98,2-100,40.
  const TRect Strips[] = {
      {0, 0, W, Width}, {0, Width, Width, H}, {Width, H - Width, W - Width, H}, {W - Width, Width, W, H}};
  for (const TRect &R : Strips)
    BitBlt(DC->get(), R.Left, R.Top, R.Width(), R.Height(), Face, R.Left, R.Top, SRCCOPY);
  return DC;
}

void CopyFaceToDC(TWinControl &Control, TsCommonData &SkinData, HDC DC, bool FillCorners) {
  CopyCacheExcludingChildren(&Control, SkinData, {}, {0, 0, Control.Width(), Control.Height()}, DC,
                             FillCorners);
  // Windowless children draw on this same DC, so copying the face after them would wipe them out.
  PaintGraphicChildren(DC, &Control);
  SendEndUpdateToChildren(&Control);
}

bool CanPaintFace(const TControl &Control, const TsCommonData *SkinData) {
  // Keep this test first: it accepts null skin data, and Manager is dereferenced below without a
  // test of its own.
  if (Control.IsDestroying() || !SkinData || !SkinData->IsSkinned()) return false;
  const TsSkinManager *Manager = SkinData->SkinManager();
  const TWinControl *Parent = Control.Parent();
  return Manager->LoadedSkin && Manager->LoadedSkin->Active && Parent && !(Parent->ControlState & csCreating);
}

bool ApplySkinDataProperty(TsCommonData &SkinData, const std::wstring &Path, const TLayoutValue &Value,
                           TLayoutContext &Context) {
  // The manager reference arrives through a callback that captures SkinData by reference, so
  // SkinData must still exist whenever that callback runs.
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
  // Kind stays untouched for other paths. TsDisablingControl passes a copy and hands the result to
  // SetDisabledKind, which invalidates only on a real change.
  if (Path != L"DisabledKind") return false;
  Kind = Context.Set(Value, {L"dkBlended", L"dkGrayed"});
  return true;
}
