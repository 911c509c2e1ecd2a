/*
 * Animates the change from a control's old face to its new one, one blended picture per timer
 * tick. TsFadeTimer draws each picture straight onto the window and can run in both directions,
 * while TsAnimTimer keeps it in Frame and makes the control repaint itself from it. Both need
 * Attach first, which ties them to the skin data and reads the interval and step count from its
 * section. When the steps run out the control may receive SkinCommandStopAnimation, and it may
 * free the timer in response, so members are left alone after that notice.
 */
#include "skin/sFadeTimers.h"

#include "skin/BitmapPixels.h"
#include "skin/PixelOps.h"
#include "skin/sCommonData.h"
#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Control.h"
#include "ui/Handles.h"

#include <algorithm>

namespace {

std::unique_ptr<TBitmap> CopyOf(const TBitmap *Source) {
  auto Copy = std::make_unique<TBitmap>();
  // A null source gives an empty bitmap, which spares the callers a null test.
  if (Source) Copy->Assign(*Source);
  return Copy;
}

// A copy of Kept blended with Other, Kept keeping Factor / 256 of itself.
std::unique_ptr<TBitmap> BlendedCopy(const TBitmap *Kept, TBitmap *Other, int Factor) {
  // The blend is made in a copy, since each later step starts again from the untouched originals.
  std::unique_ptr<TBitmap> Result = CopyOf(Kept);
  if (Other && !Result->Empty() && !Other->Empty())
    BlendBitmaps(PixelsOf(*Result), PixelsOf(*Other), static_cast<std::uint8_t>(Factor));
  return Result;
}

struct TFadeSettings {
  unsigned Interval = 1;
  int Iterations = 0;
};

// A section that is missing fades in no steps; an interval below 1 ms would never tick.
TFadeSettings FadeSettingsOf(const TsCommonData &Data) {
  const TsSkinManager *Manager = Data.SkinManager();
  if (!Manager || !Manager->IsValidSkinIndex(Data.SkinIndex)) return {};
  const TsGeneralData &Section = Manager->Sections[Data.SkinIndex];
  return {static_cast<unsigned>(std::max(1, Section.FadingIntervalIn)), Section.FadingIterations};
}

bool FadeTargetGone(const TsCommonData *Data) {
  return !Data || !Data->OwnerControl || Data->OwnerControl->IsDestroying() || Application()->Terminated();
}

// Draws at once, outside WM_PAINT, so it works only for a control that has a window already.
void PaintOnWindow(TControl *Control, TBitmap &Face) {
  auto *Windowed = dynamic_cast<TWinControl *>(Control);
  if (!Windowed || !Windowed->HandleAllocated() || Face.Empty()) return;
  window_dc DC(Windowed->WindowHandle());
  const int Saved = SaveDC(DC.get());
  BitBlt(DC.get(), 0, 0, Face.Width(), Face.Height(), Face.Canvas().Handle(), 0, 0, SRCCOPY);
  RestoreDC(DC.get(), Saved);
}

void SendStopAnimation(TControl *Control) {
  Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandStopAnimation), 0);
}

} // namespace

TsFadeTimer::TsFadeTimer(TComponent *Owner) : TTimer(Owner), OldImage(std::make_unique<TBitmap>()) {
  SetFadeMode(Stopped);
}

void TsFadeTimer::Attach(TsCommonData &Data) {
  SkinData = &Data;
  OldImage = CopyOf(Data.CacheBitmap.get());
  const TFadeSettings Settings = FadeSettingsOf(Data);
  SetInterval(Settings.Interval);
  Limit = Settings.Iterations;
  // A fade caught while running is given only the distance it has covered. With 10 iterations, a
  // fade up caught at step 4 gets a limit of 4, and a fade down caught at step 4 gets 10 - 4 = 6.
  if (!FadeRunning(this)) return;
  if (Mode == FadingUp)
    Limit = Step;
  else
    Limit -= Step;
}

void TsFadeTimer::SetFadeMode(std::uint8_t Value) {
  Mode = Value;
  SetEnabled(Value != Stopped);
}

bool FadeRunning(const TsFadeTimer *Timer) {
  return Timer && Timer->Enabled() && Timer->Mode != TsFadeTimer::Stopped;
}

void TsFadeTimer::Timer() {
  try {
    // False means the stop notice has gone out; the tick must end without touching the timer
    // again.
    if (!CheckFinished()) return;
    if (Mode == FadingUp)
      FadeUp();
    else if (Mode == FadingDown)
      FadeDown();
    else
      SetEnabled(false);
  } catch (...) {
    // A failed step must not reach the message loop on every tick; the next one tries again.
  }
}

bool TsFadeTimer::CheckFinished() {
  if (FadeTargetGone(SkinData)) {
    // Only the mode changes here. Returning true lets the same tick reach the last branch of
    // Timer, which disables the timer.
    Mode = Stopped;
    return true;
  }
  if (Limit <= 0) return EndWithoutFade();
  // With a limit of 5, steps 0 to 5 are drawn; the next tick finds 6, puts Step back to 5 and
  // stops.
  if (Step > Limit) {
    --Step;
    Mode = Stopped;
    // A paint that came while the last step was shown was left to the fade: the window gets it now.
    SkinData->OwnerControl->Invalidate();
  } else if (Step < 0) {
    // A fade down has drawn step 0 and gone below it, so it is over.
    SendStopAnimation(SkinData->OwnerControl);
    return false;
  }
  return true;
}

// No steps to fade through: the new face is shown at once, and a fade down ends as one that ran out,
// rather than waiting on a step that never comes.
bool TsFadeTimer::EndWithoutFade() {
  SkinData->OwnerControl->Invalidate();
  if (Mode == FadingDown) {
    SendStopAnimation(SkinData->OwnerControl);
    return false;
  }
  Mode = Stopped;
  return true;
}

void TsFadeTimer::FadeUp() {
  const std::unique_ptr<TBitmap> Face =
      BlendedCopy(OldImage.get(), SkinData->CacheBitmap.get(), FadeFactor(Step, Limit));
  PaintOnWindow(SkinData->OwnerControl, *Face);
  ++Step;
}

void TsFadeTimer::FadeDown() {
  // Step counts down here, so the roles are swapped against FadeUp: the cached face is the one
  // kept and OldImage is blended into it.
  const std::unique_ptr<TBitmap> Face =
      BlendedCopy(SkinData->CacheBitmap.get(), OldImage.get(), FadeFactor(Step, Limit));
  PaintOnWindow(SkinData->OwnerControl, *Face);
  --Step;
}

TsAnimTimer::TsAnimTimer(TComponent *Owner)
    : TTimer(Owner), OldImage(std::make_unique<TBitmap>()), Frame(std::make_unique<TBitmap>()) {
  SetEnabled(false);
}

// Timer holds its own share of this flag, so it can still read it after the object is gone.
TsAnimTimer::~TsAnimTimer() { *FAlive = false; }

void TsAnimTimer::Attach(TsCommonData &Data) {
  SkinData = &Data;
  const TFadeSettings Settings = FadeSettingsOf(Data);
  SetInterval(Settings.Interval);
  Steps = Settings.Iterations;
}

void TsAnimTimer::DoStep() {
  // Step advances even when nothing can be drawn, so the run still ends: with Steps at 0, the
  // first tick moves Step to 1 and the next finds it finished.
  if (Busy || FadeTargetGone(SkinData) || Steps == 0 || Step < 0) {
    ++Step;
    return;
  }
  // Repainting can send messages that lead back here; the flag turns such a nested call into a
  // bare count.
  const scoped_flag Stepping(Busy);
  Frame = BlendedCopy(OldImage.get(), SkinData->CacheBitmap.get(), FadeFactor(Step, Steps));
  RepaintControl();
  ++Step;
}

void TsAnimTimer::RepaintControl() {
  TControl *Control = SkinData->OwnerControl;
  TWinControl *Parent = Control->Parent();
  const HWND ParentWnd = Parent && Parent->HandleAllocated() ? Parent->WindowHandle() : nullptr;
  // The parent knows which child is animated only for the length of the repaint; the second send
  // clears it.
  if (ParentWnd)
    SendMessageW(ParentWnd, SkinCommandMessage, SkinCommandWParam(SkinCommandSetAnimatedChild),
                 reinterpret_cast<LPARAM>(Control));
  // Clears Updating, which would otherwise make IsUpdating hold back this repaint.
  Control->Perform(SkinCommandMessage, SkinCommandWParam(SkinCommandSetUpdating, 0), 0);
  Control->Repaint();
  if (ParentWnd)
    SendMessageW(ParentWnd, SkinCommandMessage, SkinCommandWParam(SkinCommandSetAnimatedChild), 0);
}

bool TsAnimTimer::Finished() {
  if (FadeTargetGone(SkinData)) return true;
  // Both ends count, so 10 steps show eleven pictures, 0 to 10.
  if (Step >= 0 && Step <= Steps) return false;
  SendStopAnimation(SkinData->OwnerControl);
  return true;
}

void TsAnimTimer::Timer() {
  if (IsDestroying()) return;
  // The control may free this timer in answer to the stop notice.
  const std::shared_ptr<bool> Alive = FAlive;
  if (!Finished())
    DoStep();
  else if (*Alive)
    SetEnabled(false);
}

const TBitmap *AnimationFrame(const TsAnimTimer *Timer, int Width) {
  // A frame made before the control changed width no longer fits and is refused. The pointer stays
  // the timer's and lasts only until the next step replaces Frame.
  if (!Timer || !Timer->Enabled() || !Timer->Frame || Timer->Frame->Width() != Width) return nullptr;
  return Timer->Frame.get();
}
