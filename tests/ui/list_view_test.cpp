// The owner-data list view: rows asked for as they are shown, type-ahead searches, label editing with
// its notices, view styles changed in place, shared image lists left whole, the custom-draw stages,
// and its windows and GDI objects given back.
#include <gtest/gtest.h>

#include "tests/resource_counts.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <string>
#include <vector>

namespace {

// The tests change a TListView through its own methods and then mostly ask the native control,
// with raw LVM_ messages, what it now holds, so wrapper and window have to agree. The fixture
// serves five rows from this table through OnData and answers searches through OnDataFind; a test
// that wants to watch searches wraps the handler. SetUp shows the form and pumps messages before a
// test body starts, and TearDown deletes only the form, the list going with it as its child. Rows
// 1 and 3 begin with the same letter, so the result of a search tells where it started.
const std::vector<std::wstring> Names{L"Альфа", L"Бета", L"Вега", L"Бриз", L"Гамма"};

struct ListViewTest : ::testing::Test {
  TForm *Form = nullptr;
  TListView *List = nullptr;

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    List = NewComponent<TListView>(Form);
    List->SetParent(Form);
    List->SetBounds(10, 10, 300, 200);
    List->SetOwnerData(true);
    // Names is indexed without a range check, so the item count given to the list must not exceed
    // the table. The single sub-item is the row number times ten: row 3 yields "30" in column 1.
    List->OnData = [](TObject *, int Index, TListItemData &Data) {
      Data.Caption = Names[Index];
      Data.ImageIndex = Index;
      Data.SubItems = {std::to_wstring(Index * 10)};
    };
    // Looks at no more than Count rows, beginning with Find.Start itself. Index is written only on
    // a match; otherwise the value the caller put there stands as the answer. The test is always
    // for a prefix, whatever Find.Partial says.
    List->OnDataFind = [](TObject *, const TListItemFind &Find, int &Index) {
      const int Count = static_cast<int>(Names.size());
      for (int Step = 0; Step < Count; ++Step) {
        const int Row = Find.Start + Step;
        // Without Wrap the search ends at the last row. With it the remainder brings the walk back
        // to the top: from start 3, step 2 gives row 5, which is row 0.
        if (Row >= Count && !Find.Wrap) return;
        if (Names[Row % Count].starts_with(Find.Text)) return void(Index = Row % Count);
      }
    };
    List->SetItemCount(static_cast<int>(Names.size()));
    Form->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
  }
  HWND Wnd() const { return List->WindowHandle(); }
  // Fetches a cell as the control itself reports it. The row travels in the message's WPARAM and
  // the column in iSubItem; the buffer has room for 63 characters and the terminator.
  std::wstring Shown(int Row, int Column = 0) const {
    wchar_t Buffer[64] = L"";
    LVITEMW Item{};
    Item.iSubItem = Column;
    Item.pszText = Buffer;
    Item.cchTextMax = 64;
    SendMessageW(Wnd(), LVM_GETITEMTEXTW, Row, reinterpret_cast<LPARAM>(&Item));
    return Buffer;
  }
  // LVM_FINDITEMW starts after the row it is given, so Start - 1 makes Start the first row
  // examined. Start 0 becomes -1, which the control takes as the beginning. The result is -1 when
  // nothing matches.
  int Find(const wchar_t *Text, int Start, UINT Flags) const {
    LVFINDINFOW Info{};
    Info.flags = Flags;
    Info.psz = Text;
    return static_cast<int>(SendMessageW(Wnd(), LVM_FINDITEMW, Start - 1, reinterpret_cast<LPARAM>(&Info)));
  }
};

TEST_F(ListViewTest, RowsComeFromTheOwnerData) {
  List->SetViewStyle(vsReport);
  List->AddColumn({L"Имя", 120});
  List->AddColumn({L"Число", 60, taRightJustify});
  EXPECT_EQ(SendMessageW(Wnd(), LVM_GETITEMCOUNT, 0, 0), 5);
  EXPECT_EQ(Shown(1), L"Бета");
  EXPECT_EQ(Shown(3, 1), L"30");
  LVITEMW Item{};
  Item.mask = LVIF_IMAGE;
  Item.iItem = 4;
  SendMessageW(Wnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&Item));
  // OnData sets ImageIndex to the row number, so row 4 has to report image 4.
  EXPECT_EQ(Item.iImage, 4);
}

TEST_F(ListViewTest, ASearchReachesTheOwnerAndItsAnswerComesBack) {
  std::vector<TListItemFind> Asked;
  // The fixture's handler is copied before it is replaced, because the recording wrapper still
  // needs it to find the answer.
  const auto Recorded = List->OnDataFind;
  List->OnDataFind = [&](TObject *Sender, const TListItemFind &Find, int &Index) {
    Asked.push_back(Find);
    Recorded(Sender, Find, Index);
  };
  // Row 1 has the same first letter but lies before the start, so the answer must be row 3.
  EXPECT_EQ(Find(L"Б", 3, LVFI_PARTIAL | LVFI_STRING), 3);
  EXPECT_EQ(Find(L"Гамма", 0, LVFI_STRING), 4);
  // With wrapping, all five rows are tried and none matches; the handler leaves Index alone and
  // the control answers -1.
  EXPECT_EQ(Find(L"Я", 0, LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP), -1);
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_EQ(Asked[0].Text, L"Б");
  EXPECT_TRUE(Asked[0].Partial);
  EXPECT_EQ(Asked[1].Text, L"Гамма");
  // A search by data alone is not the owner's.
  LVFINDINFOW ByData{};
  ByData.flags = LVFI_PARAM;
  EXPECT_EQ(SendMessageW(Wnd(), LVM_FINDITEMW, -1, reinterpret_cast<LPARAM>(&ByData)), -1);
  EXPECT_EQ(Asked.size(), 3u);
}

TEST_F(ListViewTest, AnEditEndsWithTheTypedTextForItsRowOrWithNothing) {
  std::vector<std::pair<int, std::wstring>> Edits;
  List->OnEdited = [&](TObject *, int Index, std::wstring &Text) { Edits.emplace_back(Index, Text); };
  // Both rounds go through the same edit, first accepting the text and then cancelling it, so one
  // entry in Edits afterwards can only come from the accepted round.
  for (bool Keep : {true, false}) {
    ASSERT_TRUE(List->EditCaption(2));
    EXPECT_TRUE(List->IsEditing());
    EXPECT_EQ(List->EditingIndex(), 2);
    const auto Edit = reinterpret_cast<HWND>(SendMessageW(Wnd(), LVM_GETEDITCONTROL, 0, 0));
    // Setting the text of the native edit control stands in for typing.
    SetWindowTextW(Edit, L"Новое имя");
    List->EndEditing(Keep);
    Application()->ProcessMessages();
    EXPECT_FALSE(List->IsEditing());
    EXPECT_EQ(List->EditingIndex(), -1);
  }
  ASSERT_EQ(Edits.size(), 1u);
  EXPECT_EQ(Edits[0], std::make_pair(2, std::wstring(L"Новое имя")));
  // A read-only list, or a handler that says no, starts no edit.
  List->OnEditing = [](TObject *, int Index, bool &Allow) { Allow = Index != 1; };
  EXPECT_FALSE(List->EditCaption(1));
  List->SetReadOnly(true);
  EXPECT_FALSE(List->EditCaption(2));
}

TEST_F(ListViewTest, ViewStyleAndSelectionOptionsChangeTheWindowInPlace) {
  // Comparing this handle again at the end shows that none of the changes in between recreated the
  // window.
  const HWND Before = Wnd();
  struct Case {
    TViewStyle Style;
    DWORD Bits;
  } Cases[] = {{vsReport, LVS_REPORT}, {vsList, LVS_LIST}, {vsSmallIcon, LVS_SMALLICON}, {vsIcon, LVS_ICON}};
  for (const Case &C : Cases) {
    List->SetViewStyle(C.Style);
    // The four views are values of one masked field, not separate bits, and LVS_ICON is zero. The
    // field therefore has to be compared as a whole.
    EXPECT_EQ(GetWindowLongW(Wnd(), GWL_STYLE) & LVS_TYPEMASK, static_cast<LONG>(C.Bits));
  }
  List->SetMultiSelect(true);
  List->SetHideSelection(false);
  EXPECT_EQ(Wnd(), Before);
  const LONG Style = GetWindowLongW(Wnd(), GWL_STYLE);
  EXPECT_FALSE(Style & LVS_SINGLESEL);
  EXPECT_TRUE(Style & LVS_SHOWSELALWAYS);
  // This style keeps the native control from destroying the image lists assigned to it when its
  // window goes.
  EXPECT_TRUE(Style & LVS_SHAREIMAGELISTS);

  for (int Row : {1, 3}) {
    LVITEMW Item{};
    // The mask names only the selected bit, so focus and the other item states stay as they were.
    Item.stateMask = Item.state = LVIS_SELECTED;
    SendMessageW(Wnd(), LVM_SETITEMSTATE, Row, reinterpret_cast<LPARAM>(&Item));
  }
  EXPECT_EQ(List->SelCount(), 2);
  EXPECT_EQ(List->ItemIndex(), 1);
  // Choosing an item by index replaces the multiple selection: the count falls from two rows to
  // one.
  List->SetItemIndex(4);
  EXPECT_EQ(List->SelCount(), 1);
  EXPECT_TRUE(List->Selected(4));
}

TEST_F(ListViewTest, AColumnWithoutImageKeepsNoImageFlag) {
  List->SetViewStyle(vsReport);
  List->AddColumn({L"Имя", 100});
  List->AddColumn({L"Значок", 80, taCenter, 2});
  for (int Column : {0, 1}) {
    LVCOLUMNW Data{};
    Data.mask = LVCF_FMT | LVCF_IMAGE;
    SendMessageW(Wnd(), LVM_GETCOLUMNW, Column, reinterpret_cast<LPARAM>(&Data));
    // The first column is declared without an image and the second with image 2, so the image flag
    // may appear on column 1 only.
    EXPECT_EQ((Data.fmt & LVCFMT_IMAGE) != 0, Column == 1) << Column;
  }
  List->ClearColumns();
  EXPECT_EQ(List->ColumnCount(), 0);
  LVCOLUMNW Data{};
  Data.mask = LVCF_WIDTH;
  // The native call fails when column 0 does not exist, which confirms that the header was emptied
  // along with the wrapper's own count.
  EXPECT_FALSE(SendMessageW(Wnd(), LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&Data)));
}

TEST_F(ListViewTest, SharedImageListsOutliveTheList) {
  TImageList Small(nullptr), Large(nullptr);
  Large.SetWidth(32);
  Large.SetHeight(32);
  List->SetSmallImages(&Small);
  List->SetLargeImages(&Large);
  EXPECT_EQ(SendMessageW(Wnd(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(Small.Handle()));
  // The form is freed inside the test while both image lists are still in scope, so their handles
  // can be examined after the list view is gone.
  delete Form;
  Form = nullptr;
  int Width = 0, Height = 0;
  EXPECT_TRUE(ImageList_GetIconSize(Small.Handle(), &Width, &Height));
  EXPECT_TRUE(ImageList_GetIconSize(Large.Handle(), &Width, &Height));
  // Width holds the result of the last call, the one for the large list.
  EXPECT_EQ(Width, 32);
  // TearDown gets a form to delete again.
  Form = new TForm(nullptr);
}

TEST_F(ListViewTest, CustomDrawIsAskedBeforeThePaint) {
  std::vector<TCustomDrawStage> Stages;
  List->OnAdvancedCustomDraw = [&](TCustomListView *Sender, const RECT &, TCustomDrawStage Stage, bool &) {
    Stages.push_back(Stage);
    EXPECT_TRUE(Sender->Canvas().Handle());
  };
  // RDW_UPDATENOW paints before the call returns, so the stages are already recorded when they are
  // checked.
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // A fatal check, since front and back need at least one element.
  ASSERT_FALSE(Stages.empty());
  EXPECT_EQ(Stages.front(), cdPrePaint);
  EXPECT_EQ(Stages.back(), cdPostPaint);
}

TEST_F(ListViewTest, OpenedAndClosedAHundredTimesGivesEverythingBack) {
  TImageList Small(nullptr);
  const auto Cycle = [&] {
    auto *Other = NewComponent<TListView>(Form);
    Other->SetParent(Form);
    Other->SetOwnerData(true);
    Other->SetSmallImages(&Small);
    Other->OnData = List->OnData;
    Other->SetViewStyle(vsReport);
    Other->AddColumn({L"Имя", 100});
    Other->SetItemCount(5);
    // The edit is left open on purpose: the control is freed below while its edit box may still
    // exist, and that window has to go too.
    Other->EditCaption(0);
    RedrawWindow(Other->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Free(Other);
    Application()->ProcessMessages();
  };
  const TCountsAround Counts = CountsAround(Cycle, 100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
