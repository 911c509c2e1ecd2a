#include "skin/sSkinMenus.h"

#include "skin/sSkinManager.h"

void TsSkinableMenus::UpdateActive() { SetActive(SkinManager->LoadedSkin->Active); }
