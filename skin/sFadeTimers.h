// The timers that show a skinned control's change of state gradually: each tick blends the face the
// control had before the change with the new face the control has already painted into its cache
// bitmap. TsFadeTimer paints each step straight onto the window of a push or bit button; TsAnimTimer
// keeps each step as a frame that a speed button's paint copies instead of its cache.
#pragma once

#include "skin/ColorMath.h"
#include "skin/sUtils.h"
#include "ui/Timer.h"

#include <cstdint>
#include <memory>

class TBitmap;
class TsCommonData;

class TsFadeTimer : public TTimer {
public:
  enum : std::uint8_t { Stopped = 0, FadingUp = 1, FadingDown = 2 };

  explicit TsFadeTimer(TComponent *Owner);
  std::wstring ClassName() const override { return L"TsFadeTimer"; }

  std::uint8_t Mode = Stopped;
  TsCommonData *SkinData = nullptr;
  int Limit = 0;
  int Step = 0;
  std::unique_ptr<TBitmap> OldImage; // the control's face when the fade was attached

  // Takes the control's present face as the one to fade from, and the section's interval and steps;
  // a fade still running is reversed from the step it reached.
  void Attach(TsCommonData &Data);
  void SetFadeMode(std::uint8_t Value);
  // One step of the fade; public so that the owner, and tests, can step it without waiting.
  void Timer() override;

private:
  // False when the tick must end at once (the control may have freed this timer).
  bool CheckFinished();
  bool EndWithoutFade();
  void FadeUp();
  void FadeDown();
};

// Whether the button must leave its window to the fade: only while a fade actually runs, so that a
// finished timer kept for the next fade does not stop the face being painted.
bool FadeRunning(const TsFadeTimer *Timer);

class TsAnimTimer : public TTimer {
public:
  explicit TsAnimTimer(TComponent *Owner);
  ~TsAnimTimer() override;
  std::wstring ClassName() const override { return L"TsAnimTimer"; }

  bool Busy = false;
  std::unique_ptr<TBitmap> OldImage; // the control's face before the change of state
  std::unique_ptr<TBitmap> Frame;    // the blended picture of the current step
  TsCommonData *SkinData = nullptr;
  int Steps = 0;
  int Step = 0;

  void Attach(TsCommonData &Data);
  void DoStep();
  void RepaintControl();
  // True when the animation is over; a step outside 0..Steps tells the control to stop it.
  bool Finished();
  void Timer() override;

private:
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true); // cleared by the destructor
};

// The frame a speed button of that width paints instead of its cache, or nil when it paints its cache.
const TBitmap *AnimationFrame(const TsAnimTimer *Timer, int Width);
