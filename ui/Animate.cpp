/*
 * Plays an AVI clip in the system's animation control, keeping the clip's state apart from the
 * window so that both can come in either order. Opening reads the frame count and size from the
 * file itself and loads the clip into the window only if one exists; otherwise CreateWnd loads it
 * later. Playing likewise records the range and repeats first, and CreateWnd starts from them. A
 * window made again therefore takes up the same clip, playing or resting on its start frame.
 */
#include "ui/Animate.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ui/AviInfo.h"
#include "ui/Exceptions.h"
#include "ui/LayoutReader.h"

namespace {

[[noreturn]] void CannotOpen() { throw EInvalidOperation(L"Cannot open AVI"); }

// Gives nothing when the file cannot be opened; otherwise the whole file is read into memory and
// ReadAviInfo decides.
std::optional<TAviInfo> ReadAviFileInfo(const std::wstring &fileName) {
  std::ifstream file(std::filesystem::path(fileName), std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
  return ReadAviInfo(bytes);
}

} // namespace

TAnimate::TAnimate(TComponent *owner) : TWinControl(owner) {
  FWidth = 100;
  FHeight = 80;
  SetParentColor(true);
}

void TAnimate::CreateParams(TCreateParams &params) {
  TWinControl::CreateParams(params);
  INITCOMMONCONTROLSEX init{sizeof init, ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&init);
  params.BaseClassName = ANIMATE_CLASSW;
  if (FCenter) params.Style |= ACS_CENTER;
  if (FTransparent) params.Style |= ACS_TRANSPARENT;
}

void TAnimate::CreateWnd() {
  TWinControl::CreateWnd();
  if (!FOpen) return;
  // The system player may refuse a clip whose header read well (damaged or compressed frames).
  // The control then stays without it rather than failing the window built around it; opening
  // the clip again, now that the window exists, reports the refusal.
  if (!OpenWindowClip()) return Close();
  if (FActive)
    PlayWindowClip();
  else
    Seek(StartFrame);
}

void TAnimate::SetFileName(const std::wstring &fileName) {
  Close();
  // Stored before Open, which reads it; the name stays set even when Open throws.
  FFileName = fileName;
  if (!fileName.empty()) Open();
}

void TAnimate::Open() {
  Close();
  const std::optional<TAviInfo> info = ReadAviFileInfo(FFileName);
  // Without a window only the file is checked. Close has already run, so a throw here leaves the
  // control with no open clip and zero frame sizes.
  if (!info || (FHandle && !OpenWindowClip())) CannotOpen();
  FFrameCount = info->FrameCount;
  FFrameWidth = info->FrameWidth;
  FFrameHeight = info->FrameHeight;
  FOpen = true;
  if (AutoSize) SetBounds(FLeft, FTop, FFrameWidth, FFrameHeight);
}

// The header may be readable while the system player still refuses the clip (compressed frames,
// sound).
bool TAnimate::OpenWindowClip() {
  return SendMessageW(FHandle, ACM_OPENW, 0, reinterpret_cast<LPARAM>(FFileName.c_str())) != 0;
}

void TAnimate::Close() {
  // Seek and Stop also test FOpen, so after this no frame is asked of an absent clip.
  if (!FOpen) return;
  FActive = false;
  FOpen = false;
  FFrameCount = FFrameWidth = FFrameHeight = 0;
  // A null file name makes the system control unload its clip.
  if (FHandle) SendMessageW(FHandle, ACM_OPENW, 0, 0);
}

void TAnimate::SetActive(bool active) {
  if (active)
    Play(StartFrame, StopFrame, Repetitions);
  else
    Stop();
}

void TAnimate::Play(int fromFrame, int toFrame, int count) {
  if (!FOpen) CannotOpen();
  StartFrame = fromFrame;
  StopFrame = toFrame;
  Repetitions = count;
  FActive = true;
  // Without a window, FActive alone is kept and CreateWnd starts the playing.
  if (FHandle) PlayWindowClip();
}

// The system player counts frames from 0, with -1 for the last frame and for endless repeats.
void TAnimate::PlayWindowClip() {
  const int repeats = Repetitions > 0 ? Repetitions : -1;
  const int last = StopFrame > 0 ? StopFrame - 1 : -1;
  // Frames here count from 1: StartFrame 1 and StopFrame 10 are sent as 0 and 9, while StopFrame 0
  // sends -1.
  SendMessageW(FHandle, ACM_PLAY, static_cast<WPARAM>(repeats), MAKELPARAM(StartFrame - 1, last));
}

void TAnimate::Stop() {
  FActive = false;
  if (!FHandle || !FOpen) return;
  SendMessageW(FHandle, ACM_STOP, 0, 0);
  Seek(StartFrame);
}

void TAnimate::Seek(int frame) {
  // Playing one frame once shows it and rests there: frame 5 is sent as the range 4 to 4.
  if (FHandle && FOpen) SendMessageW(FHandle, ACM_PLAY, 1, MAKELPARAM(frame - 1, frame - 1));
}

void TAnimate::SetCenter(bool value) {
  if (value == FCenter) return;
  FCenter = value;
  // The style is read only in CreateParams, so the change needs a new window; CreateWnd then
  // reloads the clip.
  RecreateWnd();
}

void TAnimate::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  RecreateWnd();
}

bool TAnimate::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"FileName")
    SetFileName(context.String(value));
  else if (path == L"StartFrame")
    StartFrame = context.Integer(value);
  else if (path == L"StopFrame")
    StopFrame = context.Integer(value);
  else if (path == L"Repetitions")
    Repetitions = context.Integer(value);
  else if (path == L"Center")
    SetCenter(context.Boolean(value));
  else if (path == L"Transparent")
    SetTransparent(context.Boolean(value));
  else if (path == L"AutoSize")
    AutoSize = context.Boolean(value);
  else
    return TWinControl::ApplyProperty(path, value, context);
  return true;
}
