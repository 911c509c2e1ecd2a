/*
 * Fills stored skins from the property tree of a layout. For each kind of record a table maps a
 * property's path to a setter; ReadItem looks up the stored properties one by one and lets the
 * setter convert the value and assign the member. ReadStoredSkins starts with the skin table,
 * whose collection entries call ReadCollection again with the table of the nested record, so the
 * same two functions walk both levels. The layout context and the file reader travel through all
 * of it in one TReading.
 */
#include "skin/sStoredSkins.h"

#include "ui/LayoutReader.h"

#include <map>

namespace {

// Holds references only and lives no longer than one call of ReadStoredSkins. Setters get it as an
// argument instead of capturing it, so the static tables can serve later reads with another
// context.
struct TReading {
  TLayoutContext &Context;
  const TLayoutFileReader &ReadFile;
};

template <typename T> using TSetter = std::function<void(T &, const TLayoutValue &, const TReading &)>;
template <typename T> using TSetters = std::map<std::wstring, TSetter<T>>;

// The member pointer is fixed when the table is built, the record is supplied when the setter
// runs. The functions below follow the same pattern and differ in the conversion they ask of the
// context, which decides what a value of the wrong kind does.
template <typename T> TSetter<T> Text(std::wstring T::*Field) {
  return [Field](T &Item, const TLayoutValue &Value, const TReading &R) {
    Item.*Field = R.Context.String(Value);
  };
}
template <typename T> TSetter<T> Integer(int T::*Field) {
  return [Field](T &Item, const TLayoutValue &Value, const TReading &R) {
    Item.*Field = R.Context.Integer(Value);
  };
}
template <typename T> TSetter<T> Colour(TColor T::*Field) {
  return [Field](T &Item, const TLayoutValue &Value, const TReading &R) {
    Item.*Field = R.Context.Color(Value);
  };
}
template <typename T> TSetter<T> Flag(bool T::*Field) {
  return [Field](T &Item, const TLayoutValue &Value, const TReading &R) {
    Item.*Field = R.Context.Boolean(Value);
  };
}
template <typename T> TSetter<T> Real(double T::*Field) {
  return
      [Field](T &Item, const TLayoutValue &Value, const TReading &R) { Item.*Field = R.Context.Real(Value); };
}
template <typename T> TSetter<T> Bevel(TsControlBevel T::*Field) {
  return [Field](T &Item, const TLayoutValue &Value, const TReading &R) {
    Item.*Field = R.Context.Enum(
        Value, {L"cbNone", L"cbRaisedSoft", L"cbLoweredSoft", L"cbRaisedHard", L"cbLoweredHard"}, cbNone);
  };
}

// Decodes into a new picture and hands it over by ownership. The record's present picture is
// replaced only after loading has returned, so an exception on the way leaves the record with a
// valid picture, which its Image accessor dereferences without a test.
template <typename Picture>
std::unique_ptr<Picture> PictureFile(const TLayoutValue &Value, const TReading &R) {
  auto Result = std::make_unique<Picture>();
  Result->LoadFromBytes(R.ReadFile(Value));
  return Result;
}

// Applies the properties in stored order: a simple property given twice keeps its last value, and
// a member that no property names keeps its default.
template <typename T>
void ReadItem(T &Item, const TLayoutItem &Stored, const TSetters<T> &Setters, const TReading &R) {
  for (const TLayoutProperty &Property : Stored.Properties) {
    auto Setter = Setters.find(Property.Path);
    // Paths are compared exactly, letter case included: "color" does not find the entry "Color"
    // and raises the error with the property's line.
    if (Setter == Setters.end()) throw ELayoutError(Property.Line, L"unknown property " + Property.Path);
    Setter->second(Item, Property.Value, R);
  }
}

// The item is added before it is read, so an exception leaves it at the end of the collection with
// the properties applied so far.
template <typename T>
void ReadCollection(TsCollection<T> &Items, const TLayoutValue &Value, const TSetters<T> &Setters,
                    const TReading &R) {
  for (const TLayoutItem &Stored : Value.AsCollection())
    ReadItem(Items.Add(), Stored, Setters, R);
}

// The table is built on the first call and shared afterwards. A field added to the record needs an
// entry here as well, or a layout that names it is refused as an unknown property.
const TSetters<TsSkinGeneral> &GeneralSetters() {
  using G = TsSkinGeneral;
  static const TSetters<G> Setters{
      {L"SectionName", Text(&G::SectionName)},
      {L"ParentClass", Text(&G::ParentClass)},
      {L"Color", Colour(&G::Color)},
      {L"Bevel", Bevel(&G::Bevel)},
      {L"ShadowBlur", Integer(&G::ShadowBlur)},
      {L"ShadowColor", Colour(&G::ShadowColor)},
      {L"ShadowDontUse", Flag(&G::ShadowDontUse)},
      {L"ShadowEnabled", Flag(&G::ShadowEnabled)},
      {L"ReservedBoolean", Flag(&G::ReservedBoolean)},
      {L"ShadowOffset", Integer(&G::ShadowOffset)},
      {L"ShadowTransparency", Integer(&G::ShadowTransparency)},
      {L"FontColor", Text(&G::FontColor)},
      {L"HotFontColor", Text(&G::HotFontColor)},
      {L"Transparency", Integer(&G::Transparency)},
      {L"GradientPercent", Integer(&G::GradientPercent)},
      {L"GradientData", Text(&G::GradientData)},
      {L"ImagePercent", Integer(&G::ImagePercent)},
      {L"ShowFocus", Flag(&G::ShowFocus)},
      {L"FadingEnabled", Flag(&G::FadingEnabled)},
      {L"FadingIntervalIn", Integer(&G::FadingIntervalIn)},
      {L"FadingIntervalOut", Integer(&G::FadingIntervalOut)},
      {L"FadingIterations", Integer(&G::FadingIterations)},
      {L"HotColor", Colour(&G::HotColor)},
      {L"HotTransparency", Integer(&G::HotTransparency)},
      {L"HotBevel", Bevel(&G::HotBevel)},
      {L"HotGradientPercent", Integer(&G::HotGradientPercent)},
      {L"HotGradientData", Text(&G::HotGradientData)},
      {L"HotImagePercent", Integer(&G::HotImagePercent)},
      {L"BorderColor1", Colour(&G::BorderColor1)},
      {L"BorderColor2", Colour(&G::BorderColor2)},
      {L"Name", Text(&G::Name)},
  };
  return Setters;
}

// The picture needs a lambda of its own because it is a private member, set through SetImage, and
// its bytes come from the file reader and not from the context.
const TSetters<TsSkinImage> &ImageSetters() {
  using I = TsSkinImage;
  static const TSetters<I> Setters{
      {L"SectionName", Text(&I::SectionName)},
      {L"Image", [](I &Item, const TLayoutValue &Value,
                    const TReading &R) { Item.SetImage(PictureFile<TBitmap>(Value, R)); }},
      {L"Name", Text(&I::Name)},
      {L"PropertyName", Text(&I::PropertyName)},
      {L"Left", Integer(&I::Left)},
      {L"Top", Integer(&I::Top)},
      {L"Right", Integer(&I::Right)},
      {L"Bottom", Integer(&I::Bottom)},
      {L"ImageCount", Integer(&I::ImageCount)},
      {L"MaskType", Integer(&I::MaskType)},
      {L"BorderWidth", Integer(&I::BorderWidth)},
      {L"StretchMode", Integer(&I::StretchMode)},
  };
  return Setters;
}

const TSetters<TsSkinPattern> &PatternSetters() {
  using P = TsSkinPattern;
  static const TSetters<P> Setters{
      {L"SectionName", Text(&P::SectionName)},
      {L"Image", [](P &Item, const TLayoutValue &Value,
                    const TReading &R) { Item.SetImage(PictureFile<TJPEGImage>(Value, R)); }},
      {L"Name", Text(&P::Name)},
      {L"PropertyName", Text(&P::PropertyName)},
  };
  return Setters;
}

// The entries for nested collections append to what the skin already holds, so a second "Images"
// property would add to the first instead of replacing it.
const TSetters<TsStoredSkin> &SkinSetters() {
  using S = TsStoredSkin;
  static const TSetters<S> Setters{
      {L"Name", Text(&S::Name)},
      {L"GeneralData",
       [](S &Skin, const TLayoutValue &Value, const TReading &R) {
         ReadCollection(Skin.GeneralData, Value, GeneralSetters(), R);
       }},
      {L"Images", [](S &Skin, const TLayoutValue &Value,
                     const TReading &R) { ReadCollection(Skin.Images, Value, ImageSetters(), R); }},
      {L"Patterns", [](S &Skin, const TLayoutValue &Value,
                       const TReading &R) { ReadCollection(Skin.Patterns, Value, PatternSetters(), R); }},
      {L"MasterBitmap", [](S &Skin, const TLayoutValue &Value,
                           const TReading &R) { Skin.SetMasterBitmap(PictureFile<TBitmap>(Value, R)); }},
      {L"Shadow1Color", Colour(&S::Shadow1Color)},
      {L"Shadow1Offset", Integer(&S::Shadow1Offset)},
      {L"Shadow1Blur", Integer(&S::Shadow1Blur)},
      {L"Shadow1Transparency", Integer(&S::Shadow1Transparency)},
      {L"Version", Real(&S::Version)},
      {L"Author", Text(&S::Author)},
      {L"Description", Text(&S::Description)},
  };
  return Setters;
}

} // namespace

// Reading does not keep names unique: with the stored names A, B, B a search for B gives 1, and
// the last skin is reached by its index, not its name.
int TsStoredSkins::IndexOf(const std::wstring &Name) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i).Name == Name) return i;
  return -1;
}

// Adds behind the skins already in the list; a caller who wants only the new ones clears it first.
// Nothing is rolled back when an exception ends the reading.
void ReadStoredSkins(TsStoredSkins &Skins, const TLayoutValue &Value, TLayoutContext &Context,
                     const TLayoutFileReader &ReadFile) {
  ReadCollection<TsStoredSkin>(Skins, Value, SkinSetters(), TReading{Context, ReadFile});
}
