// The ruler and hexagram windows as the main window opens them: values typed into the ruler, the
// hexagram window's one-at-a-time rule, throws through its buttons, a missing coin clip and a
// throw interrupted by another window.
#include "app/BookForm.h"
#include "app/GeomanticLineForm.h"
#include "ui/LayoutParts.h"
#include "engine/BookUnit.h"
#include "engine/GeomanticlineUnit.h"

#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/CommonControls.h"
#include "ui/Convert.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutReader.h"
#include "ui/Memo.h"
#include "ui/MessageHook.h"
#include "ui/StandardControls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "skin/controls/sControlClasses.h"
#include "tests/resource_counts.h"
#include "typing.h"

namespace {

std::vector<std::wstring> Messages;

void RecordMessage(const std::wstring &text) { Messages.push_back(text); }

// An empty multiple-document frame standing in for the main window.
class ChildWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Application()->Initialize();
    RegisterStandardControlClasses();
    RegisterCommonControlClasses();
    RegisterSkinControlClasses();
    ShowMessageProc = RecordMessage;
    Application()->OnException = [](TObject *, const std::exception_ptr &error) {
      try {
        std::rethrow_exception(error);
      } catch (const Exception &e) {
        Messages.push_back(e.Message());
      }
    };
    Messages.clear();
    Frame = new TForm(Application());
    ReadComponentLayoutText(Frame, "Frame: TForm { FormStyle = fsMDIForm Width = 900 Height = 700 "
                                   "Visible = true }");
    Frame->Show();
    Application()->SetMainForm(Frame);
    Application()->ProcessMessages();
  }
  void TearDown() override {
    while (Frame->MDIChildCount() > 0)
      delete Frame->MDIChildren(0);
    BookForm = nullptr;
    Application()->SetMainForm(nullptr);
    delete Frame;
    Application()->OnException = nullptr;
    Application()->ProcessMessages();
  }
  void Activate(TForm *form) {
    SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(form->Handle()), 0);
    Application()->ProcessMessages();
  }
  template <typename T> static T *Part(TComponent *form, const wchar_t *name) {
    return LayoutPart<T>(form, name);
  }

  TForm *Frame = nullptr;
};

class RulerWindowTest : public ChildWindowTest {
protected:
  TCustomEdit *Value(TForm *form) { return Part<TCustomEdit>(form, L"sEdit1"); }
  TImage *Ruler(TForm *form) { return Part<TImage>(form, L"GeomanticLineImage"); }
  // A number text with the locale's decimal separator.
  static std::wstring Number(const wchar_t *whole, const wchar_t *fraction) {
    return whole + std::wstring(1, DecimalSeparator()) + fraction;
  }
  bool MarkerAt(TForm *form, int column) {
    return Ruler(form)->Picture()->Bitmap().Canvas().Pixel(column, 12) == RGB(255, 0, 0);
  }
};

TEST_F(RulerWindowTest, OpensAtZeroWithTheFirstReading) {
  OpenGeomanticLineWindow();
  TForm *form = GeomanticLineForm;
  EXPECT_EQ(form->Caption(), L"Геомантическая линейка");
  EXPECT_EQ(form->ClientWidth(), 570);
  EXPECT_EQ(Value(form)->Text(), L"0");
  EXPECT_TRUE(MarkerAt(form, 0));
  EXPECT_EQ(Part<TCustomLabel>(form, L"ResultsLabel")->Caption(), LineCalc->Sectors.GetItem(0).Text);
  EXPECT_EQ(LineCalc->Wrap, 432);
}

TEST_F(RulerWindowTest, TypedValuesAreFilteredAndDrawn) {
  OpenGeomanticLineWindow();
  TForm *form = GeomanticLineForm;
  Value(form)->SetText(Number(L"12", L"5"));
  EXPECT_TRUE(MarkerAt(form, 125));
  EXPECT_EQ(Part<TCustomLabel>(form, L"ResultsLabel")->Caption(), LineCalc->Sectors.GetItem(9).Text);
  Value(form)->SetText(L"1a");
  EXPECT_EQ(Value(form)->Text(), L"1");
  Value(form)->SetText(L"");
  EXPECT_EQ(Value(form)->Text(), L"0");
  // Far too large for 32 bits of tenths: taken modulo the ruler, 999999999990 = 432 * 2314814814 + 342.
  Value(form)->SetText(L"99999999999");
  EXPECT_TRUE(MarkerAt(form, 342));
  EXPECT_TRUE(Messages.empty());
}

// A number written with an exponent is not filtered into another number ("1e308" is not 1308): it
// is refused with the field's message, and the field goes back to the value the ruler shows. A
// number too long for a double is refused too, its echo cut to 60 characters and "...".
TEST_F(RulerWindowTest, NumbersThatWouldBecomeOtherNumbersAreRefused) {
  OpenGeomanticLineWindow();
  TForm *form = GeomanticLineForm;
  const std::wstring bad = L"Неправльно ввели значение";
  const std::wstring huge(400, L'9');
  struct Case {
    std::wstring typed, kept;
    std::vector<std::wstring> messages;
  };
  const Case cases[] = {
      {L"1e308", Number(L"12", L"5"), {bad}},
      {L"2,5E-3", Number(L"12", L"5"), {bad}},
      {L" -1e400 ", Number(L"12", L"5"), {bad}},
      {huge, huge, {huge.substr(0, 57) + L"... - Ошибка", bad}},
      {L"1e", L"1", {}},
      {L"e5", L"5", {}}};
  for (const Case &c : cases) {
    Value(form)->SetText(Number(L"12", L"5"));
    ASSERT_TRUE(MarkerAt(form, 125));
    Messages.clear();
    Value(form)->SetText(c.typed);
    EXPECT_EQ(Value(form)->Text(), c.kept) << c.typed.substr(0, 40);
    EXPECT_EQ(Messages, c.messages) << c.typed.substr(0, 40);
    if (!c.messages.empty()) {
      EXPECT_TRUE(MarkerAt(form, 125)) << c.typed.substr(0, 40);
    }
  }
}

// A key the rule drops leaves the caret where the user was typing, so the next keys follow the
// ones before it.
TEST_F(RulerWindowTest, TypingGoesOnWhereARuleDroppedAKey) {
  OpenGeomanticLineWindow();
  TForm *form = GeomanticLineForm;
  const std::wstring foreign = DecimalSeparator() == L',' ? L"12.5" : L"12,5";
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"20a10", L"2010"}, {foreign, L"125"}, {L"-5", L"05"}, {Number(L"12", L"5"), Number(L"12", L"5")}};
  for (const auto &[keys, kept] : cases) {
    TypeKeys(Value(form)->Handle(), keys);
    EXPECT_EQ(Value(form)->Text(), kept) << keys;
  }
  EXPECT_TRUE(MarkerAt(form, 125));
}

TEST_F(RulerWindowTest, StepButtonsMoveByATenthAndWrap) {
  OpenGeomanticLineWindow();
  TForm *form = GeomanticLineForm;
  TControl *right = Part<TControl>(form, L"sSpeedButton2");
  Value(form)->SetText(Number(L"43", L"1"));
  right->Click();
  EXPECT_TRUE(MarkerAt(form, 432));
  right->Click();
  EXPECT_TRUE(MarkerAt(form, 1)); // 43.3 wraps
  Value(form)->SetText(L"0");
  Part<TControl>(form, L"LeftsSpeedButton")->Click();
  EXPECT_EQ(Value(form)->Text(), Number(L"0", L"1")); // the minus is dropped
}

TEST_F(RulerWindowTest, ActivationBindsTheNewestRulerToTheActiveWindow) {
  OpenGeomanticLineWindow();
  TForm *first = GeomanticLineForm;
  OpenGeomanticLineWindow();
  TForm *second = GeomanticLineForm;
  Activate(first);
  Value(first)->SetText(L"20");
  EXPECT_TRUE(MarkerAt(first, 200));
  EXPECT_FALSE(MarkerAt(second, 200));
}

class BookWindowTest : public ChildWindowTest {
protected:
  void Throw() {
    Part<TButton>(BookForm, L"sButton1")->Click();
    for (const wchar_t *stop : {L"sTopButton1", L"sTopButton2", L"sTopButton3"})
      Part<TButton>(BookForm, stop)->Click();
  }
  bool Enabled(const wchar_t *name) { return Part<TButton>(BookForm, name)->Enabled(); }
  std::wstring Text() { return Part<TMemo>(BookForm, L"sMemo1")->Text(); }
};

TEST_F(BookWindowTest, OnlyOneWindowAtATime) {
  OpenBookWindow();
  TBookForm *first = BookForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Caption(), L"Книга Перемен");
  OpenBookWindow();
  EXPECT_EQ(BookForm, first);
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  first->Close();
  Application()->ProcessMessages();
  EXPECT_EQ(BookForm, nullptr);
  OpenBookWindow();
  EXPECT_NE(BookForm, nullptr);
  EXPECT_EQ(Frame->MDIChildCount(), 1);
}

TEST_F(BookWindowTest, CoinsPlayTheClipAndSixThrowsShowAText) {
  OpenBookWindow();
  auto *coin = Part<TAnimate>(BookForm, L"Animate1");
  ASSERT_TRUE(coin->IsOpen());
  EXPECT_EQ(coin->FrameCount(), 10);
  EXPECT_FALSE(Enabled(L"sTopButton1"));
  Part<TButton>(BookForm, L"sButton1")->Click();
  EXPECT_TRUE(coin->Active());
  EXPECT_FALSE(Enabled(L"sButton1"));
  Part<TButton>(BookForm, L"sTopButton1")->Click();
  EXPECT_FALSE(coin->Active());
  EXPECT_TRUE(coin->StartFrame == 1 || coin->StartFrame == 6);
  Part<TButton>(BookForm, L"sTopButton2")->Click();
  Part<TButton>(BookForm, L"sTopButton3")->Click();
  for (int i = 1; i < 6; ++i)
    Throw();
  EXPECT_TRUE(Text().starts_with(L"Гексаграмма ")) << Text().size();
  EXPECT_TRUE(Messages.empty());
}

TEST_F(BookWindowTest, AThrowInterruptedByAnotherWindowCanBeFinished) {
  OpenBookWindow();
  TBookForm *book = BookForm;
  Part<TButton>(book, L"sButton1")->Click();
  Part<TButton>(book, L"sTopButton1")->Click();
  OpenGeomanticLineWindow();
  Activate(book);
  EXPECT_FALSE(Enabled(L"sTopButton1"));
  EXPECT_TRUE(Enabled(L"sTopButton2") && Enabled(L"sTopButton3"));
  EXPECT_TRUE(Part<TAnimate>(book, L"Animate2")->Active());
  Part<TButton>(book, L"sTopButton2")->Click();
  Part<TButton>(book, L"sTopButton3")->Click();
  EXPECT_TRUE(Enabled(L"sButton1"));
  EXPECT_NE(BookCalc->GetLine(6), TBook::NotCast);
}

// Each opening makes the window's calculator with its texts and its generator, many KB; a closed
// window must give it back, so a batch of openings leaves the heaps where they were, give or take
// the allocator's own book-keeping.
TEST_F(BookWindowTest, ClosedWindowsGiveBackTheirCalculators) {
  constexpr int Openings = 10;
  constexpr long long KeptPerOpeningBytes = 512;
  const auto OpenThrowAndClose = [&] {
    OpenBookWindow();
    Throw();
    BookForm->Close();
    Application()->ProcessMessages();
  };
  const auto KeptPerOpening = [&] {
    const long long before = HeapBytesInUse();
    for (int i = 0; i < Openings; ++i)
      OpenThrowAndClose();
    return (HeapBytesInUse() - before) / Openings;
  };
  OpenThrowAndClose(); // fills the caches that live for the whole run
  const TResourceCounts start = CountResources();
  long long kept = KeptPerOpening();
  if (kept > KeptPerOpeningBytes) kept = KeptPerOpening(); // a one-off growth does not repeat
  EXPECT_LE(kept, KeptPerOpeningBytes) << "bytes kept in the heaps an opening";
  EXPECT_EQ(CountResources(), start);
  EXPECT_EQ(Frame->MDIChildCount(), 0);
  EXPECT_EQ(BookCalc, nullptr) << "a closed window's calculator is still given out";
}

// The clip is moved away for the test and put back afterwards.
class MissingClipTest : public BookWindowTest {
protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    std::filesystem::rename(Clip(), Away());
  }
  void TearDown() override {
    BookWindowTest::TearDown();
    std::filesystem::rename(Away(), Clip());
  }
  static std::filesystem::path Clip() {
    return std::filesystem::path(Application()->ProgramFolder()) / L"Pic\\Money.avi";
  }
  static std::filesystem::path Away() { return Clip().wstring() + L".away"; }
};

TEST_F(MissingClipTest, IsReportedOnceAndTheCoinsAreStillThrown) {
  OpenBookWindow();
  ASSERT_NE(BookForm, nullptr);
  EXPECT_EQ(Messages, std::vector<std::wstring>{L"Cannot open AVI"});
  for (int i = 0; i < 6; ++i)
    Throw();
  EXPECT_TRUE(Text().starts_with(L"Гексаграмма "));
  EXPECT_TRUE(Enabled(L"sButton1"));
  OpenGeomanticLineWindow();
  Activate(BookForm);
  EXPECT_EQ(Messages.size(), 1u);
}

// A damaged clip gives the window with or without its animation, never a hang, and the coins
// are thrown either way. The damaged copy stands where the clip is for the test.
TEST_F(MissingClipTest, ADamagedClipLeavesTheWindowUsable) {
  std::vector<char> clip(std::filesystem::file_size(Away()));
  std::ifstream(Away(), std::ios::binary).read(clip.data(), static_cast<std::streamsize>(clip.size()));
  // A junk chunk ahead of the headers, as other writers put there, with a size near 2^32.
  const std::vector<char> junk = {'J', 'U', 'N', 'K', '\xF7', '\xFF', '\xFF', '\xFF', 0, 0};
  for (const std::string damage : {"junk", "headers", "frames", "index"}) {
    SCOPED_TRACE(damage);
    std::vector<char> damaged = clip;
    const auto setSize = [&damaged](const char *id, const char *type) {
      for (size_t at = 12; at + 12 <= damaged.size(); ++at)
        if (std::equal(id, id + 4, &damaged[at]) && (!type || std::equal(type, type + 4, &damaged[at + 8]))) {
          std::fill_n(&damaged[at + 4], 4, '\xFF');
          damaged[at + 4] = '\xF8';
          return;
        }
    };
    if (damage == "junk") damaged.insert(damaged.begin() + 12, junk.begin(), junk.end());
    if (damage == "headers") setSize("LIST", "strl");
    if (damage == "frames") setSize("00db", nullptr);
    if (damage == "index") setSize("idx1", nullptr);
    std::ofstream(Clip(), std::ios::binary)
        .write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    Messages.clear();
    OpenBookWindow();
    ASSERT_NE(BookForm, nullptr) << damage;
    EXPECT_LE(Messages.size(), 1u) << damage;
    for (int i = 0; i < 6; ++i)
      Throw();
    EXPECT_TRUE(Text().starts_with(L"Гексаграмма ")) << damage;
    delete BookForm;
    BookForm = nullptr;
    std::filesystem::remove(Clip());
  }
}

} // namespace
