// The state an owner-drawn item (of a menu, a combo box or a list) is painted in: the system's ODS_
// flags, shared by every control that draws items.
#pragma once
#include <windows.h>

using TOwnerDrawState = unsigned;
constexpr TOwnerDrawState odSelected = ODS_SELECTED, odGrayed = ODS_GRAYED, odDisabled = ODS_DISABLED,
                          odChecked = ODS_CHECKED, odFocused = ODS_FOCUS, odDefault = ODS_DEFAULT,
                          odHotLight = ODS_HOTLIGHT, odInactive = ODS_INACTIVE, odNoAccel = ODS_NOACCEL,
                          odNoFocusRect = ODS_NOFOCUSRECT, odComboBoxEdit = ODS_COMBOBOXEDIT;
