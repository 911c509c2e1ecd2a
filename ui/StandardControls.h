// Registers the standard controls of the class library (edit, memo, buttons,
// check box, group box, label, panel, picture, scroll bar, combo box, timer)
// under the class names that layouts use.
#pragma once

void RegisterStandardControlClasses();
