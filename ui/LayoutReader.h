// Builds components from a stored layout: creates each component by its class
// name, applies its properties in file order while it is loading, binds event
// handlers by name, resolves references once the whole layout is read, then
// calls Loaded on every component.
#pragma once
#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/Component.h"
#include "ui/Exceptions.h"
#include "ui/LayoutParser.h"

using TComponentFactory = std::function<TComponent *(TComponent *owner)>;
void RegisterComponentClass(const std::wstring &className, TComponentFactory factory);
template <typename T> void RegisterComponentClass(const std::wstring &className) {
  RegisterComponentClass(className, [](TComponent *owner) -> TComponent * { return NewComponent<T>(owner); });
}
// Registers the class library's own component classes.
void RegisterStandardClasses();

class TLayoutContext {
public:
  explicit TLayoutContext(TComponent *root) : FRoot(root) {}
  TComponent *Root() const { return FRoot; }

  int Integer(const TLayoutValue &value) const { return value.AsInteger(); }
  double Real(const TLayoutValue &value) const { return value.AsReal(); }
  bool Boolean(const TLayoutValue &value) const { return value.AsBoolean(); }
  const std::wstring &String(const TLayoutValue &value) const { return value.AsString(); }
  int Color(const TLayoutValue &value) const;
  int Cursor(const TLayoutValue &value) const;
  // The index of the identifier among the names.
  int EnumIndex(const TLayoutValue &value, std::initializer_list<const wchar_t *> names) const;
  template <typename E> E Enum(const TLayoutValue &value, std::initializer_list<const wchar_t *> names, E) const {
    return static_cast<E>(EnumIndex(value, names));
  }
  // A set of names: bit i stands for names[i].
  unsigned Set(const TLayoutValue &value, std::initializer_list<const wchar_t *> names) const;
  // The bytes of a file the layout references (embedded with the layouts).
  std::vector<unsigned char> FileBytes(const TLayoutValue &value) const;

  // A handler the root registered under the identifier's name.
  template <typename T> T Handler(const TLayoutValue &value) const {
    const std::wstring &name = value.AsIdentifier();
    const std::any *method = FRoot->FindMethod(name);
    if (!method) Fail(value, L"unknown event handler " + name);
    if (const T *handler = std::any_cast<T>(method)) return *handler;
    Fail(value, L"event handler " + name + L" does not fit this event");
  }
  // A component of the layout, resolved once the whole layout has been read.
  template <typename T> void Reference(const TLayoutValue &value, std::function<void(T *)> assign) {
    std::wstring name = value.AsIdentifier();
    FFixups.push_back([this, name, line = value.Line, assign] {
      TComponent *found = name == FRoot->Name() ? FRoot : FindInTree(FRoot, name);
      T *typed = dynamic_cast<T *>(found);
      if (!typed) throw ELayoutError(line, L"unknown component " + name);
      assign(typed);
    });
  }
  void ResolveReferences();
  [[noreturn]] void Fail(const TLayoutValue &value, const std::wstring &message) const;

private:
  static TComponent *FindInTree(TComponent *owner, const std::wstring &name);
  TComponent *FRoot;
  std::vector<std::function<void()>> FFixups;
};

// Reads the layout resource of that name (file name without extension) into
// the root component.
void ReadComponentLayout(TComponent *root, const std::wstring &layoutName);
// Reads a layout text; exposed for tests and for layouts held elsewhere.
void ReadComponentLayoutText(TComponent *root, std::string_view text);
// The bytes of an embedded file (a layout or an image it references), by its
// path below the layouts folder; empty when there is none.
std::vector<unsigned char> EmbeddedFile(const std::wstring &path);
