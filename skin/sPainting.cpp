/*
 * Paints skin sections into bitmaps and draws captions, button glyphs and small shapes. A section
 * painter takes the normal or hot values of its section, finds a texture and hands both to
 * PaintBackground, which chooses between the parent's face, the section's own opaque layers and a
 * blend of the two; the item and scroll part painters then add a nine-slice frame.
 * PaintControlItem also works through shared state: it sets the parent's colour before the
 * background is painted and clears both shared colours when it leaves. Both caption writers end in
 * DrawCaption, which fits the rectangle and draws contours before the text.
 */
#include "skin/sPainting.h"

#include "skin/BitmapPixels.h"
#include "skin/ColorMath.h"
#include "skin/NineSlice.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/sCommonData.h"
#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/sUtils.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Graphics.h"
#include "ui/Handles.h"
#include "ui/ImageList.h"
#include "ui/Jpeg.h"

#include <array>

// Both are plain globals without a lock, so painting that uses them has to stay on one thread, and
// a PaintControlItem call made inside another clears what the outer one had set.
TColor SharedParentColor = KeyColor;
TColor SharedFillColor = KeyColor;

namespace {

// The values of a section in one state: the normal ones for 0, the hot ones for any other.
struct TLayerValues {
  TColor Color = 0;
  // 0 paints the layers opaque, 100 shows the parent alone, and values between blend the two when
  // a parent face is ready.
  int Transparency = 0;
  // This and ImagePercent are shares of one whole; PaintLayers gives what they leave below 100 to
  // Color.
  int GradientPercent = 0;
  int ImagePercent = 0;
  const std::wstring *GradientData = nullptr;
  const TsGradArray *Gradient = nullptr;
};

// The result points at the gradient inside Section instead of copying it, so it holds only while
// the manager's section table stays unchanged.
TLayerValues ValuesOf(const TsGeneralData &Section, int State) {
  if (State == 0)
    return {Section.Color,        Section.Transparency,  Section.GradientPercent,
            Section.ImagePercent, &Section.GradientData, &Section.GradientArray};
  return {Section.HotColor,        Section.HotTransparency,  Section.HotGradientPercent,
          Section.HotImagePercent, &Section.HotGradientData, &Section.HotGradientArray};
}

// A texture as it was found: a mask, a JPEG pattern, or neither (-1 both).
struct TTexture {
  int Mask = -1;
  int Pattern = -1;
};

// A valid mask wins over a pattern, so at most one of the two indices is set. The pattern index is
// passed on as found, and TileFoundTexture checks its range. A section without an image share
// skips the lookup.
TTexture FindTexture(const TsSkinManager &Manager, int SkinIndex, const std::wstring &Section, int State,
                     int ImagePercent) {
  if (ImagePercent <= 0) return {};
  const std::wstring Property = State == 0 ? L"PATTERN" : L"HOTPATTERN";
  const int Mask = Manager.GetMaskIndex(SkinIndex, Section, Property);
  if (Manager.IsValidMaskIndex(Mask)) return {Mask, -1};
  return {-1, Manager.GetPatternIndex(SkinIndex, Section, Property)};
}

// Everything a background painter needs besides the target.
struct TBackground {
  TsSkinManager &Manager;
  TLayerValues Values;
  TTexture Texture;
  // A control's own section: the parent's known plain colour stands in for its face.
  bool ItemRules = false;
};

// Turns a rectangle whose right and bottom lie just outside into one whose last column and row
// belong to it: {0, 0, 10, 4} becomes {0, 0, 9, 3}.
TRect Inclusive(const TRect &R) { return {R.Left, R.Top, R.Right - 1, R.Bottom - 1}; }

void FillRect(TBitmap &Bmp, const TRect &R, TColor Color) { FillSolidRect(PixelsOf(Bmp), R, Color); }

void PaintGradientInto(TBitmap &Bmp, const TRect &Q, const TLayerValues &V) {
  if (V.GradientData->empty() || V.Gradient->empty()) return FillRect(Bmp, Q, V.Color);
  // The meshes that PaintGradient passes to the callback are filled through this bitmap's own
  // device context, so they land in the same picture as the pixels it writes directly.
  const HDC DC = Bmp.Canvas().Handle();
  PaintGradient(PixelsOf(Bmp), Q, *V.Gradient,
                [DC](const TGradientMesh &Mesh) { SystemGradientFill(DC, Mesh); });
}

// True means that an index within its table was found. On false PaintLayers treats the area as
// untextured.
bool TileFoundTexture(TBitmap &T, const TRect &Q, const TsSkinManager &M, const TTexture &Texture) {
  if (Texture.Pattern >= 0) {
    if (std::size_t(Texture.Pattern) >= M.Patterns.size()) return false;
    // The empty mask data has no manager, so a pattern without a picture draws nothing instead of
    // falling back to a master bitmap.
    TileTexture(T, Q, M.Patterns[Texture.Pattern].Img.get(), TsMaskData{});
    return true;
  }
  if (Texture.Mask < 0 || std::size_t(Texture.Mask) >= M.Masks.size()) {
    return false;
  }
  const TsMaskData &Mask = M.Masks[Texture.Mask];
  TileTexture(T, Q, Mask.Bmp.get(), Mask);
  return true;
}

// The opaque layers of a section over Q: texture, gradient, and the plain colour that the weights leave.
void PaintLayers(TBitmap &T, const TRect &Q, const TBackground &B) {
  const TLayerValues &V = B.Values;
  bool Textured = false;
  if (V.ImagePercent > 0) {
    Textured = TileFoundTexture(T, Q, B.Manager, B.Texture);
    // With no texture to tile, the section's colour becomes the base that the gradient and the
    // final blend work on.
    if (!Textured && B.Texture.Pattern < 0) FillRect(T, Q, V.Color);
  }
  if (V.GradientPercent > 0) {
    if (Textured) {
      // The texture is already in T, so the gradient is painted into a bitmap of its own and mixed
      // in by the image share. Painting it straight into T would wipe out the texture.
      TBitmap Gradient(Q.Width(), Q.Height(), pf24bit);
      PaintGradientInto(Gradient, {0, 0, Q.Width(), Q.Height()}, V);
      const std::uint8_t Weight = PercentWeight(V.ImagePercent);
      BlendBitmapRect(PixelsOf(T), PixelsOf(Gradient), {Weight, Weight, Weight},
                      {0, 0, Q.Width(), Q.Height()}, {Q.Left, Q.Top});
    } else {
      PaintGradientInto(T, Q, V);
    }
  }
  // A gradient of 30 and an image of 40 give 70, and the section's colour is blended in at that
  // weight; 30 and 70 give 100 and the layers stay as drawn. Any other sum, such as 0 for a
  // section with neither layer, ends in a plain fill, in the parent's colour if that is known and
  // the section is not opaque. The wide type keeps two large percentages from overflowing.
  const long long Sum = static_cast<long long>(V.GradientPercent) + V.ImagePercent;
  if (Sum >= 1 && Sum <= 99)
    BlendRectWithColor(PixelsOf(T), Inclusive(Q), static_cast<std::uint8_t>(Sum), V.Color);
  else if (Sum != 100)
    FillRect(T, Q, SharedParentColor != KeyColor && V.Transparency != 0 ? SharedParentColor : V.Color);
}

void CopyParentFace(TBitmap &Bmp, const TRect &R, const TsCacheInfo &CI, TPoint Ofs) {
  if (&Bmp == CI.Bitmap) return;
  CopyOpaque(PixelsOf(Bmp), R.Left, R.Top, PixelsOf(*CI.Bitmap),
             {CI.X + Ofs.X, CI.Y + Ofs.Y, CI.X + Ofs.X + R.Width(), CI.Y + Ofs.Y + R.Height()});
}

// What lies under a transparent section: the parent's known colour for an item, else its face.
void PutParent(TBitmap &Bmp, const TRect &R, const TsCacheInfo &CI, TPoint Ofs, bool ItemRules) {
  if (ItemRules && SharedParentColor != KeyColor)
    FillRect(Bmp, R, SharedParentColor);
  else if (CI.Ready)
    CopyParentFace(Bmp, R, CI, Ofs);
}

void PaintBackground(const TBackground &B, TsCacheInfo CI, const TRect &R, TPoint Ofs, TBitmap &Bmp) {
  // A face marked ready but without a bitmap counts as not ready, so the code below may
  // dereference CI.Bitmap. CI is a copy, and the caller's stays as it was.
  CI.Ready = CI.Ready && CI.Bitmap;
  const int TR = B.Values.Transparency;
  // A fully transparent section never builds its layers. An item with neither a ready face nor a
  // known parent colour leaves Bmp untouched here, while another section without a face goes on
  // and is painted opaque.
  if (TR == 100 && (CI.Ready || B.ItemRules)) {
    // Painting into the parent's own face: what lies behind is there already.
    if (CI.Ready && &Bmp == CI.Bitmap) return;
    return PutParent(Bmp, R, CI, Ofs, B.ItemRules);
  }
  // Without a parent face there is nothing to blend with, so even a section that is 40 percent
  // transparent is painted as if it were opaque.
  if (!CI.Ready || TR == 0) return PaintLayers(Bmp, R, B);
  if (TR < 0) return;
  // The layers are built aside at the origin because the parent has to be in Bmp before they are
  // blended over it. When Bmp is itself the parent's bitmap, CopyParentFace returns at once and
  // the blend uses the pixels already there.
  TBitmap Layers(R.Width(), R.Height(), pf24bit);
  PaintLayers(Layers, {0, 0, R.Width(), R.Height()}, B);
  PutParent(Bmp, R, CI, Ofs, B.ItemRules);
  const std::uint8_t Weight = PercentWeight(TR);
  BlendBitmapRect(PixelsOf(Bmp), PixelsOf(Layers), {Weight, Weight, Weight}, {0, 0, R.Width(), R.Height()},
                  {R.Left, R.Top});
}

TsSkinManager *ManagerOr(TsSkinManager *Manager) { return Manager ? Manager : DefaultSkinManager; }

// Right and bottom may equal the bitmap's size, since they lie just outside the rectangle.
bool Inside(const TRect &R, const TBitmap &Bmp) {
  return R.Left >= 0 && R.Top >= 0 && R.Right <= Bmp.Width() && R.Bottom <= Bmp.Height();
}

bool Empty(const TRect &R) { return R.Left >= R.Right || R.Top >= R.Bottom; }

// Solid pen and brush of one colour selected for the span of a polygon.
void FillPolygon(HDC DC, const std::array<TPoint, 6> &Corners, TColor Color) {
  const COLORREF Rgb = static_cast<COLORREF>(ResolveColor(Color));
  // The pen and brush are declared before the selections and so destroyed after them; GDI objects
  // must not be deleted while they are still selected into a device context.
  const unique_hpen Pen(CreatePen(PS_SOLID, 1, Rgb));
  const unique_hbrush Brush(CreateSolidBrush(Rgb));
  const select_object PenSelected(DC, Pen.get());
  const select_object BrushSelected(DC, Brush.get());
  POINT Points[6];
  for (std::size_t i = 0; i < Corners.size(); ++i)
    Points[i] = {Corners[i].X, Corners[i].Y};
  Polygon(DC, Points, 6);
}

TRect Moved(const TRect &R, int Dx, int Dy) { return {R.Left + Dx, R.Top + Dy, R.Right + Dx, R.Bottom + Dy}; }

} // namespace

void PaintSectionBackground(int SkinIndex, const std::wstring &SkinSection, const TsCacheInfo &CI, int State,
                            const TRect &R, TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager) {
  Manager = ManagerOr(Manager);
  if (!Bmp || !Manager || !Manager->IsValidSkinIndex(SkinIndex)) return;
  const TLayerValues Values = ValuesOf(Manager->Sections[SkinIndex], State);
  const TBackground B{*Manager, Values,
                      FindTexture(*Manager, SkinIndex, SkinSection, State, Values.ImagePercent)};
  PaintBackground(B, CI, R, Ofs, *Bmp);
}

namespace {

// The control whose own colour a custom-coloured face takes: the owner control, or the form of a
// form's skin provider.
const TControl *ColorSource(const TsCommonData &SkinData) {
  if (SkinData.OwnerControl) return SkinData.OwnerControl;
  auto *Owner = dynamic_cast<TComponent *>(SkinData.OwnerObject);
  return Owner ? GetOwnerForm(Owner) : nullptr;
}

} // namespace

TColor ItemColor(const TsCommonData &SkinData, int State) {
  // A control colour equal to KeyColor counts as none and falls back to the section's, because
  // KeyColor is the mark for a missing colour. SkinIndex is not checked here; PaintItemBackground
  // does that before it calls.
  if (const TControl *Source = SkinData.CustomColor() ? ColorSource(SkinData) : nullptr) {
    const auto Own = static_cast<TColor>(ColorToRGB(Source->Color()));
    if (Own != KeyColor) return Own;
  }
  return ValuesOf(SkinData.SkinManager()->Sections[SkinData.SkinIndex], State).Color;
}

void PaintItemBackground(const TsCommonData &SkinData, const TsCacheInfo &CI, int State, const TRect &R,
                         TPoint Ofs, TBitmap *Bmp) {
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Bmp || !Manager || !Manager->IsValidSkinIndex(SkinData.SkinIndex)) return;
  TLayerValues Values = ValuesOf(Manager->Sections[SkinData.SkinIndex], State);
  // Values is a copy, so only this painting sees the control's own colour; percentages, gradient
  // and transparency remain those of the section.
  Values.Color = ItemColor(SkinData, State);
  const TTexture Texture =
      FindTexture(*Manager, SkinData.SkinIndex, SkinData.SkinSection(), State, Values.ImagePercent);
  PaintBackground({*Manager, Values, Texture, true}, CI, R, Ofs, *Bmp);
}

void PaintScrollPartBackground(int SkinIndex, int NormalTexture, int HotTexture,
                               const std::wstring &SkinSection, const TsCacheInfo &CI, int State,
                               const TRect &R, TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager) {
  Manager = ManagerOr(Manager);
  if (!Bmp || !Manager || !Manager->IsValidSkinIndex(SkinIndex)) return;
  const TLayerValues Values = ValuesOf(Manager->Sections[SkinIndex], State);
  // The caller's texture index goes in as a mask without a lookup by name. If it is outside the
  // mask table, TileFoundTexture refuses it and the section's colour serves as the base.
  PaintBackground({*Manager, Values, {State == 0 ? NormalTexture : HotTexture, -1}}, CI, R, Ofs, *Bmp);
}

void PaintSectionItem(int SkinIndex, const std::wstring &SkinSection, TsCacheInfo CI, bool Filling, int State,
                      const TRect &R, TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager) {
  Manager = ManagerOr(Manager);
  // An empty rectangle, or one that reaches outside Bmp, is turned away whole rather than clipped,
  // so nothing is drawn for it.
  if (!Bmp || Empty(R) || !Manager || !Manager->IsValidSkinIndex(SkinIndex) || !Inside(R, *Bmp)) return;
  PaintSectionBackground(SkinIndex, SkinSection, CI, State, R, Ofs, Bmp, Manager);
  const int Border = Manager->GetMaskIndex(SkinIndex, SkinSection, L"BORDERSMASK");
  // The background painter adds Ofs to CI by itself, whereas the frame painter gets no Ofs. The
  // shift therefore has to come after the background: done earlier, the offset would count twice
  // there.
  CI.X += Ofs.X;
  CI.Y += Ofs.Y;
  if (Manager->IsValidMaskIndex(Border))
    DrawNineSliceFrame(*Bmp, R, Filling, CI, Manager->Masks[Border], State);
}

void PaintScrollPart(int SkinIndex, int BorderMaskIndex, int NormalTexture, int HotTexture,
                     const std::wstring &SkinSection, TsCacheInfo CI, bool Filling, int State, const TRect &R,
                     TPoint Ofs, TBitmap *Bmp, TsSkinManager *Manager) {
  Manager = ManagerOr(Manager);
  if (!Bmp || !Manager || !Manager->IsValidSkinIndex(SkinIndex) || !Inside(R, *Bmp)) return;
  PaintScrollPartBackground(SkinIndex, NormalTexture, HotTexture, SkinSection, CI, State, R, Ofs, Bmp,
                            Manager);
  CI.X += Ofs.X;
  CI.Y += Ofs.Y;
  if (Manager->IsValidMaskIndex(BorderMaskIndex))
    DrawNineSliceFrame(*Bmp, R, Filling, CI, Manager->Masks[BorderMaskIndex], State);
}

void PaintControlItem(const TsCommonData &SkinData, TsCacheInfo CI, bool Filling, int State, const TRect &R,
                      TPoint Ofs, TBitmap *Bmp) {
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Bmp || !Manager || !Manager->IsValidSkinIndex(SkinData.SkinIndex) || !Inside(R, *Bmp)) return;
  // A later control must never paint with this one's answer, whatever happens below.
  const scope_exit ForgetColors([] { SharedParentColor = SharedFillColor = KeyColor; });
  SharedParentColor = KeyColor;
  TWinControl *Parent = SkinData.OwnerControl ? SkinData.OwnerControl->Parent() : nullptr;
  // Without a ready face the parent control's own colour takes its place, both for the area under
  // a transparent section and for the key-coloured pixels of masks.
  if (!CI.Ready && Parent)
    SharedFillColor = SharedParentColor = static_cast<TColor>(ColorToRGB(Parent->Color()));
  // With a ready face the parent is asked for its colour only if the control does not need the
  // parent's background. This has to happen before PaintItemBackground, which reads
  // SharedParentColor while it paints.
  if (CI.Ready && !SkinData.ParentBackgroundNeeded() && SharedParentColor == KeyColor && Parent)
    FetchParentColor(Parent);
  PaintItemBackground(SkinData, CI, State, R, Ofs, Bmp);
  CI.X += Ofs.X;
  CI.Y += Ofs.Y;
  if (Manager->IsValidMaskIndex(SkinData.BorderIndex))
    DrawNineSliceFrame(*Bmp, R, Filling, CI, Manager->Masks[SkinData.BorderIndex], State);
}

void PaintSectionItemToDC(int SkinIndex, const std::wstring &SkinSection, const TsCacheInfo &CI, bool Filling,
                          int State, const TRect &R, TPoint Ofs, HDC DC, TsSkinManager *Manager) {
  Manager = ManagerOr(Manager);
  if (!Manager || !Manager->IsValidSkinIndex(SkinIndex) || R.Left < 0 || R.Top < 0 || R.Width() < 1 ||
      R.Height() < 1)
    return;
  const int Saved = SaveDC(DC);
  const scope_exit Restore([DC, Saved] { RestoreDC(DC, Saved); });
  // The face is painted at the origin of a bitmap of exactly R's size, so it passes the bounds
  // check of PaintSectionItem wherever R lies. R's position matters only for the final copy; CI
  // and Ofs place the face over the parent.
  TBitmap Face(R.Width(), R.Height(), pf24bit);
  PaintSectionItem(SkinIndex, SkinSection, CI, Filling, State, {0, 0, R.Width(), R.Height()}, Ofs, &Face,
                   Manager);
  BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), Face.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TileTexture(TBitmap &Bmp, const TRect &R, const TGraphic *Graphic, const TsMaskData &MaskData) {
  if (Graphic && !Graphic->Empty()) return TileGraphic(Bmp, R, Graphic);
  if (!MaskData.Manager || !MaskData.Manager->MasterBitmap) return;
  const TRect &M = MaskData.R;
  // A mask whose rectangle is empty has no part of the master bitmap to tile, and R is left as it
  // was.
  if (M.Width() < 1 || M.Height() < 1) return;
  TileOpaque(PixelsOf(Bmp), R, PixelsOf(*MaskData.Manager->MasterBitmap), M);
}

void TileGraphic(TBitmap &Bmp, const TRect &R, const TGraphic *Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  const int W = Graphic->Width(), H = Graphic->Height();
  if (auto *Picture = dynamic_cast<const TBitmap *>(Graphic)) {
    // The picture is const and may have another pixel format, so a 24-bit copy is tiled in its
    // place.
    TBitmap Pixels;
    Pixels.Assign(*Picture);
    Pixels.SetPixelFormat(pf24bit);
    TileOpaque(PixelsOf(Bmp), R, PixelsOf(Pixels), {0, 0, W, H});
    return;
  }
  // Graphics that are neither a bitmap nor a JPEG picture draw nothing.
  if (!dynamic_cast<const TJPEGImage *>(Graphic)) return;
  // The bound is inclusive so that a remainder is covered: with R 100 wide and a picture of 30,
  // four are drawn, at 0, 30, 60 and 90, the last one reaching 120.
  for (int i = 0; i <= R.Width() / W; ++i)
    for (int j = 0; j <= R.Height() / H; ++j)
      Bmp.Canvas().Draw(R.Left + i * W, R.Top + j * H, *Graphic);
}

namespace {

// The rectangle that the text takes, fitted into R by the alignment flags.
TRect FitToText(HDC DC, const wchar_t *Text, const TRect &R, UINT Flags) {
  SIZE Extent{};
  if (Text) GetTextExtentPoint32W(DC, Text, lstrlenW(Text), &Extent);
  const TRect T{R.Left, R.Top, R.Left + Extent.cx, R.Top + Extent.cy};
  // The height is always centred, whatever the flags say. For a text 13 high in an R 20 high, Dy
  // is -3, so the top moves down by 3 and the bottom up by 3, leaving 14 rows.
  const int Dy = (T.Height() - R.Height()) / 2;
  TRect Fitted{R.Left, R.Top - Dy, R.Right, R.Bottom + Dy};
  if (Flags & DT_CENTER) {
    const int Dx = (T.Width() - R.Width()) / 2;
    Fitted.Left -= Dx;
    Fitted.Right += Dx;
  } else if (Flags & DT_RIGHT) {
    // Only one edge moves in these two cases: the left one for right-aligned text, the right one
    // otherwise, which makes the width that of the text.
    Fitted.Left += R.Width() - T.Width();
  } else {
    Fitted.Right += T.Width() - R.Width();
  }
  return Fitted;
}

void DrawTextIn(HDC DC, const wchar_t *Text, TRect R, UINT Flags, TColor Color, int Dx = 0, int Dy = 0) {
  SetTextColor(DC, ColorToRGB(Color));
  RECT Area = ToRECT(Moved(R, Dx, Dy));
  DrawTextW(DC, Text, -1, &Area, Flags);
}

// How a caption is written: the section's colours (nil for none), whether contours are drawn, and
// the flags of the last pass.
struct TTextStyle {
  const TsGeneralData *Section = nullptr;
  bool Hot = false;
  bool Contours = true;
  UINT FinalFlags = 0;
};

void DrawCaption(TCanvas &Canvas, const wchar_t *Text, bool Enabled, TRect &R, UINT Flags,
                 const TTextStyle &Style) {
  Canvas.RequireTools();
  const HDC DC = Canvas.Handle();
  // With word breaks the text fills R as given, since the one-line measurement of FitToText would
  // not apply to it.
  const TRect Area = Flags & DT_WORDBREAK ? R : FitToText(DC, Text, R, Flags);
  SetBkMode(DC, TRANSPARENT);
  if (Text) {
    if (!Enabled) {
      // The light copy goes first, one pixel down and right, and the dark one over it, which gives
      // disabled text its engraved look.
      DrawTextIn(DC, Text, Area, Flags, clBtnHighlight, 1, 1);
      DrawTextIn(DC, Text, Area, Flags, clBtnShadow);
    } else if (!Style.Section) {
      DrawTextIn(DC, Text, Area, Flags | DT_NOCLIP, Canvas.Font.Color());
    } else {
      // Entry 0 is the text's colour; entries 1 to 4 are the contours to the left, top, right and
      // bottom, with -1 for none. {0, 255, -1, -1, -1} draws one copy in 255 a pixel to the left,
      // then the text in 0 over it. Contours have to come first or they would cover the text.
      const std::array<std::int32_t, 5> &Colors =
          Style.Hot ? Style.Section->HotFontColor : Style.Section->FontColor;
      constexpr std::array<TPoint, 4> Shifts{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
      for (std::size_t i = 0; Style.Contours && i < Shifts.size(); ++i)
        if (Colors[i + 1] != -1) DrawTextIn(DC, Text, Area, Flags, Colors[i + 1], Shifts[i].X, Shifts[i].Y);
      DrawTextIn(DC, Text, Area, Style.FinalFlags, Style.Contours ? Colors[0] : Canvas.Font.Color());
    }
  }
  // The extra pixel on every side makes room for the contours, which are shifted by one.
  if (!(Flags & DT_WORDBREAK)) R = {Area.Left - 1, Area.Top - 1, Area.Right + 1, Area.Bottom + 1};
}

} // namespace

void WriteSkinText(TCanvas &Canvas, const wchar_t *Text, bool Enabled, TRect &R, UINT Flags,
                   const TsCommonData &SkinData, bool Hot) {
  // The font changes made here stay in the canvas after the call; RestoreDC brings back only the
  // state of the device context.
  if (SkinData.OwnerControl) Canvas.Font.Assign(SkinData.OwnerControl->Font);
  if (Hot && SkinData.SkinSection() == L"WEBBUTTON") Canvas.Font.SetStyle(Canvas.Font.Style() | fsUnderline);
  const HDC DC = Canvas.Handle();
  const int Saved = SaveDC(DC);
  const scope_exit Restore([DC, Saved] { RestoreDC(DC, Saved); });
  // The clip is set from R before DrawCaption changes it. It also bounds the last pass, which is
  // drawn with DT_NOCLIP.
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  TsSkinManager *Manager = SkinData.SkinManager();
  // A control with a custom font gets no contours and keeps its font's colour. Without a valid
  // section, Section stays null and enabled text is written plainly instead of being skipped.
  TTextStyle Style{nullptr, Hot, !SkinData.CustomFont(), Flags | DT_NOCLIP};
  if (Manager && Manager->IsValidSkinIndex(SkinData.SkinIndex))
    Style.Section = &Manager->Sections[SkinData.SkinIndex];
  DrawCaption(Canvas, Text, Enabled, R, Flags, Style);
}

void WriteContourText(TCanvas &Canvas, const wchar_t *Text, bool Enabled, TRect &R, UINT Flags, int SkinIndex,
                      bool Hot, TsSkinManager *Manager) {
  Manager = ManagerOr(Manager);
  // Unlike WriteSkinText, this writes nothing without a valid section and leaves R unchanged.
  if (!Manager || !Manager->IsValidSkinIndex(SkinIndex)) return;
  DrawCaption(Canvas, Text, Enabled, R, Flags, {&Manager->Sections[SkinIndex], Hot, true, Flags});
}

void CutTextWithEllipsis(TCanvas &Canvas, const std::wstring &Text, int MaxWidth, std::wstring &Result) {
  Result = MaxWidth >= 1 ? Text : std::wstring();
  if (Result.empty() || Canvas.TextWidth(Result) <= MaxWidth) return;
  // The dots are measured together with the text. If each character and dot were 10 wide,
  // "Settings" in 60 would shrink to "Set...". When no character fits beside the dots, the result
  // is empty rather than bare dots.
  while (!Result.empty() && Canvas.TextWidth(Result + L"...") > MaxWidth)
    Result.pop_back();
  if (!Result.empty()) Result += L"...";
}

void GetTextSize(HFONT Font, const std::wstring &Text, SIZE &Size) {
  const unique_hdc Screen = MeasuringDC();
  // Declared after Screen, so the font is deselected before the device context goes away.
  const select_object Selected(Screen.get(), Font);
  if (!GetTextExtentPoint32W(Screen.get(), Text.c_str(), static_cast<int>(Text.size()), &Size)) Size = {0, 0};
}

void DrawButtonGlyph(const TBitmap &Glyph, TBitmap &Dst, const TRect &R, int NumGlyphs, bool Enabled,
                     bool Grayed, TsDisabledGlyphKind DisabledGlyphKind, bool Active, int Blend) {
  if (Glyph.Empty() || (NumGlyphs != 1 && NumGlyphs != 2)) return;
  TBitmap G;
  G.Assign(Glyph);
  G.SetPixelFormat(pf24bit);
  const TPixelView Pixels = PixelsOf(G), Target = PixelsOf(Dst);
  // The key colour is read on each use, not once at the start: GrayscaleBitmap changes the corner
  // pixel too, and a colour taken before it might no longer match the background.
  auto Key = [&] { return PixelColor(Pixels.Pixel(0, Pixels.Height - 1)); };
  auto Faded = [&](const TRect &Src, double Weight) {
    BlendTransparentRect(Target, R.Left, R.Top, Pixels, Src, Weight, Key());
  };
  if (NumGlyphs == 2) {
    // A strip 33 wide gives halves of 16: columns 0 to 15 for the normal picture, 16 to 31 for the
    // disabled one, and the last column is not used. A disabled glyph takes the second picture, so
    // DisabledGlyphKind and Blend play no part in it.
    const int Fw = Pixels.Width / 2;
    const TRect First{0, 0, Fw - 1, Pixels.Height - 1};
    if (Enabled && !Active && Blend >= 1) return Faded(First, Blend / 100.0);
    const TRect Picture = Enabled ? First : TRect{Fw, 0, 2 * Fw - 1, Pixels.Height - 1};
    return CopyKeyedRect(Target, Pixels, R.Left, R.Top, Picture, Key());
  }
  // The kinds are bit flags, so a single disabled picture can be both greyed and faded, at a fixed
  // 0.5. An enabled one changes only while it is not active; Blend 30 then gives a weight of 0.3.
  const bool Grey = Enabled ? !Active && Grayed : (DisabledGlyphKind & dgGrayed) != 0;
  if (Grey) GrayscaleBitmap(Pixels);
  const bool Fade = Enabled ? !Active && Blend >= 1 : (DisabledGlyphKind & dgBlended) != 0;
  if (Fade) return Faded({0, 0, R.Width(), R.Height()}, Enabled ? Blend / 100.0 : 0.5);
  CopyTransparent(Target, Pixels, R.Left, R.Top, Key());
}

void FillSolidRect(HDC DC, const TRect &R, TColor Color) {
  const int Saved = SaveDC(DC);
  const unique_hbrush Brush(CreateSolidBrush(static_cast<COLORREF>(ResolveColor(Color))));
  const RECT Area = ToRECT(R);
  ::FillRect(DC, &Area, Brush.get());
  RestoreDC(DC, Saved);
}

void SystemGradientFill(HDC DC, const TGradientMesh &Mesh) {
  // The array sizes and the counts given to GradientFill are fixed at five vertices and four
  // triangles. They have to change together with the mesh type.
  TRIVERTEX Vertices[5];
  for (std::size_t i = 0; i < Mesh.Vertices.size(); ++i) {
    const TGradientVertex &V = Mesh.Vertices[i];
    Vertices[i] = {V.X, V.Y, V.Red, V.Green, V.Blue, V.Alpha};
  }
  GRADIENT_TRIANGLE Triangles[4];
  for (std::size_t i = 0; i < Mesh.Triangles.size(); ++i)
    Triangles[i] = {Mesh.Triangles[i][0], Mesh.Triangles[i][1], Mesh.Triangles[i][2]};
  GradientFill(DC, Vertices, 5, Triangles, 4, GRADIENT_FILL_TRIANGLE);
}

void DrawCheckMark(HDC DC, const TRect &R, bool Enabled, TColor Color) {
  if (Enabled) {
    FillPolygon(DC, CheckMarkPolygon(R), Color);
    return;
  }
  // The light copy has to come first, because the dark mark is meant to lie over it.
  FillPolygon(DC, CheckMarkPolygon(Moved(R, 1, 1)), cl3DLight);
  FillPolygon(DC, CheckMarkPolygon(R), clBtnShadow);
}

void ImageListToBitmap(TBitmap &Bmp, TCustomImageList &ImageList, int Index) {
  Bmp.SetSize(ImageList.Width(), ImageList.Height());
  // The background has to be in place before the image is drawn, since it shows wherever the image
  // is transparent.
  const TColor Background = ImageList.BkColor() == clNone ? KeyColor : ImageList.BkColor();
  FillSolidRect(Bmp.Canvas().Handle(), {0, 0, Bmp.Width(), Bmp.Height()}, Background);
  ImageList.Draw(Bmp.Canvas(), 0, 0, Index, true);
}
