// The application's hints stay off while a mouse button is held on a skinned button, speed button or
// scroll bar, so that no tip pops up over a control being pressed. Presses may overlap (a second
// control pressed before the first is released, a drop-down menu that returns while its button is
// still held): the value saved by the first hold is the one given back when the last hold ends.
#pragma once

class THintHold {
public:
  THintHold() = default;
  ~THintHold() { Release(); }
  THintHold(const THintHold &) = delete;
  THintHold &operator=(const THintHold &) = delete;

  // Switches hints off; a hold already taken by this holder is not counted twice.
  void Take();
  // Ends this holder's hold; without one nothing happens.
  void Release();
  bool Held() const { return FHeld; }

private:
  bool FHeld = false;
};
