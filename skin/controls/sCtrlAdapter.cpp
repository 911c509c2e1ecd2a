#include "skin/controls/sCtrlAdapter.h"

#include "skin/controls/sControlPattern.h"
#include "skin/controls/sScrollBar.h"
#include "skin/sControlUtils.h"
#include "skin/sFrames.h"
#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinManager.h"
#include "skin/sUtils.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int GridItemKind = 227;

// A grid with a border draws the 3-D client edge, two pixels wide, or without Ctl3D a flat line.
int GridFrameWidth(const TCustomGrid &Grid) { return Grid.BorderStyle() == bsSingle ? Grid.Ctl3D() + 1 : 0; }
// The width that border takes from the columns' room: both sides, each with a line beside it.
int BorderReserve(const TCustomGrid &Grid) {
  return Grid.BorderStyle() == bsSingle ? 2 * (2 * Grid.Ctl3D() + 1) : 0;
}

// A left-button press in any attached grid, until its release: the release then updates the bars.
bool GridMouseDown = false;

bool AnswersSkinned(TWinControl *Control) {
  return Control->Parent() && QueryControlFlag(Control, SkinCommandQuerySkinned);
}

} // namespace

// ---------------------------------------------------------------- the adapter's search

void TsCtrlAdapter::SetAutoSearch(bool Value) {
  if (Value == FAutoSearch) return;
  FAutoSearch = Value;
  if (Value && !IsLoading()) AutoSearchControls();
}

TComponent *TsCtrlAdapter::OwnerContainer() const { return GetOwnerForm(Owner()); }

void TsCtrlAdapter::Loaded() {
  TComponent::Loaded();
  if (!OwnerContainer()) return;
  if (FAutoSearch)
    AutoSearchControls();
  else
    AttachNamedControls();
}

void TsCtrlAdapter::AutoSearchControls() {
  TComponent *Container = OwnerContainer();
  if (!Container) return;
  for (TComponent *Component : std::vector<TComponent *>(Container->Components()))
    if (IsAccepted(Component)) AddFound(static_cast<TWinControl *>(Component));
}

// ---------------------------------------------------------------- one grid

TsGridItem::TsGridItem(TsGridAdapter &Adapter) : SkinData(this, true), FAdapter(Adapter) {
  SkinData.ControlKind = GridItemKind;
}

TsGridItem::~TsGridItem() { DetachGrid(); }

bool TsGridItem::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value, TLayoutContext &Context) {
  if (Path != L"CtrlName") return ApplySkinDataProperty(SkinData, Path, Value, Context);
  CtrlName = Context.String(Value);
  return true;
}

void TsGridItem::AttachGrid(TCustomGrid *Grid) {
  if (AnswersSkinned(Grid)) return;
  CtrlName = Grid->Name();
  FGrid = Grid;
  SkinData.OwnerControl = Grid;
  SkinData.OwnerObject = Grid;
  if (SkinData.SkinSection().empty()) SkinData.SetSkinSection(FAdapter.DefaultSection);
  SkinData.UpdateIndexes();
  FOldWndProc = Grid->WindowProc;
  Grid->WindowProc = [this](TMessage &Message) { GridWndProc(Message); };
  // The grid may go before the adapter, whatever order the window frees them in.
  Grid->FreeNotification(&FAdapter);
  SkinData.BGChanged = true;
  if (Grid->Parent()) Grid->Perform(WM_NCPAINT, 0, 0);
  UpdateScrollBars();
}

void TsGridItem::DetachGrid() {
  if (!FAdapter.IsDestroying()) FreeBars();
  TCustomGrid *Grid = FGrid;
  if (!Grid) return;
  Grid->WindowProc = std::exchange(FOldWndProc, nullptr);
  Grid->RemoveFreeNotification(&FAdapter);
  ForgetGrid();
  if (Grid->IsDestroying()) return;
  SetGridColors(Grid, SkinData, false);
  Grid->Perform(WM_NCPAINT, 0, 0);
}

void TsGridItem::ForgetGrid() {
  FGrid = nullptr;
  FOldWndProc = nullptr;
  SkinData.OwnerControl = nullptr;
  SkinData.OwnerObject = this;
}

void TsGridItem::Forget(const TComponent *Component) {
  if (Component == FGrid) ForgetGrid();
  if (Component == VSBar) VSBar = nullptr;
  if (Component == HSBar) HSBar = nullptr;
}

void TsGridItem::FreeBars() {
  for (TsScrollBar **Bar : {&VSBar, &HSBar})
    if (TsScrollBar *Gone = std::exchange(*Bar, nullptr)) Free(Gone);
}

bool TsGridItem::Skinned() const {
  return !FGrid->IsDestroying() && FGrid->Parent() && SkinData.IsSkinned(true);
}

void TsGridItem::GridWndProc(TMessage &Message) {
  if (!FGrid) return;
  if (Message.Msg == SkinCommandMessage) {
    // The grid's own procedure never hears a skin command.
    Skinned() ? HandleSkinnedCommand(Message) : HandleUnskinnedCommand(Message);
    return;
  }
  if (!Skinned()) {
    FOldWndProc(Message);
    return;
  }
  switch (Message.Msg) {
  case WM_SIZE:
    SkinData.BGChanged = SkinData.BGChanged || FGrid->Visible();
    FOldWndProc(Message);
    FGrid->Perform(WM_NCPAINT, 0, 0);
    if (FGrid && FGrid->Visible()) Update();
    return;
  case WM_NCPAINT:
    // A grid without its window yet has no frame to paint; asking for one would make the whole form.
    if (!FGrid->Visible() || !FGrid->HandleAllocated()) return;
    // Native scroll bars paint themselves in the frame; the border strips go over the rest.
    if (NativeBarShows()) FOldWndProc(Message);
    PaintBorder();
    Update();
    return;
  case WM_PRINT:
    FGrid->Perform(WM_PAINT, Message.WParam, Message.LParam);
    FGrid->Perform(WM_NCPAINT, Message.WParam, Message.LParam);
    return;
  case WM_HSCROLL:
  case WM_VSCROLL: {
    const scoped_flag Guard(FScrollBarsUpdating);
    FOldWndProc(Message);
    return;
  }
  case WM_LBUTTONDOWN:
    FOldWndProc(Message);
    GridMouseDown = true;
    return;
  case WM_LBUTTONUP:
    FOldWndProc(Message);
    if (std::exchange(GridMouseDown, false)) Update();
    return;
  case WM_KEYDOWN:
  case WM_KEYUP:
  case CM_INVALIDATE:
    FOldWndProc(Message);
    SyncBars();
    Update();
    return;
  case WM_EXITSIZEMOVE:
    SkinData.BGChanged = true;
    [[fallthrough]];
  case WM_ENABLE:
  case WM_MOUSEWHEEL:
  case CM_SHOWINGCHANGED:
    FOldWndProc(Message);
    if (Message.Msg == WM_ENABLE) FGrid->Repaint();
    Update();
    return;
  }
  FOldWndProc(Message);
}

void TsGridItem::HandleUnskinnedCommand(TMessage &Message) {
  const bool Own = Message.LParam == reinterpret_cast<LPARAM>(SkinData.SkinManager());
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    if (!Own) break;
    FScrollBarsUpdating = false;
    SkinData.UpdateIndexes();
    break;
  case SkinCommandRemoveSkin:
    if (!Own || FGrid->IsDestroying()) break;
    SkinData.SkinIndex = SkinData.BorderIndex = -1;
    FreeBars();
    SetGridColors(FGrid, SkinData, false);
    FGrid->Perform(CM_RECREATEWND);
    break;
  case SkinCommandQuerySkinned:
    Message.LParam = Message.Result = 1;
    break;
  }
}

void TsGridItem::HandleSkinnedCommand(TMessage &Message) {
  const bool Own = Message.LParam == reinterpret_cast<LPARAM>(SkinData.SkinManager());
  switch (SkinCommandOf(Message)) {
  case SkinCommandSetSkin:
    if (!Own) break;
    SkinData.BGChanged = true;
    FScrollBarsUpdating = false;
    SkinData.UpdateIndexes();
    break;
  case SkinCommandRemoveSkin:
    if (!Own) break;
    FreeBars();
    SetGridColors(FGrid, SkinData, false);
    break;
  case SkinCommandRefresh:
    if (!Own) break;
    SkinData.BGChanged = true;
    FGrid->Perform(WM_NCPAINT);
    if (SkinData.SkinManager()->FixedIndexes[fiGlobalInfo] >= 0) SetGridColors(FGrid, SkinData, true);
    FGrid->Repaint();
    Update();
    break;
  case SkinCommandGetCacheInfo:
    SharedCacheInfo = {SkinData.CacheBitmap.get(), 0, 0, true};
    break;
  case SkinCommandEndUpdate:
    if (!SkinData.IsUpdating() || !FGrid->Visible()) break;
    SkinData.SetUpdating(false);
    FGrid->Perform(WM_NCPAINT);
    break;
  case SkinCommandQuerySkinned:
    Message.LParam = Message.Result = 1;
    break;
  }
}

void TsGridItem::PrepareBorderCache() {
  if (!SkinData.BGChanged) return;
  const TsCacheInfo CI = SkinData.GetParentCacheInfo();
  SkinData.PrepareCacheBitmap();
  PaintControlItem(SkinData, CI, false, 0, {0, 0, FGrid->Width(), FGrid->Height()},
                   {FGrid->Left(), FGrid->Top()}, SkinData.CacheBitmap.get());
  SkinData.BGChanged = false;
}

// The border strips of the cached face go over the window's frame; the cells draw themselves.
void TsGridItem::PaintBorder() {
  SkinData.SetUpdating(SkinData.IsUpdating());
  if (SkinData.Updating || (FGrid->ControlState & csCreating) || FAdapter.IsLoading()) return;
  PrepareBorderCache();
  const window_dc DC(FGrid->Handle(), GetWindowDC);
  const int Saved = SaveDC(DC.get());
  const scope_exit Restore([&DC, Saved] { RestoreDC(DC.get(), Saved); });
  FillCornersFromParent(SkinData, 0);
  const HDC Face = SkinData.CacheBitmap->Canvas().Handle();
  for (const TRect &R : BorderPieces())
    BitBlt(DC.get(), R.Left, R.Top, R.Width(), R.Height(), Face, R.Left, R.Top, SRCCOPY);
}

// A native bar that no substitute bar hides: painting one under a substitute is wasted (the grid clips
// its siblings), and it is the dearest part of the frame under Wine, about 10 ms a bar.
bool TsGridItem::NativeBarShows() const {
  const HWND Grid = FGrid->Handle();
  const auto Covered = [](const TsScrollBar *Bar) { return Bar && Bar->Visible(); };
  return (HasScrollBarStyle(Grid, 0) && !Covered(HSBar)) || (HasScrollBarStyle(Grid, 1) && !Covered(VSBar));
}

// The pieces of the window the skinned face covers: the border strips, and where the native bars lie
// under the substitute ones, their strips; without a border only the corner between both bars, which
// neither substitute bar covers.
std::vector<TRect> TsGridItem::BorderPieces() const {
  const int W = FGrid->Width(), H = FGrid->Height();
  const bool Vertical = VSBar && VSBar->Visible(), Horizontal = HSBar && HSBar->Visible();
  // Where the bars begin in the grid's window, inside its border.
  const int BarsLeft = Vertical ? VSBar->Left() - FGrid->Left() : W;
  const int BarsTop = Horizontal ? HSBar->Top() - FGrid->Top() : H;
  std::vector<TRect> Pieces;
  if (FGrid->BorderStyle() != bsSingle) {
    if (Vertical && Horizontal) Pieces.push_back({BarsLeft, BarsTop, W, H});
    return Pieces;
  }
  const int F = std::min((W - FGrid->ClientWidth()) / 2, GridFrameWidth(*FGrid));
  Pieces = {{0, 0, F, H}, {F, 0, W, F}, {W - F, F, W, H}, {F, H - F, W, H}};
  if (Vertical) Pieces.push_back({BarsLeft, 0, W, H});
  if (Horizontal) Pieces.push_back({0, BarsTop, W, H});
  return Pieces;
}

// ---------------------------------------------------------------- the substitute bars

void TsGridItem::Update() {
  if (!FScrollBarsUpdating) UpdateScrollBars();
}

bool TsGridItem::VertBarNeeded() const {
  const TScrollStyle Bars = FGrid->ScrollBars();
  return FGrid->Visible() && (Bars == ssVertical || Bars == ssBoth) &&
         FGrid->RowCount() - FGrid->VisibleRowCount() - FGrid->FixedRows() > 0;
}

bool TsGridItem::HorzBarNeeded() const {
  const TScrollStyle Bars = FGrid->ScrollBars();
  return (Bars == ssHorizontal || Bars == ssBoth) &&
         FGrid->ColCount() - FGrid->VisibleColCount() - FGrid->FixedCols() >= 1;
}

TGridBar TsGridItem::VerticalBar() const {
  TGridBar Bar;
  Bar.Needed = IsControlUsable(FGrid) && VertBarNeeded();
  Bar.Min = FGrid->FixedRows();
  Bar.Max = FGrid->RowCount() - FGrid->VisibleRowCount();
  Bar.Page = FGrid->VisibleRowCount();
  const int F = GridFrameWidth(*FGrid), W = FGrid->Width(), H = FGrid->Height();
  const int Below = HorzBarNeeded() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  Bar.Bounds = {W - GetSystemMetrics(SM_CXVSCROLL) - F, F, W - F, H - F - Below};
  return Bar;
}

// The bar scrolls only as far as the last columns that fit beside the fixed ones.
TGridBar TsGridItem::HorizontalBar() const {
  TGridBar Bar;
  if (!HorzBarNeeded()) return Bar;
  std::vector<int> Widths;
  int Reserved = (VSBar ? VSBar->Width() : 0) + BorderReserve(*FGrid);
  for (int Col = 0; Col < FGrid->ColCount(); ++Col) {
    Widths.push_back(FGrid->ColWidths(Col));
    if (Col < FGrid->FixedCols()) Reserved += FGrid->ColWidths(Col);
  }
  Bar.Min = FGrid->FixedCols();
  Bar.Max = FGrid->ColCount() - FittingColumns(Widths, FGrid->FixedCols(), FGrid->ClientWidth() - Reserved);
  Bar.Needed = Bar.Max > Bar.Min;
  const int F = GridFrameWidth(*FGrid), W = FGrid->Width(), H = FGrid->Height();
  const int Beside = VertBarNeeded() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  Bar.Bounds = {F, H - GetSystemMetrics(SM_CYHSCROLL) - F, W - F - Beside, H - F};
  return Bar;
}

TsScrollBar *TsGridItem::MakeBar(bool Vertical) {
  auto *Bar = NewComponent<TsScrollBar>(&FAdapter);
  const std::wstring ParentName = FGrid->Parent() ? FGrid->Parent()->Name() : L"";
  Bar->SetName(ParentName + FGrid->Name() + (Vertical ? L"VSBar" : L"HSBar"));
  Bar->SetVisible(false);
  Bar->LinkedControl = FGrid;
  Bar->OnLinkedChange = [this, Vertical](TObject *, int Previous) { BarChanged(Vertical, Previous); };
  Bar->TabStop = false;
  Bar->SetKind(Vertical ? sbVertical : sbHorizontal);
  // The window may free the bar before the adapter: the adapter hears of it.
  Bar->FreeNotification(&FAdapter);
  Bar->SetParent(FGrid->Parent());
  return Bar;
}

void TsGridItem::PlaceBar(TsScrollBar *&Bar, bool Vertical, const TGridBar &Place) {
  if (!Bar) Bar = MakeBar(Vertical);
  Bar->PaintSuspended = true;
  {
    const scoped_flag Guard(FScrollBarsUpdating);
    const int Position = Vertical ? FGrid->TopRow() : FGrid->LeftCol();
    Bar->FollowRange(std::clamp(Position, Place.Min, Place.Max), Place.Min, Place.Max);
    Bar->SetPageSize(Place.Page);
  }
  Bar->SmallChange = 1;
  Bar->LargeChange = Place.Page;
  Bar->SetEnabled(FGrid->Enabled());
  const TRect &R = Place.Bounds;
  Bar->SetBounds(FGrid->Left() + R.Left, FGrid->Top() + R.Top, R.Width(), R.Height());
  Bar->BringToFront();
  if (!Bar->Visible()) Bar->SetVisible(true);
  Bar->PaintSuspended = false;
}

void TsGridItem::UpdateScrollBars() {
  if (FScrollBarsUpdating || FAdapter.IsDestroying() || !FGrid || !FGrid->Parent() ||
      !FGrid->Parent()->Showing() || !IsControlUsable(FGrid) || !FGrid->HandleAllocated())
    return;
  const TGridBar Vertical = VerticalBar(), Horizontal = HorizontalBar();
  TsSkinManager *Manager = SkinData.SkinManager();
  const bool Skinned = Manager && Manager->LoadedSkin->Active && FGrid->Visible();
  for (auto [Bar, Needed] : {std::pair{VSBar, Vertical.Needed}, std::pair{HSBar, Horizontal.Needed}})
    if (Bar && (!Skinned || !Needed)) Bar->SetVisible(false);
  if (!Skinned) return;
  if (Vertical.Needed) PlaceBar(VSBar, true, Vertical);
  if (Horizontal.Needed) PlaceBar(HSBar, false, Horizontal);
}

// The grid moved by itself (keys, invalidation): the bars show where it is now.
void TsGridItem::SyncBars() {
  if (FScrollBarsUpdating || !FGrid) return;
  const scoped_flag Guard(FScrollBarsUpdating);
  if (VSBar) VSBar->SetPosition(FGrid->TopRow());
  if (HSBar) HSBar->SetPosition(FGrid->LeftCol());
}

// The user moved a bar: the grid scrolls to it.
void TsGridItem::BarChanged(bool Vertical, int PreviousPosition) {
  TsScrollBar *Bar = Vertical ? VSBar : HSBar;
  if (FScrollBarsUpdating || !FGrid || !Bar || Bar->Position() == PreviousPosition) return;
  const scoped_flag Guard(FScrollBarsUpdating);
  Bar->PaintSuspended = true;
  if (Vertical)
    FGrid->SetTopRow(Bar->Position());
  else
    FGrid->SetLeftCol(Bar->Position());
  Bar->PaintSuspended = false;
}

int FittingColumns(const std::vector<int> &Widths, int FixedCols, int Room) {
  int Sum = 0, Count = 0;
  for (int Col = static_cast<int>(Widths.size()) - 1; Col >= FixedCols; --Col) {
    Sum += Widths[Col];
    if (Sum > Room) break;
    ++Count;
  }
  return Count;
}

// ---------------------------------------------------------------- the grid adapter

TsGridAdapter::TsGridAdapter(TComponent *Owner)
    : TsCtrlAdapter(Owner), FControls(this, [this] { return new TsGridItem(*this); }) {
  DefaultSection = L"EDIT";
}

// The items give their grids back before the adapter goes.
TsGridAdapter::~TsGridAdapter() { FControls.Clear(); }

TsGridItem *TsGridAdapter::GetItem(int Index) const {
  return Index < 0 || Index >= ItemCount() ? nullptr : static_cast<TsGridItem *>(FControls.Items(Index));
}

int TsGridAdapter::IndexOfItem(const std::wstring &Name) const {
  const std::wstring Wanted = AsciiUpperCase(Name);
  for (int i = 0; i < ItemCount(); ++i)
    if (AsciiUpperCase(GetItem(i)->CtrlName) == Wanted) return i;
  return -1;
}

bool TsGridAdapter::IsAccepted(const TComponent *Component) const {
  return dynamic_cast<const TCustomGrid *>(Component) != nullptr;
}

void TsGridAdapter::AddFound(TWinControl *Control) {
  if (!AnswersSkinned(Control)) AddItem(Control, DefaultSection);
}

// A stored item that names the grid keeps its place.
void TsGridAdapter::AddItem(TWinControl *Control, const std::wstring &Section) {
  auto *Grid = dynamic_cast<TCustomGrid *>(Control);
  if (!Grid || AnswersSkinned(Grid)) return;
  TsGridItem *Item = nullptr;
  for (int i = ItemCount() - 1; i >= 0 && !Item; --i)
    if (GetItem(i)->CtrlName == Grid->Name()) Item = GetItem(i);
  if (!Item) Item = static_cast<TsGridItem *>(FControls.Add());
  Item->SkinData.SetSkinSection(Section);
  Item->AttachGrid(Grid);
  TsSkinManager *Manager = Item->SkinData.SkinManager();
  if (Grid->Parent() && Manager && Manager->FixedIndexes[fiGlobalInfo] >= 0 &&
      !(Grid->ControlState & csCreating))
    SetGridColors(Grid, Item->SkinData, true);
}

void TsGridAdapter::AttachNamedControls() {
  TComponent *Container = OwnerContainer();
  for (int i = 0; i < ItemCount(); ++i) {
    TsGridItem *Item = GetItem(i);
    if (Item->CtrlName.empty()) return;
    if (auto *Grid = dynamic_cast<TCustomGrid *>(FindComponentByPath(Container, Item->CtrlName))) {
      Item->SkinData.BGChanged = true;
      Item->AttachGrid(Grid);
    }
  }
}

void TsGridAdapter::RemoveItem(int Index) {
  if (TsGridItem *Item = GetItem(Index)) {
    Item->DetachGrid();
    FControls.Delete(Index);
  }
}

// A grid or bar being destroyed tells the adapter through its free notification: its item lets go of
// it at once, so nothing refers to it afterwards. A grid that joins the window after it has loaded is
// taken, and one the window lets go of without freeing it is given back.
void TsGridAdapter::Notification(TComponent *Component, TOperation Operation) {
  TsCtrlAdapter::Notification(Component, Operation);
  if (Operation == opRemove && Component->IsDestroying())
    for (int i = 0; i < ItemCount(); ++i)
      GetItem(i)->Forget(Component);
  if (IsDestroying() || Component->IsDestroying() || !IsAccepted(Component)) return;
  if (Operation == opInsert) {
    // While the window loads, its grids are found once it has loaded.
    if (AutoSearch() && !IsLoading()) AddFound(static_cast<TWinControl *>(Component));
    return;
  }
  // The grid's own item first: a grid made in code may have been named after it was taken.
  for (int i = 0; i < ItemCount(); ++i)
    if (GetItem(i)->Grid() == Component) return RemoveItem(i);
  for (int i = 0; i < ItemCount(); ++i)
    if (GetItem(i)->CtrlName == Component->Name()) return RemoveItem(i);
}

bool TsGridAdapter::ApplyProperty(const std::wstring &Path, const TLayoutValue &Value,
                                  TLayoutContext &Context) {
  if (Path == L"Controls")
    FControls.ReadLayout(Value, Context);
  else if (Path == L"AutoSearch")
    SetAutoSearch(Context.Boolean(Value));
  else
    return TsCtrlAdapter::ApplyProperty(Path, Value, Context);
  return true;
}

void SetGridColors(TCustomGrid *Grid, const TsCommonData &SkinData, bool Skinned) {
  if (!Grid || Grid->IsDestroying()) return;
  TsSkinManager *Manager = SkinData.SkinManager();
  if (Skinned && Manager && Manager->LoadedSkin->Active) {
    if (const int Global = Manager->FixedIndexes[fiGlobalInfo]; Manager->IsValidSkinIndex(Global)) {
      const TsGeneralData &Info = Manager->Sections[Global];
      if (Grid->FixedColor() != Info.Color) Grid->SetFixedColor(Info.Color);
      if (Grid->Color() != Info.HotColor) Grid->SetColor(Info.HotColor);
    }
    if (Manager->IsValidSkinIndex(SkinData.SkinIndex) &&
        Manager->Sections[SkinData.SkinIndex].HotFontColor[0] >= 0)
      Grid->Font.SetColor(Manager->Sections[SkinData.SkinIndex].HotFontColor[0]);
    return;
  }
  if (Grid->Parent() && Grid->FixedColor() != Grid->Parent()->Color())
    Grid->SetFixedColor(Grid->Parent()->Color());
  Grid->SetParentFont(true);
  Grid->SetColor(clWindow);
}
