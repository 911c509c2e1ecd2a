// Helpers of the skin tests: the repository's files, folder skins written on the fly, pictures of a
// given size, and controls that answer skin commands as skinned controls do.
#pragma once

#include "skin/sMessages.h"
#include "skin/sPainting.h"
#include "skin/sSkinTables.h"
#include "tests/engine/temp_folder.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Exceptions.h"
#include "ui/Strings.h"

#include <cstdio>
#include <jpeglib.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// A file of the repository, as the program under Wine sees it.
inline std::wstring RepoPath(const std::wstring &Relative) {
  std::string Here = __FILE__; // <repo>/tests/skin/skin_test_support.h
  for (int i = 0; i < 3; ++i)
    Here = Here.substr(0, Here.find_last_of("/\\"));
  std::wstring Path =
      (Here.front() == '/' ? L"Z:" : L"") + std::wstring(Here.begin(), Here.end()) + L"\\" + Relative;
  for (wchar_t &Ch : Path)
    if (Ch == L'/') Ch = L'\\';
  return Path;
}

// The bytes of a file of the repository.
inline std::string RepoFile(const std::wstring &Relative) {
  std::ifstream File(std::filesystem::path(RepoPath(Relative)), std::ios::binary);
  return {std::istreambuf_iterator<char>(File), {}};
}

inline std::string Cp1251Text(const std::vector<std::wstring> &Lines) {
  std::string Bytes;
  for (const std::wstring &Line : Lines)
    Bytes += WideToCp1251(Line) + "\r\n";
  return Bytes;
}

inline std::string BitmapFile(int Width, int Height, TPixelFormat Format, TColor Fill) {
  TBitmap Bitmap(Width, Height, pf24bit);
  Bitmap.Canvas().Brush.Color = Fill;
  const RECT All{0, 0, Width, Height};
  Bitmap.Canvas().FillRect(All);
  Bitmap.SetPixelFormat(Format);
  const std::vector<uint8_t> Bytes = Bitmap.SaveToBytes();
  return std::string(Bytes.begin(), Bytes.end());
}

// A grey JPEG picture of the size.
inline std::string JpegFile(int Width, int Height) {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  unsigned char *Buffer = nullptr;
  unsigned long Size = 0;
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = Width;
  Info.image_height = Height;
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  jpeg_start_compress(&Info, TRUE);
  std::vector<JSAMPLE> Row(Width * 3, 160);
  while (Info.next_scanline < Info.image_height) {
    JSAMPROW Rows[] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  std::string Bytes(reinterpret_cast<const char *>(Buffer), Size);
  jpeg_destroy_compress(&Info);
  std::free(Buffer);
  return Bytes;
}

// A section of a small synthetic skin, with a dark font colour.
inline TsGeneralData SkinSection(const wchar_t *Name, TColor Color, int Transparency = 0, int Gradient = 0) {
  TsGeneralData Data;
  Data.Name = Name;
  Data.Color = Color;
  Data.Transparency = Transparency;
  Data.GradientPercent = Gradient;
  Data.FontColor[0] = 0x00102030;
  return Data;
}

// A run-length bitmap file of a few bytes whose header claims the size given.
inline std::string RunLengthBitmapClaiming(int Width, int Height) {
  std::string File = BitmapFile(4, 4, pf8bit, 0x336699);
  const auto Put32 = [&](std::size_t At, std::uint32_t Value) {
    for (int i = 0; i < 4; ++i)
      File[At + i] = static_cast<char>(Value >> (8 * i));
  };
  Put32(18, Width);
  Put32(22, Height);
  Put32(30, 1); // RLE8
  const std::uint32_t PixelsAt = static_cast<std::uint8_t>(File[10]) | static_cast<std::uint8_t>(File[11])
                                                                           << 8;
  File.resize(PixelsAt);
  File += std::string("\x00\x01", 2); // the end of the picture
  Put32(34, 2);
  Put32(2, static_cast<std::uint32_t>(File.size()));
  return File;
}

// A JPEG file whose frame header is changed to claim the size given.
inline std::string JpegClaiming(std::string File, int Width, int Height) {
  const std::size_t Frame = File.find("\xFF\xC0");
  File[Frame + 5] = static_cast<char>(Height >> 8);
  File[Frame + 6] = static_cast<char>(Height);
  File[Frame + 7] = static_cast<char>(Width >> 8);
  File[Frame + 8] = static_cast<char>(Width);
  return File;
}

// A skin folder in the temporary folder, holding the folder skins that a test writes.
class TSkinFolder {
public:
  std::wstring Path() const { return FFolder.PathOf(L""); }
  // Writes Options.dat of a skin and gives the skin's folder.
  std::wstring AddSkin(const std::wstring &Name, const std::vector<std::wstring> &Options) const {
    std::filesystem::create_directories(std::filesystem::path(FFolder.PathOf(Name)));
    FFolder.Write(Name + L"/Options.dat", Cp1251Text(Options));
    return FFolder.PathOf(Name);
  }
  void AddFile(const std::wstring &Name, const std::string &Bytes) const {
    std::filesystem::create_directories(std::filesystem::path(FFolder.PathOf(Name)).parent_path());
    FFolder.Write(Name, Bytes);
  }

private:
  TTempFolder FFolder;
};

// Collects the errors that the application would show, for the span of a test.
class TErrorCatcher {
public:
  TErrorCatcher() {
    Application()->OnException = [this](TObject *, const std::exception_ptr &Error) {
      try {
        std::rethrow_exception(Error);
      } catch (const Exception &E) {
        Messages.push_back(E.Message());
      }
    };
  }
  ~TErrorCatcher() { Application()->OnException = nullptr; }
  std::vector<std::wstring> Messages;
};

// The skin commands a control received, by number.
struct TCommandLog {
  std::vector<WORD> Commands;
  bool Holds(WORD Command) const {
    for (WORD c : Commands)
      if (c == Command) return true;
    return false;
  }
};

// A window control that handles skin commands itself, as a skinned control does.
class TSkinnedProbe : public TWinControl {
public:
  using TWinControl::TWinControl;
  TCommandLog Log;
  TColor Answer = KeyColor; // its answer to SkinCommandGetColor, none while KeyColor
  bool Throws = false;
  std::function<void(WORD)> OnCommand; // sees each command as it arrives

  void WndProc(TMessage &Message) override {
    if (Message.Msg != SkinCommandMessage) return TWinControl::WndProc(Message);
    const WORD Command = SkinCommandOf(Message);
    if (Command == SkinCommandQuerySkinned) {
      Message.LParam = 1;
      return;
    }
    Log.Commands.push_back(Command);
    if (OnCommand) OnCommand(Command);
    if (Throws) throw Exception(L"receiver failed");
    if (Command == SkinCommandGetColor && Answer != KeyColor) SharedParentColor = Answer;
  }
};

// A window control that knows no skin command.
class TPlainProbe : public TWinControl {
public:
  using TWinControl::TWinControl;
  TCommandLog Log;
  void WndProc(TMessage &Message) override {
    if (Message.Msg == SkinCommandMessage) Log.Commands.push_back(SkinCommandOf(Message));
    TWinControl::WndProc(Message);
  }
};

class TGraphicProbe : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TCommandLog Log;
  void WndProc(TMessage &Message) override {
    if (Message.Msg == SkinCommandMessage) Log.Commands.push_back(SkinCommandOf(Message));
    TGraphicControl::WndProc(Message);
  }
};
