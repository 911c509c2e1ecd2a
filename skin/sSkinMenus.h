// The skin manager's menu painter. So far it only follows whether the manager's skin is active; the
// owner drawing of the application's menus comes with the menu painting.
#pragma once

class TsSkinManager;

class TsSkinableMenus {
public:
  explicit TsSkinableMenus(TsSkinManager *Manager) : SkinManager(Manager) {}

  TsSkinManager *SkinManager;
  // The application's menus are drawn by the painter.
  bool Active = false;

  // Active follows the manager's skin.
  void UpdateActive();
  void SetActive(bool Value) { Active = Value; }
};
