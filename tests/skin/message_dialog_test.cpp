// The plain message box, the skinned message dialog and the buttons share one set of dialog kinds,
// buttons and answers (the three headers build together), and one rule picks the box's buttons.
#include <gtest/gtest.h>

#include "skin/dialogs/sDialogs.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"

TEST(MessageDialog, ButtonSetsMapToTheNearestGroupTheBoxOffers) {
  const struct {
    TMsgDlgButtons buttons;
    UINT style;
  } cases[] = {
      {MsgDlgButtons({mbYes, mbNo, mbCancel}), MB_YESNOCANCEL},
      {MsgDlgButtons({mbYes, mbNo}), MB_YESNO},
      {MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), MB_ABORTRETRYIGNORE},
      {MsgDlgButtons({mbRetry, mbCancel}), MB_RETRYCANCEL},
      {MsgDlgButtons({mbOK, mbCancel}), MB_OKCANCEL},
      {MsgDlgButtons({mbOK}), MB_OK},
      {MsgDlgButtons({mbOK, mbHelp}), MB_OK | MB_HELP},
  };
  for (auto [buttons, style] : cases)
    EXPECT_EQ(MessageBoxStyle(mtCustom, buttons), style) << buttons;
  EXPECT_EQ(MessageBoxStyle(mtConfirmation, MsgDlgButtons({mbYes, mbNo})), UINT(MB_ICONQUESTION | MB_YESNO));
}
