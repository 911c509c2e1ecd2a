// The tool bar: the system tool bar window, whose buttons are TToolButton children laid out in
// their layout order. The bar places, draws and presses the buttons; a pressed button's OnClick
// runs from the bar's command, and its Hint shows as the bar's tool-tip.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "ui/Control.h"
#include "ui/ImageList.h"

class TPopupMenu;
class TToolBar;

// Posted by the bar to itself when a button's drop-down menu has closed.
constexpr UINT TB_DROPDOWNCLOSED = WM_USER + 0x1000;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
public:
  explicit TToolButton(TComponent *owner);
  ~TToolButton() override;
  std::wstring ClassName() const override { return L"TToolButton"; }

  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle style);
  // Pressed in: a checked tbsCheck button.
  bool Down() const;
  void SetDown(bool down);
  bool DrawnByParentWindow() const override;
  TPopupMenu *DropdownMenu = nullptr;

  TToolBar *ToolBar() const;
  // The command the bar reports for this button; 0 while it is on no bar's window.
  int Command() const { return FCommand; }

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void Notification(TComponent *component, TOperation operation) override;

protected:
  void WndProc(TMessage &message) override;

private:
  friend class TToolBar;
  void PlaceAt(const RECT &r);
  int FImageIndex = -1;
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  int FCommand = 0;
};

class TToolBar : public TWinControl {
public:
  explicit TToolBar(TComponent *owner);
  std::wstring ClassName() const override { return L"TToolBar"; }

  TImageList *Images() const { return FImages; }
  void SetImages(TImageList *images);
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int width);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int height);
  // The bar's height follows its buttons.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton *Buttons(int index) const { return FButtons.at(index); }
  // Lays the buttons out again after one of them changed.
  void ButtonsChanged();

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void Notification(TComponent *component, TOperation operation) override;
  void Loaded() override;
  void WndProc(TMessage &message) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;

private:
  TToolButton *ButtonOfCommand(UINT command) const;
  void ControlListChanged(TControl *control, bool inserted);
  void AddButtons();
  void PlaceButtons();
  void ShowDropdownMenu(const NMTOOLBARW &notice);
  void ShowHintText(NMTTDISPINFOW &info);
  void TrackMouse(TMessage &message);

  std::vector<TToolButton *> FButtons;
  TImageList *FImages = nullptr;
  int FButtonWidth = 23, FButtonHeight = 22;
  bool FAutoSize = false, FFlat = false, FTransparent = false;
  std::wstring FHintText; // the tool-tip reads it after the notification returns
};
