// The table window: one table file shown as a grid, its keys as the header row and its row names
// as the first column.
#pragma once
#include "ui/Application.h"

class TStringGrid;
class TTableReader;

class TTableForm : public TForm {
public:
  explicit TTableForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TTableForm"; }

  // Fills the grid from the table under the corner text and fits the window to the columns.
  void ShowTable(const std::wstring &cornerText, const TTableReader &table);

  TStringGrid *StringGrid1 = nullptr;

private:
  void FormResize(TObject *sender);
  int WantedWidth(int col, int firstRow) const;
};

extern TTableForm *TableForm;

// A new table window showing the table file under the caption.
void ShowTableWindow(const std::wstring &cornerText, const std::wstring &fileName,
                     const std::wstring &caption);
