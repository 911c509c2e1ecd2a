// Listed in one place so that the linker keeps every class a layout may name.
#include "ui/CommonControls.h"

#include "ui/Animate.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/MonthCalendar.h"
#include "ui/ToolBar.h"

void RegisterCommonControlClasses() {
  RegisterComponentClass<TToolBar>(L"TToolBar");
  RegisterComponentClass<TToolButton>(L"TToolButton");
  RegisterComponentClass<TDrawGrid>(L"TDrawGrid");
  RegisterComponentClass<TStringGrid>(L"TStringGrid");
  RegisterComponentClass<TAnimate>(L"TAnimate");
  RegisterComponentClass<TMonthCalendar>(L"TMonthCalendar");
  RegisterComponentClass<TListView>(L"TListView");
  RegisterComponentClass<TSaveDialog>(L"TSaveDialog");
}
