/*
 * Keeps image-list indexes and indents in a collection beside the window's own strings and draws
 * both together. UpdateItems copies the captions from the collection to the window. When drawing,
 * the caption comes from the window's strings and the image from the collection item at the same
 * index, so both lists must keep the same order. Each drawing method splits on odComboBoxEdit,
 * between the closed box and a row of the dropped list. The image rectangle is worked out first,
 * since its right edge decides where the text starts.
 */
#include "skin/controls/sComboBoxEx.h"

#include "skin/RectConversion.h"
#include "skin/sCommonData.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

#include <algorithm>

namespace {

// How far each indent level moves a row of the dropped list.
constexpr int IndentStep = 16;
// Space between the image and the text.
constexpr int TextGap = 5;

int WidthOf(const RECT &R) { return R.right - R.left; }

} // namespace

void TsComboItem::SetCaption(const std::wstring &Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

TsComboItems::TsComboItems(TsCustomComboBoxEx *Owner) : TOwnedCollection(Owner), ComboBox(Owner) {}

// A non-empty caption calls Changed while the other fields still hold their defaults; the
// assignments after it are plain and notify nobody.
TsComboItem *TsComboItems::AddItem(const std::wstring &Caption, int ImageIndex, int SelectedImageIndex,
                                   int OverlayImageIndex, int Indent, void *Data) {
  TsComboItem *Item = Add();
  Item->SetCaption(Caption);
  Item->ImageIndex = ImageIndex;
  Item->SelectedImageIndex = SelectedImageIndex;
  Item->OverlayImageIndex = OverlayImageIndex;
  Item->Indend = Indent;
  Item->SetData(Data);
  return Item;
}

// Always an owner-drawn drop-down list of items of their own heights.
TsCustomComboBoxEx::TsCustomComboBoxEx(TComponent *Owner)
    : TsCommonComboBox(Owner), FItemsEx(std::make_unique<TsComboItems>(this)) {
  SetStyle(csDropDown);
  SetStyle(csOwnerDrawVariable);
  // Without a window this only marks the captions as pending, and CreateWnd copies them later.
  UpdateItems();
}

TsCustomComboBoxEx::~TsCustomComboBoxEx() {
  // The list can outlive the box, so it must drop the box from those it notifies.
  if (FImages) FImages->RemoveFreeNotification(this);
}

void TsCustomComboBoxEx::SetImages(TCustomImageList *Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) {
    FImages->FreeNotification(this);
    // Items only grow: a 24 pixel list raises 16 pixel items to 24, and a later 16 pixel list
    // leaves them at 24.
    if (GetItemHeight() < FImages->Height()) SetItemHeight(FImages->Height());
  } else if (HandleAllocated()) {
    RecreateWnd();
  }
  UpdateMargins();
}

bool TsCustomComboBoxEx::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                       TLayoutContext &Context) {
  if (Path != L"Images") return TsCommonComboBox::ApplyProperty(Path, Value, Context);
  // Going through SetImages, not the field, keeps the free notification and the item height right.
  Context.Reference<TCustomImageList>(Value, [this](TCustomImageList *List) { SetImages(List); });
  return true;
}

void TsCustomComboBoxEx::Notification(TComponent *Component, TOperation Operation) {
  TsCommonComboBox::Notification(Component, Operation);
  if (Operation == opRemove && Component == FImages) FImages = nullptr;
}

void TsCustomComboBoxEx::UpdateItems() {
  if (!HandleAllocated()) {
    FWindowItemsPending = true;
    return;
  }
  auto &Strings = static_cast<TsCustomComboBoxStrings &>(Items());
  Strings.BeginUpdate();
  // Empties the window's strings alone; the box's own Clear would also empty FItemsEx, the source
  // of this copy.
  Strings.Clear();
  for (int i = 0; i < FItemsEx->Count(); ++i)
    Strings.Insert(FItemsEx->Items(i)->Index(), FItemsEx->Items(i)->Caption());
  Strings.EndUpdate();
  FWindowItemsPending = false;
}

void TsCustomComboBoxEx::CreateWnd() {
  TsCommonComboBox::CreateWnd();
  // Runs after the inherited call because UpdateItems needs the window handle.
  if (FWindowItemsPending) UpdateItems();
  UpdateMargins();
}

void TsCustomComboBoxEx::Clear() {
  TsCommonComboBox::Clear();
  FItemsEx->Clear();
}

// The box has no edit of its own, so only the repaint tells.
void TsCustomComboBoxEx::UpdateMargins() {
  if (FImages && GetItemIndex() > -1) {
    if (FEditHandle) SendMessageW(FEditHandle, EM_SETMARGINS, EC_LEFTMARGIN, FImages->Width());
    return;
  }
  if (FEditHandle) SendMessageW(FEditHandle, EM_SETMARGINS, EC_LEFTMARGIN, 0);
  Invalidate();
}

TsComboItem *TsCustomComboBoxEx::ItemAt(int Index) const {
  // An index of -1, meaning no selection, gives null, which GetImageIndex and GetImageRect accept.
  return Index >= 0 && Index < FItemsEx->Count() ? FItemsEx->Items(Index) : nullptr;
}

TsComboItem *TsCustomComboBoxEx::SelectedItem() { return ItemAt(GetItemIndex()); }

int TsCustomComboBoxEx::GetImageIndex(const TsComboItem *Item, TOwnerDrawState State) const {
  if (!FImages || !Item) return -1;
  const bool SelectedRow = !(State & odComboBoxEdit) && (State & odSelected);
  // With ImageIndex 4 and SelectedImageIndex 7, the selected row shows 7 and the closed box 4;
  // with SelectedImageIndex -1 both show 4.
  return SelectedRow && Item->SelectedImageIndex >= 0 ? Item->SelectedImageIndex : Item->ImageIndex;
}

// Centred in the box's own height; a row of the dropped list moves right by its indent.
RECT TsCustomComboBoxEx::GetImageRect(const TsComboItem *Item, TOwnerDrawState State) const {
  if (!FImages || !Item) return {};
  // The same margin serves left and top: a box 24 high with 16 x 16 images gives 4, so the image
  // spans 4 to 20, and indent level 2 moves it to 36 to 52.
  const int Margin = (Height() - FImages->Height()) / 2;
  RECT R{Margin, Margin, Margin + FImages->Width(), Margin + FImages->Height()};
  if (!(State & odComboBoxEdit) && Item->Indend >= 1) OffsetRect(&R, IndentStep * Item->Indend, 0);
  return R;
}

bool TsCustomComboBoxEx::Highlighted(TOwnerDrawState State) const {
  // While the list is down the closed box loses its highlight, whatever the focus.
  return (SkinData->HasFocus || Focused() || (State & odFocused)) && !DroppedDown();
}

RECT TsCustomComboBoxEx::DrawImage(int Index, TOwnerDrawState State, int Top) {
  const TsComboItem *Item = ItemAt(Index);
  const RECT R = GetImageRect(Item, State);
  const int Image = GetImageIndex(Item, State);
  // The rectangle is returned even when the item has no image, so its caption still lines up with
  // those of its neighbours.
  if (WidthOf(R) > 0 && Image >= 0) FImages->Draw(Canvas(), R.left, Top, Image, Enabled());
  return R;
}

// The closed box's image: that of the selected item, where the face's text part begins. Without an
// image the text part keeps the whole height.
RECT TsCustomComboBoxEx::DrawEditImage(int Index, TOwnerDrawState State, const RECT &Rect) {
  // The right edge lies 3 pixels before Rect so that DrawSkinnedItem, which adds 3, starts its
  // text area exactly at Rect.left.
  if (Index <= -1) return {Rect.left, Rect.top, Rect.left - 3, Rect.bottom};
  RECT R = GetImageRect(SelectedItem(), State);
  const int Image = GetImageIndex(ItemAt(Index), State);
  if (Image >= 0)
    FImages->Draw(Canvas(), R.left, R.top, Image, Enabled());
  else
    R.bottom = Rect.bottom;
  return R;
}

void TsCustomComboBoxEx::WriteCentred(RECT Text, const std::wstring &Caption) {
  // A caption 14 high in a rectangle 20 high starts 3 pixels below its top.
  Canvas().TextRect(Text, Text.left, Text.top + (Text.bottom - Text.top - Canvas().TextHeight(Caption)) / 2,
                    Caption);
}

void TsCustomComboBoxEx::DrawSkinnedItem(int Index, RECT Rect, TOwnerDrawState State) {
  TCanvas &C = Canvas();
  C.Brush.Style = bsSolid;
  const std::wstring Caption = Index >= 0 ? Items().Strings(Index) : std::wstring();
  if (State & odComboBoxEdit) {
    C.Font.Assign(Font);
    const RECT Image = DrawEditImage(Index, State, Rect);
    RECT Text{Image.right + 3, Image.top, Width() - ButtonRect().Width() - 5, Image.bottom};
    const bool Highlight = Highlighted(State);
    if (Highlight) {
      C.Brush.Color = clHighlight;
      C.Font.SetColor(clHighlightText);
      C.FillRect(Text);
      DrawFocusRect(C.Handle(), &Text);
    }
    // With a clear brush the text leaves the highlight or the skinned face visible behind it.
    C.Brush.Style = bsClear;
    Text.left += 2;
    if (Highlight) return WriteCentred(Text, Caption);
    TRect Area = ToTRect(Text);
    WriteSkinText(C, Caption.c_str(), Enabled(), Area, DT_NOPREFIX, *SkinData, SkinData->ControlIsActive());
    return;
  }
  if (!ItemAt(Index)) return;
  const TsGeneralData &Section = SkinData->SkinManager()->Sections[SkinData->SkinIndex];
  C.Brush.Color = Section.Color;
  C.FillRect(Rect);
  C.Font.SetColor(Section.FontColor[0]);
  RECT Text = Rect;
  Text.left = DrawImage(Index, State, Rect.top).right + TextGap;
  // The highlight covers the text alone, 2 pixels before it and 6 after, never wider than the row.
  if (State & odSelected) {
    C.Brush.Color = clHighlight;
    C.Font.SetColor(clHighlightText);
    // Taken before the left edge moves: text at 25 and 60 wide gives a highlight from 23 to 91, or
    // to the row's end if that comes first.
    Text.right = std::min<LONG>(Text.left + C.TextWidth(Caption) + 6, Text.right);
    Text.left -= 2;
    C.FillRect(Text);
    DrawFocusRect(C.Handle(), &Text);
    // Undoes the widening, so the caption stays in place when its row is selected.
    Text.left += 2;
  }
  C.Brush.Style = bsClear;
  WriteCentred(Text, Caption);
}

void TsCustomComboBoxEx::DrawItem(int Index, RECT Rect, TOwnerDrawState State) {
  TCanvas &C = Canvas();
  const std::wstring Caption = Index >= 0 ? Items().Strings(Index) : std::wstring();
  RECT Text;
  if (State & odComboBoxEdit) {
    RECT Back = Rect;
    // The fill stops at the drop-down button to leave it unpainted.
    Back.right -= ButtonRect().Width();
    C.Brush.Color = Highlighted(State) ? clHighlight : Color();
    C.FillRect(Back);
    if (Index <= -1) return;
    const RECT Image = DrawEditImage(Index, State, Rect);
    Text = {Image.right + TextGap, Image.top, Width() - ButtonRect().Width() - 3, Image.bottom};
    C.Font.Assign(Font);
    if (State & odFocused) C.Font.SetColor(clHighlightText);
  } else {
    if (!ItemAt(Index)) return;
    const bool Selected = State & odSelected;
    C.Brush.Color = Selected ? clHighlight : Color();
    // Unlike in the skinned list, the highlight spans the whole row; it is filled before DrawImage
    // so that the image lies on top.
    C.FillRect(Rect);
    if (Selected) DrawFocusRect(C.Handle(), &Rect);
    C.Font.SetColor(Selected ? clHighlightText : Font.Color());
    Text = Rect;
    Text.left = DrawImage(Index, State, Rect.top).right + TextGap;
  }
  C.Brush.Style = bsClear;
  WriteCentred(Text, Caption);
}
