/*
 * Draws a picture in the control's rectangle, fitted by the stretch, proportional and center
 * flags. Changes to the picture arrive through its OnChange callback, which passes the
 * transparency on, resizes the control if asked and requests a repaint. Painting then works out
 * the fitted rectangle and draws either an averaged copy or a plain stretch.
 */
#include "ui/Image.h"

#include "ui/Bitmap.h"
#include "ui/ImageFit.h"
#include "ui/LayoutReader.h"

namespace {

// A plain stretch drops whole rows and columns of a picture drawn smaller, and with them the thin
// strokes of its small captions; averaging keeps them as greys. Pictures with a transparent colour
// keep the plain stretch: averaging would blend that colour into its neighbours.
bool SmoothedWhenDrawn(const TGraphic &graphic, int width, int height) {
  // One smaller side is enough: 200 x 100 drawn as 100 x 150 is averaged. An empty target is kept
  // from the resampler.
  return !graphic.Transparent() && width > 0 && height > 0 &&
         (width < graphic.Width() || height < graphic.Height());
}

std::unique_ptr<TBitmap> AveragedCopy(const TGraphic &graphic, int width, int height) {
  TBitmap source;
  source.Assign(graphic);
  source.SetPixelFormat(pf24bit);
  const size_t bytes = static_cast<size_t>(source.ScanLineSize()) * static_cast<size_t>(source.Height());
  // The span starts at row 0 and covers all rows with their padding, so it relies on them lying in
  // one block from the top.
  const TDibImage image{
      {width, height, 24, false, {}},
      AverageResample24({source.ScanLine(0), bytes}, source.Width(), source.Height(), width, height)};
  auto result = std::make_unique<TBitmap>();
  result->SetImage(image);
  return result;
}

} // namespace

TImage::TImage(TComponent *owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
  FParentColor = true;
  FWidth = 105, FHeight = 105;
  // The callback holds a bare this; the control owns the picture.
  FPicture->OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
  // A newly loaded graphic does not know the control's setting, so it is passed on at each change.
  if (TGraphic *graphic = FPicture->Graphic()) graphic->SetTransparent(FTransparent);
  FitToPicture();
  Invalidate();
}

TCanvas &TImage::PictureCanvas() {
  if (!FPicture->Graphic() || FPicture->Graphic()->Empty()) {
    auto bitmap = std::make_unique<TBitmap>(FWidth, FHeight);
    bitmap->Canvas().Brush.Color = clWhite;
    bitmap->Canvas().FillRect({0, 0, FWidth, FHeight});
    FPicture->SetGraphic(std::move(bitmap));
  }
  return FPicture->Bitmap().Canvas();
}

void TImage::FitToPicture() {
  // A picture without a size leaves the bounds alone instead of collapsing the control.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
}

void TImage::Paint() {
  TGraphic *graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) return;
  TFitRect fit =
      FitPicture(graphic->Width(), graphic->Height(), FWidth, FHeight, {FStretch, FProportional, FCenter});
  const int width = fit.Right - fit.Left, height = fit.Bottom - fit.Top;
  if (SmoothedWhenDrawn(*graphic, width, height))
    Canvas().Draw(fit.Left, fit.Top, *AveragedCopy(*graphic, width, height));
  else
    Canvas().StretchDraw({fit.Left, fit.Top, fit.Right, fit.Bottom}, *graphic);
}

void TImage::SetStretch(bool value) {
  FStretch = value;
  Invalidate();
}

void TImage::SetProportional(bool value) {
  FProportional = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  FCenter = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  FTransparent = value;
  // Goes through PictureChanged because the flag must reach the graphic as well as cause a
  // repaint.
  PictureChanged();
}

void TImage::SetAutoSize(bool value) {
  FAutoSize = value;
  FitToPicture();
}

bool TImage::ApplyProperty(const std::wstring &path, const TLayoutValue &value, TLayoutContext &context) {
  if (path == L"Picture") {
    const std::wstring &file = value.AsFileName();
    std::vector<unsigned char> bytes = context.FileBytes(value);
    // The extension names the kind: "logo.bmp" gives "bmp". Without a dot, npos + 1 wraps to 0 and
    // the whole name is passed.
    FPicture->LoadFromBytes(bytes, file.substr(file.rfind(L'.') + 1));
  } else if (path == L"Stretch")
    SetStretch(context.Boolean(value));
  else if (path == L"Proportional")
    SetProportional(context.Boolean(value));
  else if (path == L"Center")
    SetCenter(context.Boolean(value));
  else if (path == L"Transparent")
    SetTransparent(context.Boolean(value));
  else if (path == L"AutoSize")
    SetAutoSize(context.Boolean(value));
  else
    return TGraphicControl::ApplyProperty(path, value, context);
  return true;
}
