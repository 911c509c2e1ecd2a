// A component of any class that lists the classes of the components it hears inserted into it, so
// that a test sees whether an owner heard of a part as what it really is.
#pragma once

#include "ui/Component.h"

#include <string>
#include <vector>

template <class TBase> struct TInsertLog : TBase {
  using TBase::TBase;
  std::vector<std::wstring> Inserted;
  void Notification(TComponent *Component, TOperation Operation) override {
    TBase::Notification(Component, Operation);
    if (Operation == opInsert) Inserted.push_back(Component->ClassName());
  }
};
