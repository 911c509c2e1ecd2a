/*
 * Ties the class names found in layouts to the C++ classes that stand for them, with one
 * RegisterComponentClass call per control. Each call names its type as a template argument, so the
 * header of every listed class has to be included here.
 */
#include "ui/StandardControls.h"

#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/GroupBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutReader.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"

// The string must match what the class's ClassName returns, as TSpeedButton and TTimer show.
void RegisterStandardControlClasses() {
  RegisterComponentClass<TEdit>(L"TEdit");
  RegisterComponentClass<TMemo>(L"TMemo");
  RegisterComponentClass<TButton>(L"TButton");
  RegisterComponentClass<TBitBtn>(L"TBitBtn");
  RegisterComponentClass<TCheckBox>(L"TCheckBox");
  RegisterComponentClass<TGroupBox>(L"TGroupBox");
  RegisterComponentClass<TLabel>(L"TLabel");
  RegisterComponentClass<TPanel>(L"TPanel");
  RegisterComponentClass<TImage>(L"TImage");
  RegisterComponentClass<TSpeedButton>(L"TSpeedButton");
  RegisterComponentClass<TScrollBar>(L"TScrollBar");
  RegisterComponentClass<TComboBox>(L"TComboBox");
  RegisterComponentClass<TTimer>(L"TTimer");
}
