// The program's internal skin, as its main window's layout gives it to the skin manager.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "skin/SkinClasses.h"
#include "ui/Form.h"
#include "ui/LayoutReader.h"

// The layout of a form holding only the main window's skin manager, internal skin included.
inline std::string SkinManagerLayout() {
  const std::vector<unsigned char> Bytes = EmbeddedFile(L"MainForm.layout");
  const std::string Text(Bytes.begin(), Bytes.end());
  const size_t Start = Text.find("  sSkinManager1: TsSkinManager {");
  size_t End = Text.find('{', Start) + 1;
  for (int Depth = 1; Depth > 0; ++End)
    Depth += (Text[End] == '{') - (Text[End] == '}');
  return "SkinHolder: TForm {\n" + Text.substr(Start, End - Start) + "\n}\n";
}

// A form holding the main window's skin manager, read from the layout with the skin's classes
// registered; freeing the form frees the manager.
inline std::unique_ptr<TForm> HoldMainSkinManager() {
  RegisterSkinClasses();
  auto Holder = std::make_unique<TForm>(nullptr);
  ReadComponentLayoutText(Holder.get(), SkinManagerLayout());
  return Holder;
}
