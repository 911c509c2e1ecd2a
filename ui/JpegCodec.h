// JPEG decoding through libjpeg on plain byte buffers. Free of windows.h, so
// the decoder builds natively for sanitizers and fuzzing too.
#pragma once
#include <cstdint>
#include <span>

#include "ui/ImageCodecs.h"

// Decodes to a 24-bit image (blue, green, red per pixel). A library error
// raises EJPEG ("JPEG error #<code>"); a picture above the size limits raises
// EInvalidGraphic. Warnings (a truncated scan, say) leave the missing part grey.
TDibImage DecodeJpeg(std::span<const uint8_t> bytes);

// The size a JPEG picture claims, read from its header alone; errors as DecodeJpeg's.
TPictureSize JpegSize(std::span<const uint8_t> bytes);
