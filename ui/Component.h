// Components: the owner/owned tree that every window, control and non-visual
// part of a layout lives in.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TLayoutValue;
class TLayoutContext;

class TObject {
 public:
  virtual ~TObject() = default;
  // The class name as layouts and skin section defaults use it ("TEdit").
  virtual std::wstring ClassName() const { return L"TObject"; }
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum TComponentStateFlag : unsigned {
  csLoading = 1,     // layout being read; Loaded not yet called
  csReading = 2,     // properties being applied from the layout
  csDestroying = 4,  // destructor running
};

enum TOperation { opInsert, opRemove };

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::wstring ClassName() const override { return L"TComponent"; }

  TComponent* Owner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* FindComponent(const std::wstring& name) const;

  const std::wstring& Name() const { return FName; }
  virtual void SetName(const std::wstring& name) { FName = name; }

  unsigned ComponentState = 0;
  bool IsLoading() const { return ComponentState & csLoading; }
  bool IsDestroying() const { return ComponentState & csDestroying; }

  // Runs once the object is whole, on every creation path (NewComponent): the
  // owner hears of the insert here, when the real class can be seen.
  virtual void AfterConstruction();
  // Runs before any destructor (Free): the last point at which virtual calls
  // reach the whole object.
  virtual void BeforeDestruction() { ComponentState |= csDestroying; }
  // Called once the whole layout that holds the component has been read.
  virtual void Loaded() { ComponentState &= ~(csLoading | csReading); }
  // Told of components inserted into or removed from the owner, and of the
  // destruction of components this one asked to hear about. An owner passes
  // what it hears on to the components it owns, so that each part of a form
  // hears of the parts put into the form or taken out of it.
  virtual void Notification(TComponent* component, TOperation operation);
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // A nested layout node becomes this component's child: controls take it as
  // their parent, menus as an item. Returns false when the kind does not fit.
  virtual bool AdoptChild(TComponent* child) { return false; }

  // A property read from a stored layout; false when the component has none of
  // that name.
  virtual bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
    return false;
  }

  // Event handlers a layout binds by name ("FormCreate"): the root component of
  // a layout registers its methods before the layout is read.
  void RegisterMethod(const std::wstring& name, std::any method) { FMethods[name] = std::move(method); }
  const std::any* FindMethod(const std::wstring& name) const;

protected:
  void RemoveComponent(TComponent* component);

 private:
  TComponent* FOwner = nullptr;
  std::wstring FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  std::map<std::wstring, std::any> FMethods;
};

// Makes a component: the one way the library builds them, so that the
// post-construction step always runs.
template <typename T, typename... Args> T *NewComponent(Args &&...args) {
  T *component = new T(std::forward<Args>(args)...);
  component->AfterConstruction();
  return component;
}
// A component built in code: as nothing more will be read into it, it is
// loaded at once.
template <typename T, typename... Args> T *Create(Args &&...args) {
  T *component = NewComponent<T>(std::forward<Args>(args)...);
  component->Loaded();
  return component;
}
// Runs the pre-destruction step, then deletes; does nothing for null or a
// component already being destroyed.
void Free(TComponent *component);
// Frees the component and clears the reference first.
void FreeAndNil(TComponent*& component);

