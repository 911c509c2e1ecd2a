// The base of the three birth-data windows (pillars, Gua number, directions): the input set of
// birth year and date, sex, hour, minute, time zone, summer and decree time and birthplace
// longitude, its rules while the user types, the check before a calculation and the birth-time
// record handed to the calculators. Each window adds its results and its calculate handler.
#pragma once
#include "app/BirthData.h"
#include "ui/LayoutParts.h"
#include "ui/Application.h"
#include "ui/DateTime.h"

class TCustomComboBox;
class TCalendarDate;
class TGua;

class TBirthDataForm : public TForm {
public:
  std::wstring ClassName() const override { return L"TBirthDataForm"; }

protected:
  struct TKind {
    // The pillars need the solar year 1924 begun: their calendar starts at 5 February 1924.
    bool FromSolarYear1924;
    // Whether the window shows the longitude fields; the others take the zone's meridian.
    bool AsksLongitude;
  };
  TBirthDataForm(TComponent *owner, TKind kind);

  // A handler of the window that its layout binds by name.
  template <typename Form> void Bind(const wchar_t *name, void (Form::*method)(TObject *)) {
    ::Bind(static_cast<Form *>(this), name, method);
  }
  // A control of the layout by its name.
  template <typename T> T &Part(const wchar_t *name) const {
    return *LayoutPart<T>(const_cast<TBirthDataForm *>(this), name);
  }

  // The number lists and starting texts, the first step of each window's creation.
  void PrepareInputs();
  // The input check before a calculation: the first failure is shown and answers false.
  bool TotalSee();
  DateAttributes GetDateAttrib();
  bool Female() const;
  TDateTime BirthDate() const;
  TCustomComboBox &YearsComboBox() const;
  TCalendarDate &Calendar() const;

private:
  void FormClose(TObject *sender, TCloseAction &action);
  void YearsComboBoxChange(TObject *sender);
  void YearsComboBoxExit(TObject *sender);
  void sMonthCalendarChange(TObject *sender);
  void sComboBox4Change(TObject *sender);
  TBirthFields Fields() const;
  TKind FKind;
};

// A Gua calculator over tables read relative to the current directory. When it cannot be made
// there (no solar-month table), the user is told and the answer is null.
TGua *CreateCurrentFolderGua(const std::wstring &descriptionPath, const std::wstring &sunMonthPath);
// Told when a window has no Gua calculator to press the button with.
void ReportMissingGuaTables();
