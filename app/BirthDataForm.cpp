/*
 * Connects the shared birth inputs of a window to the rules in BirthData. The constructor
 * registers handlers under the names the layout uses, PrepareInputs fills the lists, and from then
 * on the change handlers correct the texts. The year field and the calendar are kept in step from
 * both sides: a valid typed year moves the calendar, and a calendar change rewrites the year. A
 * calculate handler calls TotalSee first, and reads the date and the birth-time record only when
 * it answers true.
 */
#include "app/BirthDataForm.h"

#include <filesystem>

#include "app/FieldRewrite.h"
#include "app/MainUnit.h"
#include "engine/GuaUnit.h"
#include "ui/CalendarDate.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/MessageHook.h"
#include "ui/Strings.h"

namespace {

// One row ties a handler name to its field and rule. The same table registers the handlers and
// sets the starting texts, so a new number field needs a row here and its list in PrepareInputs.
struct TNumberField {
  const wchar_t *Handler, *Field;
  TNumberFieldRule Rule;
};
constexpr TNumberField NumberFields[] = {
    {L"PojassComboBoxChange", L"PojassComboBox", ZoneFieldRule},
    {L"HoursComboBoxChange", L"HoursComboBox", HourFieldRule},
    {L"MinsComboBoxChange", L"MinsComboBox", MinuteFieldRule},
    {L"LGradsComboBoxChange", L"LGradsComboBox", LongDegreesFieldRule},
    {L"LMinsComboBoxChange", L"LMinsComboBox", LongMinutesFieldRule},
};

void FillNumbers(TCustomComboBox &field, int first, int last) {
  std::vector<std::wstring> numbers;
  // Both ends are included, so -12 to 12 makes 25 entries.
  numbers.reserve(last - first + 1);
  for (int n = first; n <= last; ++n)
    numbers.push_back(IntToStr(n));
  field.AddItems(numbers);
}

} // namespace

// The layout is not loaded here: the derived window first binds its own handlers and then calls
// LoadLayout, as TGuaForm does.
TBirthDataForm::TBirthDataForm(TComponent *owner, TKind kind) : TForm(owner), FKind(kind) {
  RegisterMethod(L"FormClose",
                 TCloseEvent([this](TObject *sender, TCloseAction &action) { FormClose(sender, action); }));
  // The row is captured by value because the handler runs long after the loop variable is gone.
  for (const TNumberField &number : NumberFields)
    RegisterMethod(number.Handler, TNotifyEvent([this, number](TObject *) {
                     TCustomComboBox &field = Part<TCustomComboBox>(number.Field);
                     RewriteField(field, NumberFieldText(field.Text(), number.Rule));
                   }));
  Bind(L"YearsComboBoxChange", &TBirthDataForm::YearsComboBoxChange);
  Bind(L"YearsComboBoxExit", &TBirthDataForm::YearsComboBoxExit);
  Bind(L"sMonthCalendarChange", &TBirthDataForm::sMonthCalendarChange);
  Bind(L"sComboBox4Change", &TBirthDataForm::sComboBox4Change);
}

TCustomComboBox &TBirthDataForm::YearsComboBox() const { return Part<TCustomComboBox>(L"YearsComboBox"); }
TCalendarDate &TBirthDataForm::Calendar() const { return Part<TCalendarDate>(L"sMonthCalendar"); }

void TBirthDataForm::PrepareInputs() {
  FillNumbers(YearsComboBox(), FirstBirthYear, LastBirthYear);
  FillNumbers(Part<TCustomComboBox>(L"PojassComboBox"), -12, 12);
  FillNumbers(Part<TCustomComboBox>(L"HoursComboBox"), 0, 23);
  FillNumbers(Part<TCustomComboBox>(L"MinsComboBox"), 0, 59);
  FillNumbers(Part<TCustomComboBox>(L"LGradsComboBox"), -180, 180);
  FillNumbers(Part<TCustomComboBox>(L"LMinsComboBox"), 0, 59);
  YearsComboBox().SetText(IntToStr(FirstBirthYear));
  // Called directly so that the calendar takes 1924 whether or not setting the text reports a
  // change.
  YearsComboBoxChange(this);
  // Starting from "0" rather than empty lets MissingFieldMessage pass for fields the user leaves
  // alone, including the longitude fields in windows that do not ask for them.
  for (const TNumberField &number : NumberFields)
    Part<TCustomComboBox>(number.Field).SetText(L"0");
}

void TBirthDataForm::FormClose(TObject *sender, TCloseAction &action) { CloseChildWindow(sender, action); }

void TBirthDataForm::YearsComboBoxChange(TObject *) {
  const std::wstring text = YearFieldText(YearsComboBox().Text());
  RewriteField(YearsComboBox(), text);
  // Half-typed years must not move the calendar: 1, 19 and 198 are skipped, and 1985 is passed on.
  // Clamping here would replace the text under the user's hands, so that waits for the exit
  // handler.
  if (const int year = YearOfText(text); IsBirthYear(year)) Calendar().SetYear(year);
}

void TBirthDataForm::YearsComboBoxExit(TObject *) {
  // On leaving the field, 1900 or an emptied field becomes 1924, and 2050 or a number too long for
  // an int becomes 2005.
  const int year = HeldToBirthYears(YearOfText(YearFieldText(YearsComboBox().Text())));
  RewriteField(YearsComboBox(), IntToStr(year));
  Calendar().SetYear(year);
}

// Runs again, nested, for every element it moves, and ends when nothing moves any more.
void TBirthDataForm::sMonthCalendarChange(TObject *) {
  HoldBirthCalendar(Calendar(), FKind.FromSolarYear1924);
  // The year is read again after the hold, so the field shows the corrected year and not the one
  // the user picked.
  YearsComboBox().SetText(IntToStr(Calendar().Year()));
}

void TBirthDataForm::sComboBox4Change(TObject *) {
  auto &sex = Part<TCustomComboBox>(L"sComboBox4");
  RewriteField(sex, SexFieldText(sex.Text()));
}

bool TBirthDataForm::Female() const { return IsFemaleText(Part<TCustomComboBox>(L"sComboBox4").Text()); }

TDateTime TBirthDataForm::BirthDate() const { return Calendar().CalendarDate(); }

TBirthFields TBirthDataForm::Fields() const {
  // The values follow the declaration order of TBirthFields. Five of them are plain texts and two
  // are flags, so swapping two of a kind would still compile and give a wrong birth time.
  return {
      Part<TCustomComboBox>(L"HoursComboBox").Text(),    Part<TCustomComboBox>(L"MinsComboBox").Text(),
      Part<TCustomComboBox>(L"PojassComboBox").Text(),   Part<TCustomComboBox>(L"LGradsComboBox").Text(),
      Part<TCustomComboBox>(L"LMinsComboBox").Text(),    Part<TCustomCheckBox>(L"SummersCheckBox").Checked(),
      Part<TCustomCheckBox>(L"DiscrsCheckBox").Checked()};
}

bool TBirthDataForm::TotalSee() {
  try {
    // Applies the exit rule once more, because BirthDate reads the calendar and a year still out
    // of range in the field has not reached it.
    const int year = HeldToBirthYears(YearOfText(YearFieldText(YearsComboBox().Text())));
    YearsComboBox().SetText(IntToStr(year));
    Calendar().SetYear(year);
  } catch (const Exception &) {
    ShowMessage(L"Не правильно ввели год");
    return false;
  }
  const std::wstring missing = MissingFieldMessage(Fields());
  if (!missing.empty()) ShowMessage(missing);
  return missing.empty();
}

DateAttributes TBirthDataForm::GetDateAttrib() {
  TBirthFields fields = Fields();
  // Only the local copy is changed; the window's own longitude fields keep their texts.
  if (!FKind.AsksLongitude) PlaceAtZoneMeridian(fields);
  return CollectDateAttributes(fields);
}

TGua *CreateCurrentFolderGua(const std::wstring &descriptionPath, const std::wstring &sunMonthPath) {
  DateAttributes midnightAtGreenwich{L"0", L"0", L"0", L"0", L"0", false};
  try {
    // The caller receives a raw pointer and decides what becomes of it. If the constructor throws,
    // the language releases the storage, and null is returned after the message.
    return new TGua(true, EncodeDate(1999, 10, 11), descriptionPath, sunMonthPath, midnightAtGreenwich);
  } catch (const Exception &) {
    ReportMissingGuaTables();
    return nullptr;
  }
}

void ReportMissingGuaTables() {
  // The current directory is named because the table paths are relative to it.
  ShowMessage(
      L"Не удалось прочитать таблицы расчета числа Гуа (Tables\\Gua, Tables\\SunMonth) в текущей папке \"" +
      std::filesystem::current_path().wstring() + L"\". Расчет невозможен.");
}
