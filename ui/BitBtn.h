// The bit button: a push button that paints its own face, a glyph beside its
// caption. A kind other than bkCustom gives it a standard caption and answer.
#pragma once
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/ButtonGlyph.h"

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

class TBitBtn : public TButton {
public:
  explicit TBitBtn(TComponent *owner);
  std::wstring ClassName() const override { return L"TBitBtn"; }

  // The glyph strip: NumGlyphs images side by side for the up, disabled and
  // clicked states; its layout, margin and spacing.
  TBitmap &Glyph() { return FGlyph.Glyph(); }
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int count) { FGlyph.SetNumGlyphs(count); }
  TButtonLayout Layout() const { return FGlyph.Layout(); }
  void SetLayout(TButtonLayout layout) { FGlyph.SetLayout(layout); }
  int Margin() const { return FGlyph.Margin(); }
  void SetMargin(int margin) { FGlyph.SetMargin(margin); }
  int Spacing() const { return FGlyph.Spacing(); }
  void SetSpacing(int spacing) { FGlyph.SetSpacing(spacing); }
  // Setting a standard kind sets the caption and ModalResult, makes an OK or Yes
  // button the default and a Cancel or No button the cancel button; a Close
  // button closes its form.
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind kind);

  void Click() override;
  bool ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) override;
  void WndProc(TMessage &message) override;

protected:
  DWORD ButtonStyle() const override { return BS_OWNERDRAW; }
  // Paints the face: the default button's frame, the raised or pressed edge,
  // glyph and caption, and the focus mark.
  virtual void DrawItem(const DRAWITEMSTRUCT &item);

private:
  TButtonGlyph FGlyph;
  TCanvas FCanvas;
  TBitBtnKind FKind = bkCustom;
};
