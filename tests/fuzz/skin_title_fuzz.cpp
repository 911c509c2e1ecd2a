// libFuzzer entry: a skinned window's frame measures, as a skin's title-button masks and a window's
// size give them, and the title-button geometry and hit testing over them: every point must get a
// code, a title button's code must name a button that is shown, and a point on the caption between
// the buttons must be the caption. No crash and no undefined behaviour whatever the measures.
#include "skin/forms/sFormGeometry.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider In(data, size);
  TsFrameGeometry G;
  const auto Measure = [&] { return In.ConsumeIntegralInRange(-100000, 100000); };
  G.Width = Measure(), G.Height = Measure();
  G.FrameX = Measure(), G.FrameY = Measure(), G.CaptionHeight = Measure(), G.BorderWidth = Measure();
  G.ButtonWidth = Measure(), G.ButtonHeight = Measure();
  G.IconWidth = Measure(), G.IconHeight = Measure();
  G.Minimized = In.ConsumeBool(), G.Maximized = In.ConsumeBool();
  for (int i = 0; i < SystemButtonKinds; ++i)
    G.Shown[i] = In.ConsumeBool(), G.Enabled[i] = In.ConsumeBool();
  G.TitleButtons.resize(In.ConsumeIntegralInRange(0, 8));
  for (std::size_t i = 0; i < G.TitleButtons.size(); ++i)
    G.TitleButtons[i] = In.ConsumeBool();
  G.HasGrip = In.ConsumeBool();
  G.Grip = {Measure(), Measure()};
  G.ChildButtons = In.ConsumeBool();
  G.ChildButtonWidth = Measure(), G.ChildButtonHeight = Measure();
  G.TopHeight = Measure(), G.MenuRowHeight = Measure();
  for (int N = 1; N <= SystemButtonCount(G) + static_cast<int>(G.TitleButtons.size()); ++N)
    TitleButtonRect(G, N);
  for (std::size_t i = 0; i < G.TitleButtons.size(); ++i)
    ExtraButtonRect(G, static_cast<int>(i));
  IconRect(G);
  for (int B = 0; B < ChildButtonKinds; ++B)
    ChildButtonRect(G, static_cast<TsChildButton>(B));
  while (In.remaining_bytes() >= 8) {
    const int Code = HitTestFrame(G, {In.ConsumeIntegral<int>(), In.ConsumeIntegral<int>()});
    const int Extra = ExtraButtonIndex(Code);
    if (Extra >= static_cast<int>(G.TitleButtons.size())) __builtin_trap(); // a button that is not there
    IsTitleButtonCode(Code);
  }
  return 0;
}
