// The skinned list view on a shown form, under the program's own skin and the folder skin "Lagoon": the
// face under the rows and in the two-pixel frame, a header section hot under the mouse and pressed while
// held, the plain look once the skin is taken away, one substitute-bar step moving one column or one
// row, and everything given back over a hundred lists.
#include "skin/controls/sListView.h"
#include "skin/controls/sScrollBar.h"
#include "tests/resource_counts.h"
#include "tests/skin/skin_test_support.h"
#include "tests/skin_controls/shown_form_fixture.h"

#include <string>
#include <vector>

namespace {

struct SkinFolder {
  std::wstring Directory;
  const wchar_t *Name;
};

// The program's internal skin, through its folder twin, and the folder skin the program carries.
std::vector<SkinFolder> Skins() {
  return {{RepoPath(L"tests\\skin\\data"), L"Emberline"}, {L"Skins", L"Lagoon"}};
}

struct SkinnedListView : ShownSkinnedForm {
  TsListView *List = nullptr;

  TsListView *NewList(int Rows, TViewStyle Style, TWinControl *Parent = nullptr) {
    auto *View = NewComponent<TsListView>(Form);
    View->SkinData->SetSkinManager(&Manager);
    View->SetParent(Parent ? Parent : Form);
    View->SetBounds(10, 10, 300, 160);
    View->SetOwnerData(true);
    View->OnData = [](TObject *, int Index, TListItemData &Data) {
      Data.Caption = L"Строка " + std::to_wstring(Index);
      Data.SubItems = {std::to_wstring(Index)};
    };
    View->SetViewStyle(Style);
    View->AddColumn({L"Имя", 120});
    View->AddColumn({L"Номер", 80, taRightJustify});
    View->Loaded();
    View->SetItemCount(Rows);
    Application()->ProcessMessages();
    return View;
  }
  void UseSkin(const SkinFolder &Skin) {
    Manager.SetSkinDirectory(Skin.Directory);
    Manager.SetSkinName(Skin.Name);
    ASSERT_TRUE(Manager.LoadedSkin->Active);
  }
  static void Repaint(HWND Wnd) {
    RedrawWindow(Wnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  static TColor Shown(HWND Wnd, int X, int Y, HDC (*Get)(HWND) = GetDC) {
    const window_dc DC(Wnd, Get);
    return static_cast<TColor>(GetPixel(DC.get(), X, Y));
  }
  TColor Face(int X, int Y) const {
    return static_cast<TColor>(List->SkinData->CacheBitmap->Canvas().Pixel(X, Y));
  }
  // What the header shows of a section, row by row.
  std::vector<TColor> SectionPicture(int Index) const { return SectionPicture(List->HeaderHandle(), Index); }
  static std::vector<TColor> SectionPicture(HWND Header, int Index) {
    Repaint(Header);
    RECT R{};
    SendMessageW(Header, HDM_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&R));
    const window_dc DC(Header);
    std::vector<TColor> Pixels;
    for (int Y = R.top; Y < R.bottom; ++Y)
      for (int X = R.left; X < R.right; ++X)
        Pixels.push_back(static_cast<TColor>(GetPixel(DC.get(), X, Y)));
    return Pixels;
  }
  RECT SectionRect(int Index) const {
    RECT R{};
    SendMessageW(List->HeaderHandle(), HDM_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&R));
    return R;
  }
  LPARAM SectionPoint(int Index, bool Screen) const {
    const RECT R = SectionRect(Index);
    POINT P{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
    if (Screen) ClientToScreen(List->HeaderHandle(), &P);
    return MAKELPARAM(P.x, P.y);
  }
};

TEST_F(SkinnedListView, PaintsItsFaceFrameAndHeaderFromEachSkin) {
  POINT Pointer{};
  GetCursorPos(&Pointer);
  const scope_exit PointerBack([Pointer] { SetCursorPos(Pointer.x, Pointer.y); });
  for (const SkinFolder &Skin : Skins()) {
    SCOPED_TRACE(testing::Message() << std::string(Skin.Name, Skin.Name + wcslen(Skin.Name)));
    // The pointer away from the list, and its moves handled, so that no section is hot by chance.
    SetCursorPos(1200, 1000);
    Application()->ProcessMessages();
    UseSkin(Skin);
    List = NewList(3, vsReport);
    ASSERT_TRUE(List->HeaderHandle());
    const HWND Wnd = List->WindowHandle();
    Repaint(Wnd);
    // Below the last row the face shows, as inside the frame.
    const RECT Client = List->ClientRect();
    EXPECT_EQ(Shown(Wnd, Client.right - 20, Client.bottom - 10), Face(Client.right - 18, Client.bottom - 8));
    for (const POINT P : {POINT{0, 0}, POINT{1, 40}, POINT{List->Width() - 1, List->Height() - 1}})
      EXPECT_EQ(Shown(Wnd, P.x, P.y, GetWindowDC), Face(P.x, P.y)) << P.x << "," << P.y;

    const std::vector<TColor> Normal = SectionPicture(0);
    SendMessageW(List->HeaderHandle(), WM_MOUSEMOVE, 0, SectionPoint(0, false));
    EXPECT_EQ(List->HotSection(), 0);
    const std::vector<TColor> Hot = SectionPicture(0);
    EXPECT_NE(Hot, Normal);
    EXPECT_EQ(SectionPicture(1), SectionPicture(1)); // steady between paints
    SendMessageW(List->HeaderHandle(), WM_LBUTTONDOWN, MK_LBUTTON, SectionPoint(0, false));
    EXPECT_EQ(List->PressedSection(), 0);
    const std::vector<TColor> Pressed = SectionPicture(0);
    EXPECT_NE(Pressed, Hot);
    EXPECT_NE(Pressed, Normal);
    SendMessageW(List->HeaderHandle(), WM_LBUTTONUP, 0, SectionPoint(0, false));
    EXPECT_EQ(List->PressedSection(), -1);
    // The pointer over the rows leaves no section hot.
    SendMessageW(Wnd, WM_NCHITTEST, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(List->HotSection(), -2);
    EXPECT_EQ(SectionPicture(0), Normal);
    Free(List);
  }
}

TEST_F(SkinnedListView, TakenAwayTheSkinLeavesThePlainList) {
  POINT Pointer{};
  GetCursorPos(&Pointer);
  const scope_exit PointerBack([Pointer] { SetCursorPos(Pointer.x, Pointer.y); });
  // The pointer away from both headers, so that no section is hot by chance in either.
  SetCursorPos(1200, 1000);
  Application()->ProcessMessages();
  UseSkin(Skins()[0]);
  List = NewList(3, vsReport);
  List->SetItemCount(100);
  ASSERT_TRUE(List->VerticalBar());
  Manager.SetActive(false);
  List->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandRemoveSkin),
                reinterpret_cast<LPARAM>(&Manager));
  Application()->ProcessMessages();
  EXPECT_FALSE(List->VerticalBar());
  List->SetItemCount(3);
  const HWND Wnd = List->WindowHandle();
  Repaint(Wnd);
  const RECT Client = List->ClientRect();
  EXPECT_EQ(Shown(Wnd, Client.right - 20, Client.bottom - 10), ColorToRGB(clWindow));
  // The header as a plain list's shows it.
  const std::vector<TColor> Skinless = SectionPicture(1);
  auto *Plain = NewComponent<TListView>(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(10, 10, 300, 160);
  Plain->SetViewStyle(vsReport);
  Plain->AddColumn({L"Имя", 120});
  Plain->AddColumn({L"Номер", 80, taRightJustify});
  Free(List);
  EXPECT_EQ(SectionPicture(reinterpret_cast<HWND>(SendMessageW(Plain->Handle(), LVM_GETHEADER, 0, 0)), 1),
            Skinless);
}

TEST_F(SkinnedListView, OneBarStepMovesOneColumnInTheListAndOneRowInTheReport) {
  UseSkin(Skins()[0]);
  List = NewList(200, vsList);
  TsScrollBar *Across = List->HorizontalBar();
  ASSERT_TRUE(Across);
  EXPECT_FALSE(List->VerticalBar());
  const int ColumnWidth = List->ItemRect(0).right - List->ItemRect(0).left;
  const int Left = List->ItemRect(0).left;
  Across->SetPosition(Across->Position() + Across->SmallChange);
  EXPECT_EQ(List->ItemRect(0).left, Left - ColumnWidth);
  EXPECT_EQ(Across->Position(), GetScrollPos(List->WindowHandle(), SB_HORZ));

  List->SetViewStyle(vsReport);
  Application()->ProcessMessages();
  TsScrollBar *Down = List->VerticalBar();
  ASSERT_TRUE(Down);
  const int Top = static_cast<int>(SendMessageW(List->WindowHandle(), LVM_GETTOPINDEX, 0, 0));
  Down->SetPosition(Down->Position() + Down->SmallChange);
  EXPECT_EQ(SendMessageW(List->WindowHandle(), LVM_GETTOPINDEX, 0, 0), Top + 1);
  EXPECT_EQ(Down->Position(), GetScrollPos(List->WindowHandle(), SB_VERT));
  // An emptied list needs no bar.
  List->SetItemCount(0);
  Application()->ProcessMessages();
  EXPECT_FALSE(List->VerticalBar());
}

TEST_F(SkinnedListView, AHundredListsGiveBackWhatTheyTook) {
  UseSkin(Skins()[0]);
  const auto Cycle = [this] {
    TsListView *View = NewList(200, vsReport);
    Repaint(View->WindowHandle());
    SendMessageW(View->HeaderHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    View->SetViewStyle(vsList);
    Repaint(View->WindowHandle());
    Free(View);
    Application()->ProcessMessages();
  };
  const TCountsAround Counts = CountsAround(Cycle, 100);
  EXPECT_EQ(Counts.After, Counts.Before);
}

} // namespace
