// Raster routines on 24-bit pixel views: blends with their exact arithmetic, keyed copies, grey
// conversion, fills, a bevel frame and a dotted focus rectangle. They keep no state.
#pragma once

#include "skin/PixelView.h"
#include "skin/SkinTypes.h"

#include <array>
#include <cstdint>
#include <optional>

// Keeps Percent of every pixel in R (edges included, cut to the bitmap) and takes the rest from Color.
void BlendRectWithColor(const TPixelView &Bmp, TRect R, std::uint8_t Percent, TColor Color);
// Blends SrcR of Src into Dst at DstPt; the target keeps (sum of the factor bytes) / 768 of itself.
void BlendBitmapRect(const TPixelView &Dst, const TPixelView &Src, const std::array<std::uint8_t, 3> &Factor,
                     const TRect &SrcR, TPoint DstPt);
// Blends SrcR of Src into Dst at (X, Y), skipping Key pixels unless Key's byte 3 is 0xFF; the target keeps
// Weight.
void BlendTransparentRect(const TPixelView &Dst, int X, int Y, const TPixelView &Src, TRect SrcR,
                          double Weight, TColor Key);
// The target keeps Alpha / 256 of itself; nothing happens when the sizes differ.
void BlendBitmaps(const TPixelView &Dst, const TPixelView &Src, std::uint8_t Alpha);

void CopyTransparent(const TPixelView &Dst, const TPixelView &Src, int X, int Y, TColor Key);
// SrcR's right and bottom edges belong to the copy: pass Right = Left + width - 1.
void CopyKeyedRect(const TPixelView &Dst, const TPixelView &Src, int X, int Y, TRect SrcR, TColor Key);

void GrayscaleBitmap(const TPixelView &Bmp);
void GrayscaleExceptKey(const TPixelView &Bmp, TColor Key);

// The colour that every pixel of R (right and bottom excluded, cut to the bitmap) has; none when two
// differ or R holds no pixel.
std::optional<TColor> UniformColor(const TPixelView &Bmp, const TRect &R);

// Fills the pixels of R, its right and bottom edges excluded, as a brush fill does.
void FillSolidRect(const TPixelView &Bmp, const TRect &R, TColor Color);
// Fills R (right and bottom excluded) with corners cut by ellipses Corner pixels wide and high.
void FillRoundRect(const TPixelView &Bmp, const TRect &R, int Corner, TColor Color);
// A soft rounded tint of R: Percent of each pixel stays in the middle, more toward the edges over Steps.
void FillRoundRectBlend(const TPixelView &Bmp, const TRect &R, int Percent, TColor Color, int Steps,
                        int Radius);
// Each channel becomes (D * M + C * (256 - M)) div 256 with M the mask's channel; nothing when sizes differ.
void TintByMask(const TPixelView &Dst, const TPixelView &Mask, TColor Color);

// Width nested one-pixel frames, Color1 on the left and top, Color2 on the right and bottom.
// R comes back shrunk by the frames drawn and Width as 0.
void DrawBevelFrame(const TPixelView &Bmp, TRect &R, TColor Color1, TColor Color2, int &Width);
// Black dots every third pixel on R's edges with white dots one pixel up and left of them.
void DrawDottedFocusRect(const TPixelView &Bmp, const TRect &R);
// The six corners of the check-mark polygon drawn in R.
std::array<TPoint, 6> CheckMarkPolygon(const TRect &R);

TPixelBuffer CreateBitmapLike(const TPixelView &Bmp);
