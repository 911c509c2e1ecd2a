#pragma once

// Coin-throw hexagrams: three spinning coins, each stopped by its own button, give one line per
// throw (yang when at least two coins show 1); six throws build the hexagram from the bottom up,
// and its number, found by its line code, selects its text.

#include "engine/Reader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

class TAnimate;
class TButton;
class TImage;
class TMemo;
class TObject;

// A coin's animation and the button that stops it.
struct TCoinControl {
  TAnimate *Animation;
  TButton *StopButton;
};
using TCoinControls = std::array<TCoinControl, 3>;

// The line of a throw: yang (1) when the three coins sum to 2 or more, else yin (0).
std::uint8_t LineOfCoins(int coinSum);

// The hexagram (1 to 64, the received order) of a code of six "1" (yang) or "0" (yin) characters,
// the bottom line first; 0 for a code that is none.
int HexagramNumber(const std::wstring &code);

class TBook {
public:
  static constexpr std::uint8_t NotCast = 255;
  static constexpr std::uint8_t Spinning = 255;

  // Binds the controls as SetControls does and loads the texts from the path.
  TBook(TImage *image, const TCoinControls &coins, TMemo *memo, const std::wstring &descriptionPath,
        TButton *startButton);

  // Rebinds the calculator to the controls. Between throws every coin waits for the next start
  // with its stop button disabled; during a throw the coins still spinning spin on and keep their
  // stop buttons, so that the throw can be finished.
  void SetControls(TImage *image, const TCoinControls &coins, TMemo *memo, TButton *startButton);
  // Starts a throw: the coins spin, a finished hexagram gives way to a new one, the text is cleared.
  void Start();
  // The click of a stop button: that coin falls, and when it was the last one spinning the throw
  // gives its line.
  void StopButtonClick(TObject *sender);

  // A coin's fall: 0 or 1. Seeded once, so stops close in time do not repeat each other.
  std::function<int()> Toss;

  std::uint8_t GetLine(int index) const { return Lines[index - 1]; }
  std::uint8_t GetCoin(int index) const { return Coins[index - 1]; }

private:
  void StopCoin(int coin, std::uint8_t result);
  bool AnyCoinSpinning() const;
  bool AddLine(std::uint8_t value);
  void SetLine(int index, std::uint8_t value);
  void DrawLine(std::uint8_t value, int index);
  void ShowHexagram();
  void SpinCoin(int coin);

  std::array<std::uint8_t, 6> Lines{}; // lines 1 to 6; line 6 is the first cast, the bottom one
  std::array<std::uint8_t, 3> Coins{};
  TMemo *Memo = nullptr;
  TImage *Image = nullptr;
  TCoinControls CoinControls{};
  TButton *StartButton = nullptr;
  TValueReader Texts;
  bool Throwing = false;
  std::mt19937 Generator;
};
