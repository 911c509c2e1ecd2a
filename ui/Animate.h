// The animation control: the system's player of silent AVI clips. Frames count from 1.
#pragma once
#include <string>

#include "ui/Control.h"

class TAnimate : public TWinControl {
public:
  explicit TAnimate(TComponent *owner);
  std::wstring ClassName() const override { return L"TAnimate"; }

  // Setting a name opens that file at once; a file that cannot be opened as an AVI clip raises
  // EInvalidOperation "Cannot open AVI" and leaves the control closed. A clip opened before the
  // window exists and refused by the system player when the window is made is closed quietly.
  const std::wstring &FileName() const { return FFileName; }
  void SetFileName(const std::wstring &fileName);
  void Open();
  void Close();
  bool IsOpen() const { return FOpen; }
  int FrameCount() const { return FFrameCount; }
  int FrameWidth() const { return FFrameWidth; }
  int FrameHeight() const { return FFrameHeight; }

  // Playing from StartFrame to StopFrame (0: the last frame), Repetitions times (0: until stopped).
  bool Active() const { return FActive; }
  void SetActive(bool active);
  int StartFrame = 1;
  int StopFrame = 0;
  int Repetitions = 0;
  void Play(int fromFrame, int toFrame, int count);
  // Stops and shows StartFrame.
  void Stop();
  void Seek(int frame);

  // Window styles: the clip centred in the control, its background colour the control's.
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Opening a clip sizes the control to its frames.
  bool AutoSize = true;

  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;

protected:
  void CreateParams(TCreateParams &params) override;
  void CreateWnd() override;

private:
  bool OpenWindowClip();
  void PlayWindowClip();
  std::wstring FFileName;
  bool FOpen = false, FActive = false;
  bool FCenter = true, FTransparent = true;
  int FFrameCount = 0, FFrameWidth = 0, FFrameHeight = 0;
};
