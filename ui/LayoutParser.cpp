/*
 * Turns layout text into a tree of nodes, properties and values in one pass, by recursive descent.
 * ParseLayout checks the whole text as UTF-8 first, then TParser pulls tokens from TLexer one at a
 * time and decides what to build from the current token alone. Tokens hold views into the caller's
 * text, while the finished tree holds its own strings. Malformed input at any stage leaves by an
 * ELayoutError carrying a line number, so no partial tree is returned. The As... accessors at the
 * end check a value's kind when the tree is read.
 */
#include "ui/LayoutParser.h"

#include <algorithm>
#include <charconv>

namespace {

// Bounds the recursion of nested components and collections, so that a hostile layout raises
// an error instead of exhausting the stack.
constexpr int MaxNesting = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool IsIdentifierChar(char c) { return IsLetter(c) || IsDigit(c); }

// Each byte becomes one wide character, which is right only for ASCII. The callers pass
// identifiers, numbers, colours and symbols, which the lexer builds from ASCII characters alone.
std::wstring WidenAscii(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Length of the well-formed UTF-8 sequence that starts `bytes` (its code point goes to
// `codePoint`), or 0 when it is ill-formed: overlong, truncated, a surrogate or beyond U+10FFFF.
size_t DecodeUtf8(std::string_view bytes, char32_t &codePoint) {
  // The first byte is read without a size check, so `bytes` must not be empty.
  const auto lead = static_cast<unsigned char>(bytes[0]);
  size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  // Each continuation byte adds six bits. For E2 82 AC the lead gives 0x2, the second byte makes
  // 0x82 and the third 0x20AC.
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // `minimum` is the smallest code point that needs this length, which is how overlong forms are
  // caught: C0 80 decodes to 0, below 0x80.
  if (codePoint < minimum || codePoint > 0x10FFFF || isSurrogate) return 0;
  return length;
}

// wchar_t is UTF-16 on Windows and UTF-32 elsewhere.
void AppendCodePoint(std::wstring &text, char32_t codePoint) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (codePoint >= 0x10000) {
      // For U+1F600 the remainder is 0xF600. Its upper bits, 0x3D, give D83D and its low ten bits,
      // 0x200, give DE00.
      codePoint -= 0x10000;
      text += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
      text += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
      return;
    }
  }
  text += static_cast<wchar_t>(codePoint);
}

// Checked up front so that a bad byte anywhere, comments included, is reported with its line.
void CheckUtf8(std::string_view text) {
  int line = 1;
  // Later calls of DecodeUtf8 in the lexer don't test for 0, so they depend on this pass having
  // accepted the entire text.
  for (size_t pos = 0; pos < text.size();) {
    char32_t codePoint;
    const size_t length = DecodeUtf8(text.substr(pos), codePoint);
    if (length == 0) throw ELayoutError(line, L"invalid UTF-8");
    if (codePoint == U'\n') ++line;
    pos += length;
  }
}

// Printable ASCII in quotes, anything else as U+XXXX.
std::wstring DescribeCharacter(char32_t codePoint) {
  if (codePoint > 0x20 && codePoint < 0x7F)
    return L"'" + std::wstring(1, static_cast<wchar_t>(codePoint)) + L"'";
  std::wstring digits;
  // Digits come out lowest first and are inserted at the front, with zeros up to four places: 0xE9
  // becomes 00E9. A space falls in this branch too and reads U+0020.
  for (; codePoint != 0 || digits.size() < 4; codePoint >>= 4)
    digits.insert(digits.begin(), L"0123456789ABCDEF"[codePoint & 0xF]);
  return L"U+" + digits;
}

// Reads a whole spelling such as "12", "-4.5e3" or "1x", or returns false when it is not one.
bool ClassifyNumber(std::string_view spelling, bool &isReal) {
  size_t pos = 0;
  // Reports whether at least one digit was taken, so "1.", "-" and "2e" are all refused.
  auto skipDigits = [&] {
    const size_t start = pos;
    while (pos < spelling.size() && IsDigit(spelling[pos]))
      ++pos;
    return pos > start;
  };
  auto skipChar = [&](char c) {
    const bool found = pos < spelling.size() && spelling[pos] == c;
    pos += found;
    return found;
  };
  isReal = false;
  skipChar('-');
  if (!skipDigits()) return false;
  if (skipChar('.')) {
    isReal = true;
    if (!skipDigits()) return false;
  }
  // An exponent alone makes the number real, so "1e3" is not accepted where an integer is
  // required.
  if (skipChar('e') || skipChar('E')) {
    isReal = true;
    if (!skipChar('+')) skipChar('-');
    if (!skipDigits()) return false;
  }
  // Anything left over makes the spelling bad: "1x" stops with pos at 1 while the size is 2.
  return pos == spelling.size();
}

enum class TTokenKind { End, Identifier, Integer, Real, String, Color, Symbol };

// Spelling points into the layout text and is valid only while that text lives. String is a
// separate copy because escapes are already decoded in it.
struct TToken {
  TTokenKind Kind = TTokenKind::End;
  int Line = 1;
  std::string_view Spelling; // as written, for identifiers, numbers, colours and symbols
  std::wstring String;
  std::int32_t Integer = 0;
  double Real = 0;
};

class TLexer {
public:
  explicit TLexer(std::string_view text) : FText(text) {}

  TToken Next() {
    TToken token = ReadToken();
    // Set after the token is read, so while ReadToken skips blanks the flag still describes the
    // token before. It holds across blanks and line breaks, so a '#' on the line after '=' also
    // starts a colour.
    FAfterEquals = token.Kind == TTokenKind::Symbol && token.Spelling == "=";
    return token;
  }

private:
  std::string_view FText;
  size_t FPos = 0;
  int FLine = 1;
  bool FAfterEquals = false; // a '#' there is a colour, not a comment

  TToken ReadToken() {
    SkipBlanksAndComments();
    // The position stays at the end, so further calls keep returning End.
    if (FPos == FText.size()) return Token(TTokenKind::End, FPos);
    const char c = FText[FPos];
    if (IsLetter(c)) return ReadIdentifier();
    if (IsDigit(c) || c == '-') return ReadNumber();
    if (c == '"') return ReadString();
    if (c == '#') return ReadColor();
    // Every symbol is a single character, which AtSymbol relies on when it compares only the first
    // one.
    if (std::string_view("{}<>[]()=:,.").find(c) != std::string_view::npos)
      return Token(TTokenKind::Symbol, FPos++);
    char32_t codePoint;
    DecodeUtf8(FText.substr(FPos), codePoint);
    Fail(FLine, L"unexpected character " + DescribeCharacter(codePoint));
  }

  [[noreturn]] static void Fail(int line, const std::wstring &message) { throw ELayoutError(line, message); }

  void SkipBlanksAndComments() {
    while (FPos < FText.size()) {
      // A comment is skipped up to its newline, not past it, so that the next turn of the loop
      // counts the line. A comment on the last line has no newline, and the min turns npos into
      // the end of the text.
      const char c = FText[FPos];
      if (c == '\n') ++FLine;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        ++FPos;
      else if (c == '#' && !FAfterEquals)
        FPos = std::min(FText.find('\n', FPos), FText.size());
      else
        return;
    }
  }

  // The spelling runs from `start` to the current FPos, so the token must be consumed before this
  // is called. In calls passing FPos++ the increment is complete before the body runs, which makes
  // the spelling one character long.
  TToken Token(TTokenKind kind, size_t start) const {
    TToken token;
    token.Kind = kind;
    token.Line = FLine;
    token.Spelling = FText.substr(start, FPos - start);
    return token;
  }

  std::string_view TakeWhile(bool (*belongs)(char)) {
    const size_t start = FPos;
    while (FPos < FText.size() && belongs(FText[FPos]))
      ++FPos;
    return FText.substr(start, FPos - start);
  }

  TToken ReadIdentifier() {
    const size_t start = FPos;
    TakeWhile(IsIdentifierChar);
    return Token(TTokenKind::Identifier, start);
  }

  // Takes everything that could continue the number, so that "12px" is one bad number rather
  // than a number followed by an identifier.
  TToken ReadNumber() {
    const size_t start = FPos++;
    while (FPos < FText.size()) {
      const char c = FText[FPos], previous = FText[FPos - 1];
      // A sign belongs to the number only right after an 'e': "4.5e-3" is one token, while "1-2"
      // splits into 1 and -2.
      const bool isExponentSign = (c == '+' || c == '-') && (previous == 'e' || previous == 'E');
      if (!IsIdentifierChar(c) && c != '.' && !isExponentSign) break;
      ++FPos;
    }
    // Integer is provisional; the real kind is known only after ClassifyNumber.
    TToken token = Token(TTokenKind::Integer, start);
    const std::string_view spelling = token.Spelling;
    const std::wstring quoted = L"'" + WidenAscii(spelling) + L"'";
    bool isReal;
    if (!ClassifyNumber(spelling, isReal)) Fail(FLine, L"bad number " + quoted);
    const char *first = spelling.data(), *last = first + spelling.size();
    const auto result =
        isReal ? std::from_chars(first, last, token.Real) : std::from_chars(first, last, token.Integer);
    // The form is already verified, so a failure here means the value doesn't fit, such as
    // 2147483648 for a 32-bit integer.
    if (result.ec != std::errc() || result.ptr != last)
      Fail(FLine, L"number " + quoted + L" is out of range");
    token.Kind = isReal ? TTokenKind::Real : TTokenKind::Integer;
    return token;
  }

  // TColor's 32 bits as written: '#' and exactly eight hex digits.
  TToken ReadColor() {
    const size_t start = FPos++;
    // Takes letters beyond F as well, so "#00FF00FFpx" is reported as one bad colour instead of a
    // colour and a stray identifier.
    const std::string_view digits = TakeWhile(IsIdentifierChar);
    TToken token = Token(TTokenKind::Color, start);
    std::uint32_t bits = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
    // Eight hex digits always fit 32 bits, so the length and the stopping point are enough to
    // check. A non-hex character stops the conversion before the end.
    if (digits.size() != 8 || result.ptr != digits.data() + digits.size())
      Fail(FLine, L"bad colour '" + WidenAscii(token.Spelling) + L"', a colour is '#' and 8 hex digits");
    // Keeps the bit pattern, so #FFFFFFFF is stored as -1.
    token.Integer = static_cast<std::int32_t>(bits);
    return token;
  }

  TToken ReadString() {
    // Steps over the opening quote; the token's text is collected in String, not in Spelling.
    TToken token = Token(TTokenKind::String, FPos++);
    while (true) {
      // A raw line break ends the string as an error, so a missing quote is reported on its own
      // line instead of swallowing the lines that follow. A break inside the text has to be
      // written as \n.
      if (FPos == FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
        Fail(token.Line, L"unterminated string");
      const char c = FText[FPos];
      if (c == '"') break;
      if (c == '\\') {
        ReadEscape(token.String);
      } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        Fail(FLine, L"control character " + DescribeCharacter(c) + L" in a string");
      } else {
        char32_t codePoint;
        // Copies a whole character at a time, so the bytes of a multi-byte sequence are not
        // mistaken for separate characters.
        FPos += DecodeUtf8(FText.substr(FPos), codePoint);
        AppendCodePoint(token.String, codePoint);
      }
    }
    ++FPos;
    return token;
  }

  void ReadEscape(std::wstring &text) {
    // Entered with FPos on the backslash and left with it just past the escape. A backslash at the
    // very end of the text is treated like one before a newline.
    ++FPos;
    const char c = FPos < FText.size() ? FText[FPos] : '\n';
    if (c == '\n' || c == '\r') return; // ReadString reports the unterminated string
    ++FPos;
    switch (c) {
    case '"':
    case '\\':
      text += static_cast<wchar_t>(c);
      return;
    case 'n':
      text += L'\n';
      return;
    case 't':
      text += L'\t';
      return;
    case 'u':
      AppendCodePoint(text, ReadUnicodeEscape());
      return;
    default:
      char32_t codePoint;
      // Steps back one byte because the character after the backslash may be the lead of a longer
      // sequence, which must be decoded whole for the message.
      DecodeUtf8(FText.substr(FPos - 1), codePoint);
      Fail(FLine, L"unknown escape: '\\' followed by " + DescribeCharacter(codePoint));
    }
  }

  char32_t ReadUnicodeEscape() {
    const std::string_view digits = FText.substr(FPos, 4);
    std::uint32_t codePoint = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, 16);
    if (digits.size() != 4 || result.ptr != digits.data() + digits.size())
      Fail(FLine, L"'\\u' takes 4 hex digits");
    // Halves of a surrogate pair can't be joined from two escapes, so a character above U+FFFF has
    // to be written directly in UTF-8.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
      Fail(FLine, L"'\\u" + WidenAscii(digits) + L"' is a surrogate, not a character");
    FPos += 4;
    return codePoint;
  }
};

std::wstring Describe(const TToken &token) {
  switch (token.Kind) {
  case TTokenKind::End:
    return L"end of layout";
  case TTokenKind::String:
    return L"a string";
  default:
    return L"'" + WidenAscii(token.Spelling) + L"'";
  }
}

// FToken is the one token of lookahead: it is read but not yet consumed. Each parse method starts
// on the first token of its construct and leaves FToken on the token after it, an order the
// callers depend on.
class TParser {
public:
  explicit TParser(std::string_view text) : FLexer(text) { Advance(); }

  TLayoutNode ParseLayout() {
    TLayoutNode root = ParseComponent(TakeIdentifier(L"a component name"));
    if (FToken.Kind != TTokenKind::End)
      Fail(L"expected end of layout after the top-level component, found " + Describe(FToken));
    return root;
  }

private:
  TLexer FLexer;
  TToken FToken;
  int FNesting = 0;

  // Counts open components and collections together for as long as the guard lives, so every
  // return path gives its level back. With a limit of 64, the 64th level is accepted and the 65th
  // raises.
  class TNestingGuard {
  public:
    explicit TNestingGuard(TParser &parser) : FParser(parser) {
      if (++FParser.FNesting > MaxNesting)
        FParser.Fail(L"nesting deeper than " + std::to_wstring(MaxNesting) + L" levels");
    }
    ~TNestingGuard() { --FParser.FNesting; }
    TNestingGuard(const TNestingGuard &) = delete;
    TNestingGuard &operator=(const TNestingGuard &) = delete;

  private:
    TParser &FParser;
  };

  [[noreturn]] void Fail(const std::wstring &message) const { throw ELayoutError(FToken.Line, message); }

  void Advance() { FToken = FLexer.Next(); }

  bool AtSymbol(char symbol) const {
    return FToken.Kind == TTokenKind::Symbol && FToken.Spelling[0] == symbol;
  }

  bool SkipSymbol(char symbol) {
    const bool found = AtSymbol(symbol);
    if (found) Advance();
    return found;
  }

  void ExpectSymbol(char symbol, const std::wstring &context) {
    if (!SkipSymbol(symbol))
      Fail(L"expected '" + std::wstring(1, symbol) + L"'" + context + L", found " + Describe(FToken));
  }

  // Stops the element loops at the end of the text with the line where the bracket opened.
  bool AtClosing(char closing, char opening, int openLine) const {
    // The end test comes first so that loops waiting for a bracket stop on truncated text instead
    // of running on.
    if (FToken.Kind == TTokenKind::End)
      Fail(L"'" + std::wstring(1, opening) + L"' opened at line " + std::to_wstring(openLine) +
           L" is not closed by '" + std::wstring(1, closing) + L"'");
    return AtSymbol(closing);
  }

  TToken TakeIdentifier(const std::wstring &what) {
    if (FToken.Kind != TTokenKind::Identifier) Fail(L"expected " + what + L", found " + Describe(FToken));
    // Copied before Advance, which overwrites FToken.
    TToken identifier = FToken;
    Advance();
    return identifier;
  }

  std::wstring ExpectIdentifier(const std::wstring &what) {
    return WidenAscii(TakeIdentifier(what).Spelling);
  }

  // Name: Class { entries }, the name already taken.
  TLayoutNode ParseComponent(const TToken &name) {
    const TNestingGuard guard(*this);
    TLayoutNode node;
    node.Line = name.Line;
    node.Name = WidenAscii(name.Spelling);
    ExpectSymbol(':', L" after component name '" + node.Name + L"'");
    node.ClassName = ExpectIdentifier(L"the class name of '" + node.Name + L"'");
    // Taken before ExpectSymbol consumes the brace, since the current token's line moves on with
    // it.
    const int openLine = FToken.Line;
    ExpectSymbol('{', L" after '" + node.Name + L": " + node.ClassName + L"'");
    while (!AtClosing('}', '{', openLine))
      node.Entries.push_back(ParseEntry());
    Advance();
    return node;
  }

  TLayoutEntry ParseEntry() {
    // Both kinds of entry begin with an identifier, so it is consumed first and the next token
    // decides: ':' means a component, while '.' or '=' is left for ParseProperty.
    const TToken first = TakeIdentifier(L"a property or a component");
    if (AtSymbol(':')) return {ParseComponent(first)};
    return {ParseProperty(first)};
  }

  TLayoutProperty ParseProperty(const TToken &first) {
    TLayoutProperty property;
    property.Line = first.Line;
    property.Path = WidenAscii(first.Spelling);
    // The path is rebuilt from its parts, so blanks around the dots disappear: "Font . Style"
    // becomes "Font.Style".
    while (SkipSymbol('.'))
      property.Path += L"." + ExpectIdentifier(L"a property name after '" + property.Path + L".'");
    ExpectSymbol('=', L" after '" + property.Path + L"'");
    property.Value = ParseValue(property.Path);
    return property;
  }

  TLayoutValue ParseValue(const std::wstring &path) {
    TLayoutValue value;
    // The value can start on a later line than its property, so it records a line of its own for
    // errors about its kind or content.
    value.Line = FToken.Line;
    switch (FToken.Kind) {
    case TTokenKind::String:
      value.Kind = TLayoutValueKind::String;
      // Moving out of FToken is fine because the Advance after the switch replaces it.
      value.Text = std::move(FToken.String);
      break;
    case TTokenKind::Integer:
    case TTokenKind::Color:
      value.Kind = FToken.Kind == TTokenKind::Integer ? TLayoutValueKind::Integer : TLayoutValueKind::Color;
      value.Integer = FToken.Integer;
      break;
    case TTokenKind::Real:
      value.Kind = TLayoutValueKind::Real;
      value.Real = FToken.Real;
      break;
    case TTokenKind::Identifier:
      // The cases that return consume all their tokens themselves; those that break leave one
      // token for the shared Advance.
      return ParseIdentifierOrFile(std::move(value));
    case TTokenKind::Symbol:
      if (AtSymbol('[')) return ParseSet(std::move(value));
      if (AtSymbol('(')) return ParseStringList(std::move(value));
      if (AtSymbol('<')) return ParseCollection(std::move(value));
      // Other symbols, such as a '}' straight after '=', are no start of a value and share the
      // error for the end of the text.
      [[fallthrough]];
    case TTokenKind::End:
      Fail(L"expected a value for '" + path + L"', found " + Describe(FToken));
    }
    Advance();
    return value;
  }

  TLayoutValue ParseIdentifierOrFile(TLayoutValue value) {
    value.Kind = TLayoutValueKind::Identifier;
    value.Text = WidenAscii(FToken.Spelling);
    Advance();
    // "file" is not reserved: without a following '(' it remains an ordinary identifier value.
    if (value.Text != L"file" || !SkipSymbol('(')) return value;
    value.Kind = TLayoutValueKind::FileRef;
    if (FToken.Kind != TTokenKind::String)
      Fail(L"expected a file name string in file(), found " + Describe(FToken));
    value.Text = std::move(FToken.String);
    Advance();
    ExpectSymbol(')', L" after the file name");
    return value;
  }

  // Runs `readElement` for each comma-separated element up to `closing`.
  template <typename TReadElement> void ParseList(char opening, char closing, TReadElement readElement) {
    // Called with FToken on the opening bracket. An empty list is accepted, but a trailing comma
    // isn't, because after each comma `readElement` must find another element.
    const int openLine = FToken.Line;
    Advance();
    if (AtClosing(closing, opening, openLine)) {
      Advance();
      return;
    }
    do
      readElement();
    while (SkipSymbol(','));
    if (!AtClosing(closing, opening, openLine))
      Fail(L"expected ',' or '" + std::wstring(1, closing) + L"', found " + Describe(FToken));
    Advance();
  }

  TLayoutValue ParseSet(TLayoutValue value) {
    value.Kind = TLayoutValueKind::Set;
    ParseList('[', ']', [&] { value.Elements.push_back(ExpectIdentifier(L"a set member")); });
    return value;
  }

  TLayoutValue ParseStringList(TLayoutValue value) {
    value.Kind = TLayoutValueKind::StringList;
    ParseList('(', ')', [&] {
      if (FToken.Kind != TTokenKind::String)
        Fail(L"expected a string in the list, found " + Describe(FToken));
      value.Elements.push_back(std::move(FToken.String));
      Advance();
    });
    return value;
  }

  // < item { properties } ... >
  TLayoutValue ParseCollection(TLayoutValue value) {
    const TNestingGuard guard(*this);
    value.Kind = TLayoutValueKind::Collection;
    const int openLine = FToken.Line;
    Advance();
    // Items follow one another without commas, unlike the elements of sets and string lists.
    while (!AtClosing('>', '<', openLine))
      value.Items.push_back(ParseItem());
    Advance();
    return value;
  }

  TLayoutItem ParseItem() {
    TLayoutItem item;
    item.Line = FToken.Line;
    if (FToken.Kind != TTokenKind::Identifier || FToken.Spelling != "item")
      Fail(L"expected 'item' in the collection, found " + Describe(FToken));
    Advance();
    const int openLine = FToken.Line;
    ExpectSymbol('{', L" after 'item'");
    // An item holds properties only. A nested component such as "A: B" fails in ParseProperty,
    // which finds ':' where it needs '='.
    while (!AtClosing('}', '{', openLine))
      item.Properties.push_back(ParseProperty(TakeIdentifier(L"a property of the item")));
    Advance();
    return item;
  }
};

const wchar_t *KindName(TLayoutValueKind kind) {
  switch (kind) {
  case TLayoutValueKind::String:
    return L"a string";
  case TLayoutValueKind::Integer:
    return L"an integer";
  case TLayoutValueKind::Real:
    return L"a real number";
  case TLayoutValueKind::Identifier:
    return L"an identifier";
  case TLayoutValueKind::Set:
    return L"a set";
  case TLayoutValueKind::StringList:
    return L"a string list";
  case TLayoutValueKind::Collection:
    return L"a collection";
  case TLayoutValueKind::FileRef:
    return L"a file reference";
  case TLayoutValueKind::Color:
    return L"a colour";
  }
  return L"a value";
}

} // namespace

ELayoutError::ELayoutError(int line, const std::wstring &message)
    : Exception(L"Layout error at line " + std::to_wstring(line) + L": " + message), FLine(line) {}

void TLayoutValue::RequireKind(TLayoutValueKind kind) const {
  if (Kind != kind)
    throw ELayoutError(Line, std::wstring(L"expected ") + KindName(kind) + L", found " + KindName(Kind));
}

std::int32_t TLayoutValue::AsInteger() const {
  RequireKind(TLayoutValueKind::Integer);
  return Integer;
}

double TLayoutValue::AsReal() const {
  // A layout may write 4 where a real is wanted; each 32-bit integer converts to double exactly.
  if (Kind == TLayoutValueKind::Integer) return Integer;
  RequireKind(TLayoutValueKind::Real);
  return Real;
}

std::int32_t TLayoutValue::AsColor() const {
  // Both kinds keep their bits in the Integer field, so a plain number serves as a colour
  // unchanged.
  if (Kind != TLayoutValueKind::Integer) RequireKind(TLayoutValueKind::Color);
  return Integer;
}

bool TLayoutValue::AsBoolean() const {
  RequireKind(TLayoutValueKind::Identifier);
  // The comparison is case-sensitive, so True is refused.
  if (Text != L"true" && Text != L"false")
    throw ELayoutError(Line, L"expected true or false, found '" + Text + L"'");
  return Text == L"true";
}

const std::wstring &TLayoutValue::AsString() const {
  RequireKind(TLayoutValueKind::String);
  return Text;
}

const std::wstring &TLayoutValue::AsIdentifier() const {
  RequireKind(TLayoutValueKind::Identifier);
  return Text;
}

const std::wstring &TLayoutValue::AsFileName() const {
  RequireKind(TLayoutValueKind::FileRef);
  return Text;
}

const std::vector<std::wstring> &TLayoutValue::AsSet() const {
  RequireKind(TLayoutValueKind::Set);
  return Elements;
}

const std::vector<std::wstring> &TLayoutValue::AsStringList() const {
  RequireKind(TLayoutValueKind::StringList);
  return Elements;
}

const std::vector<TLayoutItem> &TLayoutValue::AsCollection() const {
  RequireKind(TLayoutValueKind::Collection);
  return Items;
}

TLayoutNode ParseLayout(std::string_view utf8Text) {
  // The mark is dropped before lexing because its character would otherwise be an unexpected one
  // at the start.
  if (utf8Text.substr(0, 3) == "\xEF\xBB\xBF") utf8Text.remove_prefix(3);
  CheckUtf8(utf8Text);
  // The parser and its tokens end with this statement. The returned tree owns its strings, so the
  // caller may release the text afterwards.
  return TParser(utf8Text).ParseLayout();
}
