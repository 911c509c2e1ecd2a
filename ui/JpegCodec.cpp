#include "ui/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <limits>

#include <jpeglib.h>

#include "ui/GraphicErrors.h"

namespace {

// The library reports errors by calling error_exit, which must not return:
// it jumps back into DecodeJpeg, where the error becomes an exception.
struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

void JumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegErrors *>(info->err)->Jump, 1); }

void IgnoreMessage(j_common_ptr) {}

struct TDecompressor {
  jpeg_decompress_struct Info{};
  ~TDecompressor() { jpeg_destroy_decompress(&Info); }
};

J_COLOR_SPACE OutputSpace(J_COLOR_SPACE stored) {
  switch (stored) {
  case JCS_GRAYSCALE:
    return JCS_GRAYSCALE;
  case JCS_CMYK:
  case JCS_YCCK:
    return JCS_CMYK;
  default:
    return JCS_RGB;
  }
}

// Adobe writes CMYK inverted, so that a channel times black gives the colour.
uint8_t FromCmyk(int ink, int black, bool inverted) {
  return static_cast<uint8_t>(inverted ? ink * black / 255 : (255 - ink) * (255 - black) / 255);
}

void ConvertRow(const jpeg_decompress_struct &info, const uint8_t *source, uint8_t *target) {
  for (JDIMENSION x = 0; x < info.output_width; ++x, target += 3) {
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
      target[0] = target[1] = target[2] = *source++;
      break;
    case JCS_CMYK:
      for (int c = 0; c < 3; ++c)
        target[c] = FromCmyk(source[2 - c], source[3], info.saw_Adobe_marker);
      source += 4;
      break;
    default:
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
      source += 3;
    }
  }
}

} // namespace

// The library's errors jump back into the function that set up the decompressor, where they become an
// exception.
#define START_DECOMPRESSOR(decompressor, errors, bytes)                                                      \
  jpeg_decompress_struct &info = (decompressor).Info;                                                        \
  info.err = jpeg_std_error(&(errors).Manager);                                                              \
  (errors).Manager.error_exit = JumpOnError;                                                                 \
  (errors).Manager.output_message = IgnoreMessage;                                                           \
  if (setjmp((errors).Jump)) throw EJPEG((errors).Manager.msg_code);                                         \
  jpeg_create_decompress(&info);                                                                             \
  if ((bytes).size() > std::numeric_limits<unsigned long>::max())                                            \
    throw EInvalidGraphic(L"JPEG image is too large");                                                       \
  jpeg_mem_src(&info, (bytes).data(), static_cast<unsigned long>((bytes).size()));                           \
  jpeg_read_header(&info, TRUE)

TPictureSize JpegSize(std::span<const uint8_t> bytes) {
  TDecompressor decompressor;
  TJpegErrors errors{};
  START_DECOMPRESSOR(decompressor, errors, bytes);
  CheckImageSize(info.image_width, info.image_height);
  return {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
}

// Everything with a destructor lives from before the setjmp, so the jump
// skips none; the jump leaves through the exception, which frees them.
TDibImage DecodeJpeg(std::span<const uint8_t> bytes) {
  TDibImage image;
  std::vector<uint8_t> row;
  TDecompressor decompressor;
  TJpegErrors errors{};
  START_DECOMPRESSOR(decompressor, errors, bytes);
  CheckImageSize(info.image_width, info.image_height);
  info.out_color_space = OutputSpace(info.jpeg_color_space);
  jpeg_start_decompress(&info);
  image.Format.Width = static_cast<int>(info.output_width);
  image.Format.Height = static_cast<int>(info.output_height);
  const size_t stride = DibStride(image.Format.Width, 24);
  image.Pixels.resize(stride * image.Format.Height);
  row.resize(static_cast<size_t>(info.output_width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    const size_t y = info.output_scanline;
    jpeg_read_scanlines(&info, rows, 1);
    ConvertRow(info, row.data(), &image.Pixels[y * stride]);
  }
  jpeg_finish_decompress(&info);
  return image;
}
