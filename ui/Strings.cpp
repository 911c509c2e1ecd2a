/*
 * Converts text between the program's wide strings, Windows-1251 bytes and UTF-8, and holds small
 * formatting helpers. The Windows-1251 functions share one table: decoding indexes it by byte,
 * encoding searches it for the character. UTF-8 output first joins surrogate pairs into code
 * points and then encodes each one. Characters that a target cannot hold are replaced, so these
 * conversions raise no error for them.
 */
#include "ui/Strings.h"

#include <algorithm>
#include <array>

namespace {

// Windows-1251 bytes 0x80..0xFF. The unassigned byte 0x98 maps to U+0098 so that every byte
// survives a round trip.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

char EncodeCp1251(wchar_t ch) {
  const auto code = static_cast<unsigned long>(ch);
  if (code < 0x80) return static_cast<char>(code);
  // The search compares 16 bits only, so a code above 0xFFFF could match by its low half; the next
  // line rejects it. U+0410 is found at position 64 and becomes byte 0xC0.
  const auto found = std::find(UpperHalf.begin(), UpperHalf.end(), static_cast<char16_t>(code));
  if (code > 0xFFFF || found == UpperHalf.end()) return '?';
  return static_cast<char>(0x80 + (found - UpperHalf.begin()));
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string &out, char32_t code) {
  // A surrogate on its own or a value beyond Unicode's range is written as U+FFFD, which keeps the
  // output valid UTF-8.
  if (IsHighSurrogate(code) || IsLowSurrogate(code) || code > 0x10FFFF) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Two bytes carry 11 bits: U+0416 becomes 0xD0 0x96.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

} // namespace

std::wstring Cp1251ToWide(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
    // miss the table.
    const auto code = static_cast<unsigned char>(byte);
    text += static_cast<wchar_t>(code < 0x80 ? code : UpperHalf[code - 0x80]);
  }
  return text;
}

std::string WideToCp1251(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const wchar_t ch : text)
    bytes += EncodeCp1251(ch);
  return bytes;
}

// wchar_t holds UTF-16 units on Windows and whole code points elsewhere; both are handled.
std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = static_cast<char32_t>(text[i]);
    if (IsHighSurrogate(code) && i + 1 < text.size() && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
      // Each half gives ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. The second
      // unit is then skipped.
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    }
    AppendUtf8(out, code);
  }
  return out;
}

std::wstring AsciiLowerCase(std::wstring_view text) {
  std::wstring lowered(text);
  for (wchar_t &ch : lowered)
    if (ch >= L'A' && ch <= L'Z') ch = static_cast<wchar_t>(ch - L'A' + L'a');
  return lowered;
}

std::wstring IntToStr(long long value) { return std::to_wstring(value); }

std::wstring Excerpt(std::wstring_view text, std::size_t maxLength) {
  if (text.size() <= maxLength) return std::wstring(text);
  // The dots count towards the limit: with 60, a text of 61 characters keeps its first 57.
  return std::wstring(text.substr(0, maxLength - 3)) + L"...";
}
