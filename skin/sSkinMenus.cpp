#include "skin/sSkinMenus.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/RectConversion.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Convert.h"
#include "ui/Form.h"
#include "ui/Screen.h"

#include <algorithm>
#include <memory>
#include <vector>

TsMenuItemType MenuItemType = smNormal;

namespace {

// The line keeps room at its right end for the three buttons of a maximised child.
constexpr int ChildButtonsWidth = 40;

// One painted background per drop-down, found by the drop-down's first item.
struct TMenuBackground {
  std::unique_ptr<TBitmap> Bitmap;
  const TMenuItem *Key = nullptr;
};
std::vector<TMenuBackground> MenuBGCache;

// The painter's handlers are objects of their own types, so that it can tell them from a layout's.
struct TItemMeasure {
  TsSkinableMenus *Painter;
  bool TopLine;
  void operator()(TObject *Sender, TCanvas &Canvas, int &Width, int &Height) const {
    TopLine ? Painter->MeasureMenuBarItem(Sender, Canvas, Width, Height)
            : Painter->MeasureMenuItem(Sender, Canvas, Width, Height);
  }
};

struct TItemDraw {
  TsSkinableMenus *Painter;
  bool TopLine;
  void operator()(TObject *Sender, TCanvas &Canvas, RECT Rect, TOwnerDrawState State) const {
    TopLine ? Painter->DrawMDIMenuBarItem(Sender, Canvas, Rect, State)
            : Painter->DrawMenuItem(Sender, Canvas, Rect, State);
  }
};

template <typename Handler, typename Event> bool IsPainters(const Event &E, const TsSkinableMenus *Painter) {
  const Handler *Own = E.template target<Handler>();
  return Own && Own->Painter == Painter;
}

template <typename Handler, typename Event> void Release(Event &E, const TsSkinableMenus *Painter) {
  if (IsPainters<Handler>(E, Painter)) E = nullptr;
}

// Pop-up items keep handlers that a layout gave them.
void SetPopupHandlers(TsSkinableMenus *Painter, TMenuItem &Item, bool On) {
  if (!On) {
    Release<TItemDraw>(Item.OnAdvancedDrawItem, Painter);
    Release<TItemMeasure>(Item.OnMeasureItem, Painter);
    return;
  }
  if (!Item.OnAdvancedDrawItem) Item.OnAdvancedDrawItem = TItemDraw{Painter, false};
  if (!Item.OnMeasureItem) Item.OnMeasureItem = TItemMeasure{Painter, false};
}

void SetTopLineHandlers(TsSkinableMenus *Painter, TMenuItem &Item, bool On, bool SkinActive) {
  if (!On) {
    Release<TItemDraw>(Item.OnAdvancedDrawItem, Painter);
    Release<TItemMeasure>(Item.OnMeasureItem, Painter);
    return;
  }
  if (SkinActive) Item.OnAdvancedDrawItem = TItemDraw{Painter, true};
  Item.OnMeasureItem = TItemMeasure{Painter, true};
}

// Halves go to the even neighbour, as the item height rule expects.
int RoundHalfEven(double Value) { return static_cast<int>(Round(Value)); }

int TextLineHeight(TCanvas &Canvas) { return RoundHalfEven(1.25 * Canvas.TextHeight(L"W")); }

std::wstring ShortCutText(const TMenuItem &Item) { return ShortCutToText(Item.ShortCut()); }

void UseMenuFont(TCanvas &Canvas, bool Bold) {
  Canvas.Font.Assign(Screen().MenuFont);
  if (Bold) Canvas.Font.SetStyle(Canvas.Font.Style() | fsBold);
}

// The arrow of an item that opens a submenu, a small triangle pointing right in the item's text
// colour, ending where a shortcut would end.
void DrawSubmenuArrow(HDC DC, const RECT &TextRect, const TsGeneralData &Section, bool Hot) {
  constexpr int Half = 3;
  const TColor Color = static_cast<TColor>((Hot ? Section.HotFontColor : Section.FontColor)[0]);
  const int Right = TextRect.right - 8, Middle = (TextRect.top + TextRect.bottom) / 2;
  for (int Column = 0; Column <= Half; ++Column) {
    const int X = Right - Half - 1 + Column, Reach = Half - Column;
    FillSolidRect(DC, {X, Middle - Reach, X + 1, Middle + Reach + 1}, Color);
  }
}

void CopyToCanvas(TCanvas &Canvas, const RECT &Rect, TBitmap &Bitmap) {
  BitBlt(Canvas.Handle(), Rect.left, Rect.top, Bitmap.Width(), Bitmap.Height(), Bitmap.Canvas().Handle(), 0,
         0, SRCCOPY);
}

// The part of a face at (X, Y) as large as the target, cut to what the face holds.
void CopyFacePart(TBitmap &Target, TBitmap &Face, int X, int Y) {
  BitBlt(Target.Canvas().Handle(), 0, 0, Target.Width(), Target.Height(), Face.Canvas().Handle(), X, Y,
         SRCCOPY);
}

// A disabled item keeps 102/256 of its own look and takes the rest from the face behind it; the
// part of the item that the face does not cover keeps its own look.
void FadeIntoFace(TBitmap &Item, TBitmap &Face, int X, int Y) {
  constexpr std::uint8_t Share = 102;
  BlendBitmapRect(PixelsOf(Item), PixelsOf(Face), {Share, Share, Share},
                  {X, Y, X + Item.Width() - 1, Y + Item.Height() - 1}, {0, 0});
}

bool IsDestroyed(const TMenuItem &Item) { return Item.IsDestroying(); }

void VisitOwned(TComponent &Owner, const std::function<void(TComponent &)> &Visit) {
  for (TComponent *Owned : std::vector<TComponent *>(Owner.Components())) {
    Visit(*Owned);
    VisitOwned(*Owned, Visit);
  }
}

} // namespace

void ClearMenuBGCache() { MenuBGCache.clear(); }

bool MDIChildMaximized() {
  const TCustomForm *Main = Application()->MainForm();
  const TCustomForm *Child = Main && Main->FormStyle == fsMDIForm ? Main->ActiveMDIChild() : nullptr;
  return Child && Child->WindowState() == wsMaximized;
}

TsSkinableMenus::TsSkinableMenus(TsSkinManager *Manager) : SkinManager(Manager) {}

TsSkinableMenus::~TsSkinableMenus() {
  SkinManager = nullptr;
  try {
    HookApplicationMenus(false);
  } catch (...) {
    // A menu that cannot be handed back is being torn down with the application.
  }
}

// A new skin going round is not active until every window has it; the menus stay with the painter
// meanwhile, so that a switch of skins repaints them instead of building every menu twice.
void TsSkinableMenus::UpdateActive() {
  if (SkinBroadcasting) return;
  SetActive(SkinManager->LoadedSkin->Active);
}

void TsSkinableMenus::SetActive(bool Value) {
  if (Value == Active) return;
  Active = Value;
  try {
    HookApplicationMenus(Value);
  } catch (...) {
    // A menu that refuses the change keeps its drawing; the others have theirs.
  }
}

void TsSkinableMenus::HookApplicationMenus(bool On) {
  // Handing back releases only the painter's own handlers, wherever they are.
  const bool Popups = !On || (SkinManager && SkinManager->SkinnedPopups());
  VisitOwned(*Application(), [&](TComponent &Component) {
    if (auto *Main = dynamic_cast<TMainMenu *>(&Component)) {
      InitMainMenu(*Main, On);
      for (TMenuItem *Item : Main->Items()->Items())
        InitSubItems(*Item, On);
    } else if (auto *Popup = dynamic_cast<TPopupMenu *>(&Component); Popup && Popups) {
      InitPopupMenu(*Popup, On);
    } else if (auto *Item = dynamic_cast<TMenuItem *>(&Component); Item && Popups) {
      const TMenu *Menu = Item->Menu();
      if (!dynamic_cast<const TMainMenu *>(Menu)) InitSubItems(*Item, On);
    }
  });
}

void TsSkinableMenus::InitMainMenu(TMainMenu &Menu, bool On) {
  const bool SkinActive = On && SkinManager && SkinManager->LoadedSkin->Active;
  for (TMenuItem *Item : Menu.Items()->Items())
    SetTopLineHandlers(this, *Item, On, SkinActive);
  if (!Menu.IsDestroying()) Menu.SetOwnerDraw(On);
}

void TsSkinableMenus::InitPopupMenu(TPopupMenu &Menu, bool On) {
  Menu.SetOwnerDraw(On);
  InitSubItems(*Menu.Items(), On);
}

void TsSkinableMenus::InitSubItems(TMenuItem &Item, bool On) {
  for (TMenuItem *Sub : Item.Items()) {
    if (!On || !IsTopLineItem(*Sub)) SetPopupHandlers(this, *Sub, On);
    InitSubItems(*Sub, On);
  }
}

void TsSkinableMenus::InitItem(TMenuItem &Item, bool On) {
  ClearMenuBGCache();
  if (TMenu *Menu = Item.Menu()) Menu->SetOwnerDraw(On);
  if (On && IsTopLineItem(Item)) {
    Item.OnAdvancedDrawItem = TItemDraw{this, true};
    Item.OnMeasureItem = TItemMeasure{this, true};
  } else if (!On || (SkinManager && SkinManager->SkinnedPopups())) {
    SetPopupHandlers(this, Item, On);
  }
}

// ----- Kinds and sizes
// ---------------------------------------------------------------------------------------

bool TsSkinableMenus::IsCaptionItem(const TMenuItem &Item) {
  const std::wstring &Caption = Item.Caption();
  return Caption.size() > 1 && Caption.front() == L'-' && Caption.back() == L'-';
}

bool TsSkinableMenus::IsTopLineItem(const TMenuItem &Item) {
  const TMenuItem *Parent = Item.Parent();
  return Parent && !Parent->Parent() && dynamic_cast<const TMainMenu *>(Item.Menu());
}

// Our menu items carry no pictures: each reserves the default glyph box.
SIZE TsSkinableMenus::GetGlyphSize(const TMenuItem &) const { return {16, 16}; }

int TsSkinableMenus::ItemHeight(const TMenuItem &Item, TCanvas &Canvas) const {
  if (Item.IsLine()) return 2;
  const int Text = TextLineHeight(Canvas);
  if (IsCaptionItem(Item)) return Text + 2 * Margin;
  return std::max<int>(GetGlyphSize(Item).cy, Text) + 2 * Margin;
}

// The system lays out the visible items only; a hidden one takes no room.
int TsSkinableMenus::PopupHeight(const TMenuItem &Parent, TCanvas &Canvas) const {
  int Height = 0;
  for (const TMenuItem *Item : Parent.Items())
    if (Item->Visible()) Height += ItemHeight(*Item, Canvas);
  return Height;
}

int TsSkinableMenus::ItemTop(const TMenuItem &Item, TCanvas &Canvas) const {
  int Top = 0;
  for (const TMenuItem *Sibling : Item.Parent()->Items()) {
    if (Sibling == &Item) break;
    if (Sibling->Visible()) Top += ItemHeight(*Sibling, Canvas);
  }
  return Top;
}

void TsSkinableMenus::MeasureMenuItem(TObject *Sender, TCanvas &Canvas, int &Width, int &Height) {
  auto *Item = dynamic_cast<TMenuItem *>(Sender);
  if (!Item || IsDestroyed(*Item)) return;
  UseMenuFont(Canvas, false);
  const int Glyphs = 2 * GetGlyphSize(*Item).cx + 3 * Margin;
  if (Item->IsLine()) {
    MenuItemType = smDivider;
    Width = Glyphs;
  } else if (IsCaptionItem(*Item)) {
    MenuItemType = smCaption;
    Width = Glyphs + Canvas.TextWidth(L"-" + Item->Caption() + L"-");
  } else {
    MenuItemType = smNormal;
    const std::wstring Text = Item->Caption() + ShortCutText(*Item);
    RECT R{0, 0, 12, 0};
    Canvas.RequireTools();
    DrawTextW(Canvas.Handle(), Text.c_str(), -1, &R, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP);
    Width = Glyphs + (R.right - R.left);
  }
  Height = ItemHeight(*Item, Canvas);
}

void TsSkinableMenus::MeasureMenuBarItem(TObject *Sender, TCanvas &Canvas, int &Width, int &Height) {
  auto *Item = dynamic_cast<TMenuItem *>(Sender);
  if (!Item) return;
  Height = GetSystemMetrics(SM_CYMENU) - 1;
  // The maximised child's icon stands in for its item.
  if (Item->Name() == ChildIconItemName) {
    Width = 8;
    return;
  }
  UseMenuFont(Canvas, false);
  const int ChildButtons = IsLastItemBeforeChildButtons(*Item) ? ChildButtonsWidth : 0;
  Width = std::max(Width, Canvas.TextWidth(Item->Caption() + ShortCutText(*Item)) + ChildButtons);
}

bool TsSkinableMenus::IsLastItemBeforeChildButtons(const TMenuItem &Item) {
  return IsTopLineItem(Item) && Item.Parent()->Items().back() == &Item && MDIChildMaximized();
}

// ----- Drop-down items
// ---------------------------------------------------------------------------------------

TBitmap &TsSkinableMenus::MenuBackground(TMenuItem &Item, TCanvas &Canvas, int Width) {
  const TMenuItem *Key = Item.Parent()->Items().front();
  auto Found = std::find_if(MenuBGCache.begin(), MenuBGCache.end(),
                            [Key](const TMenuBackground &Entry) { return Entry.Key == Key; });
  if (Found != MenuBGCache.end()) return *Found->Bitmap;
  auto Bitmap = std::make_unique<TBitmap>(Width, PopupHeight(*Item.Parent(), Canvas), pf24bit);
  const TRect All{0, 0, Bitmap->Width(), Bitmap->Height()};
  // A skin without MAINMENU leaves the system's menu colour.
  FillSolidRect(Bitmap->Canvas().Handle(), All, clMenu);
  PaintSectionItem(SkinManager->GetSkinIndex(L"MAINMENU"), L"MAINMENU", EmptyCacheInfo, false, 0, All, {},
                   Bitmap.get(), SkinManager);
  MenuBGCache.push_back({std::move(Bitmap), Key});
  return *MenuBGCache.back().Bitmap;
}

void TsSkinableMenus::DrawSeparator(TMenuItem &Item, TCanvas &Canvas, const RECT &Rect) {
  TBitmap Line(Rect.right - Rect.left, Rect.bottom - Rect.top, pf24bit);
  CopyFacePart(Line, MenuBackground(Item, Canvas, Line.Width()), 0, ItemTop(Item, Canvas));
  const int Inset = BorderWidth + Margin;
  TRect Edge{Inset, 0, Line.Width() - Inset, Line.Height()};
  int Width = 1;
  DrawBevelFrame(PixelsOf(Line), Edge, 0x808080, 0xFFFFFF, Width);
  CopyToCanvas(Canvas, Rect, Line);
}

void TsSkinableMenus::WriteItemTexts(TMenuItem &Item, TCanvas &Canvas, const RECT &TextRect, bool Hot,
                                     const std::wstring &Section, UINT Flags) {
  const int SkinIndex = SkinManager->GetSkinIndex(Section);
  std::wstring Caption = Item.Caption();
  if (!Caption.empty() && Caption.front() == L'\b') {
    Caption = Caption.substr(1) + L"      ";
    Flags |= DT_RIGHT;
  } else {
    Flags |= AlignmentDrawFlags(Alignment);
  }
  TRect R = ToTRect(TextRect);
  WriteContourText(Canvas, Caption.c_str(), true, R, Flags, SkinIndex, Hot, SkinManager);
  const std::wstring ShortCut = ShortCutText(Item);
  if (ShortCut.empty()) return;
  // The whole text fits: it ends 8 pixels inside the item and may reach to the caption's start.
  TRect Keys{TextRect.left, TextRect.top, TextRect.right - 8, TextRect.bottom};
  WriteContourText(Canvas, ShortCut.c_str(), true, Keys, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, SkinIndex,
                   Hot, SkinManager);
}

void TsSkinableMenus::DrawMenuItem(TObject *Sender, TCanvas &Canvas, RECT Rect, TOwnerDrawState State) {
  auto *Item = dynamic_cast<TMenuItem *>(Sender);
  if (!Item || !Item->Parent() || !SkinManager) return;
  // The menu of a drop-down button is showing: the button no longer holds the mouse.
  ActiveDropDownControl = nullptr;
  UseMenuFont(Canvas, false);
  if (Item->IsLine()) {
    MenuItemType = smDivider;
    return DrawSeparator(*Item, Canvas, Rect);
  }
  // A caption item is measured but left unpainted.
  if (IsCaptionItem(*Item)) {
    MenuItemType = smCaption;
    return;
  }
  MenuItemType = smNormal;
  TBitmap Face(Rect.right - Rect.left, Rect.bottom - Rect.top, pf24bit);
  TBitmap &Background = MenuBackground(*Item, Canvas, Face.Width());
  const int Top = ItemTop(*Item, Canvas);
  CopyFacePart(Face, Background, 0, Top);
  const bool Enabled = Item->Enabled() && !(State & odDisabled);
  const bool Hot = Enabled && (State & (odSelected | odHotLight));
  const TRect All{0, 0, Face.Width(), Face.Height()};
  PaintSectionItem(SkinManager->GetSkinIndex(L"MENUITEM"), L"MENUITEM", {&Background, 0, 0, true}, true,
                   Enabled && (State & odSelected) ? 1 : 0, All, {0, Top}, &Face, SkinManager);
  const SIZE Glyph = GetGlyphSize(*Item);
  if (Item->Checked()) {
    const int T = (Face.Height() - Glyph.cy) / 2;
    TRect Box{Margin, T, Margin + Glyph.cx, T + Glyph.cy};
    BlendRectWithColor(PixelsOf(Face), {Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1}, 50, 0xFFFFFF);
    TRect Edge = Box;
    int Width = 1;
    DrawBevelFrame(PixelsOf(Face), Edge, 0x808080, 0xFFFFFF, Width);
    DrawCheckMark(Face.Canvas().Handle(), Box, true, 0x000000);
  }
  TCanvas &Surface = Face.Canvas();
  UseMenuFont(Surface, Item->Default());
  const RECT TextRect{Glyph.cx + 2 * Margin, 0, Face.Width(), Face.Height()};
  WriteItemTexts(*Item, Surface, TextRect, Hot, L"MENUITEM",
                 DT_EXPANDTABS | DT_SINGLELINE | DT_NOCLIP | DT_HIDEPREFIX);
  if (const int Section = SkinManager->GetSkinIndex(L"MENUITEM");
      Item->Count() > 0 && SkinManager->IsValidSkinIndex(Section))
    DrawSubmenuArrow(Surface.Handle(), TextRect, SkinManager->Sections[Section], Hot);
  if (OnDrawItem) OnDrawItem(Item, Surface, ToRECT(All), State, smNormal);
  if (!Enabled) FadeIntoFace(Face, Background, 0, Top);
  CopyToCanvas(Canvas, Rect, Face);
  // The system draws its own arrow over a submenu's item once this returns: the item is finished.
  if (Item->Count() > 0) ExcludeClipRect(Canvas.Handle(), Rect.left, Rect.top, Rect.right, Rect.bottom);
}

// ----- Menu-line items
// ---------------------------------------------------------------------------------------

// The system draws a top-level item when it is selected (F10, Alt, an open drop-down) and when it is
// no longer, in the coordinates of the form's window, over the form's menu line.
void TsSkinableMenus::DrawMDIMenuBarItem(TObject *Sender, TCanvas &Canvas, RECT Rect, TOwnerDrawState State) {
  auto *Item = dynamic_cast<TMenuItem *>(Sender);
  auto *Menu = Item ? dynamic_cast<TMainMenu *>(Item->Menu()) : nullptr;
  if (!Menu || !Menu->Window() || Item->Name() == ChildIconItemName) return;
  SharedCacheInfo.Ready = false;
  SendMessageW(Menu->Window(), SkinCommandMessage,
               SkinCommandWParam(SkinCommandGetCacheInfo, MenuLineFaceQuery), 0);
  if (!SharedCacheInfo.Ready || !SharedCacheInfo.Bitmap) return;
  DrawMenuLineItem(*Item, Canvas, Rect, State, {SharedCacheInfo.Bitmap, SharedCacheInfo.Y});
}

void TsSkinableMenus::DrawMenuLineItem(TMenuItem &Item, TCanvas &Canvas, RECT Rect, TOwnerDrawState State,
                                       const TsMenuLineFace &Face) {
  if (!Face.Bitmap || !SkinManager) return;
  MenuItemType = smTopLine;
  const bool Enabled = Item.Enabled() && !(State & odDisabled);
  const bool Hot = Enabled && (State & (odSelected | odHotLight));
  const TPoint Ofs{Rect.left, Rect.top - Face.Top};
  TBitmap Bitmap(Rect.right - Rect.left, Rect.bottom - Rect.top, pf24bit);
  CopyFacePart(Bitmap, *Face.Bitmap, Ofs.X, Ofs.Y);
  const TRect All{0, 0, Bitmap.Width(), Bitmap.Height()};
  if (Hot)
    PaintSectionItem(SkinManager->GetSkinIndex(L"MENUITEM"), L"MENUITEM", {Face.Bitmap, 0, 0, true}, true, 1,
                     All, Ofs, &Bitmap, SkinManager);
  TCanvas &Surface = Bitmap.Canvas();
  UseMenuFont(Surface, Item.Default());
  WriteItemTexts(Item, Surface, {Margin, 0, Bitmap.Width() - Margin, Bitmap.Height()}, Hot, L"MENULINE",
                 DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE);
  if (OnDrawItem) OnDrawItem(&Item, Surface, ToRECT(All), State, smTopLine);
  if (!Enabled) FadeIntoFace(Bitmap, *Face.Bitmap, Ofs.X, Ofs.Y);
  CopyToCanvas(Canvas, Rect, Bitmap);
}
