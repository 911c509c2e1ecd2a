/*
 * Runs coin throws on the bound controls: Start sets three coins spinning, each stop click fixes
 * one of them through Toss, and the last to fall turns their sum into a line. Lines fill from
 * index 6 down to 1 and are drawn as they come; the sixth makes ShowHexagram derive a code, a
 * number and a text. Coins, Lines and Throwing carry the state between clicks, so SetControls can
 * swap the controls even during a throw.
 */
#include "engine/BookUnit.h"

#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Memo.h"

#include <algorithm>
#include <chrono>

namespace {

// Line codes of the 64 hexagrams in the received order, the bottom line first.
constexpr const wchar_t *HexagramCodes[64] = {
    L"111111", L"000000", L"100010", L"010001", L"111010", L"010111", L"010000", L"000010",
    L"111011", L"110111", L"111000", L"000111", L"101111", L"111101", L"001000", L"000100",
    L"100110", L"011001", L"110000", L"000011", L"100101", L"101001", L"000001", L"100000",
    L"100111", L"111001", L"100001", L"011110", L"010010", L"101101", L"001110", L"011100",
    L"001111", L"111100", L"000101", L"101000", L"101011", L"110101", L"001010", L"010100",
    L"110001", L"100011", L"111110", L"011111", L"000110", L"011000", L"010110", L"011010",
    L"101110", L"011101", L"100100", L"001001", L"001011", L"110100", L"101100", L"001101",
    L"011011", L"110110", L"010011", L"110010", L"110011", L"001100", L"101010", L"010101",
};

// The coin animation shows frame 1 for a coin that gave 1 and frame 6 for one that gave 0.
constexpr int HeadsFrame = 1;
constexpr int TailsFrame = 6;
constexpr int LineTopGap = 5;

// The clock count goes in as two halves beside the device's word, so seeds differ between runs
// even where random_device gives a fixed sequence.
std::mt19937 SeededGenerator() {
  std::random_device device;
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::seed_seq seed{device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
  return std::mt19937(seed);
}

void FillRect(TCanvas &canvas, TColor color, int left, int top, int right, int bottom) {
  canvas.Pen.Color = color;
  canvas.Brush.Color = color;
  canvas.Rectangle(left, top, right, bottom);
}

} // namespace

std::uint8_t LineOfCoins(int coinSum) { return coinSum >= 2 ? 1 : 0; }

int HexagramNumber(const std::wstring &code) {
  for (int n = 1; n <= 64; ++n)
    if (code == HexagramCodes[n - 1]) return n;
  return 0;
}

TBook::TBook(TImage *image, const TCoinControls &coins, TMemo *memo, const std::wstring &descriptionPath,
             TButton *startButton)
    : Texts(descriptionPath), Generator(SeededGenerator()) {
  Toss = [this] { return std::uniform_int_distribution<int>(0, 1)(Generator); };
  SetControls(image, coins, memo, startButton);
}

void TBook::SetControls(TImage *image, const TCoinControls &coins, TMemo *memo, TButton *startButton) {
  Image = image;
  CoinControls = coins;
  for (int coin = 1; coin <= 3; ++coin) {
    TButton *stop = CoinControls[coin - 1].StopButton;
    stop->OnClick = [this](TObject *sender) { StopButtonClick(sender); };
    // Throwing is tested as well because an idle coin also holds Spinning. A coin that has already
    // fallen goes through StopCoin again with its stored result, which brings the new button and
    // animation into line.
    if (Throwing && GetCoin(coin) == Spinning)
      SpinCoin(coin);
    else if (Throwing)
      StopCoin(coin, GetCoin(coin));
    else {
      stop->SetEnabled(false);
      Coins[coin - 1] = Spinning;
    }
  }
  Memo = memo;
  StartButton = startButton;
}

// A coin spins even when its animation could not be opened: the throw must still be possible.
void TBook::SpinCoin(int coin) {
  Coins[coin - 1] = Spinning;
  TAnimate *animation = CoinControls[coin - 1].Animation;
  if (animation->IsOpen()) animation->Play(HeadsFrame, 0, 0);
  CoinControls[coin - 1].StopButton->SetEnabled(true);
}

void TBook::Start() {
  StartButton->SetEnabled(false);
  Throwing = true;
  for (int coin = 1; coin <= 3; ++coin)
    SpinCoin(coin);
  // Lines starts out as zeros, not NotCast, so the first Start also passes this test and gets a
  // white picture. With one to five lines cast the test fails and the hexagram goes on.
  if (std::none_of(Lines.begin(), Lines.end(), [](std::uint8_t line) { return line == NotCast; })) {
    Lines.fill(NotCast);
    FillRect(Image->PictureCanvas(), clWhite, 0, 0, Image->ClientWidth(), Image->ClientHeight());
    Image->Invalidate();
  }
  Memo->SetText(L"");
}

void TBook::StopButtonClick(TObject *sender) {
  int coin = 1;
  while (coin <= 3 && CoinControls[coin - 1].StopButton != sender)
    ++coin;
  if (coin > 3 || GetCoin(coin) != Spinning) return;
  StopCoin(coin, static_cast<std::uint8_t>(Toss()));
  if (AnyCoinSpinning()) return;
  Throwing = false;
  StartButton->SetEnabled(true);
  // Coins still holds the results here: 1, 0 and 1 sum to 2, a yang line. AddLine is true only for
  // the sixth line.
  if (AddLine(LineOfCoins(Coins[0] + Coins[1] + Coins[2]))) ShowHexagram();
}

void TBook::StopCoin(int coin, std::uint8_t result) {
  CoinControls[coin - 1].StopButton->SetEnabled(false);
  Coins[coin - 1] = result;
  TAnimate *animation = CoinControls[coin - 1].Animation;
  animation->StartFrame = result == 1 ? HeadsFrame : TailsFrame;
  animation->Stop();
}

bool TBook::AnyCoinSpinning() const {
  return std::any_of(Coins.begin(), Coins.end(), [](std::uint8_t coin) { return coin == Spinning; });
}

// The highest index still NotCast takes the value, so the first throw fills 6 and the last fills
// 1; true means the hexagram is complete.
bool TBook::AddLine(std::uint8_t value) {
  for (int index = 6; index >= 1; --index) {
    if (GetLine(index) != NotCast) continue;
    SetLine(index, value);
    return index == 1;
  }
  return false;
}

void TBook::SetLine(int index, std::uint8_t value) {
  Lines[index - 1] = value;
  DrawLine(value, index);
}

// Line i lies in band i of eight from the top: the first cast (6) in the seventh, the last (1)
// in the second. A yin line is a bar with its middle left white.
void TBook::DrawLine(std::uint8_t value, int index) {
  TCanvas &canvas = Image->PictureCanvas();
  const int band = Image->Height() / 8, middle = Image->Width() / 2;
  const int top = index * band + LineTopGap, bottom = (index + 1) * band;
  FillRect(canvas, clBlack, middle - middle / 2, top, middle + middle / 2, bottom);
  if (value == 0) {
    // At a width of 300 the bar runs from 75 to 225 and the white gap from 125 to 175, which
    // leaves two black pieces of 50.
    FillRect(canvas, clWhite, middle - middle / 2 + middle / 3, top, middle + middle / 2 - middle / 3,
             bottom);
    canvas.Brush.Color = clBlack;
  }
  Image->Invalidate();
}

void TBook::ShowHexagram() {
  std::wstring code;
  // Index 6 is the bottom line, so counting down gives the bottom-first order of HexagramCodes.
  for (int index = 6; index >= 1; --index)
    code += GetLine(index) == 1 ? L'1' : L'0';
  if (const int number = HexagramNumber(code)) Memo->SetText(Texts.FindText(std::to_wstring(number)));
}
