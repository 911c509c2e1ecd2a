// What base controls ask of the program around them without knowing forms, menus, the application
// or hints: the top-level window that holds a control keeps track of its focus, a control's context
// menu shows itself, and the program catches what a window procedure throws and moves the hint with
// the mouse.
#pragma once

class TObject;
class TComponent;
class TControl;
class TWinControl;

// A top-level window that keeps track of which of its controls has the focus (a form).
class TFocusHost {
public:
  // A control inside took the focus.
  virtual void FocusControlChanged(TWinControl *control) = 0;
  // Moves the focus on from the control to the next (or previous) focusable one in tab order.
  virtual void SelectNext(TWinControl *current, bool forward) = 0;
  // A control inside is leaving, freed or moved out: it, and whatever it holds, is no longer the one
  // that had the focus.
  virtual void ControlLeaving(TControl *control) = 0;

protected:
  ~TFocusHost() = default;
};

// The menu a control shows on a right click or the menu key (a pop-up menu).
class TContextPopup {
public:
  // Shows the menu at a screen point for the component whose context it is.
  virtual void PopupFor(TComponent *component, int x, int y) = 0;

protected:
  ~TContextPopup() = default;
};

// The program-wide part, installed by the application as it is made. Unset, an exception from a
// window procedure is dropped there (it must not cross into the system) and no hint shows.
struct TControlServices {
  void (*HandleException)(TObject *sender) = nullptr;
  // The mouse moved onto another control (null: onto none of ours).
  void (*MouseControlChanged)(TControl *control) = nullptr;
  // The control under the mouse is going away: its hint goes at once.
  void (*CancelHint)() = nullptr;
};

TControlServices &ControlServices();
