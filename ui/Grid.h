// Grids: cells in columns and rows, the first ones fixed (headers in FixedColor that do not
// scroll), with the window's own scroll bars moving the rest. TCustomGrid leaves the cells'
// contents to DrawCell; TDrawGrid to OnDrawCell; TStringGrid keeps a text per cell and writes it.
#pragma once
#include "ui/ScrollStyle.h"
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/BorderStyle.h"
#include "ui/Control.h"

// What the grid draws and lets the user do; a layout may name only these (range selection,
// row sizing, moving, editing and tabbing between cells are not built).
enum TGridOption : unsigned {
  goFixedVertLine = 1 << 0,
  goFixedHorzLine = 1 << 1,
  goVertLine = 1 << 2,
  goHorzLine = 1 << 3,
  goDrawFocusSelected = 1 << 4,
  goColSizing = 1 << 5,
  goRowSelect = 1 << 6,
  goThumbTracking = 1 << 7,
};
using TGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

using TDrawCellEvent =
    std::function<void(TObject *sender, int col, int row, RECT rect, TGridDrawState state)>;
using TSelectCellEvent = std::function<void(TObject *sender, int col, int row, bool &canSelect)>;

class TCustomGrid : public TCustomControl {
public:
  explicit TCustomGrid(TComponent *owner);
  std::wstring ClassName() const override { return L"TCustomGrid"; }

  int ColCount() const { return static_cast<int>(FColWidths.size()); }
  void SetColCount(int count);
  int RowCount() const { return static_cast<int>(FRowHeights.size()); }
  void SetRowCount(int count);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int count);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int count);

  // Setting a default size gives it to every column (row).
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int height);
  int ColWidths(int col) const { return FColWidths.at(col); }
  void SetColWidth(int col, int width);
  int RowHeights(int row) const { return FRowHeights.at(row); }
  void SetRowHeight(int row, int height);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int width);

  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions options);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle scrollBars);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor color);
  // The grid fills each cell and its descendants write their contents before OnDrawCell.
  bool DefaultDrawing = true;

  // The current cell.
  int Col() const { return FCol; }
  void SetCol(int col) { FocusCell(col, FRow); }
  int Row() const { return FRow; }
  void SetRow(int row) { FocusCell(FCol, row); }
  // The first scrolling row and column shown.
  int TopRow() const { return FTopRow; }
  void SetTopRow(int row);
  int LeftCol() const { return FLeftCol; }
  void SetLeftCol(int col);
  // Scrolling rows (columns) shown whole from TopRow (LeftCol).
  int VisibleRowCount() const;
  int VisibleColCount() const;

  // The cell's area without its grid lines, in client coordinates; empty when not shown.
  RECT CellRect(int col, int row) const;
  // The cell under a client point; false outside every cell.
  bool MouseToCell(POINT p, int &col, int &row) const;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;
  void Paint() override;
  // Writes a cell's contents over the fill DefaultDrawing gave it.
  virtual void DrawCell(int col, int row, RECT rect, TGridDrawState state) {}
  // Whether the cell may become the current one.
  virtual bool SelectCell(int col, int row) { return true; }
  virtual void SizeChanged(int oldColCount, int oldRowCount) {}
  // Makes the cell the current one when SelectCell allows it, scrolling it into view.
  void FocusCell(int col, int row);
  // After the current cell moved, whatever moved it.
  virtual void CurrentCellMoved() {}
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD &key, TShiftState shift) override;

private:
  // A column or row shown: its index, where its cell starts and how wide (high) the cell is.
  struct TAxisCell {
    int Index, Start, Size;
  };
  struct TAxis {
    const std::vector<int> *Sizes;
    int Fixed, First, Extent;
  };
  static std::vector<TAxisCell> ShownCells(const TAxis &axis, int lineWidth);
  static int LastFirst(const TAxis &axis, int lineWidth);
  static int WholeCellsShown(const TAxis &axis, int lineWidth);
  TAxis Columns() const;
  TAxis Rows() const;
  int MaxTopRow() const;
  int MaxLeftCol() const;

  void ChangeSize(int colCount, int rowCount);
  void ScrollIntoView(int col, int row);
  void UpdateScrollBars();
  void UpdateScrollBar(int bar, bool wanted, int fixed, int count, int first, int maxFirst);
  void Scrolled(int bar, WORD code);
  int SizingColumnAt(POINT p) const;
  void PaintCellFrame(const RECT &cell, bool fixed);
  TGridDrawState DrawStateOf(int col, int row) const;

  std::vector<int> FColWidths, FRowHeights;
  int FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 24, FGridLineWidth = 1;
  TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  TScrollStyle FScrollBars = ssBoth;
  TFormBorderStyle FBorderStyle = bsSingle;
  TColor FFixedColor = clBtnFace;
  int FCol = 1, FRow = 1, FTopRow = 1, FLeftCol = 1;
  int FSizingCol = -1, FSizingStart = 0;
  bool FUpdatingScrollBars = false;
  // What each native bar was last given, for the window it was given to: setting a bar repaints
  // it, so a bar that would not change is left alone.
  struct TBarState {
    bool Shown;
    int Max, Page, Pos;
    bool operator==(const TBarState &) const = default;
  };
  HWND FBarsWindow = nullptr;
  std::array<std::optional<TBarState>, 2> FBarStates;
};

class TDrawGrid : public TCustomGrid {
public:
  using TCustomGrid::TCustomGrid;
  std::wstring ClassName() const override { return L"TDrawGrid"; }

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void DrawCell(int col, int row, RECT rect, TGridDrawState state) override;
  bool SelectCell(int col, int row) override;
};

class TStringGrid : public TDrawGrid {
public:
  explicit TStringGrid(TComponent *owner) : TDrawGrid(owner) { SizeChanged(0, 0); }
  std::wstring ClassName() const override { return L"TStringGrid"; }

  // Cells of rows and columns removed are gone; added ones start empty.
  const std::wstring &Cells(int col, int row) const { return FCells.at(row).at(col); }
  void SetCell(int col, int row, const std::wstring &text);

protected:
  void DrawCell(int col, int row, RECT rect, TGridDrawState state) override;
  void SizeChanged(int oldColCount, int oldRowCount) override;

private:
  std::vector<std::vector<std::wstring>> FCells; // [row][col]
};
