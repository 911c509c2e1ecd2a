#include "app/TableUnit.h"

#include <algorithm>
#include <vector>

#include "ui/LayoutParts.h"
#include "app/MainUnit.h"
#include "engine/TableReader.h"
#include "ui/Grid.h"

TTableForm *TableForm = nullptr;

namespace {

// Table files write blanks inside keys and cells as "_".
std::wstring Blanked(std::wstring text) {
  std::replace(text.begin(), text.end(), L'_', L' ');
  return text;
}

} // namespace

TTableForm::TTableForm(TComponent *owner) : TForm(owner) {
  RegisterMethod(L"FormClose", TCloseEvent(CloseChildWindow));
  RegisterMethod(L"FormResize", TNotifyEvent([this](TObject *sender) { FormResize(sender); }));
  LoadLayout(L"TableForm");
  StringGrid1 = LayoutPart<TStringGrid>(this, L"StringGrid1");
}

void TTableForm::ShowTable(const std::wstring &cornerText, const TTableReader &table) {
  TStringGrid &grid = *StringGrid1;
  grid.SetCell(0, 0, cornerText);
  // The columns are the keys of the first row; an empty or missing table has neither.
  const int keyHigh = table.RowHigh() >= 0 ? table.KeyHigh(0) : -1;
  // The grid is sized once: each change of its size places its scroll bars and repaints them.
  grid.SetColCount(grid.ColCount() + keyHigh + 1);
  grid.SetRowCount(grid.RowCount() + table.RowHigh() + 1);
  for (int i = 0; i <= keyHigh; ++i)
    grid.SetCell(i + 1, 0, Blanked(table.KeyAt(i)));
  for (int r = 0; r <= table.RowHigh(); ++r) {
    const std::wstring rowName = table.RowNameAt(r);
    grid.SetCell(0, r + 1, rowName);
    // Cells beyond the first row's keys have no column to go to.
    const int last = std::min(table.KeyHigh(r), keyHigh);
    for (int c = 0; c <= last; ++c)
      grid.SetCell(c + 1, r + 1, Blanked(table.GetValue(table.KeyAt(c), rowName)));
  }
  grid.SetAlign(alNone);
  int width = 20;
  for (int col = 0; col < grid.ColCount(); ++col) {
    grid.SetColWidth(col, WantedWidth(col, 0));
    width += grid.ColWidths(col);
  }
  grid.SetWidth(width);
  SetClientWidth(width + 20);
  // The grid starts with one row more than the table fills.
  grid.SetRowCount(grid.RowCount() - 1);
  grid.SetAlign(alClient);
}

// A column's wanted width: the font's size in points less two per character of its longest text
// from the first row given down, and 10 pixels more.
int TTableForm::WantedWidth(int col, int firstRow) const {
  const TStringGrid &grid = *StringGrid1;
  size_t longest = 0;
  for (int row = firstRow; row < grid.RowCount(); ++row)
    longest = std::max(longest, grid.Cells(col, row).size());
  return (grid.Font.Size() - 2) * static_cast<int>(longest) + 10;
}

// The columns share the grid's width beyond their wanted widths (measured without the header
// row) equally, and the window may not be narrowed below the wanted widths.
void TTableForm::FormResize(TObject *) {
  if (!StringGrid1) return; // the layout is still being read
  TStringGrid &grid = *StringGrid1;
  std::vector<int> wanted;
  int sum = 0;
  for (int col = 0; col < grid.ColCount(); ++col) {
    wanted.push_back(WantedWidth(col, 1));
    sum += wanted.back();
  }
  Constraints.MinWidth = sum + 50;
  const int spread = (grid.Width() - 30 - sum) / grid.ColCount();
  for (int col = 0; col < grid.ColCount(); ++col)
    grid.SetColWidth(col, wanted[col] + spread);
}

void ShowTableWindow(const std::wstring &cornerText, const std::wstring &fileName,
                     const std::wstring &caption) {
  Application()->CreateForm(TableForm);
  TableForm->SetCaption(caption);
  TableForm->ShowTable(cornerText, TTableReader(fileName));
}
