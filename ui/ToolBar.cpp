/*
 * Wraps the native toolbar control and keeps it in step with a list of windowless button objects.
 * Changes to buttons or images end in AddButtons, which refills the native bar and then copies the
 * resulting rectangles back into the objects. Command ids given out there link native
 * notifications (clicks, tool-tips, drop-downs, custom drawing) to their button through
 * ButtonOfCommand. Styles that the native bar takes at creation are changed by recreating the
 * window, while the border is drawn in the non-client area.
 */
#include "ui/ToolBar.h"

#include <algorithm>

#include "ui/Hint.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

namespace {

// Stands in for a separator's width when that is not positive.
constexpr int DefaultSeparatorWidth = 8;

// Separators and dividers both become BTNS_SEP, so the native bar makes no difference between
// them.
BYTE NativeStyle(TToolButtonStyle style) {
  switch (style) {
  case tbsCheck:
    return BTNS_CHECK;
  case tbsDropDown:
    return BTNS_DROPDOWN;
  case tbsSeparator:
  case tbsDivider:
    return BTNS_SEP;
  default:
    return BTNS_BUTTON;
  }
}

// A hint may hold a short and a long text separated by "|"; the tool-tip shows the short one.
std::wstring ShortHint(const std::wstring &hint) { return hint.substr(0, hint.find(L'|')); }

// The range leaves out WM_MOUSELEAVE, which therefore takes the ordinary path through WndProc.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

// The DrawEdge bits of the two border lines.
UINT EdgeBits(TEdgeStyle inner, TEdgeStyle outer) {
  static const UINT innerBits[] = {0, BDR_RAISEDINNER, BDR_SUNKENINNER};
  static const UINT outerBits[] = {0, BDR_RAISEDOUTER, BDR_SUNKENOUTER};
  return innerBits[inner] | outerBits[outer];
}

// Translates flag by flag, so the eb bits need not have the same values as the BF ones.
UINT EdgeSides(TEdgeBorders edges) {
  return (edges & ebLeft ? BF_LEFT : 0) | (edges & ebTop ? BF_TOP : 0) | (edges & ebRight ? BF_RIGHT : 0) |
         (edges & ebBottom ? BF_BOTTOM : 0);
}

} // namespace

// ---------------------------------------------------------------- TToolButton

TToolButton::TToolButton(TComponent *owner) : TGraphicControl(owner) {
  FWidth = 23;
  FHeight = 22;
}

// Leaves the bar while still a button, so that the bar forgets it.
TToolButton::~TToolButton() { SetParent(nullptr); }

// Null while the button has no parent or its parent is not a toolbar; callers must check.
TToolBar *TToolButton::ToolBar() const { return dynamic_cast<TToolBar *>(FParent); }

void TToolButton::SetImageIndex(int index) {
  if (index == FImageIndex) return;
  FImageIndex = index;
  if (TToolBar *bar = ToolBar()) bar->ButtonsChanged();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  if (TToolBar *bar = ToolBar()) bar->ButtonsChanged();
}

// The bar's window draws its push, check and drop-down buttons; separators and dividers it leaves.
bool TToolButton::DrawnByParentWindow() const {
  return FStyle == tbsButton || FStyle == tbsCheck || FStyle == tbsDropDown;
}

// A click toggles a check button inside the native bar, so the bar's answer counts once the button
// has a command id there. Until then FDown holds the state.
bool TToolButton::Down() const {
  TToolBar *bar = ToolBar();
  if (!bar || !bar->HandleAllocated() || !FCommand) return FDown;
  return SendMessageW(bar->WindowHandle(), TB_ISBUTTONCHECKED, FCommand, 0) != 0;
}

void TToolButton::SetDown(bool down) {
  // Kept even when the native button is told directly, because AddButtons sets the checked state
  // from this field.
  FDown = down;
  TToolBar *bar = ToolBar();
  if (bar && bar->HandleAllocated() && FCommand)
    SendMessageW(bar->WindowHandle(), TB_CHECKBUTTON, FCommand, down);
}

// The bar decides where its buttons lie.
void TToolButton::PlaceAt(const RECT &r) {
  // Writes the fields directly: the native layout is already done, and nothing has to be sent back
  // to the bar.
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
}

void TToolButton::WndProc(TMessage &message) {
  // The base class handles the change first; the rebuild below then reads the button's enabled
  // state, visibility and text.
  TGraphicControl::WndProc(message);
  switch (message.Msg) {
  case CM_ENABLEDCHANGED:
  case CM_VISIBLECHANGED:
  case CM_TEXTCHANGED:
    if (TToolBar *bar = ToolBar()) bar->ButtonsChanged();
    break;
  }
}

void TToolButton::Notification(TComponent *component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The menu is not owned. Clearing the pointer when the menu goes away keeps ShowDropdownMenu
  // from using a destroyed object.
  if (operation == opRemove && component == DropdownMenu) DropdownMenu = nullptr;
}

bool TToolButton::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                TLayoutContext &context) {
  if (path == L"ImageIndex")
    SetImageIndex(context.Integer(value));
  else if (path == L"Style")
    SetStyle(context.Enum(value, {L"tbsButton", L"tbsCheck", L"tbsDropDown", L"tbsSeparator", L"tbsDivider"},
                          FStyle));
  else if (path == L"Down")
    SetDown(context.Boolean(value));
  else if (path == L"DropdownMenu")
    context.Reference<TPopupMenu>(value, [this](TPopupMenu *menu) {
      DropdownMenu = menu;
      FreeNotification(menu);
    });
  else
    return TGraphicControl::ApplyProperty(path, value, context);
  return true;
}

// ---------------------------------------------------------------- TToolBar

TToolBar::TToolBar(TComponent *owner) : TWinControl(owner), FCanvas([this] { return Handle(); }) {
  FWidth = 150;
  FHeight = 29;
  FColor = clBtnFace;
  ClickEvents = false;
  SetAlign(alTop);
}

void TToolBar::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  // The toolbar window class has to be registered before a window can be created from it.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  params.BaseClassName = TOOLBARCLASSNAMEW;
  // The CCS styles stop the native control from moving or sizing itself within its parent and from
  // drawing a line on top. TBSTYLE_TOOLTIPS makes it ask for the tip texts that ShowHintText
  // supplies.
  params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS;
  if (FFlat) params.Style |= TBSTYLE_FLAT;
  if (FTransparent) params.Style |= TBSTYLE_TRANSPARENT;
  if (FList) params.Style |= TBSTYLE_LIST;
}

void TToolBar::CreateWnd() {
  TWinControl::CreateWnd();
  // The bar must know the size of TBBUTTON before it is given any button, so this precedes
  // AddButtons.
  SendMessageW(FHandle, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Gives drop-down buttons a separate arrow: a click on the arrow opens the menu, a click on the
  // rest is an ordinary command.
  SendMessageW(FHandle, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  AddButtons();
}

void TToolBar::DestroyWnd() {
  // The canvas lets go of its handle while the window still exists.
  FCanvas.FreeHandle();
  TWinControl::DestroyWnd();
}

void TToolBar::Loaded() {
  TWinControl::Loaded();
  // Changes made while loading were held back by ButtonsChanged; this one call brings them all to
  // the native bar.
  ButtonsChanged();
}

void TToolBar::ButtonsChanged() {
  // Without a window there is nothing to update, as CreateWnd adds the buttons later.
  if (FHandle && !IsLoading()) AddButtons();
}

// The native bar is given every button again: images, sizes and states all follow the buttons.
void TToolBar::AddButtons() {
  SendMessageW(FHandle, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
  SendMessageW(FHandle, TB_SETHOTIMAGELIST, 0,
               reinterpret_cast<LPARAM>(FHotImages ? FHotImages->Handle() : nullptr));
  SendMessageW(FHandle, TB_SETBUTTONSIZE, 0, MAKELPARAM(FButtonWidth, FButtonHeight));
  // Deleting the first button moves the others down, so index 0 is right until the bar is empty.
  while (SendMessageW(FHandle, TB_BUTTONCOUNT, 0, 0) > 0)
    SendMessageW(FHandle, TB_DELETEBUTTON, 0, 0);
  const int imageCount = FImages ? FImages->Count() : 0;
  std::vector<TBBUTTON> natives;
  for (size_t i = 0; i < FButtons.size(); ++i) {
    TToolButton *button = FButtons[i];
    TBBUTTON native{};
    // Ids are positions plus one, the third button getting 3, because FCommand 0 means that the
    // button is not in the native bar. They change with the order of the buttons, so an id must
    // not be kept across a rebuild.
    button->FCommand = static_cast<int>(i) + 1;
    native.idCommand = button->FCommand;
    native.fsStyle = NativeStyle(button->FStyle);
    const bool separator = native.fsStyle == BTNS_SEP;
    // The native field has two meanings: the width in pixels for a separator, the image index for
    // other buttons. An index outside the list, such as 5 with five images, shows no image.
    if (separator)
      native.iBitmap = button->FWidth > 0 ? button->FWidth : DefaultSeparatorWidth;
    else
      native.iBitmap =
          button->FImageIndex >= 0 && button->FImageIndex < imageCount ? button->FImageIndex : I_IMAGENONE;
    // A hidden button is still added. Thus positions in FButtons and in the native bar stay equal,
    // which PlaceButtons needs when it asks for rectangles by index.
    native.fsState = (button->Enabled() ? TBSTATE_ENABLED : 0) | (button->Visible() ? 0 : TBSTATE_HIDDEN) |
                     (button->FDown ? TBSTATE_CHECKED : 0);
    native.dwData = reinterpret_cast<DWORD_PTR>(button);
    // The bar keeps its own copy of the text.
    native.iString = FShowCaptions && !separator ? reinterpret_cast<INT_PTR>(button->FText.c_str()) : -1;
    natives.push_back(native);
  }
  if (!natives.empty())
    SendMessageW(FHandle, TB_ADDBUTTONSW, natives.size(), reinterpret_cast<LPARAM>(natives.data()));
  // Makes the bar work out its layout from the new sizes and buttons; PlaceButtons has to read the
  // rectangles after this.
  SendMessageW(FHandle, TB_AUTOSIZE, 0, 0);
  PlaceButtons();
}

// The buttons' bounds follow the native layout; an auto-sized bar is as high as its buttons
// with the same margin below them as above.
void TToolBar::PlaceButtons() {
  // Starting values that any visible button replaces. If none is visible, bottom stays 0 and the
  // height is left alone.
  int top = INT_MAX, bottom = 0;
  for (size_t i = 0; i < FButtons.size(); ++i) {
    RECT r{};
    SendMessageW(FHandle, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    FButtons[i]->PlaceAt(r);
    if (!FButtons[i]->Visible()) continue;
    top = std::min<int>(top, r.top);
    bottom = std::max<int>(bottom, r.bottom);
  }
  // FHeight - ClientHeight() is what the border takes. With buttons from 2 to 24, a height of 29
  // and a client height of 27, the bar becomes 24 + 2 + 2 = 28 high. The sum does not grow when a
  // WM_SIZE leads back here, as long as the buttons and border stay the same.
  if (FAutoSize && bottom > 0) SetHeight(bottom + top + FHeight - ClientHeight());
}

// Null for an id that belongs to no button; callers then ignore the notification or fall back to
// default handling.
TToolButton *TToolBar::ButtonOfCommand(UINT command) const {
  auto found = std::find_if(FButtons.begin(), FButtons.end(),
                            [command](TToolButton *b) { return b->FCommand == static_cast<int>(command); });
  return found == FButtons.end() ? nullptr : *found;
}

void TToolBar::ControlListChanged(TControl *control, bool inserted) {
  auto *button = dynamic_cast<TToolButton *>(control);
  if (!button) return;
  // Removed first in either case, so that a button reported as inserted twice is listed once, at
  // the end.
  std::erase(FButtons, button);
  if (inserted)
    FButtons.push_back(button);
  else
    button->FCommand = 0;
  ButtonsChanged();
}

void TToolBar::SetImages(TImageList *images) {
  if (images == FImages) return;
  if (FImages) RemoveFreeNotification(FImages);
  FImages = images;
  // The list is not owned; the bar asks to be told of its removal so that Notification can drop
  // the pointer.
  if (images) FreeNotification(images);
  ButtonsChanged();
}

void TToolBar::SetHotImages(TImageList *images) {
  if (images == FHotImages) return;
  if (FHotImages) RemoveFreeNotification(FHotImages);
  FHotImages = images;
  if (images) FreeNotification(images);
  ButtonsChanged();
}

void TToolBar::Notification(TComponent *component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove || (component != FImages && component != FHotImages)) return;
  // Both pointers are tested because one list may serve as normal and hot images.
  if (component == FImages) FImages = nullptr;
  if (component == FHotImages) FHotImages = nullptr;
  // A bar that is itself being destroyed must not refill its native window.
  if (!IsDestroying()) ButtonsChanged();
}

void TToolBar::SetButtonWidth(int width) {
  FButtonWidth = width;
  ButtonsChanged();
}

void TToolBar::SetButtonHeight(int height) {
  FButtonHeight = height;
  ButtonsChanged();
}

void TToolBar::SetAutoSize(bool value) {
  FAutoSize = value;
  ButtonsChanged();
}

// CreateParams turns this flag into a window style, so a change takes a new window. SetTransparent
// and SetList work the same way.
void TToolBar::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  RecreateWnd();
}

void TToolBar::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  RecreateWnd();
}

void TToolBar::SetShowCaptions(bool value) {
  if (value == FShowCaptions) return;
  FShowCaptions = value;
  // The bar sizes its buttons for text rows only when it is made.
  RecreateWnd();
}

void TToolBar::SetList(bool value) {
  if (value == FList) return;
  FList = value;
  RecreateWnd();
}

void TToolBar::SetEdgeBorders(TEdgeBorders edges) {
  FEdgeBorders = edges;
  BorderChanged();
}

void TToolBar::SetEdgeInner(TEdgeStyle style) {
  FEdgeInner = style;
  BorderChanged();
}

void TToolBar::SetEdgeOuter(TEdgeStyle style) {
  FEdgeOuter = style;
  BorderChanged();
}

void TToolBar::SetBorderWidth(int width) {
  // A negative width would push the client area beyond the window's edges in WM_NCCALCSIZE.
  FBorderWidth = std::max(0, width);
  BorderChanged();
}

// The border lies outside the client area: a change of it moves the client edges.
void TToolBar::BorderChanged() {
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, where the new edge widths are
  // applied. Position, size and order stay as they are.
  if (FHandle)
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Pixels the border takes at each side.
RECT TToolBar::EdgeWidths() const {
  // Each edge style other than esNone adds one pixel. With a raised inner edge, no outer edge and
  // a border width of 3, a side in FEdgeBorders takes 4 pixels and any other side 3.
  const int line = (FEdgeInner != esNone) + (FEdgeOuter != esNone);
  auto side = [&](TEdgeBorder edge) {
    return static_cast<LONG>((FEdgeBorders & edge ? line : 0) + FBorderWidth);
  };
  return {side(ebLeft), side(ebTop), side(ebRight), side(ebBottom)};
}

void TToolBar::PaintBorder() {
  RECT edges = EdgeWidths();
  if (!edges.left && !edges.top && !edges.right && !edges.bottom) return;
  window_dc dc(FHandle, GetWindowDC);
  RECT r;
  GetWindowRect(FHandle, &r);
  // Moves the rectangle from screen coordinates to those of the window DC, whose origin is the
  // window's top left corner.
  OffsetRect(&r, -r.left, -r.top);
  RECT client{r.left + edges.left, r.top + edges.top, r.right - edges.right, r.bottom - edges.bottom};
  // Leaves the client area out of the clip region, or the fill below would paint over the buttons.
  ExcludeClipRect(dc.get(), client.left, client.top, client.right, client.bottom);
  unique_hbrush face(CreateSolidBrush(ColorToRGB(FColor)));
  FillRect(dc.get(), &r, face.get());
  DrawEdge(dc.get(), &r, EdgeBits(FEdgeInner, FEdgeOuter), EdgeSides(FEdgeBorders));
}

bool TToolBar::CustomDraw(const RECT &rect, TCustomDrawStage stage) {
  // Stays true without a handler, so the native drawing goes on.
  bool defaultDraw = true;
  if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, rect, stage, defaultDraw);
  return defaultDraw;
}

bool TToolBar::CustomDrawButton(TToolButton *button, TCustomDrawState state, TCustomDrawStage stage,
                                TTBCustomDrawFlags &flags) {
  bool defaultDraw = true;
  if (OnAdvancedCustomDrawButton) OnAdvancedCustomDrawButton(this, button, state, stage, flags, defaultDraw);
  return defaultDraw;
}

// The bar asks before and after painting itself and each button; the canvas is lent the DC of
// that paint. The system asks for the button and after-paint stages only when told to.
LRESULT TToolBar::PaintStage(NMTBCUSTOMDRAW &draw) {
  canvas_dc lent(FCanvas, draw.nmcd.hdc);
  // Set anew at each stage, so a handler starts with the bar's font and colour whatever an earlier
  // handler left in the canvas.
  FCanvas.Font.Assign(Font);
  FCanvas.Brush.Color = FColor;
  switch (draw.nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    return PaintBarStage(draw, cdPrePaint);
  case CDDS_POSTPAINT:
    return PaintBarStage(draw, cdPostPaint);
  case CDDS_ITEMPREPAINT:
    return PaintButtonStage(draw, cdPrePaint);
  case CDDS_ITEMPOSTPAINT:
    return PaintButtonStage(draw, cdPostPaint);
  }
  return CDRF_DODEFAULT;
}

LRESULT TToolBar::PaintBarStage(NMTBCUSTOMDRAW &draw, TCustomDrawStage stage) {
  const bool defaultDraw = CustomDraw(draw.nmcd.rc, stage);
  // After painting there is no default drawing left to skip, so the handler's answer is not used.
  if (stage == cdPostPaint) return CDRF_DODEFAULT;
  LRESULT result = defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
  // Further stages are requested only where a handler exists, which spares the messages for each
  // button otherwise.
  if (OnAdvancedCustomDrawButton) result |= CDRF_NOTIFYITEMDRAW;
  if (OnAdvancedCustomDraw) result |= CDRF_NOTIFYPOSTPAINT;
  return result;
}

LRESULT TToolBar::PaintButtonStage(NMTBCUSTOMDRAW &draw, TCustomDrawStage stage) {
  TToolButton *button = ButtonOfCommand(static_cast<UINT>(draw.nmcd.dwItemSpec));
  if (!button) return CDRF_DODEFAULT;
  TTBCustomDrawFlags flags = 0;
  const bool defaultDraw = CustomDrawButton(button, draw.nmcd.uItemState, stage, flags);
  if (stage == cdPostPaint) return CDRF_DODEFAULT;
  // The handler's flags are passed on to the native bar. The after-paint stage of a button is
  // asked for only if the bar draws that button itself.
  return flags | (defaultDraw ? CDRF_NOTIFYPOSTPAINT : CDRF_SKIPDEFAULT);
}

void TToolBar::ShowHintText(NMTTDISPINFOW &info) {
  TToolButton *button = ButtonOfCommand(static_cast<UINT>(info.hdr.idFrom));
  // Kept in a member because the tool-tip reads the text after this method has returned. An empty
  // text shows no tip.
  FHintText = button && ControlShowsHint(this) ? ShortHint(button->Hint) : std::wstring();
  info.lpszText = FHintText.data();
  // A null instance marks lpszText as a pointer to text, not a resource.
  info.hinst = nullptr;
}

void TToolBar::ShowDropdownMenu(const NMTOOLBARW &notice) {
  TToolButton *button = ButtonOfCommand(notice.iItem);
  if (!button || !button->DropdownMenu) return;
  // The notification gives the rectangle in the bar's client coordinates, while the menu is opened
  // at a screen position: the button's lower left corner.
  POINT below{notice.rcButton.left, notice.rcButton.bottom};
  ::ClientToScreen(FHandle, &below);
  button->DropdownMenu->Popup(below.x, below.y);
  // Posted, so the bar handles it after this notification has returned.
  PostMessageW(FHandle, TB_DROPDOWNCLOSED, 0, 0);
}

// The native bar tracks and presses its buttons itself: mouse messages go to it, not to the
// windowless buttons, and the bar alone is the control under the mouse.
void TToolBar::TrackMouse(TMessage &message) {
  if (message.Msg == WM_MOUSEMOVE) {
    // Leave tracking ends once it has fired, so each move asks for it again.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
    TrackMouseEvent(&track);
    SetMouseControl(this);
  }
  TControl::WndProc(message);
}

void TToolBar::WndProc(TMessage &message) {
  // Comes before everything else, so no mouse message in the range reaches TWinControl's handler.
  if (IsMouseMessage(message.Msg)) {
    TrackMouse(message);
    return;
  }
  switch (message.Msg) {
  case CM_CONTROLLISTCHANGE:
    ControlListChanged(reinterpret_cast<TControl *>(message.WParam), message.LParam != 0);
    return;
  case CN_COMMAND:
    // The low word carries the id that AddButtons gave out; an unknown id does nothing.
    if (TToolButton *button = ButtonOfCommand(LOWORD(message.WParam))) button->Click();
    return;
  case WM_NOTIFY:
    // The tool-tip reports to the bar as its owner, hence WM_NOTIFY. Notifications from the bar
    // itself are handled under CN_NOTIFY.
    if (reinterpret_cast<NMHDR *>(message.LParam)->code == TTN_GETDISPINFOW) {
      ShowHintText(*reinterpret_cast<NMTTDISPINFOW *>(message.LParam));
      return;
    }
    break;
  case CN_NOTIFY:
    if (reinterpret_cast<NMHDR *>(message.LParam)->code == TBN_DROPDOWN) {
      ShowDropdownMenu(*reinterpret_cast<NMTOOLBARW *>(message.LParam));
      message.Result = TBDDRET_DEFAULT;
      return;
    }
    if (reinterpret_cast<NMHDR *>(message.LParam)->code == NM_CUSTOMDRAW) {
      message.Result = PaintStage(*reinterpret_cast<NMTBCUSTOMDRAW *>(message.LParam));
      return;
    }
    break;
  case WM_NCCALCSIZE: {
    // The base class works out the usual client area first, and the border is then taken off it.
    TWinControl::WndProc(message);
    RECT edges = EdgeWidths();
    // LParam points to a RECT or to NCCALCSIZE_PARAMS depending on WParam; the latter begins with
    // the same rectangle, so one cast fits both.
    RECT &client = *reinterpret_cast<RECT *>(message.LParam);
    client.left += edges.left, client.top += edges.top, client.right -= edges.right,
        client.bottom -= edges.bottom;
    return;
  }
  case WM_NCPAINT:
    // The border is painted last, over whatever the base class has drawn.
    TWinControl::WndProc(message);
    PaintBorder();
    return;
  }
  TWinControl::WndProc(message);
  // A new size can move the native buttons, so their bounds are read again after the base class
  // has dealt with it.
  if (message.Msg == WM_SIZE && FHandle) PlaceButtons();
}

bool TToolBar::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  // Values go through the setters, so a layout has the same effect as code. Paths not known here
  // are left to the base class, whose result is returned.
  if (path == L"Images")
    context.Reference<TImageList>(value, [this](TImageList *images) { SetImages(images); });
  else if (path == L"HotImages")
    context.Reference<TImageList>(value, [this](TImageList *images) { SetHotImages(images); });
  else if (path == L"List")
    SetList(context.Boolean(value));
  else if (path == L"ButtonWidth")
    SetButtonWidth(context.Integer(value));
  else if (path == L"ButtonHeight")
    SetButtonHeight(context.Integer(value));
  else if (path == L"AutoSize")
    SetAutoSize(context.Boolean(value));
  else if (path == L"Flat")
    SetFlat(context.Boolean(value));
  else if (path == L"Transparent")
    SetTransparent(context.Boolean(value));
  else if (path == L"ShowCaptions")
    SetShowCaptions(context.Boolean(value));
  else if (path == L"EdgeBorders")
    SetEdgeBorders(context.Set(value, {L"ebLeft", L"ebTop", L"ebRight", L"ebBottom"}));
  else if (path == L"EdgeInner")
    SetEdgeInner(context.Enum(value, {L"esNone", L"esRaised", L"esLowered"}, FEdgeInner));
  else if (path == L"EdgeOuter")
    SetEdgeOuter(context.Enum(value, {L"esNone", L"esRaised", L"esLowered"}, FEdgeOuter));
  else if (path == L"BorderWidth")
    SetBorderWidth(context.Integer(value));
  else if (path == L"OnAdvancedCustomDraw")
    OnAdvancedCustomDraw = context.Handler<TTBAdvancedCustomDrawEvent>(value);
  else if (path == L"OnAdvancedCustomDrawButton")
    OnAdvancedCustomDrawButton = context.Handler<TTBAdvancedCustomDrawBtnEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
