// The components and handlers a window's code works with, found by their layout names.
#pragma once
#include "ui/Component.h"
#include "ui/Exceptions.h"

// The named component of the layout read into the root; a layout that lacks it, or names another
// kind, is a fault of the program's own layouts.
template <typename T> T *LayoutPart(TComponent *root, const wchar_t *name) {
  auto *part = dynamic_cast<T *>(root->FindComponent(name));
  if (!part) throw EResNotFound(L"Layout part " + std::wstring(name) + L" is missing");
  return part;
}

// The form's method as the handler its layout names.
template <typename Form> void Bind(Form *form, const wchar_t *name, void (Form::*method)(TObject *)) {
  form->RegisterMethod(name, TNotifyEvent([form, method](TObject *sender) { (form->*method)(sender); }));
}
