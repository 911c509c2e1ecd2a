// The multi-line edit, with its text seen as lines.
#pragma once
#include "ui/ScrollStyle.h"
#include <memory>

#include "ui/Edit.h"
#include "ui/StringList.h"

class TMemo : public TCustomEdit {
public:
  explicit TMemo(TComponent *owner);
  ~TMemo() override;
  std::wstring ClassName() const override { return L"TMemo"; }

  // The lines of the text as it stands, typed ones included.
  TStrings &Lines() { return *FLines; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle scrollBars);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wordWrap);
  // Whether Enter and Tab are typed into the memo rather than move in the form.
  bool WantReturns = true;
  bool WantTabs = false;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void CreateParams(TCreateParams &params) override;
  bool WantsKey(WORD key) const override;

private:
  std::unique_ptr<TStrings> FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
};
