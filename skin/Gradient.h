// Multi-stop gradients of skin sections: their text form, the parsed stops and the painter.
#pragma once

#include "skin/PixelView.h"
#include "skin/SkinTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum TsGradientMode : std::int32_t { gmVertical = 0, gmHorizontal = 1, gmTriangles = 2 };

struct TsGradStop {
  TColor Color1 = 0;        // at the start of the stop's band
  TColor Color2 = 0;        // at its end
  std::uint8_t Percent = 0; // the band's share of the height (vertical) or width (horizontal), at most 100
  std::int32_t Mode = 0;    // a TsGradientMode; only the first stop's counts
};

using TsGradArray = std::vector<TsGradStop>;

// Words separated by runs of ";"; each full group of five words is one stop: Color1, Color2, Percent,
// Mode and an unused word. Numbers are decimal, or hexadecimal after "$" or "0x".
// A word that is not a number raises EConvertError; the stops before it are kept, the rest stay zero.
void ParseGradientString(const std::wstring &Text, TsGradArray &Grad);

// Blue, green, red: the byte order of a scan line.
void SplitColorBGR(TColor Color, std::array<std::uint8_t, 3> &Bytes);

// The triangle mode as the system's gradient fill takes it: five vertices with 16-bit channels
// (the 8-bit value shifted left by 8) and four triangles given by vertex indexes.
struct TGradientVertex {
  int X = 0;
  int Y = 0;
  std::uint16_t Red = 0;
  std::uint16_t Green = 0;
  std::uint16_t Blue = 0;
  std::uint16_t Alpha = 0;
};

struct TGradientMesh {
  std::array<TGradientVertex, 5> Vertices; // top-left, centre, top-right, bottom-right, bottom-left
  std::array<std::array<std::uint32_t, 3>, 4> Triangles;
};

// Fills the mesh's triangles on the device that holds the bitmap being painted.
using TGradientTriangleFill = std::function<void(const TGradientMesh &)>;

// R must already lie inside the bitmap; the grad array must not be empty.
TGradientMesh GradientTriangleMesh(const TRect &R, const TsGradArray &Grad);

// Paints the gradient into R of Bmp, cut to the bitmap. The band modes write the scan lines;
// the triangle mode hands its mesh to FillTriangles.
void PaintGradient(const TPixelView &Bmp, TRect R, const TsGradArray &Grad,
                   const TGradientTriangleFill &FillTriangles);
