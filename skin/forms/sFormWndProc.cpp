#include "skin/forms/sSkinProvider.h"

#include "skin/sMessages.h"
#include "skin/sSkinManager.h"
#include "ui/Form.h"

#include <algorithm>
#include <utility>

void TsSkinProvider::NewWndProc(TMessage &Message) {
  if (Message.Msg == SkinCommandMessage && AnswerCommand(Message)) return;
  if (HandleCaptionText(Message)) return;
  if (IsSkinnedNow()) {
    if (Message.Msg == SkinCommandMessage)
      HandleSkinnedCommand(Message);
    else
      SavedWndProc(Message);
    return;
  }
  if (IsSkinCommand(Message, SkinCommandSetSkin))
    SetSkinWhileUnskinned(Message);
  else
    SavedWndProc(Message);
}

// While the frame is updating, a new caption is held back and shown from the copy; it reaches the
// window once updating ends.
bool TsSkinProvider::HoldsCaption() const { return SkinData.IsSkinned() && SkinData.IsUpdating(); }

bool TsSkinProvider::HandleCaptionText(TMessage &Message) {
  switch (Message.Msg) {
  case WM_SETTEXT:
    if (HoldsCaption()) {
      const auto *Text = reinterpret_cast<const wchar_t *>(Message.LParam);
      HeldCaption = Text ? Text : L"";
      Message.Result = TRUE;
      if (IsSkinnedNow()) FForm->Perform(CM_TEXTCHANGED);
    } else {
      SavedWndProc(Message);
    }
    // The system has drawn its own caption over the skinned one.
    RepaintFrame();
    return true;
  case WM_GETTEXT: {
    if (!HeldCaption || !HoldsCaption()) return false;
    auto *Buffer = reinterpret_cast<wchar_t *>(Message.LParam);
    if (Message.WParam == 0 || !Buffer) {
      Message.Result = 0;
      return true;
    }
    const std::size_t Length = std::min<std::size_t>(HeldCaption->size(), Message.WParam - 1);
    std::copy_n(HeldCaption->data(), Length, Buffer);
    Buffer[Length] = L'\0';
    Message.Result = static_cast<LRESULT>(Length);
    return true;
  }
  case WM_GETTEXTLENGTH:
    if (!HeldCaption || !HoldsCaption()) return false;
    Message.Result = static_cast<LRESULT>(HeldCaption->size());
    return true;
  default:
    return false;
  }
}

void TsSkinProvider::ReleaseHeldCaption() {
  if (!HeldCaption || HoldsCaption()) return;
  const std::wstring Text = *std::exchange(HeldCaption, std::nullopt);
  TMessage SetText{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()), 0};
  SavedWndProc(SetText);
  RepaintFrame();
}
