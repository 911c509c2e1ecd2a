#include "skin/dialogs/sDialogClasses.h"

#include "skin/dialogs/sConfirmations.h"
#include "skin/dialogs/sFileCtrl.h"
#include "skin/sControlUtils.h"
#include "ui/LayoutReader.h"

void RegisterSkinDialogClasses() {
  RegisterComponentClass<TsFilterComboBox>(L"TsFilterComboBox");
  SkinErrorBox = ShowError;
}
