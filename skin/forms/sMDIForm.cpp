#include "skin/forms/sMDIForm.h"

#include "skin/RectConversion.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "skin/forms/sMDIScroll.h"
#include "skin/forms/sSkinProvider.h"
#include "ui/PaintPause.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinMenus.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"

#include <optional>
#include <vector>

namespace {

TMenuItem *NewCommand(TComponent *Owner, const std::wstring &Name, const std::wstring &Caption) {
  auto *Item = NewComponent<TMenuItem>(Owner);
  Item->SetName(Name);
  Item->SetCaption(Caption);
  return Item;
}

// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND Wnd, HWND Within) {
  RECT R;
  GetWindowRect(Wnd, &R);
  MapWindowPoints(nullptr, Within, reinterpret_cast<POINT *>(&R), 2);
  return R;
}

std::vector<TRect> VisibleChildren(HWND Client) {
  std::vector<TRect> Children;
  for (HWND Child = GetWindow(Client, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
    if (IsWindowShown(Child)) Children.push_back(ToTRect(RectIn(Child, Client)));
  return Children;
}

// The client moves its children itself: the system's client, reporting no range, would not.
void MoveChildren(HWND Client, int DX, int DY) {
  for (HWND Child = GetWindow(Client, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    const RECT R = RectIn(Child, Client);
    SetWindowPos(Child, nullptr, R.left + DX, R.top + DY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The face does not scroll with the children.
  InvalidateRect(Client, nullptr, TRUE);
}

} // namespace

TsMDIForm::TsMDIForm(TsSkinProvider &Provider) : Provider(Provider), Form(Provider.Form()) {
  CreateChildIconItem();
  HookClient();
}

TsMDIForm::~TsMDIForm() {
  Free(ChildIconItem);
  // A form being freed has freed the bars and its client window already.
  if (Form->IsDestroying()) return;
  for (TComponent *Control : {static_cast<TComponent *>(VertBar), static_cast<TComponent *>(HorzBar),
                              static_cast<TComponent *>(Grip)})
    Free(Control);
  if (FOldClientProc) {
    Form->ClientWindowProc = FOldClientProc;
    if (Form->ClientHandle())
      RedrawWindow(Form->ClientHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
}

void TsMDIForm::CreateChildIconItem() {
  ChildIconItem = NewCommand(&Provider, ChildIconItemName, L"");
  const std::pair<const wchar_t *, const wchar_t *> Names[] = {{L"ItemMDIRestore", L"Restore"},
                                                               {L"ItemMDIMinimize", L"Minimize"},
                                                               {L"", L"-"},
                                                               {L"ItemMDIClose", L"Close"}};
  const WPARAM Commands[] = {SC_RESTORE, SC_MINIMIZE, 0, SC_CLOSE};
  // The commands go with the icon item, however often the provider makes one.
  for (std::size_t i = 0; i < std::size(Names); ++i) {
    TMenuItem *Item = NewCommand(ChildIconItem, Names[i].first, Names[i].second);
    if (const WPARAM Command = Commands[i])
      Item->OnClick = [this, Command](TObject *) { SendToActiveChild(Command); };
    ChildIconItem->Add(Item);
  }
  ChildIconItem->Items().back()->SetShortCut(ShortCut(VK_F4, scCtrl));
  TsSkinManager *Manager = Provider.SkinData.SkinManager();
  if (!Manager) return;
  for (TMenuItem *Item : ChildIconItem->Items())
    if (!Item->IsLine()) Manager->SkinableMenus->InitItem(*Item, true);
  Manager->SkinableMenus->InitItem(*ChildIconItem, true);
}

void TsMDIForm::SendToActiveChild(WPARAM Command) {
  if (TCustomForm *Child = Form->ActiveMDIChild())
    SendMessageW(Child->WindowHandle(), WM_SYSCOMMAND, Command, 0);
}

bool TsMDIForm::ChildMaximized() const {
  const TCustomForm *Child = Form->ActiveMDIChild();
  return Child && Child->WindowState() == wsMaximized;
}

void TsMDIForm::HookClient() {
  if (ClientHooked || !Form->ClientHandle()) return;
  // The procedure, when it is already in the chain, says so by setting the flag.
  SendSkinCommandToHandle(Form->ClientHandle(), SkinCommandQuerySkinned);
  if (ClientHooked) return;
  FOldClientProc = Form->ClientWindowProc;
  Form->ClientWindowProc = [this](TMessage &Message) { ClientWndProc(Message); };
}

// ----- The client window's procedure ---------------------------------------------------------------

void TsMDIForm::ClientWndProc(TMessage &Message) {
  if (Message.Msg == SkinCommandMessage) return ClientSkinCommand(Message);
  if (Form->IsDestroying() || !Provider.SkinData.IsSkinned() || !HandleSkinned(Message))
    FOldClientProc(Message);
}

// The messages of a skinned client that it handles or follows; false leaves one to the system's client.
bool TsMDIForm::HandleSkinned(TMessage &Message) {
  switch (Message.Msg) {
  case WM_NCPAINT:
  case WM_ERASEBKGND:
  case WM_PAINT:
    return PaintMessage(Message);
  case WM_HSCROLL:
  case WM_VSCROLL:
    if (LOWORD(Message.WParam) == SB_THUMBPOSITION) {
      ScrollTo(Message);
      return true;
    }
    FOldClientProc(Message);
    InvalidateRect(Form->ClientHandle(), nullptr, TRUE);
    return true;
  case WM_SIZE:
    FOldClientProc(Message);
    InvalidateRect(Form->ClientHandle(), nullptr, TRUE);
    return true;
  case WM_MDIDESTROY:
  case WM_MDIACTIVATE:
  case WM_MDIMAXIMIZE:
  case WM_MDIRESTORE:
    FOldClientProc(Message);
    ChildChanged();
    return true;
  default:
    return false;
  }
}

// Behind a maximised child the client shows nothing of its own; until the face is ready the system
// paints it.
bool TsMDIForm::PaintMessage(TMessage &Message) {
  if (ChildMaximized()) return Message.Msg != WM_PAINT;
  if (!FaceReady()) return false;
  if (Message.Msg == WM_NCPAINT) {
    PaintClientBorder();
  } else if (Message.Msg == WM_ERASEBKGND) {
    PaintClientArea(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
  } else {
    const paint_dc Paint(Form->ClientHandle());
    const HDC Given = reinterpret_cast<HDC>(Message.WParam);
    PaintClientArea(Given ? Given : Paint.get());
  }
  return true;
}

void TsMDIForm::ClientSkinCommand(TMessage &Message) {
  const WORD Command = SkinCommandOf(Message);
  const bool Mine = Message.LParam == reinterpret_cast<LPARAM>(Provider.SkinData.SkinManager());
  if (Command == SkinCommandQuerySkinned) {
    ClientHooked = true;
    Message.LParam = 1;
  } else if (Command == SkinCommandRemoveSkin && Mine) {
    ClientHooked = false;
    RedrawWindow(Form->ClientHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN);
  } else if ((Command == SkinCommandSetSkin || Command == SkinCommandRefresh) && Mine) {
    // The face comes from the new skin: the client repaints itself rather than rely on the frame's
    // region change repainting what the form clips.
    RedrawWindow(Form->ClientHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
}

// The parent's face can be copied once the provider has painted it over the client's present place;
// before that (or while the form is made) the system paints the client.
bool TsMDIForm::FaceReady() {
  if (!Form->HandleAllocated() || (Form->ControlState & csCreating) || Form->IsLoading()) return false;
  const TRect Area = MDIArea(), &Painted = Provider.PaintedMDIArea;
  if (Area.Left != Painted.Left || Area.Top != Painted.Top || Area.Right != Painted.Right ||
      Area.Bottom != Painted.Bottom)
    Provider.SkinData.BGChanged = true;
  if (Provider.SkinData.BGChanged) Provider.PaintNonClientArea();
  const TBitmap &Cache = *Provider.SkinData.CacheBitmap;
  return !Provider.SkinData.BGChanged && Area.Width() > 0 && Area.Right <= Cache.Width() &&
         Area.Bottom <= Cache.Height();
}

// The face under the client's own area: the cache past the client's two-pixel edge.
void TsMDIForm::PaintClientArea(HDC DC) {
  const TRect Area = MDIArea();
  if (const std::optional<TColor> Color = Provider.MDIAreaColor) {
    const unique_hbrush Brush(CreateSolidBrush(static_cast<COLORREF>(*Color)));
    const RECT All{0, 0, Area.Width(), Area.Height()};
    FillRect(DC, &All, Brush.get());
    return;
  }
  BitBlt(DC, 0, 0, Area.Width(), Area.Height(), Provider.SkinData.CacheBitmap->Canvas().Handle(),
         Area.Left + 2, Area.Top + 2, SRCCOPY);
}

// The client's two-pixel edge, in four strips of the cache.
void TsMDIForm::PaintClientBorder() {
  const TRect A = MDIArea();
  const int W = A.Width(), H = A.Height();
  const window_dc DC(Form->ClientHandle(), GetWindowDC);
  const HDC Source = Provider.SkinData.CacheBitmap->Canvas().Handle();
  BitBlt(DC.get(), 0, 0, W, 2, Source, A.Left, A.Top, SRCCOPY);
  BitBlt(DC.get(), 0, 2, 2, H - 2, Source, A.Left, A.Top + 2, SRCCOPY);
  BitBlt(DC.get(), 2, H - 2, W - 2, 2, Source, A.Left + 2, A.Bottom - 2, SRCCOPY);
  BitBlt(DC.get(), W - 2, 2, 2, H - 2, Source, A.Right - 2, A.Top + 2, SRCCOPY);
}

// ----- Geometry --------------------------------------------------------------------------------------

int TsMDIForm::AlignedSize(TAlign Align) const {
  const bool Rows = Align == alTop || Align == alBottom, Columns = Align == alLeft || Align == alRight;
  int Size = 0;
  for (const TControl *Control : Form->Controls())
    if (Control->Visible() && Control->Align() == Align)
      Size += Rows ? Control->Height() : Columns ? Control->Width() : 0;
  return Size;
}

// Measured, not summed from the frame's parts: the tool bar and the menu line may take any height.
TRect TsMDIForm::MDIArea() const {
  const HWND Client = Form->ClientHandle();
  if (!Client || !Form->HandleAllocated()) return {};
  RECT Window, R;
  GetWindowRect(Form->WindowHandle(), &Window);
  GetWindowRect(Client, &R);
  return {R.left - Window.left, R.top - Window.top, R.right - Window.left, R.bottom - Window.top};
}

// ----- Scroll bars -----------------------------------------------------------------------------------

void TsMDIForm::ChildChanged() {
  if (Form->IsDestroying() || !Form->HandleAllocated()) return;
  const bool Maximized = ChildMaximized();
  UpdateChildButtonsItem();
  if (Maximized == FWasMaximized) return;
  FWasMaximized = Maximized;
  // A maximised child fills the client: the form's controls lying over the client (a logo in its
  // corner) go behind it, and come back over the client once no child is maximised.
  SetWindowPos(Form->ClientHandle(), Maximized ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The menu line shows the child's icon and buttons, or no longer does.
  Provider.InvalidateFrame();
  if (!Maximized) InvalidateRect(Form->ClientHandle(), nullptr, TRUE);
}

void TsMDIForm::UpdateScrollBars() {
  if (FScrollSyncing || Form->IsDestroying() || !Form->HandleAllocated() || !Form->ClientHandle()) return;
  TsClientBars Wanted;
  if (Provider.SkinData.IsSkinned() && Form->ActiveMDIChild() && !ChildMaximized()) {
    RECT Area;
    GetClientRect(Form->ClientHandle(), &Area);
    Wanted = ClientScrollBars(VisibleChildren(Form->ClientHandle()), Area.right, Area.bottom,
                              GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  }
  const scoped_flag Guard(FScrollSyncing);
  FVertOffset = Wanted.Vert.Offset;
  FHorzOffset = Wanted.Horz.Offset;
  PlaceBar(VertBar, true, Wanted.Vert, Wanted.Horz.Needed);
  PlaceBar(HorzBar, false, Wanted.Horz, Wanted.Vert.Needed);
  PlaceGrip(Wanted.Vert.Needed && Wanted.Horz.Needed);
}

TsScrollBar *TsMDIForm::MakeBar(bool Vertical) {
  auto *Bar = NewComponent<TsScrollBar>(Form);
  Bar->SkinData.SetSkinManager(Provider.SkinData.SkinManager());
  Bar->SetVisible(false);
  Bar->LinkedControl = Form;
  Bar->OnLinkedChange = [this, Vertical](TObject *, int) { BarChanged(Vertical); };
  Bar->OnMouseUp = [this](TObject *, TMouseButton, TShiftState, int, int) { BarReleased(); };
  Bar->SmallChange = 8;
  Bar->TabStop = false;
  Bar->SetKind(Vertical ? sbVertical : sbHorizontal);
  Bar->SetParent(Form);
  return Bar;
}

// The bars lie over the client's right and bottom edges, inside the form beside the client, each ending
// before a control of the form that lies in its way.
void TsMDIForm::PlaceBar(TsScrollBar *&Bar, bool Vertical, const TsClientBar &Wanted, bool BesideOther) {
  if (!Wanted.Needed) {
    if (Bar) Bar->SetVisible(false);
    return;
  }
  if (!Bar) Bar = MakeBar(Vertical);
  Bar->PaintSuspended = true;
  Bar->FollowRange(Wanted.Position, 0, Wanted.Max);
  Bar->SetPageSize(Wanted.Page);
  Bar->LargeChange = Wanted.Page;
  const RECT C = RectIn(Form->ClientHandle(), Form->WindowHandle());
  const int CX = GetSystemMetrics(SM_CXVSCROLL), CY = GetSystemMetrics(SM_CYHSCROLL);
  const TRect Full =
      Vertical ? TRect{C.right - CX - 2, C.top, C.right - 1, C.bottom - (BesideOther ? CY : 0) - 1}
               : TRect{C.left, C.bottom - CY - 2, C.right - (BesideOther ? CX + 1 : 0), C.bottom - 1};
  const TRect R = BarClearOf(Full, Vertical, ControlsOverClient());
  Bar->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  Bar->SkinData.SetUpdating(false);
  Bar->SkinData.BGChanged = true;
  Bar->PaintSuspended = false;
  if (!Bar->Visible()) Bar->SetVisible(true);
  Bar->BringToFront();
}

// The form's own controls that lie over the client window rather than beside it, bars and grip aside.
std::vector<TRect> TsMDIForm::ControlsOverClient() const {
  std::vector<TRect> Rects;
  for (TControl *Control : Form->Controls())
    if (Control->Visible() && Control->Align() == alNone && Control != VertBar && Control != HorzBar &&
        Control != Grip)
      Rects.push_back(ToTRect(Control->BoundsRect()));
  return Rects;
}

void TsMDIForm::PlaceGrip(bool Wanted) {
  const TRect Corner{VertBar ? VertBar->Left() + 1 : 0, HorzBar ? HorzBar->Top() + 1 : 0,
                     VertBar ? VertBar->Left() + VertBar->Width() : 0,
                     HorzBar ? HorzBar->Top() + HorzBar->Height() : 0};
  // A control in the corner keeps it.
  if (!Wanted || OverlapsAny(Corner, ControlsOverClient())) {
    if (Grip) Grip->SetVisible(false);
    return;
  }
  if (!Grip) {
    Grip = NewComponent<TsGrip>(Form);
    Grip->SkinData->SetSkinManager(Provider.SkinData.SkinManager());
    Grip->SetVisible(false);
    Grip->SetParent(Form);
  }
  Grip->SetBounds(Corner.Left, Corner.Top, Corner.Width(), Corner.Height());
  if (!Grip->Visible()) Grip->SetVisible(true);
  Grip->BringToFront();
}

// The user moved a bar: the children move so that the bar's position is the view's place.
void TsMDIForm::BarChanged(bool Vertical) {
  TsScrollBar *Bar = Vertical ? VertBar : HorzBar;
  if (FScrollSyncing || !Bar || Form->IsDestroying()) return;
  const scoped_flag Guard(FScrollSyncing);
  int &Offset = Vertical ? FVertOffset : FHorzOffset;
  const int Target = Bar->Position() + Offset;
  Bar->PaintSuspended = true;
  SendMessageW(Form->ClientHandle(), Vertical ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(Target)), 0);
  // The children moved by Target: position 0 now stands that much further back.
  Offset -= Target;
  Bar->PaintSuspended = false;
}

// A press on a bar ended: the client works out its scroll ranges for the children's new places, and the
// bars follow it.
void TsMDIForm::BarReleased() {
  SendMessageW(Form->ClientHandle(), WM_SIZE, 0, 0);
  Application()->ProcessMessages();
  UpdateScrollBars();
}

// The position is the client coordinate, signed, that becomes the view's origin.
void TsMDIForm::ScrollTo(TMessage &Message) {
  const int Target = static_cast<short>(HIWORD(Message.WParam));
  if (Message.Msg == WM_VSCROLL)
    MoveChildren(Form->ClientHandle(), 0, -Target);
  else
    MoveChildren(Form->ClientHandle(), -Target, 0);
}

void TsMDIForm::UpdateChildButtonsItem() {
  TMainMenu *Menu = Form->Menu();
  if (Menu) {
    const bool Maximised = ChildMaximized();
    const std::vector<TMenuItem *> &Items = Menu->Items()->Items();
    const bool Shown = !Items.empty() && Items.front() == ChildIconItem;
    if (Maximised && !Shown) {
      Menu->Items()->Insert(0, ChildIconItem);
      // Now a top-level item, it is drawn as one of the menu line: its icon, painted by the frame.
      if (TsSkinManager *Manager = Provider.SkinData.SkinManager())
        Manager->SkinableMenus->InitItem(*ChildIconItem, true);
      // The system measured the item as it came in, still as a drop-down item and much wider: the
      // line is laid out again at the item's own size, and painted so.
      Form->Perform(CM_MENUCHANGED, 0, 0);
      Provider.InvalidateFrame();
    } else if (!Maximised && Shown)
      Menu->Items()->Remove(ChildIconItem);
  }
  UpdateScrollBars();
}
