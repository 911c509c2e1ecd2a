/*
 * Ties components into ownership trees and tells them of each other's coming and going. The
 * constructor only joins the owner's list; AfterConstruction then announces the newcomer, and
 * notices run down through owned components. Destruction tells the linked components first, then
 * frees the owned ones, then leaves the owner. Free runs BeforeDestruction, which a bare delete
 * would skip.
 */
#include "ui/Component.h"

#include <algorithm>
#include <utility>

TComponent::TComponent(TComponent* owner) {
  if (owner) {
    FOwner = owner;
    owner->FComponents.push_back(this);
  }
}

void TComponent::AfterConstruction() {
  if (FOwner) FOwner->Notification(this, opInsert);
}

TComponent::~TComponent() {
  ComponentState |= csDestroying;
  // A copy, since a Notification may call RemoveFreeNotification and change the list under the
  // loop.
  for (TComponent* other : std::vector<TComponent*>(FFreeNotifies)) {
    other->Notification(this, opRemove);
    std::erase(other->FFreeNotifies, this);
  }
  // Owned components go first, newest first, so none outlives its owner.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    FComponents.pop_back();
    // With no owner, its destructor skips RemoveComponent and sends no notice through this
    // half-destroyed owner.
    last->FOwner = nullptr;
    Free(last);
  }
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::wstring& name) const {
  for (TComponent* c : FComponents)
    if (c->Name() == name) return c;
  return nullptr;
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, opRemove);
  std::erase(FComponents, component);
  component->FOwner = nullptr;
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // A part being destroyed hears nothing more: it may be only partly there.
  for (TComponent* owned : std::vector<TComponent*>(FComponents))
    if (owned != component && !owned->IsDestroying()) owned->Notification(component, operation);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(component);
    // Linked both ways, so whichever goes first can strike itself from the other's list.
    component->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  std::erase(FFreeNotifies, component);
  if (component) std::erase(component->FFreeNotifies, this);
}

const std::any* TComponent::FindMethod(const std::wstring& name) const {
  auto it = FMethods.find(name);
  return it == FMethods.end() ? nullptr : &it->second;
}

void Free(TComponent *component) {
  if (!component || component->IsDestroying()) return;
  component->BeforeDestruction();
  delete component;
}

// The pointer is null before destruction starts, so code run meanwhile sees null there.
void FreeAndNil(TComponent *&component) { Free(std::exchange(component, nullptr)); }
