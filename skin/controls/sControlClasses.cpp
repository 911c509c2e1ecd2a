/*
 * Ties the class names found in layouts to the C++ types behind them, through one registration
 * call per class.
 */
#include "skin/controls/sControlClasses.h"

#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sComboBoxEx.h"
#include "skin/controls/sCtrlAdapter.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sGroupBox.h"
#include "skin/controls/sLabel.h"
#include "skin/controls/sListView.h"
#include "skin/controls/sMemo.h"
#include "skin/controls/sMonthCalendar.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/controls/sToolBar.h"
#include "ui/LayoutReader.h"

// Has to run before a layout that names one of these classes is read. A new family needs its
// header included above as well as a line here, because the template is given the type itself.
void RegisterSkinControlClasses() {
  RegisterComponentClass<TsPanel>(L"TsPanel");
  RegisterComponentClass<TsGroupBox>(L"TsGroupBox");
  RegisterComponentClass<TsLabel>(L"TsLabel");
  RegisterComponentClass<TsCheckBox>(L"TsCheckBox");
  RegisterComponentClass<TsMemo>(L"TsMemo");
  RegisterComponentClass<TsListView>(L"TsListView");
  RegisterComponentClass<TsButton>(L"TsButton");
  RegisterComponentClass<TsBitBtn>(L"TsBitBtn");
  RegisterComponentClass<TsSpeedButton>(L"TsSpeedButton");
  RegisterComponentClass<TsTimerSpeedButton>(L"TsTimerSpeedButton");
  RegisterComponentClass<TsEdit>(L"TsEdit");
  RegisterComponentClass<TsComboBox>(L"TsComboBox");
  RegisterComponentClass<TsComboBoxEx>(L"TsComboBoxEx");
  // Not a control itself: it is listed because a layout can store its Controls and AutoSearch
  // properties, from which it attaches to grids.
  RegisterComponentClass<TsGridAdapter>(L"TsGridAdapter");
  RegisterComponentClass<TsToolBar>(L"TsToolBar");
  RegisterComponentClass<TsMonthCalendar>(L"TsMonthCalendar");
}
