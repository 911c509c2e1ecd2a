// Reading a layout into components: creation by class name, properties in
// file order, nested properties, references resolved after the whole layout,
// handlers bound by name, and clear errors naming the line.
#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/LayoutReader.h"
#include "ui/Menus.h"

namespace {

struct LayoutReader : ::testing::Test {
  void SetUp() override { RegisterStandardClasses(); }
};

TEST_F(LayoutReader, BuildsTheTreeAndAppliesPropertiesInOrder) {
  TForm form(nullptr);
  int clicks = 0;
  // Registered before the read, because the layout refers to the handler by this name and an
  // unknown name is an error.
  form.RegisterMethod(L"ItemClick", TNotifyEvent([&](TObject *) { ++clicks; }));
  ReadComponentLayoutText(&form, R"(
    Sample: TForm {
      Menu = Bar            # a reference to a component further down
      Width = 200
      Width = 320           # the later value wins: file order
      Font.Style = [fsBold, fsItalic]
      Font.Height = -15
      Caption = "Пример"
      Bar: TMainMenu {
        Top: TMenuItem { Caption = "Файл" Open: TMenuItem { Caption = "Открыть" OnClick = ItemClick } }
      }
    })");
  // The layout's root is not created anew: its name and properties go to the form passed in.
  EXPECT_EQ(form.Name(), L"Sample");
  EXPECT_EQ(form.Width(), 320);
  // Both members of the set end up combined as bits in one value.
  EXPECT_EQ(form.Font.Style(), unsigned(fsBold | fsItalic));
  EXPECT_EQ(form.Font.Height(), -15);
  EXPECT_EQ(form.Caption(), L"Пример");
  ASSERT_NE(form.Menu(), nullptr);
  TMenuItem *top = form.Menu()->Items()->Items().at(0);
  ASSERT_EQ(top->Count(), 1);
  EXPECT_EQ(top->Items()[0]->Caption(), L"Открыть");
  // Sends the item's command number as a menu choice would, which shows that OnClick was bound to
  // a callable handler and not merely accepted.
  EXPECT_TRUE(form.Menu()->DispatchCommand(top->Items()[0]->Command()));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(form.IsLoading());
}

struct BadLayout {
  const char *Text;
  int Line;
  // Looked for anywhere in the message, so the text around it is free to change.
  const wchar_t *Says;
};

TEST_F(LayoutReader, ErrorsNameTheLine) {
  const BadLayout cases[] = {
      {"F: TForm {\n  Nonsense = 1\n}", 2, L"unknown property Nonsense"},
      {"F: TForm {\n\n  X: TNoSuchClass { }\n}", 3, L"unknown class TNoSuchClass"},
      {"F: TForm {\n  Menu = Missing\n}", 2, L"unknown component Missing"},
      {"F: TForm {\n  OnCreate = NoHandler\n}", 2, L"unknown event handler NoHandler"},
      {"F: TForm {\n  WindowState = wsHuge\n}", 2, L"unknown value wsHuge"},
      {"F: TForm {\n  Width = \"wide\"\n}", 2, L""},
      {"F: TForm {\n  M: TMainMenu { B: TMainMenu { } }\n}", 2, L"cannot be placed"},
  };
  for (const BadLayout &c : cases) {
    // A new form for each case, so that nothing applied before an error carries over into the next
    // one.
    TForm form(nullptr);
    try {
      ReadComponentLayoutText(&form, c.Text);
      ADD_FAILURE() << c.Text;
    } catch (const ELayoutError &e) {
      EXPECT_EQ(e.Line(), c.Line) << c.Text;
      EXPECT_NE(e.Message().find(c.Says), std::wstring::npos) << c.Text;
    }
  }
}

TEST_F(LayoutReader, HandlerOfTheWrongKindIsRefused) {
  TForm form(nullptr);
  // The name is registered, so the lookup succeeds and the refusal can only come from the
  // handler's type, which does not fit OnClose.
  form.RegisterMethod(L"Closing", TNotifyEvent([](TObject *) {}));
  EXPECT_THROW(ReadComponentLayoutText(&form, "F: TForm { OnClose = Closing }"), ELayoutError);
}

} // namespace
