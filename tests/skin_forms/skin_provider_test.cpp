#include "tests/skin_forms/form_fixture.h"

#include "skin/controls/sCheckBox.h"
#include "skin/sMessages.h"
#include "skin/sSkinMenus.h"
#include "tests/pump_until.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

#include <string>
#include <utility>

namespace {

std::wstring OwnText(HWND Wnd) {
  wchar_t Buffer[128]{};
  InternalGetWindowText(Wnd, Buffer, 128);
  return Buffer;
}

std::wstring AskedText(HWND Wnd) {
  wchar_t Buffer[128]{};
  GetWindowTextW(Wnd, Buffer, 128);
  return Buffer;
}

TEST_F(SkinnedForm, EmptiesTheFormsBorderIconsWhileTheSkinIsActiveAndGivesThemBack) {
  EXPECT_EQ(Form->BorderIcons(), 0u);
  EXPECT_EQ(OwnButtons(), 0u);

  Manager.SetActive(false);
  EXPECT_EQ(Form->BorderIcons(), unsigned(biSystemMenu | biMinimize | biMaximize));
  EXPECT_EQ(OwnButtons(), DWORD(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(Form->Color(), clBtnFace);

  Manager.SetActive(true);
  EXPECT_EQ(Form->BorderIcons(), 0u);
  EXPECT_EQ(OwnButtons(), 0u);
  EXPECT_EQ(Form->Color(), Manager.GetGlobalColor());
}

TEST_F(SkinnedForm, CommandsOfAnotherManagerChangeNothing) {
  TsSkinManager Other(nullptr);
  for (WORD Each : {SkinCommandRemoveSkin, SkinCommandSetSkin, SkinCommandRefresh}) {
    Command(Each, 0, &Other);
    EXPECT_EQ(Form->BorderIcons(), 0u) << Each;
    EXPECT_EQ(Form->Color(), Manager.GetGlobalColor()) << Each;
  }
}

TEST_F(SkinnedForm, AnswersForTheFormAndIsFoundFromItsControls) {
  EXPECT_EQ(GetSkinProvider(Form), Provider);
  TMessage Query = MakeSkinCommand(SkinCommandQuerySkinned);
  Form->WindowProc(Query);
  EXPECT_EQ(Query.LParam, 1);

  // The painted face goes to the children with the client area's place in it.
  SharedCacheInfo = {};
  Command(SkinCommandGetCacheInfo);
  RECT Window;
  GetWindowRect(Wnd(), &Window);
  POINT Origin{0, 0};
  ClientToScreen(Wnd(), &Origin);
  EXPECT_TRUE(SharedCacheInfo.Ready);
  EXPECT_EQ(SharedCacheInfo.Bitmap, Provider->SkinData.CacheBitmap.get());
  EXPECT_EQ(SharedCacheInfo.X, Origin.x - Window.left);
  EXPECT_EQ(SharedCacheInfo.Y, Origin.y - Window.top);

  // Freed alone, the provider gives the form its own chain back.
  Free(Provider);
  EXPECT_EQ(GetSkinProvider(Form), nullptr);
  Form->SetCaption(L"Без обложки");
  EXPECT_EQ(OwnText(Wnd()), L"Без обложки");
}

// The colour the middle of the client area shows with the form active or not, and the colour a
// transparent child asking the form is told.
struct TShownAndTold {
  TColor Shown, Told;
};

TShownAndTold ShownAndTold(TsSkinProvider &Provider, BOOL Active) {
  TCustomForm &Form = *Provider.Form();
  Form.Perform(WM_NCACTIVATE, Active, 0);
  Provider.SkinData.BGChanged = true;
  RedrawWindow(Form.WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const window_dc DC(Form.WindowHandle());
  const auto Shown = static_cast<TColor>(GetPixel(DC.get(), Form.ClientWidth() / 2, Form.ClientHeight() / 2));
  FetchParentColor(&Form);
  const TColor Told = std::exchange(SharedParentColor, KeyColor);
  return {Shown, Told};
}

// A transparent child asks the form for the colour under it: the answer is the colour the client
// area shows, active or not, under a skin whose normal and hot colours differ.
TEST_F(SkinnedForm, TransparentChildrenAreToldTheColourTheClientAreaShows) {
  TsGeneralData &Section = Manager.Sections[Provider->SkinData.SkinIndex];
  Section.GradientPercent = Section.HotGradientPercent = Section.ImagePercent = Section.HotImagePercent = 0;
  Section.Color = MakeRGB(48, 96, 144);
  Section.HotColor = MakeRGB(192, 32, 32);
  for (const BOOL Active : {TRUE, FALSE, TRUE}) {
    SCOPED_TRACE(Active ? "active" : "inactive");
    const TShownAndTold Colours = ShownAndTold(*Provider, Active);
    ASSERT_EQ(Colours.Shown, Active ? Section.Color : Section.HotColor);
    EXPECT_EQ(Colours.Told, Colours.Shown);
  }
}

// A form that keeps its own colour is painted in it in both states, and tells it.
TEST_F(SkinnedForm, AFormWithItsOwnColourTellsTransparentChildrenThatColour) {
  TsGeneralData &Section = Manager.Sections[Provider->SkinData.SkinIndex];
  Section.GradientPercent = Section.HotGradientPercent = Section.ImagePercent = Section.HotImagePercent = 0;
  const TColor Own = MakeRGB(20, 200, 90);
  Provider->SkinData.SetCustomColor(true);
  Form->SetColor(Own);
  for (const BOOL Active : {TRUE, FALSE}) {
    SCOPED_TRACE(Active ? "active" : "inactive");
    const TShownAndTold Colours = ShownAndTold(*Provider, Active);
    ASSERT_EQ(Colours.Shown, Own);
    EXPECT_EQ(Colours.Told, Own);
  }
}

TEST_F(SkinnedForm, ControlCoordinatesCrossTheSkinnedFrame) {
  POINT Client{3, 4};
  ClientToScreen(Wnd(), &Client);
  RECT Window;
  GetWindowRect(Wnd(), &Window);
  ASSERT_GT(Client.y, Window.top + 4);
  const POINT Origin = Form->ClientToScreen({3, 4});
  EXPECT_EQ(Origin.x, Client.x);
  EXPECT_EQ(Origin.y, Client.y);
  const POINT Back = Form->ScreenToClient(Client);
  EXPECT_EQ(Back.x, 3);
  EXPECT_EQ(Back.y, 4);
}

TEST_F(SkinnedForm, CaptionSetWhileUpdatingIsShownAndWrittenBackWhenUpdatingEnds) {
  Command(SkinCommandSetUpdating, 1);
  SetWindowTextW(Wnd(), L"Новый заголовок");
  EXPECT_EQ(AskedText(Wnd()), L"Новый заголовок");
  EXPECT_EQ(GetWindowTextLengthW(Wnd()), 15);
  EXPECT_EQ(OwnText(Wnd()), L"Окно");

  // A buffer of no size takes nothing, not even the terminating zero.
  wchar_t Guard[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(SendMessageW(Wnd(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(Guard + 1)), 0);
  EXPECT_EQ(std::wstring(Guard, 4), L"xxxx");
  wchar_t Short[4]{};
  EXPECT_EQ(SendMessageW(Wnd(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(Short)), 3);
  EXPECT_EQ(std::wstring(Short), L"Нов");

  Command(SkinCommandSetUpdating, 0);
  EXPECT_EQ(OwnText(Wnd()), L"Новый заголовок");
  EXPECT_EQ(Form->Caption(), L"Новый заголовок");
}

TEST_F(SkinnedForm, HeldCaptionIsNotLostWhenTheSkinIsRemoved) {
  Command(SkinCommandSetUpdating, 1);
  SetWindowTextW(Wnd(), L"Заголовок");
  Manager.SetActive(false);
  EXPECT_EQ(OwnText(Wnd()), L"Заголовок");
}

TEST_F(SkinnedForm, UseGlobalColorSwitchedOffGivesTheFormTheButtonFace) {
  EXPECT_EQ(Form->Color(), Manager.GetGlobalColor());
  Provider->SetUseGlobalColor(false);
  EXPECT_EQ(Form->Color(), clBtnFace);
  Provider->SetUseGlobalColor(true);
  EXPECT_EQ(Form->Color(), Manager.GetGlobalColor());
}

// Menus made after the skin came are drawn by the skin's painter as those it found are; without an
// active skin they stay the system's.
TEST_F(SkinnedForm, MenusPutIntoTheFormAreTakenByTheSkinsPainterWhileItIsActive) {
  for (const bool Active : {true, false}) {
    SCOPED_TRACE(Active);
    Manager.SetActive(Active);
    auto *Menu = NewComponent<TMainMenu>(Form);
    auto *File = NewComponent<TMenuItem>(Form);
    File->SetCaption(L"Файл");
    Menu->Items()->Add(File);
    auto *Open = NewComponent<TMenuItem>(Form);
    Open->SetCaption(L"Открыть");
    File->Add(Open);
    EXPECT_EQ(Menu->OwnerDraw(), Active);
    EXPECT_EQ(bool(Open->OnAdvancedDrawItem), Active);
    EXPECT_EQ(bool(Open->OnMeasureItem), Active);
    Free(Menu);
  }
}

// A manager put into the form becomes the provider's own, so the form follows that manager and not
// the default one; freed, it is let go and the default one serves again.
TEST_F(SkinnedForm, AManagerPutIntoTheFormLeadsItsSkinUntilItIsFreed) {
  auto *Own = NewComponent<TsSkinManager>(Form);
  EXPECT_EQ(Provider->SkinData.SkinManager(), Own);
  Own->SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
  Own->SetSkinName(L"Emberline");
  ASSERT_TRUE(Own->LoadedSkin->Active);
  EXPECT_EQ(Form->BorderIcons(), 0u);
  Own->SetActive(false);
  EXPECT_EQ(Form->BorderIcons(), unsigned(biSystemMenu | biMinimize | biMaximize));
  Free(Own);
  EXPECT_EQ(Provider->SkinData.SkinManager(), &Manager);
  Command(SkinCommandSetSkin);
  EXPECT_EQ(Form->BorderIcons(), 0u);
}

// A form that keeps its own colour keeps it under the skin, and its face shows it.
TEST_F(SkinnedForm, AFormWithItsOwnColourKeepsItAndShowsItUnderTheSkin) {
  RegisterFormSkinClasses();
  TForm *Own = new TForm(Application());
  ReadComponentLayoutText(Own, R"(Own: TForm {
    Left = 60
    Top = 60
    Width = 240
    Height = 160
    Color = 3368601
    sSkinProvider1: TsSkinProvider {
      SkinData.CustomColor = true
    }
  })");
  const TColor Chosen = 0x336699;
  EXPECT_EQ(Own->Color(), Chosen);
  Own->Show();
  Application()->ProcessMessages();
  const window_dc DC(Own->WindowHandle());
  EXPECT_EQ(TColor(GetPixel(DC.get(), 100, 60)), Chosen);
  Manager.SetActive(false);
  Manager.SetActive(true);
  EXPECT_EQ(Own->Color(), Chosen);
  Free(Own);
}

// Under a face shaded from top to bottom, a resize changes what a transparent child shows through.
TEST_F(SkinnedForm, TransparentChildrenShowTheShadedFaceAgainAfterAResize) {
  TSkinFolder Folder;
  UseSkinVariant(Manager, Folder, L"Shaded",
                 {"FORM",
                  {},
                  {{"GRADIENTPERCENT=0", "GRADIENTPERCENT=100"},
                   {"GRADIENTDATA=N/A", "GRADIENTDATA=16777215;4092054;100;0;0"}}});
  ASSERT_TRUE(Manager.LoadedSkin->Active);
  auto *Box = Create<TsCheckBox>(Form);
  Box->SetCaption(L"");
  Box->SetBounds(10, 40, 150, 20);
  Box->SetParent(Form);
  const POINT Spot{140, 10};
  const auto Shown = [&] {
    const window_dc DC(Box->WindowHandle());
    return GetPixel(DC.get(), Spot.x, Spot.y);
  };
  const auto Face = [&] {
    return GetPixel(Provider->SkinData.CacheBitmap->Canvas().Handle(),
                    Provider->ClientOffsetX() + Box->Left() + Spot.x,
                    Provider->ClientOffsetY() + Box->Top() + Spot.y);
  };
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_EQ(Shown(), Face());
  const COLORREF Before = Face();
  Form->SetBounds(40, 40, 320, 600);
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_NE(Face(), Before);
  EXPECT_EQ(Shown(), Face());
  Free(Box);
}

// A changed menu's drop-down paints its background again, from the skin as it is now.
TEST_F(SkinnedForm, AChangedMenuPaintsItsDropDownBackgroundAgain) {
  TPopupMenu Popup{nullptr};
  auto *Item = new TMenuItem(&Popup);
  Item->SetCaption(L"Пункт");
  Item->SetEnabled(false); // shows the background through its face
  Popup.Items()->Add(Item);
  const auto Shown = [&] {
    TBitmap Target(80, 24, pf24bit);
    Manager.SkinableMenus->DrawMenuItem(Item, Target.Canvas(), {0, 0, 80, 24}, TOwnerDrawState(0));
    return GetPixel(Target.Canvas().Handle(), 1, 1);
  };
  const COLORREF First = Shown();
  TColor &Background = Manager.Sections[Manager.GetSkinIndex(L"MAINMENU")].Color;
  const TColor Kept = std::exchange(Background, Background ^ 0xFFFFFF);
  EXPECT_EQ(Shown(), First);
  Form->Perform(CM_MENUCHANGED);
  EXPECT_NE(Shown(), First);
  Background = Kept;
  ClearMenuBGCache();
}

TEST(SkinProviderLayout, IsCreatedFromTheLayoutAndTakesOverItsForm) {
  RegisterFormSkinClasses();
  TForm *Form = new TForm(Application());
  ReadComponentLayoutText(Form, R"(Child: TForm {
    BorderStyle = bsDialog
    BorderIcons = [biSystemMenu, biMinimize, biMaximize]
    sSkinProvider1: TsSkinProvider {
      BorderIcons = [biSystemMenu, biMinimize]
      CaptionAlignment = taCenter
      GripMode = gmRightBottom
      SkinData.SkinSection = "DIALOG"
      TitleSkin = "BARTITLE"
      MenuLineSkin = "TOOLBAR"
      ShowAppIcon = false
      ResizeMode = rmBorder
    }
  })");
  auto *Provider = dynamic_cast<TsSkinProvider *>(Form->FindComponent(L"sSkinProvider1"));
  ASSERT_TRUE(Provider);
  EXPECT_EQ(Provider->Form(), Form);
  TMessage Query = MakeSkinCommand(SkinCommandQuerySkinned);
  Form->WindowProc(Query);
  EXPECT_EQ(Query.LParam, 1);
  EXPECT_EQ(Provider->BorderIcons, unsigned(biSystemMenu | biMinimize));
  EXPECT_EQ(Provider->CaptionAlignment(), taCenter);
  EXPECT_EQ(Provider->GripMode, gmRightBottom);
  EXPECT_EQ(Provider->SkinData.SkinSection(), L"DIALOG");
  EXPECT_EQ(Provider->TitleSkin(), L"BARTITLE");
  EXPECT_EQ(Provider->MenuLineSkin(), L"TOOLBAR");
  EXPECT_FALSE(Provider->ShowAppIcon());
  EXPECT_EQ(Provider->ResizeMode, rmBorder);
  // Without any skin manager the form keeps its own frame and the provider stays out of sight.
  EXPECT_EQ(Form->BorderIcons(), unsigned(biSystemMenu | biMinimize | biMaximize));
  EXPECT_EQ(GetSkinProvider(Form), nullptr);
  Free(Form);
}

} // namespace
