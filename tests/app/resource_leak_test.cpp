// Every window of the program, opened, calculated where it calculates, painted and closed many
// times, gives back every GDI object, DC, window, menu and icon it took, and the memory it took; and
// so does a switch of skins, back and forth between the folder skin and the internal one, with
// windows open.
#include "app/BookForm.h"
#include "app/GeomanticLineForm.h"
#include "app/GeomanticTableForm.h"
#include "app/GuaF.h"
#include "app/NavigateForm.h"
#include "app/PicFormUnit.h"
#include "app/ShowStarUnit.h"
#include "app/StolpForm.h"
#include "app/TableUnit.h"
#include "app/TriGrammUnit.h"
#include "app/ValueUnit.h"
#include "birth_windows_fixture.h"
#include "internal_skin.h"
#include "skin/SkinClasses.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/resource_counts.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/SpeedButton.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>

namespace {

struct TWindowRound {
  const char *Name;
  // Opens the window and calculates in it as a user would; gives the window.
  std::function<TCustomForm *()> Open;
};

// A few rounds of each window in the suite; the long run (scripts/leak-test.sh) asks for more
// through VANTREL_LEAK_ROUNDS.
int Rounds() {
  static const int rounds = [] {
    const char *asked = std::getenv("VANTREL_LEAK_ROUNDS");
    const int count = asked ? std::atoi(asked) : 0;
    return count > 0 ? count : 5;
  }();
  return rounds;
}

// What a window adds at each round, in KB.
long long PerRoundKB(SIZE_T before, SIZE_T after) {
  return (static_cast<long long>(after) - static_cast<long long>(before)) / Rounds() / 1024;
}

void ReportMemory(const char *name, const TProcessMemory &before, const TProcessMemory &after) {
  std::cout << name << ": working set " << after.WorkingSet / 1024 << " KB ("
            << PerRoundKB(before.WorkingSet, after.WorkingSet) << " KB a window), private bytes "
            << after.PrivateBytes / 1024 << " KB (" << PerRoundKB(before.PrivateBytes, after.PrivateBytes)
            << " KB a window)\n";
}

// More than this a round is memory that a closed window kept; the heap may grow once by more, which a
// second batch of rounds does not repeat.
constexpr long long KeptPerRoundKB = 16;

struct ResourceLeaks : BirthWindows {
  TCustomForm *Calculated(TForm *form) {
    EnterBirth(form, L"1984", 5, 17, L"10", L"3", L"М");
    Press(form);
    return form;
  }
  TCustomForm *Active() { return Frame->ActiveMDIChild(); }
  void ThrowSixLines() {
    for (int line = 0; line < 6; ++line) {
      Part<TButton>(BookForm, L"sButton1").Click();
      for (const wchar_t *stop : {L"sTopButton1", L"sTopButton2", L"sTopButton3"})
        Part<TButton>(BookForm, stop).Click();
    }
  }
  void OpenPaintAndClose(const TWindowRound &round) {
    TCustomForm *form = round.Open();
    ASSERT_NE(form, nullptr);
    UpdateWindow(form->Handle());
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    form->Close();
    Application()->ProcessMessages();
    ASSERT_EQ(Frame->MDIChildCount(), 0) << "the window stays after closing";
  }
  void OpenPaintAndCloseRounds(const TWindowRound &round) {
    for (int i = 0; i < Rounds() && !HasFatalFailure(); ++i)
      OpenPaintAndClose(round);
  }
  std::vector<TWindowRound> Windows() {
    return {
        {"pillars", [&] { return Application()->CreateForm(StolpForm), Calculated(StolpForm); }},
        {"Gua", [&] { return Application()->CreateForm(GuaForm), Calculated(GuaForm); }},
        {"directions", [&] { return Application()->CreateForm(NavigateForm), Calculated(NavigateForm); }},
        {"ruler",
         [&] {
           OpenGeomanticLineWindow();
           Part<TCustomEdit>(GeomanticLineForm, L"sEdit1").SetText(L"125");
           return GeomanticLineForm;
         }},
        {"flying star",
         [&] {
           OpenGeomanticTableWindow();
           Part<TCustomEdit>(GeomanticTableForm, L"YearsEdit").SetText(L"2010");
           Part<TCustomEdit>(GeomanticTableForm, L"CornersEdit").SetText(L"180");
           Part<TSpeedButton>(GeomanticTableForm, L"sSpeedButton1").Click();
           return GeomanticTableForm;
         }},
        {"hexagram",
         [&] {
           OpenBookWindow();
           ThrowSixLines();
           return BookForm;
         }},
        {"star",
         [&] {
           Application()->CreateForm(StarForm);
           StarForm->sComboBox1->SetText(L"7");
           StarForm->sComboBox1->OnChange(StarForm->sComboBox1);
           return StarForm;
         }},
        {"trigram",
         [&] {
           Application()->CreateForm(TriGrammForm);
           TriGrammForm->Pictures[2]->Click();
           return TriGrammForm;
         }},
        {"value", [&] { return OpenValueWindow(L"1", L"Значение"), Active(); }},
        {"picture",
         [&] {
           return ShowPictureWindow(Application()->ProgramFolder() + L"usin.bmp", L"Диаграмма У-Синь"),
                  Active();
         }},
        {"table",
         [&] {
           ShowTableWindow(L"ГОД", Application()->ProgramFolder() + L"Tables\\Showsunmonth",
                           L"Таблица солнечных месяцев");
           return Active();
         }},
    };
  }
  // Each window once to fill the caches that live for the whole run, then again and again.
  void CheckWindows(const std::vector<TWindowRound> &windows) {
    for (const TWindowRound &round : windows) {
      SCOPED_TRACE(round.Name);
      OpenPaintAndClose(round); // the first opening fills caches that live for the whole run
      const TResourceCounts start = CountResources();
      const TProcessMemory memory = ProcessMemory();
      OpenPaintAndCloseRounds(round);
      ReportMemory(round.Name, memory, ProcessMemory());
      if (PerRoundKB(memory.PrivateBytes, ProcessMemory().PrivateBytes) > KeptPerRoundKB) {
        const TProcessMemory again = ProcessMemory();
        OpenPaintAndCloseRounds(round);
        EXPECT_LE(PerRoundKB(again.PrivateBytes, ProcessMemory().PrivateBytes), KeptPerRoundKB)
            << "KB kept a round";
      }
      const TResourceCounts first = CountResources();
      std::cout << "  " << Rounds() << " rounds: " << start << " -> " << first << "\n";
      // A leak grows again with a second batch; a one-off change does not (another Wine program
      // starting on the display can add a window of Wine's own to this process).
      if (first != start) {
        OpenPaintAndCloseRounds(round);
        EXPECT_EQ(CountResources(), first) << "started from " << start;
      }
    }
    EXPECT_TRUE(BirthMessages.empty()) << WideToUtf8(BirthMessages.front());
  }
};

} // namespace

TEST_F(ResourceLeaks, EveryWindowGivesBackWhatItTookWhenClosed) { CheckWindows(Windows()); }

// Two windows show what a switch keeps as well as five do, at less than half the time. Each round
// switches back and forth a few times, so that a few KB kept at each switch stands out.
TEST_F(ResourceLeaks, SkinSwitchesWithWindowsOpenGiveBackWhatTheyTook) {
  constexpr int SwitchesPerRound = 8;
  // Private bytes also count what Wine's own side allocates and frees at its own pace: read after
  // each round they wander over half a megabyte, and the first batch of switches after the first
  // round still grows by about as much. So a batch is judged by its lowest reading against the
  // previous batch's lowest, after a whole batch that fills what lives for the run; those move by
  // up to 6.5 KB a switch with nothing kept (never twice in a row over the bound), far below a skin's
  // picture (about 1 MB) kept at each one.
  constexpr long long KeptPerSwitchBytes = 8192;
  // The heaps show a kept allocation to the byte, where private bytes move by pages: a skin's table,
  // picture or string kept at each switch is far more than this.
  constexpr long long KeptInHeapsPerSwitchBytes = 128;
  RegisterSkinClasses();
  TForm Holder(nullptr);
  ReadComponentLayoutText(&Holder, SkinManagerLayout());
  ASSERT_TRUE(DefaultSkinManager && DefaultSkinManager->LoadedSkin->Active);
  const std::wstring Internal = DefaultSkinManager->SkinName();
  Application()->CreateForm(GuaForm);
  Application()->CreateForm(StolpForm);
  Calculated(StolpForm);
  const auto SwitchRound = [&] {
    for (int i = 0; i < SwitchesPerRound; ++i) {
      DefaultSkinManager->SetSkinName(i % 2 == 0 ? L"Lagoon" : Internal);
      Application()->ProcessMessages();
    }
  };
  struct TBatch {
    long long LowestPrivate, InHeaps;
  };
  // A batch of rounds, with the lowest private bytes read after any of its rounds.
  const auto Batch = [&] {
    long long Lowest = std::numeric_limits<long long>::max();
    for (int Round = 0; Round < Rounds(); ++Round) {
      SwitchRound();
      Lowest = std::min(Lowest, static_cast<long long>(ProcessMemory().PrivateBytes));
    }
    return TBatch{Lowest, HeapBytesInUse()};
  };
  Batch(); // fills the caches that live for the whole run
  ASSERT_EQ(DefaultSkinManager->SkinName(), Internal);
  const TResourceCounts Start = CountResources();
  struct TKept {
    long long Private, InHeaps;
    bool operator>(const TKept &Bound) const { return Private > Bound.Private || InHeaps > Bound.InHeaps; }
  };
  constexpr TKept Bound{KeptPerSwitchBytes, KeptInHeapsPerSwitchBytes};
  TBatch Previous = Batch();
  // What a switch kept over the next batch.
  const auto KeptPerSwitch = [&] {
    const TBatch Next = Batch();
    const long long Switches = Rounds() * SwitchesPerRound;
    const TKept Kept{(Next.LowestPrivate - Previous.LowestPrivate) / Switches,
                     (Next.InHeaps - Previous.InHeaps) / Switches};
    Previous = Next;
    return Kept;
  };
  TKept PerSwitch = KeptPerSwitch();
  std::cout << "skin switches: " << Rounds() * SwitchesPerRound << ", private bytes " << PerSwitch.Private
            << " bytes a switch, in the heaps " << PerSwitch.InHeaps << " bytes a switch\n";
  if (PerSwitch > Bound) {
    PerSwitch = KeptPerSwitch();
    EXPECT_LE(PerSwitch.Private, KeptPerSwitchBytes) << "private bytes kept a switch";
    EXPECT_LE(PerSwitch.InHeaps, KeptInHeapsPerSwitchBytes) << "bytes kept in the heaps a switch";
  }
  const TResourceCounts After = CountResources();
  if (After != Start) {
    Batch();
    EXPECT_EQ(CountResources(), After) << "started from " << Start;
  }
  StolpForm->Close();
  GuaForm->Close();
  Application()->ProcessMessages();
  EXPECT_TRUE(BirthMessages.empty()) << WideToUtf8(BirthMessages.front());
}

TEST_F(ResourceLeaks, EveryWindowUnderTheInternalSkinGivesBackWhatItTookWhenClosed) {
  RegisterSkinClasses();
  TForm Holder(nullptr);
  ReadComponentLayoutText(&Holder, SkinManagerLayout());
  ASSERT_TRUE(DefaultSkinManager && DefaultSkinManager->LoadedSkin->Active);
  Application()->CreateForm(GuaForm);
  ASSERT_TRUE(QueryControlFlag(&Part<TWinControl>(GuaForm, L"InputPanel"), SkinCommandQuerySkinned));
  GuaForm->Close();
  Application()->ProcessMessages();
  CheckWindows(Windows());
}
