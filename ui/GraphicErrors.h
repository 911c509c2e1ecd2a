// Errors of pictures and picture files. Free of windows.h, so that the image
// readers that raise them build anywhere.
#pragma once
#include <string>

#include "ui/Exceptions.h"

// A picture whose data cannot be read, or a picture operation that its kind
// does not allow.
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

// An error reported by the JPEG library: "JPEG error #<message code>".
class EJPEG : public EInvalidGraphic {
public:
  explicit EJPEG(int code) : EInvalidGraphic(L"JPEG error #" + std::to_wstring(code)), Code(code) {}
  int Code;
};

// A file that a picture was asked to save cannot be created.
class EFCreateError : public Exception {
public:
  using Exception::Exception;
};
