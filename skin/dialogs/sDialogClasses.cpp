/*
 * Registers four dialog classes by name and points SkinErrorBox at ShowError; it has to run before
 * a layout that names one of these classes is read.
 */
#include "skin/dialogs/sDialogClasses.h"

#include "skin/dialogs/sConfirmations.h"
#include "skin/dialogs/sDialogs.h"
#include "skin/dialogs/sFileCtrl.h"
#include "skin/sControlUtils.h"
#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellListView.h"
#include "ui/LayoutReader.h"

void RegisterSkinDialogClasses() {
  RegisterComponentClass<TsFilterComboBox>(L"TsFilterComboBox");
  RegisterComponentClass<TsSaveDialog>(L"TsSaveDialog");
  RegisterComponentClass<TsShellComboBox>(L"TsShellComboBox");
  RegisterComponentClass<TsDlgShellListView>(L"TsDlgShellListView");
  SkinErrorBox = ShowError;
}
