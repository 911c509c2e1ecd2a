/*
 * Presents the text of a multi-line edit as a list of lines without keeping a second copy: reading
 * splits the text, and a change joins the lines and sets the whole text again. Scroll bars and
 * word wrap are held in fields that CreateParams turns into window styles, so changing either
 * makes the window anew.
 */
#include "ui/Memo.h"

#include "ui/LayoutReader.h"

namespace {

// The memo's text is the only store of its lines.
class TMemoLines : public TStrings {
public:
  // Only the reference is stored, as the memo is still being constructed at this point.
  explicit TMemoLines(TMemo &memo) : FMemo(memo) {}
  // Splits the whole text on each call, as Strings does: a loop over 100 lines that calls both
  // splits it about 200 times.
  int Count() const override { return static_cast<int>(Lines().size()); }
  std::wstring Strings(int index) const override {
    std::vector<std::wstring> lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    return lines[index];
  }
  void Insert(int index, const std::wstring &s) override {
    std::vector<std::wstring> lines = Lines();
    // One more than the line count is allowed, so that with 3 lines index 3 appends; Delete stops
    // at 2.
    CheckIndex(index, static_cast<int>(lines.size()) + 1);
    lines.insert(lines.begin() + index, s);
    Assign(lines);
  }
  void Delete(int index) override {
    std::vector<std::wstring> lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    lines.erase(lines.begin() + index);
    Assign(lines);
  }
  void Clear() override { FMemo.SetText(L""); }
  void SetText(const std::wstring &text) override { FMemo.SetText(text); }
  void Assign(const std::vector<std::wstring> &strings) override { FMemo.SetText(JoinLines(strings)); }

private:
  std::vector<std::wstring> Lines() const { return SplitLines(FMemo.Text()); }
  TMemo &FMemo;
};

DWORD ScrollBarStyle(TScrollStyle scrollBars) {
  // Indexed by TScrollStyle, so the order must match the enum: ssVertical is 2 and gives
  // WS_VSCROLL.
  static const DWORD styles[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
  return styles[scrollBars];
}

} // namespace

TMemo::TMemo(TComponent *owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoLines>(*this)) {
  FWidth = 185, FHeight = 89;
}

TMemo::~TMemo() = default;

void TMemo::CreateParams(TCreateParams &params) {
  TCustomEdit::CreateParams(params);
  params.Style |= ES_MULTILINE | ScrollBarStyle(FScrollBars);
  // A multi-line edit wraps only without ES_AUTOHSCROLL, so the bit is removed after the base
  // class has set its styles.
  if (FWordWrap) params.Style &= ~ES_AUTOHSCROLL;
  if (WantReturns) params.Style |= ES_WANTRETURN;
}

// Tab and Enter follow the memo's own options; other keys are left to the base class.
bool TMemo::WantsKey(WORD key) const {
  if (key == VK_TAB) return WantTabs;
  if (key == VK_RETURN) return WantReturns;
  return TCustomEdit::WantsKey(key);
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
  if (scrollBars == FScrollBars) return;
  FScrollBars = scrollBars;
  RecreateWnd();
}

void TMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap == FWordWrap) return;
  FWordWrap = wordWrap;
  // An edit control cannot switch wrapping once it exists.
  RecreateWnd();
}

bool TMemo::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  // The stored lines replace the text in a single assignment, not line by line.
  if (path == L"Lines.Strings")
    FLines->Assign(value.AsStringList());
  else if (path == L"ScrollBars")
    SetScrollBars(context.Enum(value, {L"ssNone", L"ssHorizontal", L"ssVertical", L"ssBoth"}, FScrollBars));
  else if (path == L"WordWrap")
    SetWordWrap(context.Boolean(value));
  else if (path == L"WantReturns")
    WantReturns = context.Boolean(value);
  else if (path == L"WantTabs")
    WantTabs = context.Boolean(value);
  else
    return TCustomEdit::ApplyProperty(path, value, context);
  return true;
}
