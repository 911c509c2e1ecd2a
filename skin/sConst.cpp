/*
 * Provides the single shared definition behind the header's declaration, initially null.
 */
#include "skin/sConst.h"

TControl *ActiveDropDownControl = nullptr;
