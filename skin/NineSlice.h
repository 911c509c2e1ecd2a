// The pixel side of the skin's masks: where a state image's nine-slice cells lie, how a frame is cut
// into pieces for a target, and the copies through mask rows. Free of the windowing system; the frame
// painters hand it pixel views of the master bitmap or of a mask's own picture.
#pragma once

#include "skin/PixelView.h"
#include "skin/SkinTypes.h"

#include <vector>

// A mask as the painters see it: the pixels that hold its pictures and how they are laid out.
struct TMaskPicture {
  TPixelView Pixels;   // the own picture, or the whole master bitmap
  TRect R;             // the mask's rectangle in Pixels (an own picture's whole area)
  bool Own = false;    // an own picture: three state images over two bands, always with mask rows
  int ImageCount = 0;  // state images side by side (a rectangle's)
  int MaskType = 0;    // 1: the lower half holds the blending masks of the pictures above
  int BorderWidth = 0; // upper limit of a rectangle's corner size, 0 for none
  int StretchMode = 0; // not 0: a key-only rectangle's sides and centre are stretched, not tiled
};

// Whether the picture has mask rows below its images.
inline bool HasMaskRows(const TMaskPicture &Mask) { return Mask.Own || Mask.MaskType >= 1; }

// One state image of a frame mask cut into 3 x 3 cells, and the corner sizes for one target.
struct TFrameCells {
  int SX = 0, SY = 0; // the state image's top-left corner in the mask's pixels
  int W = 0, H = 0;   // cell size
  int P = 0;          // picture height: the mask rows start P below the picture's top
  int LW = 0, RW = 0; // left and right corner widths
  int TH = 0, BH = 0; // top and bottom corner heights
};

// The cells of the state image for a target of Width x Height; false when the mask cannot be drawn
// (no image, a negative mask type, cells of 0 pixels). A rectangle's state is limited to its last
// image; an own picture takes the state as it comes. ImageStride gives the state image's start as
// the frame cuts regions (3 cells per state) instead of the rectangle's share.
bool FrameCellsFor(const TMaskPicture &Mask, int State, int Width, int Height, TFrameCells &Cells,
                   bool ImageStride = false);

// The parent's face behind the target: pixel (X + x, Y + y) of Pixels is behind target pixel (x, y).
struct TParentFace {
  TPixelView Pixels;
  int X = 0;
  int Y = 0;
  bool Ready = false;
};

// How a copy through mask rows treats the key-colour pixels of the picture.
enum class TKeyPixels {
  MasterRule, // the fill colour when set, else the parent's pixel when ready, else kept
  OwnRule,    // the parent's pixel when ready, else blended like every other pixel
  Kept,       // left as they are
};

// Copies Src's piece at SrcR into Dst at DstR through the mask rows Rows below SrcR: each channel
// becomes (D * M + S * (256 - M)) div 256. The piece's size is the smaller of the two rectangles,
// cut to what both pictures hold. Key pixels are handled by Keys, with Fill the fill colour
// (KeyColor for none). When Runs is given, each run of key pixels in a target row is appended.
void CopyThroughMaskRows(const TPixelView &Dst, const TRect &DstR, const TPixelView &Src, const TRect &SrcR,
                         int Rows, TKeyPixels Keys, TColor Fill, const TParentFace &Parent,
                         std::vector<TRect> *Runs = nullptr);

// An opaque copy of SrcR's size to (X, Y), cut to both pictures.
void CopyOpaque(const TPixelView &Dst, int X, int Y, const TPixelView &Src, const TRect &SrcR);
// Tiles SrcR over R from R's top-left corner on, opaque; only the tiles that reach Dst are copied.
void TileOpaque(const TPixelView &Dst, const TRect &R, const TPixelView &Src, const TRect &SrcR);
// Stretches SrcR over DstR, taking the nearest source pixel.
void StretchOpaque(const TPixelView &Dst, const TRect &DstR, const TPixelView &Src, const TRect &SrcR);

// Draws the mask's state image as a frame around R, the centre too when Filling. Corners see Parent;
// the sides and the centre see no parent. Nothing for a target under 2 pixels either way.
void PaintFrame(const TPixelView &Dst, const TRect &R, bool Filling, const TParentFace &Parent, TColor Fill,
                const TMaskPicture &Mask, int State);

// Draws the frame over the whole of Dst as a shaped window wants it; each run of key pixels of
// the pieces drawn through mask rows is appended to Cut. A key-only rectangle only copies.
void PaintFrameCuttingRuns(const TPixelView &Dst, bool Filling, const TMaskPicture &Mask, int State,
                           std::vector<TRect> &Cut);

// Corner bits of FillKeyCorners.
enum TCornerBit : unsigned {
  cTopLeft = 1,
  cBottomLeft = 2,
  cTopRight = 4,
  cBottomRight = 8,
  cAllCorners = 15
};

// Every face pixel under a key pixel of the corner pictures that the frame draws becomes Color when
// that is set, else the parent's pixel when ready and inside its picture; otherwise it stays.
void FillKeyCorners(const TPixelView &Face, const TMaskPicture &Mask, int State, unsigned Corners,
                    TColor Color, const TParentFace &Parent);

// The key-pixel runs of the first state image's corner cells, the top cells (Bottom false) or the
// bottom ones, as one-pixel-high rectangles: left cell columns at their column, right cell columns
// at Width - image width + column, rows at Y + row.
void AppendMaskCornerRects(std::vector<TRect> &Rects, int Width, const TMaskPicture &Mask, bool Bottom,
                           int Y);

// Draws one state image of a glyph mask with its top-left corner at Pt; a negative Pt leaves out
// the image's first columns or rows. Mode 1 is the normal glyph, any other a faded one.
void PaintGlyph(const TPixelView &Dst, TPoint Pt, int State, int Mode, const TMaskPicture &Mask);
