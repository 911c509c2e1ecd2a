// The skin manager's menu painter: makes the application's menus owner drawn and paints their items
// from the skin's MAINMENU (a drop-down's background), MENUITEM (an item's face) and MENULINE (the
// text colours of a form's menu line) sections.
#pragma once

#include "skin/sConst.h"
#include "ui/Menus.h"
#include "ui/TextLayout.h"

#include <functional>
#include <string>

class TsSkinManager;

enum TsMenuItemType { smCaption, smDivider, smNormal, smTopLine };

using TsMenuManagerDrawItemEvent = std::function<void(TObject *Sender, TCanvas &Canvas, RECT Rect,
                                                      TOwnerDrawState State, TsMenuItemType Kind)>;

// What a top-level item is painted over: its form's painted menu line, and where that line's top lies
// in the coordinates the item is drawn in.
struct TsMenuLineFace {
  TBitmap *Bitmap = nullptr;
  int Top = 0;
};
// The parameter of SkinCommandGetCacheInfo that asks a form for its menu line's face without the
// items: the answer's Bitmap holds the band, its Y where the band lies in the window.
constexpr WORD MenuLineFaceQuery = 1;

class TsSkinableMenus {
public:
  explicit TsSkinableMenus(TsSkinManager *Manager);
  // Hands every menu of the application back, so that no item keeps a handler of a gone painter.
  ~TsSkinableMenus();
  TsSkinableMenus(const TsSkinableMenus &) = delete;
  TsSkinableMenus &operator=(const TsSkinableMenus &) = delete;

  int Margin = 4;
  TAlignment Alignment = taLeftJustify;
  // Stored only: the items are painted without a bevel.
  int BevelWidth = 0;
  // Left and right inset of separators.
  int BorderWidth = 0;
  // Stored only: the items are written in the screen's menu font.
  TFont CaptionFont;
  // Called after the painter drew an item, on the item's drawing surface.
  TsMenuManagerDrawItemEvent OnDrawItem;

  TsSkinManager *SkinManager;
  // The application's menus are owner drawn by the painter.
  bool Active = false;

  // Active follows the manager's skin; a skin being broadcast changes nothing yet.
  void UpdateActive();
  void SetActive(bool Value);
  // Hooks (on) or unhooks (off) every menu owned, at any depth, by the application, whatever Active says.
  void HookApplicationMenus(bool On);

  void InitMainMenu(TMainMenu &Menu, bool On);
  void InitPopupMenu(TPopupMenu &Menu, bool On);
  void InitSubItems(TMenuItem &Item, bool On);
  void InitItem(TMenuItem &Item, bool On);

  // The handlers bound to each item.
  void MeasureMenuItem(TObject *Sender, TCanvas &Canvas, int &Width, int &Height);
  void DrawMenuItem(TObject *Sender, TCanvas &Canvas, RECT Rect, TOwnerDrawState State);
  void MeasureMenuBarItem(TObject *Sender, TCanvas &Canvas, int &Width, int &Height);
  void DrawMDIMenuBarItem(TObject *Sender, TCanvas &Canvas, RECT Rect, TOwnerDrawState State);
  // A top-level item over its menu line's face: a hot or selected one on the skin's item face, any
  // other on the line's own face.
  void DrawMenuLineItem(TMenuItem &Item, TCanvas &Canvas, RECT Rect, TOwnerDrawState State,
                        const TsMenuLineFace &Face);

  SIZE GetGlyphSize(const TMenuItem &Item) const;
  int ItemHeight(const TMenuItem &Item, TCanvas &Canvas) const;
  // The height of a drop-down: its visible items, as the system lays them out.
  int PopupHeight(const TMenuItem &Parent, TCanvas &Canvas) const;
  static bool IsCaptionItem(const TMenuItem &Item);
  static bool IsTopLineItem(const TMenuItem &Item);
  // The last top-level item while a maximised child's buttons follow it on the line.
  static bool IsLastItemBeforeChildButtons(const TMenuItem &Item);

private:
  void DrawSeparator(TMenuItem &Item, TCanvas &Canvas, const RECT &Rect);
  TBitmap &MenuBackground(TMenuItem &Item, TCanvas &Canvas, int Width);
  int ItemTop(const TMenuItem &Item, TCanvas &Canvas) const;
  void WriteItemTexts(TMenuItem &Item, TCanvas &Canvas, const RECT &TextRect, bool Hot,
                      const std::wstring &Section, UINT Flags);
};

// The type of the item last measured or drawn.
extern TsMenuItemType MenuItemType;
// The item that a maximised child's icon takes the place of on its parent's menu line.
inline const std::wstring ChildIconItemName = L"sMDICII";
// The application's multiple-document parent shows a maximised child.
bool MDIChildMaximized();
// Frees every cached drop-down background; a menu that opens afterwards paints its background anew.
void ClearMenuBGCache();
