// The open/save window's tests: a window opened on the test's own folder tree of the suite's prefix,
// under the program's skin, and the rows of its list found by name.
#pragma once

#include "tests/skin_shell/shell_tree_fixture.h"

#include "skin/SkinClasses.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sControlClasses.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/dialogs/sDialogClasses.h"
#include "skin/dialogs/sDialogs.h"
#include "skin/dialogs/sFileCtrl.h"
#include "skin/dialogs/sOpenDialog.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/shell/qzShellComboBox.h"
#include "skin/shell/qzShellListView.h"
#include "tests/skin_dialogs/dialog_fixture.h"
#include "ui/LayoutReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct OpenDialogWindow : ShellTreeTest {
  TErrorCatcher Errors;
  TsSkinManager Manager{nullptr};
  TSaveDialog Dialog{nullptr};
  TsOpenDialogForm *Form = nullptr;

  static void SetUpTestSuite() {
    RegisterStandardClasses();
    RegisterSkinClasses();
    RegisterSkinControlClasses();
    RegisterFormSkinClasses();
    RegisterSkinDialogClasses();
  }
  void SetUp() override {
    ShellTreeTest::SetUp();
    Manager.SetSkinDirectory(RepoPath(L"tests\\skin\\data"));
    Manager.SetSkinName(L"Emberline");
    ASSERT_TRUE(Manager.LoadedSkin->Active);
  }
  void TearDown() override {
    Free(Form);
    EXPECT_TRUE(Errors.Messages.empty());
    ShellTreeTest::TearDown();
  }
  std::wstring Folder() const { return Tree->Root() + L"\\"; }
  std::wstring Sub(const std::wstring &Name) const { return Tree->Path(Name) + L"\\"; }

  void Open(const std::wstring &FileName) {
    Form = NewComponent<TsOpenDialogForm>(Application());
    Form->OwnerDialog = &Dialog;
    SetDialogStartFolder(Form, FileName, L"");
    Form->Show();
    Form->UpdateButtons();
  }
  // The list's row of a name in the shown folder; -1 when it is not listed.
  int RowOf(const std::wstring &Name) const {
    for (int Row = 0; Row < Form->FileListView->RowCount(); ++Row)
      if (NamePart(Form->FileListView->Folders(Row)->PathName()) == Name) return Row;
    return -1;
  }
  std::wstring ListedFolder() const { return Form->FileListView->CurrentFolder()->PathName() + L"\\"; }
  void DoubleClick(const std::wstring &Name) {
    Form->FileListView->SetItemIndex(RowOf(Name));
    Form->FileListView->OnDblClick(Form->FileListView);
  }
  void ClickOk() { Form->sButton1->Click(); }
};
