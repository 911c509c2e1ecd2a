// Reader of the stored window layouts: one UTF-8 text per window, parsed into a tree that the
// component binder walks in file order. No Win32 here, so it also builds natively for tests and
// fuzzing.
//
// The format:
//
//   # a comment, to the end of the line; only a '#' right after '=' is a colour
//   MainForm: TMainForm {                  # a component: Name: Class { entries }
//     Caption = "Vantrel"                  # string; escapes \" \\ \n \t \uXXXX (no surrogates)
//     Left = -10                           # integer (32-bit)
//     Version = 4.5                        # real: digits with a fraction and/or an exponent
//     WindowState = wsMaximized            # identifier: enum, true/false, component, handler
//     Font.Style = [fsBold, fsItalic]      # dotted property path; set of identifiers, maybe []
//     Color = #00FF00FF                    # colour: '#' and exactly 8 hex digits
//     Lines.Strings = ("one", "two")       # string list, maybe ()
//     Picture = file("images/logo.bmp")    # file reference
//     Sections = <                         # collection of items holding properties,
//       item { Name = "FORM" Sub = < item { X = 1 } > }   # which may hold collections
//     >
//     MainMenu1: TMainMenu { }             # owned component
//   }
//
// Whitespace and newlines are free; set and list elements are separated by commas. The layout
// holds exactly one top-level component. Properties and owned components keep their file order.
#pragma once

#include "ui/Exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ELayoutError : public Exception {
public:
  ELayoutError(int line, const std::wstring &message);
  int Line() const { return FLine; }

private:
  int FLine;
};

enum class TLayoutValueKind {
  String,
  Integer,
  Real,
  Identifier,
  Set,
  StringList,
  Collection,
  FileRef,
  Color
};

struct TLayoutItem;

struct TLayoutValue {
  TLayoutValueKind Kind = TLayoutValueKind::Integer;
  int Line = 0;
  std::wstring Text;                  // String, Identifier, FileRef (the file name)
  std::int32_t Integer = 0;           // Integer; Color (the colour's 32 bits)
  double Real = 0;                    // Real
  std::vector<std::wstring> Elements; // Set (member names), StringList (the strings)
  std::vector<TLayoutItem> Items;     // Collection

  // Typed access for the binder; the wrong kind raises ELayoutError naming the value's line.
  std::int32_t AsInteger() const;
  double AsReal() const;        // also takes an integer
  std::int32_t AsColor() const; // also takes an integer
  bool AsBoolean() const;       // the identifiers true and false
  const std::wstring &AsString() const;
  const std::wstring &AsIdentifier() const;
  const std::wstring &AsFileName() const;
  const std::vector<std::wstring> &AsSet() const;
  const std::vector<std::wstring> &AsStringList() const;
  const std::vector<TLayoutItem> &AsCollection() const;

private:
  void RequireKind(TLayoutValueKind kind) const;
};

struct TLayoutProperty {
  std::wstring Path; // dotted, as written: "Font.Style"
  TLayoutValue Value;
  int Line = 0;
};

struct TLayoutItem {
  int Line = 0;
  std::vector<TLayoutProperty> Properties;
};

struct TLayoutEntry;

struct TLayoutNode {
  std::wstring Name, ClassName;
  int Line = 0;
  std::vector<TLayoutEntry> Entries;
};

// One entry of a component: a property or an owned component.
struct TLayoutEntry {
  std::variant<TLayoutProperty, TLayoutNode> Content;

  const TLayoutProperty *Property() const { return std::get_if<TLayoutProperty>(&Content); }
  const TLayoutNode *Child() const { return std::get_if<TLayoutNode>(&Content); }
};

// Parses a whole layout text (an optional UTF-8 byte order mark is skipped). Raises ELayoutError
// naming the line for malformed input, including invalid UTF-8.
TLayoutNode ParseLayout(std::string_view utf8Text);
