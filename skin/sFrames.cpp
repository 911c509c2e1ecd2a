/*
 * Turns a mask, and the parent's cached face where it is needed, into pixel views and hands them
 * to the painting routines. Each function that takes a mask obtains it through PictureOf and
 * leaves its target alone when there are no pixels. The corner fill and the disabled look share
 * the global SharedParentColor, in which KeyColor means that no plain colour is known. The glyph
 * strips are held once for all users and counted.
 */
#include "skin/sFrames.h"

#include "skin/BitmapPixels.h"
#include "skin/NineSlice.h"
#include "skin/PixelOps.h"
#include "skin/sCommonData.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "ui/Control.h"
#include "ui/Handles.h"

#include <array>

namespace {

// The mask's pictures: its own picture, else its rectangle of the manager's master bitmap. False when
// there is nothing to draw from.
bool PictureOf(const TsMaskData &Mask, TMaskPicture &Picture) {
  // A mask's own bitmap takes precedence even when it is empty; the result is then false, with no
  // fallback to the master bitmap.
  TBitmap *Pixels = Mask.Bmp ? Mask.Bmp.get() : Mask.Manager ? Mask.Manager->MasterBitmap.get() : nullptr;
  if (!Pixels || Pixels->Empty()) return false;
  Picture.Pixels = PixelsOf(*Pixels);
  Picture.Own = Mask.Bmp != nullptr;
  Picture.R = Picture.Own ? TRect{0, 0, Pixels->Width(), Pixels->Height()} : Mask.R;
  Picture.ImageCount = Mask.ImageCount;
  Picture.MaskType = Mask.MaskType;
  Picture.BorderWidth = Mask.BorderWidth;
  Picture.StretchMode = Mask.StretchMode;
  return true;
}

// The view borrows the bitmap's pixels, so the bitmap must outlive the painting. Without a ready
// face the result is an empty one.
TParentFace FaceOf(const TsCacheInfo &CI) {
  if (!CI.Ready || !CI.Bitmap) return {};
  return {PixelsOf(*CI.Bitmap), CI.X, CI.Y, true};
}

constexpr std::array<const wchar_t *, 5> GlyphStripNames{L"SF", L"SR", L"SD", L"SE", L"SC"};
std::array<unique_hbitmap, 5> GlyphStrips;
int GlyphStripUsers = 0;

// SharedParentColor as the corner fill needs it: the parent's colour when it has no face to copy,
// or its plain colour when its face is simple.
void SettleParentColor(const TControl &Owner, const TsCommonData &SkinData, const TsCacheInfo &CI) {
  TWinControl *Parent = Owner.Parent();
  if (!Parent)
    SharedParentColor = KeyColor;
  else if (!CI.Ready)
    SharedParentColor = static_cast<TColor>(ColorToRGB(Parent->Color()));
  else if (!SkinData.ParentHasComplexBackground() && SharedParentColor == KeyColor)
    FetchParentColor(Parent);
  else
    SharedParentColor = KeyColor;
}

} // namespace

void DrawNineSliceFrame(TBitmap &Bmp, const TRect &R, bool Filling, const TsCacheInfo &CI,
                        const TsMaskData &MaskData, int State) {
  TMaskPicture Picture;
  if (!PictureOf(MaskData, Picture)) return;
  PaintFrame(PixelsOf(Bmp), R, Filling, FaceOf(CI), SharedFillColor, Picture, State);
}

void CutCornersFromRegion(TBitmap &Bmp, HRGN Region, bool Filling, const TsMaskData &MaskData, int State) {
  TMaskPicture Picture;
  if (!PictureOf(MaskData, Picture)) return;
  TAOR Cut;
  PaintFrameCuttingRuns(PixelsOf(Bmp), Filling, Picture, State, Cut);
  for (const TRect &Run : Cut) {
    // CreateRectRgn leaves out the right and bottom edges, so a run from 0 to 3 removes columns 0,
    // 1 and 2. Each piece is freed before the next is made.
    const unique_hrgn Piece(CreateRectRgn(Run.Left, Run.Top, Run.Right, Run.Bottom));
    CombineRgn(Region, Region, Piece.get(), RGN_DIFF);
  }
}

void DrawStateGlyph(TBitmap &Dst, TPoint Pt, int State, int Mode, const TsMaskData &MaskData) {
  TMaskPicture Picture;
  if (!PictureOf(MaskData, Picture)) return;
  PaintGlyph(PixelsOf(Dst), Pt, State, Mode, Picture);
}

void FillCacheCorners(const TsCommonData &SkinData, int State, TsCorners Corners) {
  TsSkinManager *Manager = SkinData.SkinManager();
  if (!Manager || !Manager->IsValidMaskIndex(SkinData.BorderIndex)) return;
  const TsMaskData &Mask = Manager->Masks[SkinData.BorderIndex];
  const TControl *Owner = SkinData.OwnerControl;
  // A mask with a bitmap of its own gets no corner fill here; only those in the master bitmap go
  // on.
  if (Mask.Bmp || !SkinData.CacheBitmap || !Owner || Owner->Width() < 2 || Owner->Height() < 2) return;
  TMaskPicture Picture;
  if (Mask.ImageCount < 1 || !PictureOf(Mask, Picture)) return;
  // The colour is global, so it is reset on every exit from here on; otherwise ApplyDisabledLook
  // could blend with a colour left from another control.
  const scope_exit ForgetColor([] { SharedParentColor = KeyColor; });
  TsCacheInfo CI = SkinData.GetParentCacheInfo();
  SettleParentColor(*Owner, SkinData, CI);
  if (SharedParentColor == KeyColor) {
    // With no plain colour the corners are copied from the parent's face, so the offset must point
    // at this control: an offset of 3 and a Left of 20 give 23.
    CI.X += Owner->Left();
    CI.Y += Owner->Top();
  }
  // The cache may be larger than the control. Clipping the view puts the right and bottom corners
  // at the control's edges, while the stride stays that of the bitmap: a 120-pixel cache of a
  // 100-pixel control ends at column 99.
  const TPixelView Face = PixelsOf(*SkinData.CacheBitmap);
  FillKeyCorners(
      {Face.Bits, std::min(Face.Width, Owner->Width()), std::min(Face.Height, Owner->Height()), Face.Stride},
      Picture, State, Corners, SharedParentColor, FaceOf(CI));
}

void FillCornersFromParent(const TsCommonData &SkinData, int State) {
  FillCacheCorners(SkinData, State, cAllCorners);
}

void ApplyDisabledLook(TBitmap &Bmp, TsDisabledKind Kind, const TControl *Parent, const TsCacheInfo &CI,
                       TPoint Ofs) {
  const TPixelView Face = PixelsOf(Bmp);
  // Greying comes before blending, so that the parent's colours mixed in below keep their hue.
  if (Kind & dkGrayed) GrayscaleBitmap(Face);
  if (!(Kind & dkBlended)) return;
  if (CI.Ready && CI.Bitmap) {
    const TPixelView Behind = PixelsOf(*CI.Bitmap);
    const int X = CI.X + Ofs.X, Y = CI.Y + Ofs.Y;
    // The source rectangle names its last column and row, hence the -1: a face 75 wide at X 10
    // covers 10 to 84.
    BlendTransparentRect(Face, 0, 0, Behind, {X, Y, X + Face.Width - 1, Y + Face.Height - 1}, 0.4,
                         static_cast<TColor>(0xFF000000));
    return;
  }
  // With neither a known colour nor a parent the blend is skipped; the line below relies on this
  // when it reads Parent.
  if (SharedParentColor == KeyColor && !Parent) return;
  const TColor Color =
      SharedParentColor != KeyColor ? SharedParentColor : static_cast<TColor>(ColorToRGB(Parent->Color()));
  BlendRectWithColor(Face, {0, 0, Face.Width, Face.Height}, 50, Color);
}

void AddMaskCornerRects(TAOR &Rects, int Width, const TsMaskData &MaskData, int State, int Y) {
  TMaskPicture Picture;
  if (!PictureOf(MaskData, Picture)) return;
  AppendMaskCornerRects(Rects, Width, Picture, State == 1, Y);
}

void LoadGlyphStrips() {
  // The count rises on every call, so each call needs its own FreeGlyphStrips. A strip that fails
  // to load stays null.
  if (GlyphStripUsers++ > 0) return;
  const HINSTANCE Module = GetModuleHandleW(nullptr);
  for (std::size_t i = 0; i < GlyphStripNames.size(); ++i)
    GlyphStrips[i].reset(static_cast<HBITMAP>(
        LoadImageW(Module, GlyphStripNames[i], IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

void FreeGlyphStrips() {
  // A call without users is ignored, which keeps the count from going negative. With two users the
  // first call only lowers it to 1; the second frees the strips.
  if (GlyphStripUsers == 0 || --GlyphStripUsers > 0) return;
  for (unique_hbitmap &Strip : GlyphStrips)
    Strip.reset();
}

HBITMAP GlyphStrip(const wchar_t *Name) {
  // The handle remains owned by the array, so callers must not delete it.
  for (std::size_t i = 0; i < GlyphStripNames.size(); ++i)
    if (std::wstring_view(Name) == GlyphStripNames[i]) return GlyphStrips[i].get();
  return nullptr;
}
