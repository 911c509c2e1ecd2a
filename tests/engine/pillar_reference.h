#pragma once

// The standard sexagenary reckoning written out by hand, independent of the program's tables and
// formulas, and helpers for the calculators' tests: the installed data files and a recorder of
// the plain message boxes.

#include "ui/Application.h"
#include "ui/Convert.h"
#include "ui/DateTime.h"
#include "ui/MessageHook.h"

#include <string>
#include <string_view>
#include <vector>

struct TStemReference {
  std::wstring_view Name;
  std::wstring_view Element;
};

struct TBranchReference {
  std::wstring_view Name;
  std::wstring_view Element;
  std::wstring_view Animal;
};

inline constexpr TStemReference StemReferences[10] = {
    {L"jia", L">дер"}, {L"yi", L"<дер"},   {L"bing", L">ого"}, {L"ding", L"<ого"}, {L"wu", L">зем"},
    {L"ji", L"<зем"},  {L"geng", L">мет"}, {L"xin", L"<мет"},  {L"ren", L">вод"},  {L"gui", L"<вод"},
};

inline constexpr TBranchReference BranchReferences[12] = {
    {L"zi", L">вод", L"крыса"},   {L"chou", L"<зем", L"бык"},    {L"yin", L">дер", L"тигр"},
    {L"mao", L"<дер", L"кролик"}, {L"chen", L">зем", L"дракон"}, {L"si", L"<ого", L"змея"},
    {L"wu", L">ого", L"лошадь"},  {L"wei", L"<зем", L"овца"},    {L"shen", L">мет", L"обезьяна"},
    {L"you", L"<мет", L"петух"},  {L"xu", L">зем", L"собака"},   {L"hai", L"<вод", L"свинья"},
};

inline int Modulo(long long value, int divisor) {
  return static_cast<int>(((value % divisor) + divisor) % divisor);
}

inline const TStemReference &StemAt(int cycleIndex) { return StemReferences[Modulo(cycleIndex, 10)]; }
inline const TBranchReference &BranchAt(int cycleIndex) { return BranchReferences[Modulo(cycleIndex, 12)]; }

// The place 0..59 in the cycle of a pair named like "jia-zi" (stem first).
inline int CycleIndex(std::wstring_view name) {
  const std::size_t dash = name.find(L'-');
  int stem = 0, branch = 0;
  for (int i = 0; i < 10; ++i)
    if (StemReferences[i].Name == name.substr(0, dash)) stem = i;
  for (int i = 0; i < 12; ++i)
    if (BranchReferences[i].Name == name.substr(dash + 1)) branch = i;
  for (int i = 0; i < 60; ++i)
    if (i % 10 == stem && i % 12 == branch) return i;
  return -1;
}

// 1984 is a jia-zi year.
inline int YearCycleIndex(int solarYear) { return Modulo(solarYear - 1984, 60); }

// The day cycle runs unbroken; 1 October 1949 is a jia-zi day.
inline int DayCycleIndex(TDateTime day) { return Modulo(Round(day - EncodeDate(1949, 10, 1)), 60); }

// The tiger month (solar month 2) of 1984 is bing-yin; the solar year ends with solar month 1.
inline int MonthCycleIndex(int solarYear, int solarMonth) {
  return Modulo(2 + 12 * (solarYear - 1984) + Modulo(solarMonth - 2, 12), 60);
}

// The double hours run unbroken: the rat hour of a jia day is jia-zi, and 23-24 is already the
// next day's rat hour.
inline int HourCycleIndex(int dayCycleIndex, int hour) {
  return Modulo(dayCycleIndex * 12 + (hour + 1) / 2, 60);
}

// The Gua number by remainders of 9 (0 counting as 9), written apart from the program's digit
// sums.
inline int ReferenceGua(int solarYear, bool female) {
  const int lastTwo = solarYear % 100;
  int remainder = 0;
  if (solarYear < 2000)
    remainder = female ? Modulo(lastTwo - 4, 9) : Modulo(100 - lastTwo, 9);
  else
    remainder = female ? Modulo(lastTwo + 6, 9) : Modulo(99 - lastTwo, 9);
  return remainder == 0 ? 9 : remainder;
}

// A data file installed beside the test program, as the program finds it beside itself.
inline std::wstring DataPath(const std::wstring &relative) {
  return Application()->ProgramFolder() + relative;
}
inline std::wstring Stolp(const std::wstring &name) { return DataPath(L"Stolps\\" + name); }
inline std::wstring SunMonthPath() { return DataPath(L"tables\\SunMonth"); }

// Catches the plain message boxes while it lives.
class TMessageRecorder {
public:
  TMessageRecorder() : FSaved(ShowMessageProc) {
    Messages().clear();
    ShowMessageProc = [](const std::wstring &text) { Messages().push_back(text); };
  }
  ~TMessageRecorder() { ShowMessageProc = FSaved; }
  TMessageRecorder(const TMessageRecorder &) = delete;
  TMessageRecorder &operator=(const TMessageRecorder &) = delete;

  static std::vector<std::wstring> &Messages() {
    static std::vector<std::wstring> messages;
    return messages;
  }

private:
  TShowMessageProc FSaved;
};

inline const std::wstring RangeMessage = L"Дата выходит за границы допустимого диапазона";
