/*
 * Builds live components from a parsed layout. The tree is walked in file order, applying
 * properties and creating children through factories registered by class name, and references
 * between components are settled only once all of them exist. Loaded is called last, on the root
 * first and then in creation order. TLayoutContext carries the root through the walk and converts
 * values to colours, enum positions, bit sets and file contents. Layouts and the files they name
 * come from resources embedded in the executable.
 */
#include "ui/LayoutReader.h"

#include <windows.h>

#include <map>

#include "ui/Control.h"
#include "ui/Strings.h"

namespace {

// The map is created on the first call, so classes can be registered during static initialisation
// whatever order the source files run in.
std::map<std::wstring, TComponentFactory> &Factories() {
  static std::map<std::wstring, TComponentFactory> factories;
  return factories;
}

// Resource names: the path upper-cased, every other character an underscore
// (the build names the embedded files the same way).
std::wstring ResourceName(const std::wstring &path) {
  // "images/logo.bmp" becomes IMAGES_LOGO_BMP. Paths that differ only in case or punctuation share
  // one name.
  std::wstring name;
  for (wchar_t c : path) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    bool keep = (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    name += keep ? c : L'_';
  }
  return name;
}

void ApplyEntries(TComponent *component, const TLayoutNode &node, TLayoutContext &context,
                  std::vector<TComponent *> &created);

void ApplyProperty(TComponent *component, const TLayoutProperty &property, TLayoutContext &context) {
  if (!component->ApplyProperty(property.Path, property.Value, context))
    throw ELayoutError(property.Line, L"unknown property " + property.Path + L" of " + component->ClassName());
}

TComponent *CreateChild(TComponent *parent, const TLayoutNode &node, TLayoutContext &context) {
  auto factory = Factories().find(node.ClassName);
  if (factory == Factories().end()) throw ELayoutError(node.Line, L"unknown class " + node.ClassName);
  TComponent *child = factory->second(context.Root());
  // The flags are set before the name and the properties, so setters can tell that a layout is
  // being read.
  child->ComponentState |= csLoading | csReading;
  child->SetName(node.Name);
  // A nested parent must accept the child, otherwise it is freed and the layout is refused.
  // Directly under the root a refusal is not an error, and the child stays with the root it was
  // created for.
  if (parent != context.Root() && !parent->AdoptChild(child)) {
    Free(child);
    throw ELayoutError(node.Line, node.ClassName + L" cannot be placed in " + parent->ClassName());
  }
  if (parent == context.Root()) parent->AdoptChild(child);
  return child;
}

void ApplyEntries(TComponent *component, const TLayoutNode &node, TLayoutContext &context,
                  std::vector<TComponent *> &created) {
  for (const TLayoutEntry &entry : node.Entries) {
    if (const TLayoutProperty *property = entry.Property()) {
      ApplyProperty(component, *property, context);
    } else if (const TLayoutNode *childNode = entry.Child()) {
      TComponent *child = CreateChild(component, *childNode, context);
      created.push_back(child);
      ApplyEntries(child, *childNode, context, created);
    }
  }
}

} // namespace

void RegisterComponentClass(const std::wstring &className, TComponentFactory factory) {
  // Registering a name again replaces the earlier factory.
  Factories()[className] = std::move(factory);
}

int TLayoutContext::Color(const TLayoutValue &value) const {
  if (value.Kind == TLayoutValueKind::Identifier) {
    TColor color;
    if (!IdentToColor(value.Text, color)) Fail(value, L"unknown colour " + value.Text);
    return color;
  }
  return value.AsColor();
}

int TLayoutContext::Cursor(const TLayoutValue &value) const {
  if (value.Kind != TLayoutValueKind::Identifier) return value.AsInteger();
  static const std::map<std::wstring, int> cursors{
      {L"crDefault", crDefault},   {L"crArrow", crArrow},       {L"crCross", crCross},
      {L"crIBeam", crIBeam},       {L"crSizeNS", crSizeNS},     {L"crSizeWE", crSizeWE},
      {L"crHourGlass", crHourGlass}, {L"crHandPoint", crHandPoint}};
  auto it = cursors.find(value.Text);
  if (it == cursors.end()) Fail(value, L"unknown cursor " + value.Text);
  return it->second;
}

// The result is the position in `names`, so callers must list the names in the order of the enum's
// values, starting from 0.
int TLayoutContext::EnumIndex(const TLayoutValue &value, std::initializer_list<const wchar_t *> names) const {
  const std::wstring &ident = value.AsIdentifier();
  int index = 0;
  for (const wchar_t *name : names) {
    if (ident == name) return index;
    ++index;
  }
  Fail(value, L"unknown value " + ident);
}

// Each name's position is its bit: with names a, b, c the set [a, c] gives 1 | 4 = 5. Repeating a
// member changes nothing, and an empty set gives 0.
unsigned TLayoutContext::Set(const TLayoutValue &value, std::initializer_list<const wchar_t *> names) const {
  unsigned bits = 0;
  for (const std::wstring &member : value.AsSet()) {
    unsigned bit = 1;
    bool found = false;
    for (const wchar_t *name : names) {
      if (member == name) {
        bits |= bit;
        found = true;
        break;
      }
      bit <<= 1;
    }
    if (!found) Fail(value, L"unknown set member " + member);
  }
  return bits;
}

std::vector<unsigned char> TLayoutContext::FileBytes(const TLayoutValue &value) const {
  std::vector<unsigned char> bytes = EmbeddedFile(value.AsFileName());
  // A file of zero bytes is reported as missing too, since both come back empty.
  if (bytes.empty()) Fail(value, L"missing embedded file " + value.AsFileName());
  return bytes;
}

void TLayoutContext::Fail(const TLayoutValue &value, const std::wstring &message) const {
  throw ELayoutError(value.Line, message);
}

TComponent *TLayoutContext::FindInTree(TComponent *owner, const std::wstring &name) {
  // The owner's own components are tried before any deeper level, and the first match wins.
  if (TComponent *found = owner->FindComponent(name)) return found;
  for (TComponent *c : owner->Components())
    if (TComponent *found = FindInTree(c, name)) return found;
  return nullptr;
}

void TLayoutContext::ResolveReferences() {
  // The list is moved out first, so a fixup that adds another cannot disturb this loop.
  auto fixups = std::move(FFixups);
  FFixups.clear();
  for (auto &fixup : fixups) fixup();
}

void ReadComponentLayoutText(TComponent *root, std::string_view text) {
  // Parsing comes before any change to the root, so malformed text leaves it untouched.
  TLayoutNode node = ParseLayout(text);
  TLayoutContext context(root);
  std::vector<TComponent *> created{root};
  root->ComponentState |= csLoading | csReading;
  root->SetName(node.Name);
  ApplyEntries(root, node, context, created);
  // Must follow the whole walk, because a property may name a component that appears later in the
  // file. It precedes Loaded so that components find their references in place there.
  context.ResolveReferences();
  for (TComponent *component : created) component->Loaded();
}

void ReadComponentLayout(TComponent *root, const std::wstring &layoutName) {
  std::vector<unsigned char> bytes = EmbeddedFile(layoutName + L".layout");
  if (bytes.empty()) throw EResNotFound(L"Resource " + layoutName + L" not found");
  ReadComponentLayoutText(root, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

std::vector<unsigned char> EmbeddedFile(const std::wstring &path) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, ResourceName(path).c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
  if (!info) return {};
  HGLOBAL data = LoadResource(module, info);
  auto *bytes = static_cast<const unsigned char *>(LockResource(data));
  if (!bytes) return {};
  // The resource memory belongs to the module and needs no release; the caller gets a copy.
  return {bytes, bytes + SizeofResource(module, info)};
}
