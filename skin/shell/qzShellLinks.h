// The links between the shell views (tree, list, folder box): each side watches the other's
// destruction through a free notification, moved when a link is pointed elsewhere.
#pragma once
#include "ui/Component.h"

// Points `Link` at `View` for `Owner`, moving the free notification from the view it left; true
// when it now points at a new view, so the caller can link that view back.
template <typename View> bool Relink(TComponent *Owner, View *&Link, View *Target) {
  if (Target == Link) return false;
  if (Link) Link->RemoveFreeNotification(Owner);
  Link = Target;
  if (!Target) return false;
  Target->FreeNotification(Owner);
  return true;
}
