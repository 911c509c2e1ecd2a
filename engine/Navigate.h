#pragma once

// The direction group of a Gua number (West: 2, 5, 6, 7, 8; East: 1, 3, 4, 9) with its
// directions picture.

#include <string>

class TImage;
class TPanel;

class TNavigate {
public:
  TNavigate(TPanel *panel, TImage *image);

  void SetControls(TImage *image, TPanel *panel);
  // "0", the answer of an out-of-range calculation, changes nothing. The picture of 5 differs by
  // sex.
  void SetGua(const std::wstring &guaText, bool female);
  // Loads Pic\Navigate\<key>.jpg of the program folder when it exists, and captions the panel
  // with the group.
  void Show();

private:
  bool FWest = false;
  TPanel *FPanel;
  TImage *FImage;
  std::wstring FGuaKey;
};
