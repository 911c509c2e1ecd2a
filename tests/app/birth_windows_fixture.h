// The birth-data windows under a bare multiple-document frame, driven as a user drives them:
// typing into the fields, choosing in the calendar, pressing the calculate button.
#pragma once
#include <windows.h>

#include <vector>

#include "reference_windows_fixture.h"
#include "typing.h"
#include "ui/Button.h"
#include "ui/CalendarDate.h"
#include "ui/ComboBox.h"
#include "ui/MessageHook.h"

inline std::vector<std::wstring> BirthMessages;
inline void RecordBirthMessage(const std::wstring &text) { BirthMessages.push_back(text); }

inline TDateTime CalendarDay(int year, int month, int day) { return EncodeDate(year, month, day); }

struct BirthWindows : ReferenceWindowsFixture {
  TShowMessageProc SavedShowMessage = nullptr;

  void SetUp() override {
    ReferenceWindowsFixture::SetUp();
    SavedShowMessage = ShowMessageProc;
    ShowMessageProc = RecordBirthMessage;
    BirthMessages.clear();
  }
  void TearDown() override {
    ShowMessageProc = SavedShowMessage;
    ReferenceWindowsFixture::TearDown();
  }
  TCustomComboBox &Box(TForm *form, const wchar_t *name) { return Part<TCustomComboBox>(form, name); }
  // Replaces the field's text key by key, as the user types it.
  void Type(TForm *form, const wchar_t *name, const std::wstring &keys) {
    HWND edit = FindWindowExW(Box(form, name).Handle(), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    TypeKeys(edit, keys);
  }
  // Into the box's inner edit, as a click puts the focus, then out to the button.
  void Leave(TForm *form, const wchar_t *name) {
    SetFocus(FindWindowExW(Box(form, name).Handle(), nullptr, L"Edit", nullptr));
    Part<TButton>(form, L"sButton1").SetFocus();
    Application()->ProcessMessages();
  }
  void Press(TForm *form) {
    SendMessageW(Part<TButton>(form, L"sButton1").Handle(), BM_CLICK, 0, 0);
    Application()->ProcessMessages();
  }
  void EnterBirth(TForm *form, const std::wstring &year, int month, int day, const std::wstring &hour,
                  const std::wstring &zone, const std::wstring &sex) {
    Type(form, L"YearsComboBox", year);
    TCalendarDate &calendar = Part<TCalendarDate>(form, L"sMonthCalendar");
    calendar.SetMonth(month);
    calendar.SetDay(day);
    Type(form, L"HoursComboBox", hour);
    Type(form, L"PojassComboBox", zone);
    Box(form, L"sComboBox4").SetItemIndex(sex == L"Ж" ? 0 : 1);
  }
};
