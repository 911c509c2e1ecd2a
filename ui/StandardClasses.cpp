// The class library's component classes, by the names layouts use. Listed in
// one place so that the linker keeps every class a layout may name.
#include "ui/CommonControls.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"
#include "ui/StandardControls.h"

void RegisterStandardClasses() {
  RegisterComponentClass<TMainMenu>(L"TMainMenu");
  RegisterComponentClass<TPopupMenu>(L"TPopupMenu");
  RegisterComponentClass<TMenuItem>(L"TMenuItem");
  RegisterComponentClass<TImageList>(L"TImageList");
  RegisterStandardControlClasses();
  RegisterCommonControlClasses();
}
