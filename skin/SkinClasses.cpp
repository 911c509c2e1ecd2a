#include "skin/SkinClasses.h"

#include "skin/sSkinManager.h"
#include "ui/LayoutReader.h"

void RegisterSkinClasses() {
  RegisterComponentClass<TsSkinManager>(L"TsSkinManager");
  LoadApplicationIcons();
}
