// The skinned dialogs' classes that layouts may name, and the skinned error box put in place for the
// controls below.
#pragma once

void RegisterSkinDialogClasses();
