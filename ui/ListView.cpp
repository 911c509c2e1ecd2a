/*
 * Keeps the list's settings in fields and replays them into the system list view each time a
 * window is made, so properties can be set before there is a window and survive its re-creation.
 * What the system list reports reaches WndProc as CN_NOTIFY; Notify sorts it by code and hands it
 * to overridable methods, which by default call the matching event. Row data goes from
 * OwnerDataFetch through a one-row cache into the system's buffer. SetItemCount and UpdateItems
 * drop that cache, so one of them must follow a change in the data behind the rows.
 */
#include "ui/ListView.h"

#include <algorithm>

#include "ui/ImageList.h"
#include "ui/LayoutReader.h"

namespace {

// The enum's value is the index, so the table must keep the order of TAlignment and gain an entry
// with each new alignment.
int ColumnFormat(TAlignment alignment) {
  static const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
  return formats[alignment];
}

// The size counts characters and includes the closing zero: a text of 10 characters with size 8
// has 7 copied and the zero put at index 7.
void CopyText(const std::wstring &text, wchar_t *buffer, int size) {
  if (!buffer || size <= 0) return;
  const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = L'\0';
}

} // namespace

// The canvas gets a function instead of a handle, because no window exists yet and RecreateWnd
// later replaces the one there is.
TCustomListView::TCustomListView(TComponent *owner)
    : TWinControl(owner), FCanvas([this] { return Handle(); }) {
  TabStop = true;
  ClickEvents = false;
  FWidth = 250, FHeight = 150;
}

DWORD TCustomListView::ViewStyleBits() const {
  // Indexed by TViewStyle in its declared order: vsReport is 3 and picks LVS_REPORT.
  static const DWORD views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  return views[FViewStyle];
}

void TCustomListView::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  // The system's list class must be registered before a window can be based on it.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  params.BaseClassName = WC_LISTVIEWW;
  // LVS_SHAREIMAGELISTS keeps the system from destroying the image lists along with the window;
  // they belong to others and are used again by the next window.
  params.Style |= ViewStyleBits() | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE;
  if (FOwnerData) params.Style |= LVS_OWNERDATA;
  if (!FReadOnly) params.Style |= LVS_EDITLABELS;
  // This style and the next two are the reverse of their properties: the bit is set when the
  // property is false.
  if (!FMultiSelect) params.Style |= LVS_SINGLESEL;
  if (!FHideSelection) params.Style |= LVS_SHOWSELALWAYS;
  if (!FColumnClick) params.Style |= LVS_NOSORTHEADER;
  if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// A new window knows nothing of earlier messages, so whatever is not a window style is sent again
// here: header dragging, colours, image lists, columns and the row count.
void TCustomListView::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP,
               FColumnReorder ? LVS_EX_HEADERDRAGDROP : 0);
  SendColors();
  SendImageLists();
  for (int i = 0; i < ColumnCount(); ++i)
    SendColumn(i, LVM_INSERTCOLUMNW);
  // Only the count is needed here, since a new window is painted anyway; a count of zero is what
  // it starts with.
  if (FItemCount) SendMessageW(FHandle, LVM_SETITEMCOUNT, FItemCount, LVSICF_NOINVALIDATEALL);
}

// A label edit cannot outlive its window, so its index goes first; the canvas lets go of its
// handle while the window still exists.
void TCustomListView::DestroyWnd() {
  FEditingIndex = -1;
  FCanvas.FreeHandle();
  TWinControl::DestroyWnd();
}

// The text background is sent as well as the list's own, or captions would stand on boxes of
// another colour.
void TCustomListView::SendColors() {
  if (!FHandle) return;
  SendMessageW(FHandle, LVM_SETBKCOLOR, 0, ColorToRGB(FColor));
  SendMessageW(FHandle, LVM_SETTEXTBKCOLOR, 0, ColorToRGB(FColor));
  SendMessageW(FHandle, LVM_SETTEXTCOLOR, 0, ColorToRGB(Font.Color()));
}

// Clears the masked bits before setting the new ones. Going from report (1) to small icons (2)
// without clearing would give 3, which is the list view. Without a window nothing is lost: the
// setters have stored their fields, and CreateParams reads those.
void TCustomListView::ChangeStyle(DWORD mask, DWORD bits) {
  if (!FHandle) return;
  const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(mask)) | bits;
  if (wanted != style) SetWindowLongPtrW(FHandle, GWL_STYLE, wanted);
}

void TCustomListView::SetViewStyle(TViewStyle style) {
  if (style == FViewStyle) return;
  // Stored first, because ViewStyleBits reads the field.
  FViewStyle = style;
  ChangeStyle(LVS_TYPEMASK, ViewStyleBits());
}

void TCustomListView::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  // The edge is an extended style that CreateParams chooses, so a new window is made to show it.
  RecreateWnd();
}

void TCustomListView::SetColumnClick(bool value) {
  if (value == FColumnClick) return;
  FColumnClick = value;
  RecreateWnd();
}

void TCustomListView::SetColumnReorder(bool value) {
  FColumnReorder = value;
  if (FHandle)
    SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP,
                 value ? LVS_EX_HEADERDRAGDROP : 0);
}

// The system does not let a live list enter or leave owner-data mode, so the window is made again.
void TCustomListView::SetOwnerData(bool value) {
  if (value == FOwnerData) return;
  FOwnerData = value;
  RecreateWnd();
}

void TCustomListView::SetReadOnly(bool value) {
  FReadOnly = value;
  ChangeStyle(LVS_EDITLABELS, value ? 0 : LVS_EDITLABELS);
}

// The style says the opposite of the property: true takes LVS_SINGLESEL away.
void TCustomListView::SetMultiSelect(bool value) {
  FMultiSelect = value;
  ChangeStyle(LVS_SINGLESEL, value ? 0 : LVS_SINGLESEL);
}

void TCustomListView::SetHideSelection(bool value) {
  FHideSelection = value;
  ChangeStyle(LVS_SHOWSELALWAYS, value ? 0 : LVS_SHOWSELALWAYS);
}

void TCustomListView::SetSmallImages(TCustomImageList *images) {
  FSmallImages = images;
  SendImageLists();
}

void TCustomListView::SetLargeImages(TCustomImageList *images) {
  FLargeImages = images;
  SendImageLists();
}

// Sends both lists whichever one changed; a null pointer is sent as a null handle, which detaches
// the list set before.
void TCustomListView::SendImageLists() {
  if (!FHandle) return;
  SendMessageW(FHandle, LVM_SETIMAGELIST, LVSIL_SMALL,
               reinterpret_cast<LPARAM>(FSmallImages ? FSmallImages->Handle() : nullptr));
  SendMessageW(FHandle, LVM_SETIMAGELIST, LVSIL_NORMAL,
               reinterpret_cast<LPARAM>(FLargeImages ? FLargeImages->Handle() : nullptr));
}

// The column is stored before it is sent, since SendColumn reads it from FColumns. With no window
// yet, CreateWnd inserts it later.
void TCustomListView::AddColumn(const TListColumn &column) {
  FColumns.push_back(column);
  SendColumn(ColumnCount() - 1, LVM_INSERTCOLUMNW);
}

void TCustomListView::ClearColumns() {
  FColumns.clear();
  if (!FHandle) return;
  // Deleting column 0 moves the others down, so the same index is deleted until the system reports
  // failure, which means none are left.
  while (SendMessageW(FHandle, LVM_DELETECOLUMN, 0, 0)) {
  }
}

// A column without an image leaves no room for one in its header.
void TCustomListView::SendColumn(int index, UINT message) {
  if (!FHandle) return;
  const TListColumn &column = FColumns[index];
  LVCOLUMNW data{};
  data.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  data.fmt = ColumnFormat(column.Alignment);
  data.cx = column.Width;
  // The structure wants a writable pointer, so it gets a copy, which must live until SendMessageW
  // returns.
  std::wstring caption = column.Caption;
  data.pszText = caption.data();
  if (column.ImageIndex >= 0) {
    data.mask |= LVCF_IMAGE;
    data.fmt |= LVCFMT_IMAGE;
    data.iImage = column.ImageIndex;
  }
  SendMessageW(FHandle, message, index, reinterpret_cast<LPARAM>(&data));
}

// A negative count becomes 0. The cached row is dropped because the same index may now stand for
// other data, and the zero flags make the list repaint, so calling this with an unchanged count
// also refreshes it.
void TCustomListView::SetItemCount(int count) {
  FItemCount = std::max(0, count);
  FFetchedIndex = -1;
  if (FHandle) SendMessageW(FHandle, LVM_SETITEMCOUNT, FItemCount, 0);
}

int TCustomListView::ItemIndex() const {
  if (!FHandle) return -1;
  // Starting from -1 makes the search include row 0; the system answers -1 when nothing is
  // selected.
  return static_cast<int>(SendMessageW(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Selecting a row in a multiple-selection list adds to the selection, so the old one is cleared
// first. An index out of range, such as -1, therefore just clears. Without a window the index is
// not remembered.
void TCustomListView::SetItemIndex(int index) {
  if (!FHandle) return;
  ClearSelection();
  if (index < 0 || index >= FItemCount) return;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(FHandle, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
  SendMessageW(FHandle, LVM_ENSUREVISIBLE, index, FALSE);
}

int TCustomListView::SelCount() const {
  return FHandle ? static_cast<int>(SendMessageW(FHandle, LVM_GETSELECTEDCOUNT, 0, 0)) : 0;
}

bool TCustomListView::Selected(int index) const {
  return FHandle && SendMessageW(FHandle, LVM_GETITEMSTATE, index, LVIS_SELECTED);
}

void TCustomListView::ClearSelection() {
  if (!FHandle) return;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  // Index -1 applies the change to all rows; the mask names the selected bit alone, so the focused
  // row stays focused.
  SendMessageW(FHandle, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

RECT TCustomListView::ItemRect(int index, int code) const {
  // The system reads the wanted kind from the left field and then overwrites the whole rectangle
  // with its answer.
  RECT r{code, 0, 0, 0};
  if (!FHandle || !SendMessageW(FHandle, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r))) return {};
  return r;
}

void TCustomListView::Scroll(int dx, int dy) {
  if (FHandle) SendMessageW(FHandle, LVM_SCROLL, dx, dy);
}

void TCustomListView::Arrange() {
  if (FHandle) SendMessageW(FHandle, LVM_ARRANGE, LVA_DEFAULT, 0);
}

void TCustomListView::UpdateItems(int first, int last) {
  // Dropped whatever the range, so a cached row among those repainted is fetched anew.
  FFetchedIndex = -1;
  if (FHandle) SendMessageW(FHandle, LVM_REDRAWITEMS, first, last);
}

void TCustomListView::BeginUpdate() {
  if (FUpdateCount++ == 0 && FHandle) SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
}

// Brackets nest: two BeginUpdate calls bring the count to 2, the first EndUpdate to 1, and the
// second to 0, which turns painting on again. The whole window is then invalidated, because
// changes made in between were not painted. A call without an open bracket does nothing.
void TCustomListView::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FHandle) return;
  SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(FHandle, nullptr, TRUE);
}

bool TCustomListView::EditCaption(int index) {
  if (!FHandle) return false;
  // The system starts a label edit only in a focused list. It asks through LVN_BEGINLABELEDITW
  // while the message runs, so a refusal by CanEdit comes back as false.
  SetFocus();
  return SendMessageW(FHandle, LVM_EDITLABELW, index, 0) != 0;
}

bool TCustomListView::IsEditing() const {
  return FHandle && SendMessageW(FHandle, LVM_GETEDITCONTROL, 0, 0) != 0;
}

// The system's edit ends as the keyboard ends it, which works alike wherever the list runs.
void TCustomListView::EndEditing(bool keepText) {
  if (!FHandle) return;
  if (const auto edit = reinterpret_cast<HWND>(SendMessageW(FHandle, LVM_GETEDITCONTROL, 0, 0)))
    SendMessageW(edit, WM_KEYDOWN, keepText ? VK_RETURN : VK_ESCAPE, 0);
  // Reset here too, so the index is -1 even when no edit was running.
  FEditingIndex = -1;
}

// GiveDisplayInfo passes freshly cleared data, so a handler fills in only what the row has.
void TCustomListView::OwnerDataFetch(int index, TListItemData &data) {
  if (OnData) OnData(this, index, data);
}

int TCustomListView::OwnerDataFind(const TListItemFind &find) {
  int index = -1;
  if (OnDataFind) OnDataFind(this, find, index);
  return index;
}

bool TCustomListView::CanEdit(int index) {
  bool allow = true;
  if (OnEditing) OnEditing(this, index, allow);
  return allow;
}

// The event takes a writable text, so it gets a copy; what a handler changes in it goes no
// further. A dropped edit does not reach the event.
void TCustomListView::Edited(int index, const std::wstring *text) {
  if (!text || !OnEdited) return;
  std::wstring copy = *text;
  OnEdited(this, index, copy);
}

bool TCustomListView::CustomDraw(const RECT &rect, TCustomDrawStage stage) {
  bool defaultDraw = true;
  if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, rect, stage, defaultDraw);
  return defaultDraw;
}

// The system reads the texts right after the notice: they are copied into its buffer.
void TCustomListView::GiveDisplayInfo(NMLVDISPINFOW &info) {
  LVITEMW &item = info.item;
  if (item.iItem < 0 || item.iItem >= FItemCount) return;
  if (item.iItem != FFetchedIndex) {
    // The list asks for one row several times, once for each column for instance, and the cache
    // saves fetching it each time. It is marked empty until the fetch returns, so an exception
    // from a handler does not leave a half-filled row looking valid.
    FFetched = {};
    FFetchedIndex = -1;
    OwnerDataFetch(item.iItem, FFetched);
    FFetchedIndex = item.iItem;
  }
  if (item.mask & LVIF_TEXT) {
    // Column 0 is the caption and column n is SubItems[n - 1]: with two sub-items, column 2 reads
    // SubItems[1], while column 3 is past the end and takes the fallback.
    const std::size_t sub = static_cast<std::size_t>(std::max(item.iSubItem, 0));
    const std::wstring &text =
        sub == 0 ? FFetched.Caption : (sub <= FFetched.SubItems.size() ? FFetched.SubItems[sub - 1] : L"");
    CopyText(text, item.pszText, item.cchTextMax);
  }
  if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0) item.iImage = FFetched.ImageIndex;
}

// Only searches by text are passed on; others, such as those by position, are answered with -1,
// not found. A negative start becomes row 0.
LRESULT TCustomListView::FindItem(const NMLVFINDITEMW &find) {
  if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
  const TListItemFind search{find.lvfi.psz, (find.lvfi.flags & LVFI_PARTIAL) != 0,
                             (find.lvfi.flags & LVFI_WRAP) != 0, std::max(find.iStart, 0)};
  return OwnerDataFind(search);
}

// The list asks before and after it paints (and erases, where the system says so); the canvas is lent
// the DC of that paint.
LRESULT TCustomListView::PaintStage(NMLVCUSTOMDRAW &draw) {
  static const std::pair<DWORD, TCustomDrawStage> stages[] = {{CDDS_PREPAINT, cdPrePaint},
                                                              {CDDS_POSTPAINT, cdPostPaint},
                                                              {CDDS_PREERASE, cdPreErase},
                                                              {CDDS_POSTERASE, cdPostErase}};
  // Stages not in the table, such as those of single items, fall through to the system's own
  // drawing.
  for (const auto &[code, stage] : stages) {
    if (draw.nmcd.dwDrawStage != code) continue;
    canvas_dc lent(FCanvas, draw.nmcd.hdc);
    // Set anew at each stage, so a painter starts from the list's own font and colour whatever the
    // stage before left behind.
    FCanvas.Font.Assign(Font);
    FCanvas.Brush.Color = FColor;
    const bool defaultDraw = CustomDraw(draw.nmcd.rc, stage);
    // By now the system has done its part, so there is nothing left for defaultDraw to hold back.
    if (stage == cdPostPaint || stage == cdPostErase) return CDRF_DODEFAULT;
    LRESULT result = defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
    // The system announces the end of painting only if the answer to the start asks for it, so it
    // is asked only when a handler is there.
    if (OnAdvancedCustomDraw && stage == cdPrePaint) result |= CDRF_NOTIFYPOSTPAINT;
    return result;
  }
  return CDRF_DODEFAULT;
}

// True means the notice is dealt with and WndProc stops there; message.Result then carries the
// answer to the list.
bool TCustomListView::Notify(TMessage &message) {
  const NMHDR &header = *reinterpret_cast<NMHDR *>(message.LParam);
  switch (header.code) {
  case LVN_GETDISPINFOW:
    GiveDisplayInfo(*reinterpret_cast<NMLVDISPINFOW *>(message.LParam));
    return true;
  case LVN_ODFINDITEMW:
    message.Result = FindItem(*reinterpret_cast<NMLVFINDITEMW *>(message.LParam));
    return true;
  case LVN_BEGINLABELEDITW: {
    const int index = reinterpret_cast<NMLVDISPINFOW *>(message.LParam)->item.iItem;
    const bool allow = CanEdit(index);
    FEditingIndex = allow ? index : -1;
    // The system's answer is reversed: TRUE forbids the edit.
    message.Result = allow ? FALSE : TRUE;
    return true;
  }
  case LVN_ENDLABELEDITW: {
    const LVITEMW &item = reinterpret_cast<NMLVDISPINFOW *>(message.LParam)->item;
    // Reset before Edited runs, so a handler already sees that no row is being edited.
    FEditingIndex = -1;
    const std::wstring text = item.pszText ? item.pszText : L"";
    // A null pszText means the edit was dropped; Edited is still called, with null, so that a
    // subclass can tell.
    Edited(item.iItem, item.pszText ? &text : nullptr);
    // The owner of the data keeps the caption; an owner-data list shows what it is told next.
    message.Result = FALSE;
    return true;
  }
  case LVN_COLUMNCLICK:
    if (OnColumnClick) OnColumnClick(this, reinterpret_cast<NMLISTVIEW *>(message.LParam)->iSubItem);
    return true;
  case LVN_ITEMCHANGED: {
    const auto &change = *reinterpret_cast<NMLISTVIEW *>(message.LParam);
    // The exclusive or keeps the bits that changed, so a row that merely gains the focus raises no
    // event. When one change covers all rows, the system gives -1 as the index, and that is passed
    // on.
    if (OnSelectItem && (change.uChanged & LVIF_STATE) &&
        ((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
      OnSelectItem(this, change.iItem, (change.uNewState & LVIS_SELECTED) != 0);
    return true;
  }
  case NM_CUSTOMDRAW:
    message.Result = PaintStage(*reinterpret_cast<NMLVCUSTOMDRAW *>(message.LParam));
    return true;
  }
  return false;
}

void TCustomListView::WndProc(TMessage &message) {
  switch (message.Msg) {
  case CN_NOTIFY:
    if (Notify(message)) return;
    break;
  case CM_COLORCHANGED:
  case CM_FONTCHANGED:
    // The system list keeps its own copies of the colours, so they are sent again; the base class
    // then handles the message too.
    SendColors();
    break;
  }
  TWinControl::WndProc(message);
}

bool TCustomListView::ApplyProperty(const std::wstring &path, const TLayoutValue &value,
                                    TLayoutContext &context) {
  // The names must stand in the order of the enum, as their position becomes the value: vsReport
  // is at 3. The last argument of Enum only supplies the type. Image lists may come later in the
  // layout than this list, so they are assigned once references are resolved.
  if (path == L"ViewStyle")
    SetViewStyle(context.Enum(value, {L"vsIcon", L"vsSmallIcon", L"vsList", L"vsReport"}, FViewStyle));
  else if (path == L"BorderStyle")
    SetBorderStyle(context.Enum(value, {L"bsNone", L"bsSingle"}, FBorderStyle));
  else if (path == L"ColumnClick")
    SetColumnClick(context.Boolean(value));
  else if (path == L"OwnerData")
    SetOwnerData(context.Boolean(value));
  else if (path == L"ReadOnly")
    SetReadOnly(context.Boolean(value));
  else if (path == L"MultiSelect")
    SetMultiSelect(context.Boolean(value));
  else if (path == L"HideSelection")
    SetHideSelection(context.Boolean(value));
  else if (path == L"SmallImages")
    context.Reference<TCustomImageList>(value, [this](TCustomImageList *images) { SetSmallImages(images); });
  else if (path == L"LargeImages")
    context.Reference<TCustomImageList>(value, [this](TCustomImageList *images) { SetLargeImages(images); });
  else if (path == L"OnSelectItem")
    OnSelectItem = context.Handler<TLVSelectItemEvent>(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
