// The trigram window: the eight trigram pictures; a click on one shows its description and marks it.
#pragma once
#include <array>
#include <memory>

#include "ui/Application.h"

class TImage;
class TMemo;
class TValueReader;

class TTriGrammForm : public TForm {
public:
  explicit TTriGrammForm(TComponent *owner);
  std::wstring ClassName() const override { return L"TTriGrammForm"; }

  // The pictures from left to right; the description key of each is its place, from "1".
  std::array<TImage *, 8> Pictures;
  TMemo *sMemo1;

private:
  void FormCreate(TObject *sender);
  void PictureClick(TObject *sender, const std::wstring &key);
  void ClearAll();
};

extern TTriGrammForm *TriGrammForm;
// The trigram descriptions; every new trigram window reads them afresh, and all use the newest.
extern std::unique_ptr<TValueReader> TrigramReader;
