// The class library's component classes, by the names layouts use. Listed in
// one place so that the linker keeps every class a layout may name.
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

void RegisterStandardClasses() {
  RegisterComponentClass<TMainMenu>(L"TMainMenu");
  RegisterComponentClass<TPopupMenu>(L"TPopupMenu");
  RegisterComponentClass<TMenuItem>(L"TMenuItem");
}
