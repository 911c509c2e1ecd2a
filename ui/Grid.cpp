/*
 * Lays out a grid along two axes, columns and rows, and does its painting, hit testing and page
 * counting on the list of shown cells that ShownCells works out anew from the sizes, the fixed
 * count and the first scrolling cell. Keys and clicks on cells go to FocusCell, which asks
 * SelectCell, moves the current cell and scrolls to it; scroll bars and the wheel go to SetTopRow
 * and SetLeftCol. UpdateScrollBars then fits the first shown cells to the client area. The current
 * and the first shown cell stay outside the fixed ones.
 */
#include "ui/Grid.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/Exceptions.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"

namespace {

constexpr int SizingMargin = 2; // pixels either side of a column's edge that start a resize

bool Contains(int start, int size, int at) { return at >= start && at < start + size; }

// Each fixed cell brings its grid line along: two columns of 64 with lines of 1 take 130 pixels.
int FixedExtent(const std::vector<int> &sizes, int fixed, int lineWidth) {
  int extent = 0;
  for (int i = 0; i < fixed; ++i)
    extent += sizes[i] + lineWidth;
  return extent;
}

// The first scrolling cell from which the cells up to `last` fit whole (at least `last` itself).
int FirstShowing(const std::vector<int> &sizes, int fixed, int extent, int last, int lineWidth) {
  // Five rows of 24 with lines of 1, one of them fixed, leave 75 of 100 pixels: row 4 uses 25, row
  // 3 makes it 50, row 2 makes it 75 and row 1 no longer fits, so the answer is 2. The line after
  // `last` has to fit too.
  const int room = extent - FixedExtent(sizes, fixed, lineWidth);
  int first = last, used = sizes[last] + lineWidth;
  while (first > fixed && used + sizes[first - 1] + lineWidth <= room)
    used += sizes[--first] + lineWidth;
  return first;
}

} // namespace

TCustomGrid::TCustomGrid(TComponent *owner) : TCustomControl(owner) {
  FWidth = 320;
  FHeight = 120;
  TabStop = true;
  // During construction SizeChanged cannot reach a descendant's override, so a descendant with
  // data per cell sizes it in its own constructor, as TStringGrid does.
  ChangeSize(5, 5);
}

// ---------------------------------------------------------------- geometry

TCustomGrid::TAxis TCustomGrid::Columns() const { return {&FColWidths, FFixedCols, FLeftCol, ClientWidth()}; }
TCustomGrid::TAxis TCustomGrid::Rows() const { return {&FRowHeights, FFixedRows, FTopRow, ClientHeight()}; }

// The fixed cells, then the scrolling ones from the first shown, while they start inside the extent.
std::vector<TCustomGrid::TAxisCell> TCustomGrid::ShownCells(const TAxis &axis, int lineWidth) {
  // Columns of 64 with lines of 1, one fixed, First 3 and an extent of 150 give column 0 at 0,
  // column 3 at 65 and column 4 at 130, cut off by the edge. First must not be below Fixed, or a
  // fixed cell would be listed twice.
  std::vector<TAxisCell> cells;
  int position = 0;
  auto add = [&](int index) {
    const int size = (*axis.Sizes)[index];
    cells.push_back({index, position, size});
    position += size + lineWidth;
  };
  const int count = static_cast<int>(axis.Sizes->size());
  for (int i = 0; i < axis.Fixed && position < axis.Extent; ++i)
    add(i);
  for (int i = axis.First; i < count && position < axis.Extent; ++i)
    add(i);
  return cells;
}

// The furthest the first shown cell may go, since scrolling on would only leave empty room after
// the last cell. With no scrolling cells it is the fixed count, which also keeps an empty axis
// from using index -1.
int TCustomGrid::LastFirst(const TAxis &axis, int lineWidth) {
  const int count = static_cast<int>(axis.Sizes->size());
  if (count <= axis.Fixed) return axis.Fixed;
  return FirstShowing(*axis.Sizes, axis.Fixed, axis.Extent, count - 1, lineWidth);
}

// A cell counts as whole without the grid line after it. The result is 0 when no scrolling cell
// fits, so callers that need a page or a last shown cell raise it to 1.
int TCustomGrid::WholeCellsShown(const TAxis &axis, int lineWidth) {
  int shown = 0;
  for (const TAxisCell &cell : ShownCells(axis, lineWidth))
    if (cell.Index >= axis.Fixed && cell.Start + cell.Size <= axis.Extent) ++shown;
  return shown;
}

int TCustomGrid::MaxTopRow() const { return LastFirst(Rows(), FGridLineWidth); }
int TCustomGrid::MaxLeftCol() const { return LastFirst(Columns(), FGridLineWidth); }
int TCustomGrid::VisibleRowCount() const { return WholeCellsShown(Rows(), FGridLineWidth); }
int TCustomGrid::VisibleColCount() const { return WholeCellsShown(Columns(), FGridLineWidth); }

// A cell cut off by the window's edge still gives its full size, reaching past the client area.
RECT TCustomGrid::CellRect(int col, int row) const {
  for (const TAxisCell &x : ShownCells(Columns(), FGridLineWidth)) {
    if (x.Index != col) continue;
    for (const TAxisCell &y : ShownCells(Rows(), FGridLineWidth))
      if (y.Index == row) return {x.Start, y.Start, x.Start + x.Size, y.Start + y.Size};
  }
  return {0, 0, 0, 0};
}

// A grid line belongs to the cell before it.
bool TCustomGrid::MouseToCell(POINT p, int &col, int &row) const {
  col = row = -1;
  for (const TAxisCell &x : ShownCells(Columns(), FGridLineWidth))
    if (Contains(x.Start, x.Size + FGridLineWidth, p.x)) col = x.Index;
  for (const TAxisCell &y : ShownCells(Rows(), FGridLineWidth))
    if (Contains(y.Start, y.Size + FGridLineWidth, p.y)) row = y.Index;
  return col >= 0 && row >= 0;
}

// ---------------------------------------------------------------- size and options

void TCustomGrid::ChangeSize(int colCount, int rowCount) {
  const int oldColCount = ColCount(), oldRowCount = RowCount();
  FColWidths.resize(colCount, FDefaultColWidth);
  FRowHeights.resize(rowCount, FDefaultRowHeight);
  // std::clamp needs its lower bound not above its upper one, so the fixed count must already be
  // below the new count; SetColCount and SetRowCount see to that. The first shown cells follow the
  // resize because their limits are measured from the new sizes.
  FCol = std::clamp(FCol, FFixedCols, colCount - 1);
  FRow = std::clamp(FRow, FFixedRows, rowCount - 1);
  FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
  FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, MaxTopRow()));
  // Descendants must fit their data to the new counts before a new cell is painted.
  SizeChanged(oldColCount, oldRowCount);
  UpdateScrollBars();
  Invalidate();
}

// Keeps at least one column. Fixed columns that would fill the new count are cut first: going from
// 5 columns to 1 with one fixed makes the fixed count 0 and then resizes.
void TCustomGrid::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == ColCount()) return;
  if (FFixedCols >= count) SetFixedCols(count - 1);
  ChangeSize(count, RowCount());
}

void TCustomGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  if (count == RowCount()) return;
  if (FFixedRows >= count) SetFixedRows(count - 1);
  ChangeSize(ColCount(), count);
}

// A new number of fixed cells puts the current cell and the scrolling at their start.
void TCustomGrid::SetFixedCols(int count) {
  if (count == FFixedCols) return;
  // One column must stay unfixed to hold the current cell. A grid still at its initial 5 columns
  // needs a higher ColCount before it can take 6 fixed ones.
  if (count < 0 || count >= ColCount())
    throw EInvalidOperation(L"Fixed column count must be less than column count");
  FFixedCols = FCol = FLeftCol = count;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int count) {
  if (count == FFixedRows) return;
  if (count < 0 || count >= RowCount())
    throw EInvalidOperation(L"Fixed row count must be less than row count");
  FFixedRows = FRow = FTopRow = count;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int width) {
  FDefaultColWidth = width;
  std::fill(FColWidths.begin(), FColWidths.end(), width);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
  FDefaultRowHeight = height;
  std::fill(FRowHeights.begin(), FRowHeights.end(), height);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetColWidth(int col, int width) {
  FColWidths.at(col) = std::max(width, 0);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetRowHeight(int row, int height) {
  FRowHeights.at(row) = std::max(height, 0);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int width) {
  FGridLineWidth = std::max(width, 0);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions options) {
  FOptions = options;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle scrollBars) {
  FScrollBars = scrollBars;
  UpdateScrollBars();
}

void TCustomGrid::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  // CreateParams turns the border into a window style, so the change needs a new window.
  RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor color) {
  FFixedColor = color;
  Invalidate();
}

// ---------------------------------------------------------------- current cell and scrolling

bool TDrawGrid::SelectCell(int col, int row) {
  bool canSelect = true;
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  return canSelect;
}

void TCustomGrid::FocusCell(int col, int row) {
  if (FFixedCols >= ColCount() || FFixedRows >= RowCount()) return;
  // Callers may overshoot: in five rows, row 4 plus a page of 3 comes back to 4, and the move then
  // counts as none.
  col = std::clamp(col, FFixedCols, ColCount() - 1);
  row = std::clamp(row, FFixedRows, RowCount() - 1);
  if ((col == FCol && row == FRow) || !SelectCell(col, row)) return;
  FCol = col;
  FRow = row;
  ScrollIntoView(col, row);
  Invalidate();
  // Comes last, so that an override finds the cell changed and the scrolling done.
  CurrentCellMoved();
}

void TCustomGrid::ScrollIntoView(int col, int row) {
  // Scrolls no further than needed. Five rows of 24 with lines of 1, one fixed, show rows 1 to 3
  // whole in 100 pixels; going to row 4 moves the top row from 1 to 2. When no row fits whole, the
  // top one still counts as shown.
  const int lastRow = FTopRow + std::max(VisibleRowCount(), 1) - 1;
  if (row < FTopRow)
    SetTopRow(row);
  else if (row > lastRow)
    SetTopRow(FirstShowing(FRowHeights, FFixedRows, ClientHeight(), row, FGridLineWidth));
  const int lastCol = FLeftCol + std::max(VisibleColCount(), 1) - 1;
  if (col < FLeftCol)
    SetLeftCol(col);
  else if (col > lastCol)
    SetLeftCol(FirstShowing(FColWidths, FFixedCols, ClientWidth(), col, FGridLineWidth));
}

void TCustomGrid::SetTopRow(int row) {
  // Targets outside the range are allowed, and Scrolled and the wheel rely on it. At a limit
  // nothing changes, so nothing is repainted.
  row = std::clamp(row, FFixedRows, std::max(FFixedRows, MaxTopRow()));
  if (row == FTopRow) return;
  FTopRow = row;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetLeftCol(int col) {
  col = std::clamp(col, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
  if (col == FLeftCol) return;
  FLeftCol = col;
  UpdateScrollBars();
  Invalidate();
}

// The position counts scrolling cells from the first one; the page makes the last position the
// one that shows the last cell whole.
void TCustomGrid::UpdateScrollBar(int bar, bool wanted, int fixed, int count, int first, int maxFirst) {
  const bool shown = wanted && maxFirst > fixed;
  // Windows lets the thumb go as far as Max - Page + 1. Five rows, one fixed, with maxFirst 2 give
  // Max 3 and Page 3, so the last position is 1, which stands for row 2.
  const TBarState state =
      shown ? TBarState{true, count - fixed - 1, count - maxFirst, first - fixed} : TBarState{false, 0, 0, 0};
  if (FBarsWindow != FHandle) FBarStates = {}, FBarsWindow = FHandle;
  // Slot 0 is the horizontal bar and slot 1 the vertical. An empty slot equals no state, so the
  // first call for a window goes through.
  std::optional<TBarState> &last = FBarStates[bar == SB_VERT];
  if (last == state) return;
  last = state;
  if (!shown) {
    ShowScrollBar(FHandle, bar, FALSE);
    return;
  }
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
  info.nMax = state.Max;
  info.nPage = static_cast<UINT>(state.Page);
  info.nPos = state.Pos;
  SetScrollInfo(FHandle, bar, &info, TRUE);
  ShowScrollBar(FHandle, bar, TRUE);
}

// Showing or hiding one bar narrows or widens the room the other one measures, so the
// bars are placed again until the client area stays the same.
void TCustomGrid::UpdateScrollBars() {
  // Showing or hiding a bar can send WM_SIZE, whose handling calls this method again. The flag
  // turns that inner call away, and the loop below picks up the new client area.
  if (!FHandle || FUpdatingScrollBars) return;
  const scoped_flag updating(FUpdatingScrollBars);
  // The number of passes is bounded in case the two bars keep changing each other's room.
  for (int pass = 0; pass < 3; ++pass) {
    const RECT before = ClientRect();
    // More room lowers the limit: five rows of 24 with lines of 1, one fixed, allow a top row of 2
    // in 100 pixels but only 1 in 150, so a grid that grows scrolls back. This precedes the bars
    // so that they get the corrected position.
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    UpdateScrollBar(SB_VERT, FScrollBars == ssVertical || FScrollBars == ssBoth, FFixedRows, RowCount(),
                    FTopRow, MaxTopRow());
    UpdateScrollBar(SB_HORZ, FScrollBars == ssHorizontal || FScrollBars == ssBoth, FFixedCols, ColCount(),
                    FLeftCol, MaxLeftCol());
    const RECT after = ClientRect();
    if (EqualRect(&before, &after)) break;
  }
}

void TCustomGrid::Scrolled(int bar, WORD code) {
  const bool vertical = bar == SB_VERT;
  const int first = vertical ? FTopRow : FLeftCol;
  const int fixed = vertical ? FFixedRows : FFixedCols;
  const int page = std::max(vertical ? VisibleRowCount() : VisibleColCount(), 1);
  int target = first;
  switch (code) {
  case SB_LINEUP:
    target = first - 1;
    break;
  case SB_LINEDOWN:
    target = first + 1;
    break;
  case SB_PAGEUP:
    target = first - page;
    break;
  case SB_PAGEDOWN:
    target = first + page;
    break;
  case SB_TOP:
    target = fixed;
    break;
  case SB_BOTTOM:
    target = vertical ? RowCount() : ColCount();
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION: {
    // Without goThumbTracking the grid stays put during the drag and moves once the thumb is let
    // go.
    if (code == SB_THUMBTRACK && !(FOptions & goThumbTracking)) return;
    // The message holds only 16 bits of the position, so the full one is asked for. It counts from
    // the first scrolling cell: position 2 with one fixed row is row 3.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS};
    GetScrollInfo(FHandle, bar, &info);
    target = fixed + info.nTrackPos;
    break;
  }
  default:
    return;
  }
  vertical ? SetTopRow(target) : SetLeftCol(target);
}

// ---------------------------------------------------------------- painting

TGridDrawState TCustomGrid::DrawStateOf(int col, int row) const {
  if (col < FFixedCols || row < FFixedRows) return gdFixed;
  TGridDrawState state = 0;
  const bool current = col == FCol && row == FRow;
  // With goRowSelect the whole row is selected, but only the current cell can be focused.
  if (current || ((FOptions & goRowSelect) && row == FRow)) state |= gdSelected;
  if (current && Focused()) state |= gdFocused;
  return state;
}

void TCustomGrid::Paint() {
  TCanvas &canvas = Canvas();
  const auto cols = ShownCells(Columns(), FGridLineWidth);
  const auto rows = ShownCells(Rows(), FGridLineWidth);
  for (const TAxisCell &y : rows)
    for (const TAxisCell &x : cols) {
      const RECT cell{x.Start, y.Start, x.Start + x.Size, y.Start + y.Size};
      const TGridDrawState state = DrawStateOf(x.Index, y.Index);
      const bool fixed = state & gdFixed;
      // The focused cell keeps its colours and shows a focus frame instead, unless asked otherwise.
      const bool highlighted =
          (state & gdSelected) && (!(state & gdFocused) || (FOptions & (goDrawFocusSelected | goRowSelect)));
      // Font and brush are set for each cell because the highlight, DrawCell and PaintCellFrame
      // may have changed them for the one before.
      canvas.Font.Assign(Font);
      canvas.Brush.Style = bsSolid;
      canvas.Brush.Color = fixed ? FFixedColor : highlighted ? clHighlight : Color();
      if (highlighted) canvas.Font.SetColor(clHighlightText);
      if (DefaultDrawing) canvas.FillRect(cell);
      DrawCell(x.Index, y.Index, cell, state);
      // The lines come after the contents, so they cover whatever ran over the cell's edge.
      PaintCellFrame(cell, fixed);
      // DrawFocusRect inverts pixels, so a second call on the same cell would wipe the frame out
      // again.
      if ((state & gdFocused) && !highlighted) DrawFocusRect(canvas.Handle(), &cell);
    }
}

// Grid lines right of and below the cell; fixed cells look raised.
void TCustomGrid::PaintCellFrame(const RECT &cell, bool fixed) {
  TCanvas &canvas = Canvas();
  const bool vertical = FOptions & (fixed ? goFixedVertLine : goVertLine);
  const bool horizontal = FOptions & (fixed ? goFixedHorzLine : goHorzLine);
  canvas.Brush.Color = fixed ? clBtnShadow : clSilver;
  // Both strips take in the corner where they meet, so it is filled whichever of the two is on. A
  // right edge of 64 with a line of 1 fills 64 to 65, where the next cell starts.
  if (vertical && FGridLineWidth > 0)
    canvas.FillRect({cell.right, cell.top, cell.right + FGridLineWidth, cell.bottom + FGridLineWidth});
  if (horizontal && FGridLineWidth > 0)
    canvas.FillRect({cell.left, cell.bottom, cell.right + FGridLineWidth, cell.bottom + FGridLineWidth});
  if (fixed && vertical && horizontal && DefaultDrawing) {
    RECT r = cell;
    DrawEdge(canvas.Handle(), &r, BDR_RAISEDINNER, BF_RECT);
  }
}

void TDrawGrid::DrawCell(int col, int row, RECT rect, TGridDrawState state) {
  if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

// ---------------------------------------------------------------- window, mouse and keys

void TCustomGrid::CreateParams(TCreateParams &params) {
  TCustomControl::CreateParams(params);
  if (FBorderStyle != bsSingle) return;
  if (Ctl3D())
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  FBarsWindow = nullptr; // a new window may reuse the old one's handle
  UpdateScrollBars();
}

// Only the band of fixed rows starts a resize, so a grid without them offers none. A first column
// of 64 has its edge at 64 and answers from 62 to 66; where edges lie close together, the leftmost
// one in reach wins.
int TCustomGrid::SizingColumnAt(POINT p) const {
  if (!(FOptions & goColSizing) || p.y < 0 || p.y >= FixedExtent(FRowHeights, FFixedRows, FGridLineWidth))
    return -1;
  for (const TAxisCell &x : ShownCells(Columns(), FGridLineWidth))
    if (std::abs(p.x - (x.Start + x.Size)) <= SizingMargin) return x.Index;
  return -1;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (CanFocus()) SetFocus();
    FSizingCol = SizingColumnAt({x, y});
    int col, row;
    if (FSizingCol >= 0) {
      // Keeps the edge at its distance from the pointer: pressing at 65 on a first column of 64
      // stores 1, and moving to 90 then gives a width of 89.
      FSizingStart = x - FColWidths[FSizingCol];
      SetMouseCapture(true);
    } else if (MouseToCell({x, y}, col, row) && col >= FFixedCols && row >= FFixedRows) {
      FocusCell(col, row);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
  // SetColWidth allows 0, but a drag stops at 1 so that it cannot make the column vanish.
  if (FSizingCol >= 0) SetColWidth(FSizingCol, std::max(x - FSizingStart, 1));
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FSizingCol >= 0) {
    FSizingCol = -1;
    SetMouseCapture(false);
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomGrid::KeyDown(WORD &key, TShiftState shift) {
  // The base comes first, and the switch works on whatever key it leaves.
  TCustomControl::KeyDown(key, shift);
  const int page = std::max(VisibleRowCount(), 1);
  const bool ctrl = shift & ssCtrl;
  int col = FCol, row = FRow;
  switch (key) {
  case VK_UP:
    --row;
    break;
  case VK_DOWN:
    ++row;
    break;
  case VK_LEFT:
    --col;
    break;
  case VK_RIGHT:
    ++col;
    break;
  case VK_PRIOR:
    row -= page;
    break;
  case VK_NEXT:
    row += page;
    break;
  case VK_HOME:
    if (ctrl)
      row = FFixedRows;
    else
      col = FFixedCols;
    break;
  case VK_END:
    if (ctrl)
      row = RowCount() - 1;
    else
      col = ColCount() - 1;
    break;
  default:
    return;
  }
  FocusCell(col, row);
  // The key counts as used even when the cell could not move.
  key = 0;
}

void TCustomGrid::WndProc(TMessage &message) {
  switch (message.Msg) {
  case WM_GETDLGCODE:
    // Keeps a dialog's key handling from using the arrows to move between controls.
    message.Result = DLGC_WANTARROWS;
    return;
  case WM_VSCROLL:
  case WM_HSCROLL:
    Scrolled(message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(message.WParam));
    return;
  case WM_MOUSEWHEEL:
    // A positive delta means the wheel turned away from the user and scrolls up: 240 goes up two
    // rows.
    SetTopRow(FTopRow - GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA);
    return;
  case WM_SETCURSOR: {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(FHandle, &p);
    if (LOWORD(message.LParam) == HTCLIENT && (FSizingCol >= 0 || SizingColumnAt(p) >= 0)) {
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      // TRUE ends the handling here; the default would put the ordinary cursor back.
      message.Result = TRUE;
      return;
    }
    break;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    Invalidate();
    break;
  case CM_CTL3DCHANGED:
    RecreateWnd();
    break;
  }
  TCustomControl::WndProc(message);
  if (message.Msg == WM_SIZE) UpdateScrollBars();
}

// Values take effect one by one through the setters, so their order matters: a FixedCols not below
// the ColCount of that moment throws. Names not known here go to the base, and its answer is
// returned.
bool TCustomGrid::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                TLayoutContext &context) {
  if (path == L"ColCount")
    SetColCount(context.Integer(value));
  else if (path == L"RowCount")
    SetRowCount(context.Integer(value));
  else if (path == L"FixedCols")
    SetFixedCols(context.Integer(value));
  else if (path == L"FixedRows")
    SetFixedRows(context.Integer(value));
  else if (path == L"DefaultColWidth")
    SetDefaultColWidth(context.Integer(value));
  else if (path == L"DefaultRowHeight")
    SetDefaultRowHeight(context.Integer(value));
  else if (path == L"GridLineWidth")
    SetGridLineWidth(context.Integer(value));
  else if (path == L"Options")
    SetOptions(
        context.Set(value, {L"goFixedVertLine", L"goFixedHorzLine", L"goVertLine", L"goHorzLine",
                            L"goDrawFocusSelected", L"goColSizing", L"goRowSelect", L"goThumbTracking"}));
  else if (path == L"ScrollBars")
    SetScrollBars(context.Enum(value, {L"ssNone", L"ssHorizontal", L"ssVertical", L"ssBoth"}, FScrollBars));
  else if (path == L"BorderStyle")
    SetBorderStyle(context.Enum(value, {L"bsNone", L"bsSingle"}, FBorderStyle));
  else if (path == L"FixedColor")
    SetFixedColor(context.Color(value));
  else if (path == L"DefaultDrawing")
    DefaultDrawing = context.Boolean(value);
  else
    return TCustomControl::ApplyProperty(path, value, context);
  return true;
}

bool TDrawGrid::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"OnDrawCell")
    OnDrawCell = context.Handler<TDrawCellEvent>(value);
  else if (path == L"OnSelectCell")
    OnSelectCell = context.Handler<TSelectCellEvent>(value);
  else
    return TCustomGrid::ApplyProperty(path, value, context);
  return true;
}

// ---------------------------------------------------------------- TStringGrid

void TStringGrid::SetCell(int col, int row, const std::wstring &text) {
  // The text is stored before the window is looked at, so a grid can be filled before it has one.
  // An index out of range throws.
  FCells.at(row).at(col) = text;
  if (!HandleAllocated()) return;
  // A cell scrolled out of sight has an empty rectangle and nothing to repaint.
  const RECT r = CellRect(col, row);
  if (!IsRectEmpty(&r)) InvalidateRect(WindowHandle(), &r, TRUE);
}

// The counts have already changed when this runs, and it reads the new ones itself, so the
// constructor can pass zeros. Cells that remain keep their texts.
void TStringGrid::SizeChanged(int oldColCount, int oldRowCount) {
  FCells.resize(RowCount());
  for (auto &row : FCells)
    row.resize(ColCount());
}

// OnDrawCell runs after the text and can draw over it; without DefaultDrawing the text is left to
// the handler.
void TStringGrid::DrawCell(int col, int row, RECT rect, TGridDrawState state) {
  if (DefaultDrawing) Canvas().TextRect(rect, rect.left + 2, rect.top + 2, Cells(col, row));
  TDrawGrid::DrawCell(col, row, rect, state);
}
