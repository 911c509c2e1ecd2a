/*
 * Gives skinned combo boxes their colours, glyph and painted face. A skin change goes through the
 * skin data and then sets the box's colours, leaving alone those marked as custom. Painting reads
 * the same skin data for its state and draws into the cache bitmap it owns.
 */
#include "skin/controls/sComboFace.h"

#include "skin/controls/sControlPattern.h"
#include "skin/sCommonData.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Bitmap.h"
#include "ui/Control.h"

void AdoptComboSectionColors(TWinControl &Box, const TsCommonData &SkinData) {
  const TsGeneralData &Section = SkinData.SkinManager()->Sections[SkinData.SkinIndex];
  if (!SkinData.CustomColor()) Box.SetColor(Section.Color);
  if (!SkinData.CustomFont()) Box.Font.SetColor(Section.FontColor[0]);
}

void TakeComboSkinChange(TWinControl &Box, TsCommonData &SkinData, TMessage &Message) {
  // The skin data goes first, so that the refresh below reads IsSkinned and SkinIndex as the
  // message left them.
  SkinData.CommonWndProc(Message);
  switch (SkinCommandOf(Message)) {
  case SkinCommandRemoveSkin:
    if (!SkinData.CustomColor()) Box.SetColor(clWindow);
    if (!SkinData.CustomFont()) Box.Font.SetColor(clWindowText);
    break;
  case SkinCommandRefresh:
    if (SkinData.IsSkinned()) AdoptComboSectionColors(Box, SkinData);
    Box.Repaint();
    break;
  }
}

const TsMaskData *ComboGlyphMask(const TsCommonData &SkinData) {
  if (!SkinData.IsSkinned()) return nullptr;
  return SectionMask(SkinData.SkinManager(), SkinData.SkinIndex, SkinData.SkinSection(), L"GLYPHMASK");
}

void PaintComboFace(TWinControl &Box, TsCommonData &SkinData, const TsCacheInfo &CI, const TsMaskData *Glyph,
                    TPoint GlyphAt, int GlyphState, TsDisabledKind DisabledKind) {
  TBitmap &Face = *SkinData.CacheBitmap;
  const int State = SkinData.ControlIsActive() ? 1 : 0;
  PaintControlItem(SkinData, CI, false, State, {0, 0, Box.Width(), Box.Height()}, {Box.Left(), Box.Top()},
                   &Face);
  if (Glyph) DrawStateGlyph(Face, GlyphAt, GlyphState, 1, *Glyph);
  // This comes last so that the disabled look covers the glyph as well as the background and
  // frame.
  if (!Box.Enabled())
    ApplyDisabledLook(Face, DisabledKind, Box.Parent(), SkinData.GetParentCacheInfo(),
                      {Box.Left(), Box.Top()});
}
