/*
 * Cuts a skin picture into corners, sides and centre and puts them onto a target of another size,
 * repeating or stretching the parts between the corners. FrameCellsFor comes first in the frame
 * painters: it turns the mask's layout, the state and the target size into cells and corner sizes,
 * and its false result ends the drawing. CornerPieces then pairs source and target rectangles for
 * the corners, while Tile spaces out the rest. Pictures with mask rows go through
 * CopyThroughMaskRows, which blends, treats key pixels by rule and can report them as runs;
 * key-only pictures are copied without mask rows. No state is kept between calls.
 */
#include "skin/NineSlice.h"

#include "skin/PixelOps.h"

#include <algorithm>
#include <array>

namespace {

// Full tiles of Step from Start while the position is below FullLimit, then one piece ending at End.
template <typename F> void Tile(int Start, int Step, int FullLimit, int End, F Piece) {
  // Step must be above 0, or the loop would not advance. With Start 10, Step 10, FullLimit 25 and
  // End 35, full tiles land at 10 and 20, and the last piece covers the 5 pixels from 30. Callers
  // keep FullLimit at End - Step or later, so the last piece is at most one Step long.
  int Pos = Start;
  for (; Pos < FullLimit; Pos += Step)
    Piece(Pos, Step);
  // No piece is made when the tiles already reach End, or when Start lies at or beyond it because
  // the corners use up the whole extent.
  if (Pos < End) Piece(Pos, End - Pos);
}

// Tiles that must end before End: full ones while they fit, then the rest.
template <typename F> void TileUpTo(int Start, int Step, int End, F Piece) {
  // The + 1 lets a tile that ends exactly at End count as full: with Step 10 and End 35 the limit
  // is 26, so a tile at 25 is still a full one.
  Tile(Start, Step, End - Step + 1, End, Piece);
}

// The near corner takes the cell, or half the extent when two cells do not fit; the far one takes
// the odd pixel of a halved extent.
void CornerSizes(int Cell, int Extent, int Limit, int &Near, int &Far) {
  // With Cell 10, an extent of 20 gives 10 and 10, while an extent of 15 is halved into 7 and 8,
  // which together fill it exactly.
  const bool Halved = Extent < 2 * Cell;
  Near = Halved ? Extent / 2 : Cell;
  if (Limit > 0) Near = std::min(Near, Limit);
  // The odd pixel is added after the limit has been applied, so Far can be one more than Limit.
  Far = Near + (Halved && Extent % 2 != 0 ? 1 : 0);
}

TRect Sized(int X, int Y, int Width, int Height) { return {X, Y, X + Width, Y + Height}; }

// One corner to draw. Src and Dst have the same size, so a corner is cut rather than scaled;
// Corner is the bit by which FillKeyCorners selects it.
struct TPiece {
  TRect Src;
  TRect Dst;
  unsigned Corner = 0;
};

// The four corners in the frame's drawing order. A key-only rectangle takes its bottom-left corner
// top-corner high, as it always has.
std::array<TPiece, 4> CornerPieces(const TFrameCells &C, const TMaskPicture &Mask, const TRect &R) {
  const int BottomLeftHeight = HasMaskRows(Mask) ? C.BH : C.TH;
  // A narrowed right corner takes the outermost columns of the third cell: with SX 0, W 10 and RW
  // 7 it reads columns 23 to 29. That keeps the picture's outer edge and drops its inner part.
  const int RightX = C.SX + 3 * C.W - C.RW;
  // The painters pick these by index: 0 is top left, 1 bottom left, 2 bottom right and 3 top
  // right. Bottom pieces are measured up from SY + P rather than from 3 * H, so rows left over by
  // the division into cells stay above them.
  return {{
      {Sized(C.SX, C.SY, C.LW, C.TH), Sized(R.Left, R.Top, C.LW, C.TH), cTopLeft},
      {Sized(C.SX, C.SY + C.P - BottomLeftHeight, C.LW, BottomLeftHeight),
       Sized(R.Left, R.Bottom - BottomLeftHeight, C.LW, BottomLeftHeight), cBottomLeft},
      {Sized(RightX, C.SY + C.P - C.BH, C.RW, C.BH), Sized(R.Right - C.RW, R.Bottom - C.BH, C.RW, C.BH),
       cBottomRight},
      {Sized(RightX, C.SY, C.RW, C.TH), Sized(R.Right - C.RW, R.Top, C.RW, C.TH), cTopRight},
  }};
}

// X and Y are target coordinates, shifted here into the parent's picture. Pixel is set only when
// the result is true.
bool ParentPixel(const TParentFace &Parent, int X, int Y, const std::uint8_t *&Pixel) {
  if (!Parent.Ready || !Parent.Pixels.Contains(Parent.X + X, Parent.Y + Y)) return false;
  Pixel = Parent.Pixels.Pixel(Parent.X + X, Parent.Y + Y);
  return true;
}

// D * M + S * (256 - M), over 256, per channel.
void BlendThroughMask(std::uint8_t *D, const std::uint8_t *S, const std::uint8_t *M, int Lift = 0) {
  for (int c = 0; c < 3; ++c) {
    // The weight is the target's share, so Lift lets more of the target show through. The cap at
    // 255 keeps the source's share at 1 of 256 or more.
    const int Weight = std::min(M[c] + Lift, 255);
    // With D 200, S 100 and weight 128 this gives (100 * 128 + 25600) >> 8 = 150. Weight 0 yields
    // S exactly. The sum equals D * Weight + S * (256 - Weight), so it is not negative even when D
    // is below S.
    D[c] = static_cast<std::uint8_t>(((D[c] - S[c]) * Weight + S[c] * 256) >> 8);
  }
}

// Handles a key pixel by the rule; false when the pixel is to be blended after all.
bool PutKeyPixel(std::uint8_t *D, int X, int Y, TKeyPixels Keys, TColor Fill, const TParentFace &Parent) {
  const std::uint8_t *Behind = nullptr;
  // A true result means the pixel is finished, even when nothing was written and the target keeps
  // its old value.
  switch (Keys) {
  case TKeyPixels::Kept:
    return true;
  case TKeyPixels::MasterRule:
    // A fill colour goes before the parent. KeyColor stands for no fill, so it cannot itself be
    // used as one.
    if (Fill != KeyColor)
      SetPixelColor(D, Fill);
    else if (ParentPixel(Parent, X, Y, Behind))
      std::copy_n(Behind, 3, D);
    return true;
  case TKeyPixels::OwnRule:
    // Without a ready parent the key pixel goes back to the caller for blending; with a ready one
    // that does not reach this position, the target pixel is left alone.
    if (!Parent.Ready) return false;
    if (ParentPixel(Parent, X, Y, Behind)) std::copy_n(Behind, 3, D);
    return true;
  }
  return true;
}

// Closes the open run before column X, which is not part of it. RunStart -1 means that no run is
// open, so a repeated call adds nothing; with Runs null only the start is reset.
void FlushRun(std::vector<TRect> *Runs, int &RunStart, int X, int Y) {
  if (Runs && RunStart >= 0) Runs->push_back({RunStart, Y, X, Y + 1});
  RunStart = -1;
}

// The opaque pieces of a key-only rectangle: tiled copies of a cell, or one stretched copy.
void OpaqueSide(const TPixelView &Dst, const TPixelView &Src, const TRect &Cell, const TRect &Span,
                bool Vertical, bool Stretched) {
  // A span can be empty or negative when the corners take up the whole target.
  if (Span.Width() < 1 || Span.Height() < 1) return;
  if (Stretched) return StretchOpaque(Dst, Span, Src, Cell);
  // Only the tiled direction is repeated; across it the copy takes the span's size from the cell's
  // near edge.
  if (Vertical)
    Tile(Span.Top, Cell.Height(), Span.Bottom - Cell.Height(), Span.Bottom, [&](int Y, int Len) {
      CopyOpaque(Dst, Span.Left, Y, Src, Sized(Cell.Left, Cell.Top, Span.Width(), Len));
    });
  else
    Tile(Span.Left, Cell.Width(), Span.Right - Cell.Width(), Span.Right, [&](int X, int Len) {
      CopyOpaque(Dst, X, Span.Top, Src, Sized(Cell.Left, Cell.Top, Len, Span.Height()));
    });
}

void PaintKeyOnlyFrame(const TPixelView &Dst, const TRect &R, bool Filling, const TMaskPicture &Mask,
                       const TFrameCells &C) {
  const std::array<TPiece, 4> Corners = CornerPieces(C, Mask, R);
  const bool Stretched = Mask.StretchMode != 0;
  const int RightX = C.SX + 3 * C.W - C.RW;
  const TRect Middle{R.Left + C.LW, R.Top + C.TH, R.Right - C.LW, R.Bottom - C.TH};
  // CopyKeyedRect expects right and bottom edges that are still pixels of the source, hence the -
  // 1 on both.
  auto Keyed = [&](const TPiece &Piece) {
    CopyKeyedRect(Dst, Mask.Pixels, Piece.Dst.Left, Piece.Dst.Top,
                  {Piece.Src.Left, Piece.Src.Top, Piece.Src.Right - 1, Piece.Src.Bottom - 1}, KeyColor);
  };
  auto TopSpan = [&](int Y) { return TRect{Middle.Left, Y, Middle.Right, Y + C.TH}; };
  // Corners leave out key pixels, so what was on the target shows through there; the sides and the
  // centre are copied whole, key colour included.
  Keyed(Corners[0]);
  OpaqueSide(Dst, Mask.Pixels, Sized(C.SX, C.SY + C.H, C.LW, C.H),
             {R.Left, Middle.Top, R.Left + C.LW, Middle.Bottom}, true, Stretched);
  OpaqueSide(Dst, Mask.Pixels, Sized(C.SX + C.W, C.SY, C.W, C.TH), TopSpan(R.Top), false, Stretched);
  Keyed(Corners[1]);
  OpaqueSide(Dst, Mask.Pixels, Sized(C.SX + C.W, C.SY + C.P - C.TH, C.W, C.TH), TopSpan(R.Bottom - C.TH),
             false, Stretched);
  Keyed(Corners[2]);
  Keyed(Corners[3]);
  OpaqueSide(Dst, Mask.Pixels, Sized(RightX, C.SY + C.H, C.RW, C.H),
             {R.Right - C.RW, Middle.Top, R.Right, Middle.Bottom}, true, Stretched);
  // A limited border leaves the centre unpainted even when Filling is set.
  if (!Filling || Mask.BorderWidth != 0) return;
  if (Stretched) {
    const TRect Centre{R.Left + C.W, R.Top + C.TH, R.Right - C.LW, R.Bottom - C.TH};
    if (Centre.Width() >= 1 && Centre.Height() >= 1)
      StretchOpaque(Dst, Centre, Mask.Pixels, Sized(C.SX + C.W, C.SY + C.H, C.LW, C.TH));
    return;
  }
  Tile(R.Top + C.TH, C.H, R.Bottom - C.H - C.TH, R.Bottom - C.H, [&](int Y, int Rows) {
    // With R from 0 to 45 and W and LW both 10, full columns land at 10 and 20 and a rest of 5
    // pixels at 30, ending where the right side begins.
    Tile(R.Left + C.W, C.W, R.Right - C.W - C.LW, R.Right - C.LW, [&](int X, int Columns) {
      CopyOpaque(Dst, X, Y, Mask.Pixels, Sized(C.SX + C.W, C.SY + C.H, Columns, Rows));
    });
  });
}

void PaintMaskedFrame(const TPixelView &Dst, const TRect &R, bool Filling, const TParentFace &Parent,
                      TColor Fill, const TMaskPicture &Mask, const TFrameCells &C) {
  // An own picture and a rectangle of the master bitmap differ in what a key pixel becomes; the
  // choice holds for the whole frame.
  const TKeyPixels Keys = Mask.Own ? TKeyPixels::OwnRule : TKeyPixels::MasterRule;
  // Its Ready is false, so key pixels of sides and centre are blended under OwnRule, and under
  // MasterRule take the fill colour or stay as they are.
  const TParentFace NoParent;
  auto Copy = [&](const TRect &Src, const TRect &To, const TParentFace &Behind) {
    CopyThroughMaskRows(Dst, To, Mask.Pixels, Src, C.P, Keys, Fill, Behind);
  };
  const std::array<TPiece, 4> Corners = CornerPieces(C, Mask, R);
  const int RightX = C.SX + 3 * C.W - C.RW;
  auto Column = [&](int SrcX, int X, int Width, int End) {
    // The source is a full cell even for a shorter last piece, because CopyThroughMaskRows takes
    // the smaller of the two sizes.
    Tile(R.Top + C.H, C.H, R.Bottom - C.H - C.TH, End, [&](int Y, int Len) {
      Copy(Sized(SrcX, C.SY + C.H, Width, C.H), Sized(X, Y, Width, Len), NoParent);
    });
  };
  auto Row = [&](int SrcY, int Y, int Height) {
    Tile(R.Left + C.W, C.W, R.Right - 2 * C.W, R.Right - C.W, [&](int X, int Len) {
      Copy(Sized(C.SX + C.W, SrcY, C.W, Height), Sized(X, Y, Len, Height), NoParent);
    });
  };
  // Blending reads the target, so where two pieces overlap the later one mixes with the result of
  // the earlier one. Changing the order of these calls can change such pixels.
  Copy(Corners[0].Src, Corners[0].Dst, Parent);
  Column(C.SX, R.Left, C.LW, R.Bottom - C.TH);
  Row(C.SY, R.Top, C.TH);
  Copy(Corners[1].Src, Corners[1].Dst, Parent);
  Row(C.SY + C.P - C.BH, R.Bottom - C.BH, C.BH);
  Copy(Corners[2].Src, Corners[2].Dst, Parent);
  Copy(Corners[3].Src, Corners[3].Dst, Parent);
  Column(RightX, R.Right - C.RW, C.RW, R.Bottom - C.H);
  if (!Filling) return;
  const TRect Cell = Sized(C.SX + C.W, C.SY + C.H, C.W, C.H);
  int Y = R.Top + C.H;
  for (; Y < R.Bottom - C.H - C.TH; Y += C.H)
    Tile(R.Left + C.W, C.W, R.Right - C.W - C.LW, R.Right - C.W,
         [&](int X, int Len) { Copy(Cell, Sized(X, Y, Len, C.H), NoParent); });
  // The last row of cells is cut to the rows left above the bottom side; nothing is drawn when the
  // full rows already reach it.
  if (Y < R.Bottom - C.H)
    Tile(R.Left + C.W, C.W, R.Right - 2 * C.W, R.Right - C.W,
         [&](int X, int Len) { Copy(Cell, Sized(X, Y, Len, R.Bottom - C.H - Y), NoParent); });
}

// The frame of a shaped window through mask rows: sides tiled from one cell in, up to the far corner.
void CutMaskedFrame(const TPixelView &Dst, bool Filling, const TMaskPicture &Mask, const TFrameCells &C,
                    std::vector<TRect> &Cut) {
  const int W = Dst.Width, H = Dst.Height;
  const TParentFace NoParent;
  auto Piece = [&](const TRect &Src, const TRect &To) {
    // A piece that would start at a negative position is dropped whole instead of being cut pixel
    // by pixel in the copy.
    if (To.Left < 0 || To.Top < 0 || Src.Left < 0 || Src.Top < 0) return;
    // Key pixels are left untouched on the target and come back through Cut as one-pixel-high
    // rectangles in target coordinates.
    CopyThroughMaskRows(Dst, To, Mask.Pixels, Src, C.P, TKeyPixels::Kept, KeyColor, NoParent, &Cut);
  };
  const std::array<TPiece, 4> Corners = CornerPieces(C, Mask, {0, 0, W, H});
  const int RightX = C.SX + 3 * C.W - C.RW;
  auto Down = [&](int SrcX, int X, int Width) {
    Tile(C.H, C.H, H - 2 * C.BH, H - C.BH,
         [&](int Y, int Len) { Piece(Sized(SrcX, C.SY + C.H, Width, C.H), Sized(X, Y, Width, Len)); });
  };
  auto Across = [&](int SrcY, int Y, int Height) {
    Tile(C.W, C.W, W - 2 * C.RW, W - C.RW,
         [&](int X, int Len) { Piece(Sized(C.SX + C.W, SrcY, C.W, Height), Sized(X, Y, Len, Height)); });
  };
  Piece(Corners[0].Src, Corners[0].Dst);
  Down(C.SX, 0, C.LW);
  Across(C.SY, 0, C.TH);
  Piece(Corners[1].Src, Corners[1].Dst);
  Across(C.SY + C.P - C.BH, H - C.BH, C.BH);
  Piece(Corners[2].Src, Corners[2].Dst);
  Piece(Corners[3].Src, Corners[3].Dst);
  Down(RightX, W - C.RW, C.RW);
  if (!Filling) return;
  const TRect Cell = Sized(C.SX + C.W, C.SY + C.H, C.W, C.H);
  Tile(C.H, C.H, H - 2 * C.BH, H - C.BH, [&](int Y, int Rows) {
    Tile(C.W, C.W, W - 2 * C.RW, W - C.RW, [&](int X, int Columns) {
      // The centre of an own picture blends its key pixels, as no parent is given, and reports no
      // runs. A rectangle's centre goes through Piece, so its key pixels are added to Cut too.
      if (Mask.Own)
        CopyThroughMaskRows(Dst, Sized(X, Y, Columns, Rows), Mask.Pixels, Cell, C.P, TKeyPixels::OwnRule,
                            KeyColor, NoParent);
      else
        Piece(Cell, Sized(X, Y, Columns, Rows));
    });
  });
}

// A key-only rectangle for a shaped window: opaque copies, no centre; the region stays.
void CopyKeyOnlyFrame(const TPixelView &Dst, const TMaskPicture &Mask, const TFrameCells &C) {
  const int W = Dst.Width, H = Dst.Height;
  const int RightX = C.SX + 3 * C.W - C.RW;
  const int BottomY = C.SY + C.P - C.BH;
  // Key pixels are copied like any others, since the caller gets no runs for them.
  auto Copy = [&](int X, int Y, const TRect &Src) { CopyOpaque(Dst, X, Y, Mask.Pixels, Src); };
  auto Across = [&](int SrcY, int Y, int Height) {
    // TileUpTo keeps the sides between the corners, so the pieces do not overlap and none
    // overwrites another.
    TileUpTo(C.LW, C.W, W - C.RW, [&](int X, int Len) { Copy(X, Y, Sized(C.SX + C.W, SrcY, Len, Height)); });
  };
  auto Down = [&](int SrcX, int X, int Width) {
    TileUpTo(C.TH, C.H, H - C.BH, [&](int Y, int Len) { Copy(X, Y, Sized(SrcX, C.SY + C.H, Width, Len)); });
  };
  Copy(0, 0, Sized(C.SX, C.SY, C.LW, C.TH));
  Down(C.SX, 0, C.LW);
  Across(C.SY, 0, C.TH);
  Copy(0, H - C.BH, Sized(C.SX, BottomY, C.LW, C.BH));
  Across(BottomY, H - C.BH, C.BH);
  Copy(W - C.RW, H - C.BH, Sized(RightX, BottomY, C.RW, C.BH));
  Copy(W - C.RW, 0, Sized(RightX, C.SY, C.RW, C.TH));
  Down(RightX, W - C.RW, C.RW);
}

// Appends the runs of key pixels of one cell row.
void AppendKeyRuns(std::vector<TRect> &Rects, const TPixelView &Pixels, int SrcX, int SrcY, int Columns,
                   int X, int Y) {
  int RunStart = -1;
  for (int i = 0; i < Columns; ++i) {
    // A position outside the picture counts as no key pixel and so ends a run.
    const bool Key = Pixels.Contains(SrcX + i, SrcY) && PixelEquals(Pixels.Pixel(SrcX + i, SrcY), KeyColor);
    if (Key && RunStart < 0) RunStart = X + i;
    if (!Key) FlushRun(&Rects, RunStart, X + i, Y);
  }
  // Closes a run that reaches the row's end. For key, key, other, key with X 5, the runs are 5 to
  // 7 and 8 to 9, right ends not included.
  FlushRun(&Rects, RunStart, X + Columns, Y);
}

} // namespace

bool FrameCellsFor(const TMaskPicture &Mask, int State, int Width, int Height, TFrameCells &C,
                   bool ImageStride) {
  const TRect &R = Mask.R;
  if (Mask.Own) {
    if (State < 0) return false;
    // Three images of three cells make nine columns, and two bands of three cells make six rows. A
    // 90 x 60 picture has 10 x 10 cells, its mask rows start 30 below, and state 1 begins at
    // column 30.
    C.W = R.Width() / 9;
    C.H = R.Height() / 6;
    C.P = R.Height() / 2;
    C.SX = R.Left + 3 * C.W * State;
  } else {
    if (Mask.ImageCount < 1 || Mask.MaskType < 0) return false;
    C.W = R.Width() / (3 * Mask.ImageCount);
    C.H = R.Height() / (3 * (Mask.MaskType + 1));
    C.P = R.Height() / (Mask.MaskType + 1);
    State = std::clamp(State, 0, Mask.ImageCount - 1);
    // The two starts differ when the width does not divide evenly. For a width of 50 and 3 images
    // W is 5, so state 2 starts at 30 by cells but at 33 by share.
    C.SX = R.Left + (ImageStride ? 3 * C.W * State : R.Width() * State / Mask.ImageCount);
  }
  C.SY = R.Top;
  // A picture too small for its layout divides down to cells of 0, with which Tile would never
  // advance.
  if (C.W < 1 || C.H < 1) return false;
  const int Limit = Mask.Own ? 0 : Mask.BorderWidth;
  CornerSizes(C.W, Width, Limit, C.LW, C.RW);
  CornerSizes(C.H, Height, Limit, C.TH, C.BH);
  return true;
}

void CopyThroughMaskRows(const TPixelView &Dst, const TRect &DstR, const TPixelView &Src, const TRect &SrcR,
                         int Rows, TKeyPixels Keys, TColor Fill, const TParentFace &Parent,
                         std::vector<TRect> *Runs) {
  // The size is cut at the right and bottom only; Rows is taken off the source height so that each
  // picture row still has its mask row.
  const int Width = std::min({DstR.Width(), SrcR.Width(), Dst.Width - DstR.Left, Src.Width - SrcR.Left});
  const int Height =
      std::min({DstR.Height(), SrcR.Height(), Dst.Height - DstR.Top, Src.Height - SrcR.Top - Rows});
  for (int y = 0; y < Height; ++y) {
    int RunStart = -1;
    const int Y = DstR.Top + y;
    for (int x = 0; x < Width; ++x) {
      const int X = DstR.Left + x;
      // Skips positions left of or above either picture, which the size above does not cut away.
      if (!Dst.Contains(X, Y) || !Src.Contains(SrcR.Left + x, SrcR.Top + y)) continue;
      std::uint8_t *D = Dst.Pixel(X, Y);
      const std::uint8_t *S = Src.Pixel(SrcR.Left + x, SrcR.Top + y);
      if (PixelEquals(S, KeyColor)) {
        // The run is opened whatever Keys says, so a key pixel that is blended in the end is still
        // part of a run.
        if (RunStart < 0) RunStart = X;
        if (PutKeyPixel(D, X, Y, Keys, Fill, Parent)) continue;
      } else {
        FlushRun(Runs, RunStart, X, Y);
      }
      BlendThroughMask(D, S, Src.Pixel(SrcR.Left + x, SrcR.Top + y + Rows));
    }
    FlushRun(Runs, RunStart, DstR.Left + Width, Y);
  }
}

void CopyOpaque(const TPixelView &Dst, int X, int Y, const TPixelView &Src, const TRect &SrcR) {
  for (int y = 0; y < SrcR.Height(); ++y)
    for (int x = 0; x < SrcR.Width(); ++x)
      if (Dst.Contains(X + x, Y + y) && Src.Contains(SrcR.Left + x, SrcR.Top + y))
        std::copy_n(Src.Pixel(SrcR.Left + x, SrcR.Top + y), 3, Dst.Pixel(X + x, Y + y));
}

void TileOpaque(const TPixelView &Dst, const TRect &R, const TPixelView &Src, const TRect &SrcR) {
  const long long W = SrcR.Width(), H = SrcR.Height();
  // Also guards the division in First and the loops below, which would not advance with a size of
  // 0.
  if (W < 1 || H < 1) return;
  // The first tile that reaches the picture, in the grid anchored at R's corner: a target far larger
  // than the picture costs no more than the picture.
  const auto First = [](long long Start, long long Step) {
    // For a start of -25 and a step of 10 this skips two whole tiles and gives -5, so the pattern
    // keeps its phase. A start of 0 or more comes back unchanged.
    return Start + std::max(0LL, -Start / Step) * Step;
  };
  const long long Right = std::min<long long>(R.Right, Dst.Width),
                  Bottom = std::min<long long>(R.Bottom, Dst.Height);
  for (long long X = First(R.Left, W); X < Right; X += W)
    for (long long Y = First(R.Top, H); Y < Bottom; Y += H)
      CopyOpaque(Dst, static_cast<int>(X), static_cast<int>(Y), Src,
                 {SrcR.Left, SrcR.Top, SrcR.Left + static_cast<int>(std::min(W, R.Right - X)),
                  SrcR.Top + static_cast<int>(std::min(H, R.Bottom - Y))});
}

void StretchOpaque(const TPixelView &Dst, const TRect &DstR, const TPixelView &Src, const TRect &SrcR) {
  if (DstR.Width() < 1 || DstR.Height() < 1 || SrcR.Width() < 1 || SrcR.Height() < 1) return;
  for (int y = 0; y < DstR.Height(); ++y) {
    // Three source rows over seven target rows give 0, 0, 0, 1, 1, 2, 2. As y is below the target
    // height, the result stays above the source's bottom edge.
    const int SrcY = SrcR.Top + y * SrcR.Height() / DstR.Height();
    for (int x = 0; x < DstR.Width(); ++x) {
      const int SrcX = SrcR.Left + x * SrcR.Width() / DstR.Width();
      if (Dst.Contains(DstR.Left + x, DstR.Top + y) && Src.Contains(SrcX, SrcY))
        std::copy_n(Src.Pixel(SrcX, SrcY), 3, Dst.Pixel(DstR.Left + x, DstR.Top + y));
    }
  }
}

void PaintFrame(const TPixelView &Dst, const TRect &R, bool Filling, const TParentFace &Parent, TColor Fill,
                const TMaskPicture &Mask, int State) {
  TFrameCells Cells;
  if (R.Width() < 2 || R.Height() < 2 || !FrameCellsFor(Mask, State, R.Width(), R.Height(), Cells)) return;
  if (HasMaskRows(Mask))
    PaintMaskedFrame(Dst, R, Filling, Parent, Fill, Mask, Cells);
  else
    PaintKeyOnlyFrame(Dst, R, Filling, Mask, Cells);
}

void PaintFrameCuttingRuns(const TPixelView &Dst, bool Filling, const TMaskPicture &Mask, int State,
                           std::vector<TRect> &Cut) {
  TFrameCells Cells;
  if (Dst.Width < 2 || Dst.Height < 2) return;
  // An own picture needs at least 3 pixels each way here, one more than in PaintFrame.
  if (Mask.Own && (Dst.Width < 3 || Dst.Height < 3)) return;
  if (!FrameCellsFor(Mask, State, Dst.Width, Dst.Height, Cells, true)) return;
  if (HasMaskRows(Mask))
    CutMaskedFrame(Dst, Filling, Mask, Cells, Cut);
  else
    CopyKeyOnlyFrame(Dst, Mask, Cells);
}

void FillKeyCorners(const TPixelView &Face, const TMaskPicture &Mask, int State, unsigned Corners,
                    TColor Color, const TParentFace &Parent) {
  TFrameCells C;
  if (Face.Width < 2 || Face.Height < 2 || !FrameCellsFor(Mask, State, Face.Width, Face.Height, C)) return;
  // The cells are worked out as PaintFrame does, so State and the face's size must be those of the
  // painted frame for the corners to match. Key pixels are looked up in the mask, so the face's
  // present colours do not matter.
  for (const TPiece &Piece : CornerPieces(C, Mask, {0, 0, Face.Width, Face.Height})) {
    if ((Corners & Piece.Corner) == 0) continue;
    for (int y = 0; y < Piece.Src.Height(); ++y)
      for (int x = 0; x < Piece.Src.Width(); ++x) {
        const int X = Piece.Dst.Left + x, Y = Piece.Dst.Top + y;
        const int SrcX = Piece.Src.Left + x, SrcY = Piece.Src.Top + y;
        if (!Face.Contains(X, Y) || !Mask.Pixels.Contains(SrcX, SrcY)) continue;
        if (!PixelEquals(Mask.Pixels.Pixel(SrcX, SrcY), KeyColor)) continue;
        const std::uint8_t *Behind = nullptr;
        if (Color != KeyColor)
          SetPixelColor(Face.Pixel(X, Y), Color);
        else if (ParentPixel(Parent, X, Y, Behind))
          std::copy_n(Behind, 3, Face.Pixel(X, Y));
      }
  }
}

void AppendMaskCornerRects(std::vector<TRect> &Rects, int Width, const TMaskPicture &Mask, bool Bottom,
                           int Y) {
  TFrameCells C;
  // Only the cell sizes and the start are used below; the target size passed here affects just the
  // corner sizes, which are not read.
  if (!FrameCellsFor(Mask, 0, 2 * Mask.R.Width(), 2 * Mask.R.Height(), C)) return;
  const int ImageWidth = Mask.Own ? Mask.R.Width() / 3 : Mask.R.Width() / Mask.ImageCount;
  const int Top = C.SY + (Bottom ? 2 * C.H : 0);
  for (int Row = 0; Row < C.H; ++Row) {
    AppendKeyRuns(Rects, Mask.Pixels, C.SX, Top + Row, C.W, 0, Y + Row);
    // The right part also takes the columns left over by the division. With an image 32 wide, W 10
    // and Width 200 it has 12 columns and starts at 188, so it ends flush at 200.
    AppendKeyRuns(Rects, Mask.Pixels, C.SX + 2 * C.W, Top + Row, ImageWidth - 2 * C.W,
                  Width - ImageWidth + 2 * C.W, Y + Row);
  }
}

void PaintGlyph(const TPixelView &Dst, TPoint Pt, int State, int Mode, const TMaskPicture &Mask) {
  if (Mask.MaskType < 0 || State < 0 || (!Mask.Own && Mask.ImageCount < 1)) return;
  const int Images = Mask.Own ? 3 : Mask.ImageCount;
  const int IW = Mask.R.Width() / Images, IH = Mask.R.Height() / (Mask.MaskType + 1);
  if (IW < 1 || IH < 1) return;
  if (!Mask.Own) State = std::min(State, Mask.ImageCount - 1);
  // For Pt.X -3 the source starts three columns later and the target at 0, so the visible part
  // keeps its place.
  const int SkipX = std::max(-Pt.X, 0), SkipY = std::max(-Pt.Y, 0);
  const TRect Src{Mask.R.Left + State * IW + SkipX, Mask.R.Top + SkipY, Mask.R.Left + (State + 1) * IW,
                  Mask.R.Top + IH};
  const TPoint At{Pt.X + SkipX, Pt.Y + SkipY};
  if (Src.Width() < 1 || Src.Height() < 1) return;
  const TRect Inclusive{Src.Left, Src.Top, Src.Right - 1, Src.Bottom - 1};
  // Without mask rows a faded glyph is an even mix of picture and target, key pixels left out.
  if (!Mask.Own && Mask.MaskType == 0 && Mode != 1)
    return BlendTransparentRect(Dst, At.X, At.Y, Mask.Pixels, Inclusive, 0.5, KeyColor);
  if (Mask.MaskType == 0) return CopyKeyedRect(Dst, Mask.Pixels, At.X, At.Y, Inclusive, KeyColor);
  // The lift fades the glyph: where the mask is 0, S 100 over D 200 gives 139 instead of 100.
  const int Lift = Mode == 1 ? 0 : 100;
  for (int y = 0; y < Src.Height(); ++y)
    for (int x = 0; x < Src.Width(); ++x) {
      const int SrcX = Src.Left + x, SrcY = Src.Top + y;
      if (!Dst.Contains(At.X + x, At.Y + y) || !Mask.Pixels.Contains(SrcX, SrcY + IH)) continue;
      const std::uint8_t *S = Mask.Pixels.Pixel(SrcX, SrcY);
      if (PixelEquals(S, KeyColor)) continue;
      BlendThroughMask(Dst.Pixel(At.X + x, At.Y + y), S, Mask.Pixels.Pixel(SrcX, SrcY + IH), Lift);
    }
}
