#pragma once

// Exceptions of the class library. Each carries its message as the program's own text;
// what() gives the same text in UTF-8 for tools that print exceptions.

#include "ui/Strings.h"

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
  explicit Exception(std::wstring message) : FMessage(std::move(message)), FUtf8(WideToUtf8(FMessage)) {}
  const std::wstring &Message() const { return FMessage; }
  const char *what() const noexcept override { return FUtf8.c_str(); }

private:
  std::wstring FMessage;
  std::string FUtf8;
};

// A text that is not the number or date it should be.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A file that exists but cannot be opened, read or closed.
class EInOutError : public Exception {
public:
  EInOutError(std::wstring message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode;
};

// A file that a control or picture was asked to load cannot be opened.
class EFOpenError : public Exception {
public:
  using Exception::Exception;
};

// An operation that the object's state does not allow.
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};

class EStringListError : public Exception {
public:
  using Exception::Exception;
};

// An index outside a list of objects.
class EListError : public Exception {
public:
  using Exception::Exception;
};

class EOutOfResources : public Exception {
public:
  using Exception::Exception;
};

// Ends an operation after the user has already been told why; the application's error report
// shows nothing for it.
class EAbort : public Exception {
public:
  EAbort() : Exception(L"Operation aborted") {}
};

[[noreturn]] inline void Abort() { throw EAbort(); }

// A resource the program expects inside its executable is missing.
class EResNotFound : public Exception {
public:
  using Exception::Exception;
};
