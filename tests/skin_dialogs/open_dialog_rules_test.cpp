// The open/save window's decisions, on a real folder tree of the suite's own prefix: what OK/Save does
// over options, existing files and folders, typed names and the default extension (the prompts recorded
// instead of shown), the folder it starts in, its folder history with the Back menu, and its file-type
// box's filter.
#include "tests/skin_shell/shell_tree_fixture.h"

#include "skin/dialogs/sFileCtrl.h"
#include "skin/dialogs/sOpenDialog.h"
#include "ui/Application.h"
#include "ui/Form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Stands in for the message boxes: each text is recorded, and each question gets the same prepared
// answer.
struct TPromptLog {
  // Has to stay the first member: the tests set it by position, as in TPromptLog Log{Case.Answer}.
  bool Answer = true;
  std::vector<std::wstring> Asked, Warned;
  // The first function asks, the second warns. Both hold a pointer to this log and write into it,
  // so it must outlive the prompts it hands out.
  TsDialogPrompts Seam() {
    return {[this](const std::wstring &Text) {
              Asked.push_back(Text);
              return Answer;
            },
            [this](const std::wstring &Text) { Warned.push_back(Text); }};
  }
};

struct OpenDialogRules : ShellTreeTest {
  // Ends in a backslash, the form in which FolderPath is given, so a full name is simply Folder()
  // plus the file's name.
  std::wstring Folder() const { return Tree->Root() + L"\\"; }
};

} // namespace

TEST_F(OpenDialogRules, OkButtonOverOptionsNamesAndFiles) {
  const std::wstring Root = Folder();
  const std::wstring Existing = Root + shell_tree::CyrillicFile;
  // Neither flag asks for a prompt or for an existing file, so in the first row an existing file
  // is accepted without a word.
  constexpr TOpenOptions Plain = ofHideReadOnly | ofEnableSizing;
  // Texts left out at the end of a row are empty: no file name, no question, no warning. The
  // "empty name" row therefore expects Stay in complete silence.
  const struct {
    const char *What;
    TOpenOptions Options;
    std::wstring Typed, DefaultExt;
    // What the log replies if asked. "Overwrite not asked for a new file" sets it to false on
    // purpose: a needless question would turn the expected Accept into Stay.
    bool Answer;
    TsOkAction Action;
    // The overwrite question shows the name as typed, while the create question and the
    // missing-file warning show the full path. The path warning shows the folder alone, with its
    // closing backslash.
    std::wstring FileName, Asked, Warned;
  } Cases[] = {
      {"program's options, existing file", Plain, shell_tree::CyrillicFile, L"", true, TsOkAction::Accept,
       Existing},
      {"empty name", Plain, L"", L"", true, TsOkAction::Stay},
      {"new name without extension", Plain, L"звёзды", L"", true, TsOkAction::Accept, Root + L"звёзды"},
      {"default extension added", Plain, L"звёзды", L"bmp", true, TsOkAction::Accept, Root + L"звёзды.bmp"},
      {"own extension kept", Plain, L"a.txt", L"bmp", true, TsOkAction::Accept, Root + L"a.txt"},
      {"absolute name as typed", Plain, L"C:\\x\\a", L"", true, TsOkAction::Accept, L"C:\\x\\a"},
      {"other drive as typed", Plain, L"Z:\\tmp\\a.bmp", L"", true, TsOkAction::Accept, L"Z:\\tmp\\a.bmp"},
      {"network name as typed", Plain, L"\\\\server\\share\\a", L"", true, TsOkAction::Accept,
       L"\\\\server\\share\\a"},
      {"overwrite asked, yes", Plain | ofOverwritePrompt, shell_tree::CyrillicFile, L"", true,
       TsOkAction::Accept, Existing, shell_tree::CyrillicFile + L"\r\nFile exists. Overwrite?"},
      {"overwrite asked, no", Plain | ofOverwritePrompt, shell_tree::CyrillicFile, L"", false,
       TsOkAction::Stay, L"", shell_tree::CyrillicFile + L"\r\nFile exists. Overwrite?"},
      {"overwrite not asked for a new file", Plain | ofOverwritePrompt, L"новый.bmp", L"", false,
       TsOkAction::Accept, Root + L"новый.bmp"},
      {"missing path warned", Plain | ofPathMustExist, L"Нет\\a.bmp", L"", true, TsOkAction::Stay, L"", L"",
       Root + L"Нет\\\r\nPath not found"},
      {"path that exists passes", Plain | ofPathMustExist, shell_tree::CyrillicFolder + L"\\a.bmp", L"", true,
       TsOkAction::Accept, Root + shell_tree::CyrillicFolder + L"\\a.bmp"},
      {"create declined", Plain | ofCreatePrompt, L"пустой.txt", L"", false, TsOkAction::Stay, L"",
       Root + L"пустой.txt\r\nFile not found. Create?"},
      {"missing file warned", Plain | ofFileMustExist, L"нет.txt", L"", true, TsOkAction::Stay, L"", L"",
       Root + L"нет.txt\r\nFile not found"},
      {"existing file must exist", Plain | ofFileMustExist, shell_tree::CyrillicFile, L"", true,
       TsOkAction::Accept, Existing},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    TPromptLog Log{Case.Answer};
    TsOkState State;
    State.FolderPath = Root;
    State.TypedName = Case.Typed;
    State.DefaultExt = Case.DefaultExt;
    State.Options = Case.Options;
    const TsOkOutcome Outcome = DecideOk(State, Log.Seam());
    EXPECT_EQ(Outcome.Action, Case.Action);
    // On Stay the name must be empty as well, so a refused name cannot be picked up by the caller.
    EXPECT_EQ(Outcome.FileName, Case.FileName);
    // The whole list is compared, so asking the same question twice fails just as not asking does.
    EXPECT_EQ(Log.Asked, Case.Asked.empty() ? std::vector<std::wstring>{} : std::vector{Case.Asked});
    EXPECT_EQ(Log.Warned, Case.Warned.empty() ? std::vector<std::wstring>{} : std::vector{Case.Warned});
  }
}

TEST_F(OpenDialogRules, CreatePromptAnsweredYesMakesTheFileEmpty) {
  TPromptLog Log{true};
  TsOkState State;
  State.FolderPath = Folder();
  State.TypedName = L"пустой.txt";
  // With both flags set the file must be created before its existence is demanded; the other way
  // round the user would get "File not found" in place of the question.
  State.Options |= ofCreatePrompt | ofFileMustExist;
  const TsOkOutcome Outcome = DecideOk(State, Log.Seam());
  EXPECT_EQ(Outcome.Action, TsOkAction::Accept);
  EXPECT_TRUE(Log.Warned.empty());
  // ASSERT, not EXPECT: file_size throws on a missing file.
  ASSERT_TRUE(std::filesystem::exists(Tree->Path(L"пустой.txt")));
  EXPECT_EQ(std::filesystem::file_size(Tree->Path(L"пустой.txt")), 0u);
}

// My Computer's path is a display name: a relative name there would be saved nowhere the user chose.
TEST_F(OpenDialogRules, NoRelativeNameIsAcceptedOutsideTheFileSystem) {
  TPromptLog Log;
  TsOkState State;
  State.FolderPath = L"Мой компьютер\\";
  // The path is only text, so this flag is what tells DecideOk that nothing can be saved under it.
  State.FolderIsFileSystem = false;
  State.TypedName = L"звёзды";
  EXPECT_EQ(DecideOk(State, Log.Seam()).Action, TsOkAction::Stay);
  EXPECT_EQ(Log.Warned.size(), 1u);
  // A full path does not need the shown folder, so it is accepted from the same state and returned
  // unchanged.
  State.TypedName = Folder() + L"звёзды";
  const TsOkOutcome Outcome = DecideOk(State, Log.Seam());
  EXPECT_EQ(Outcome.Action, TsOkAction::Accept);
  EXPECT_EQ(Outcome.FileName, State.TypedName);
}

TEST_F(OpenDialogRules, TheListDecidesFirstWhenItHasTheFocusAndASelection) {
  TPromptLog Log;
  TsOkState State;
  State.FolderPath = Folder();
  State.TypedName = L"звёзды";
  // A selected folder goes before the typed name: OK moves into it and the name in the edit is not
  // looked at.
  State.ListItemSelected = true;
  State.SelectedIsFolder = true;
  EXPECT_EQ(DecideOk(State, Log.Seam()).Action, TsOkAction::OpenSelectedFolder);
  // A name being edited is committed, also on a file; the file is never opened as a folder.
  State.EditingName = true;
  EXPECT_EQ(DecideOk(State, Log.Seam()).Action, TsOkAction::EndNameEdit);
  State.SelectedIsFolder = false;
  EXPECT_EQ(DecideOk(State, Log.Seam()).Action, TsOkAction::EndNameEdit);
  State.EditingName = false;
  // With a file selected and no name being edited, the list has nothing to decide and the typed
  // name is accepted in the usual way.
  EXPECT_EQ(DecideOk(State, Log.Seam()).Action, TsOkAction::Accept);
  // Several files chosen, shown in the edit: the last of them; a name typed over them: that name.
  State.Files = {L"a.txt", L"b.txt"};
  // The edit still holds exactly the quoted list of Files, so Files is used and its last entry,
  // b.txt, is the result.
  State.TypedName = L"\"a.txt\" \"b.txt\"";
  EXPECT_EQ(DecideOk(State, Log.Seam()).FileName, Folder() + L"b.txt");
  // Files still holds the two names, but the edit no longer matches them, so what was typed wins
  // over the earlier choice.
  State.TypedName = L"звёзды";
  EXPECT_EQ(DecideOk(State, Log.Seam()).FileName, Folder() + L"звёзды");
}

// The folder is looked for in this order: the file name's own, the initial folder, the program's
// folder, C:\. A folder that is gone is passed over, but the name stays: Gone\звёзды.bmp with
// Cyrillic as initial folder gives Cyrillic and звёзды.bmp.
TEST_F(OpenDialogRules, StartFolderFromFileNameInitialFolderAndProgramFolder) {
  const std::wstring Cyrillic = Tree->Path(shell_tree::CyrillicFolder) + L"\\";
  // Only a path: the test does not create it, which is what makes it the deleted folder in the
  // rows below.
  const std::wstring Gone = Tree->Path(L"Удалена") + L"\\";
  // Not created by the test either, yet rows expect it back as it was given.
  const std::wstring Program = L"C:\\Программа\\";
  const struct {
    const char *What;
    std::wstring FileName, InitialDir, ProgramFolder;
    TsStartFolder Expected;
  } Cases[] = {
      {"nothing given", L"", L"", Program, {Program, L""}},
      {"folder of the last save", Cyrillic + L"звёзды.bmp", L"", Program, {Cyrillic, L"звёзды.bmp"}},
      {"file name beats initial folder",
       Cyrillic + L"звёзды.bmp",
       Tree->Root(),
       Program,
       {Cyrillic, L"звёзды.bmp"}},
      {"bare name in the initial folder", L"звёзды", Cyrillic, Program, {Cyrillic, L"звёзды"}},
      {"missing initial folder", L"звёзды", Gone, Program, {Program, L"звёзды"}},
      {"deleted folder falls back, name kept",
       Gone + L"звёзды.bmp",
       Cyrillic,
       Program,
       {Cyrillic, L"звёзды.bmp"}},
      {"deleted folder, no initial folder", Gone + L"звёзды.bmp", L"", Program, {Program, L"звёзды.bmp"}},
      {"no program folder either", L"", L"", L"", {L"C:\\", L""}},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    const TsStartFolder Start = ChooseStartFolder(Case.FileName, Case.InitialDir, Case.ProgramFolder);
    EXPECT_EQ(Start.Folder, Case.Expected.Folder);
    EXPECT_EQ(Start.EditText, Case.Expected.EditText);
  }
}

TEST(ViewStyleButton, TogglesListAndIconsTurnsSmallIconsIntoReportAndLeavesReport) {
  EXPECT_EQ(NextViewStyle(vsList), vsIcon);
  EXPECT_EQ(NextViewStyle(vsIcon), vsList);
  EXPECT_EQ(NextViewStyle(vsSmallIcon), vsReport);
  // No value means that the button has nothing to change, so the report view stays.
  EXPECT_EQ(NextViewStyle(vsReport), std::nullopt);
}

namespace {

// Plays the window's part for the history: Current is the folder shown, and Visits logs each move
// made through Visit.
struct FolderHistory : OpenDialogRules {
  // The order of the members matters: Window owns Menu, and History is built with Menu, so each
  // must exist before the next.
  TComponent Window{nullptr};
  TPopupMenu *Menu = NewComponent<TPopupMenu>(&Window);
  std::wstring Current;
  std::vector<std::wstring> Visits;
  // The first function tells the history where the window is, the second is how it moves the
  // window. Both use members of this fixture.
  TsFolderHistory History{Menu, [this] { return Current; },
                          [this](const std::wstring &Path) { Visit(Path); }};

  // As the window does: the folder box moves, and tells the history.
  void Visit(const std::wstring &Path) {
    // Back and the menu come through here as well, so FolderChanged is then called while the
    // history is still moving. That inner call must not record the target as a new entry.
    Visits.push_back(Path);
    Current = Path;
    History.FolderChanged(Path);
  }
  std::vector<std::wstring> Captions() const {
    std::vector<std::wstring> Result;
    // Hidden items are marked and not left out, so the tests can see that the menu keeps an item
    // for each entry and hides that of the folder being shown.
    for (TMenuItem *Item : Menu->Items()->Items())
      Result.push_back(Item->Caption() + (Item->Visible() ? L"" : L" (hidden)"));
    return Result;
  }
};

} // namespace

TEST_F(FolderHistory, RecordsFileSystemFoldersOnceEachAndGoesBack) {
  const std::wstring A = Tree->Root(), B = Tree->Path(shell_tree::CyrillicFolder);
  Visit(A);
  ASSERT_EQ(History.Entries(), std::vector{A});
  // One entry: Back is offered but leads nowhere yet.
  History.Back();
  // Visits did not grow: with a single entry, Back must not even ask for a move to the folder
  // already shown.
  EXPECT_EQ(Visits.size(), 1u);
  // Three moves that add nothing: the same folder again, a display name that is no path, and a
  // folder that does not exist. Only an immediate repeat is dropped; coming back to a folder after
  // another one lists it again.
  Visit(A);
  Visit(L"Мой компьютер\\");
  Visit(Tree->Path(L"Нет"));
  EXPECT_EQ(History.Entries(), std::vector{A});
  // The same as Visit(B) without the log. Current is set first, since the history may ask for it
  // during FolderChanged.
  Current = B;
  History.FolderChanged(B);
  EXPECT_EQ(History.Entries(), (std::vector{A, B}));
  EXPECT_EQ(Captions(), (std::vector{A, B + L" (hidden)"}));

  // From {A, B}, Back drops B and moves to A, which becomes the last entry, so its menu item is
  // now the hidden one.
  History.Back();
  EXPECT_EQ(Current, A);
  EXPECT_EQ(History.Entries(), std::vector{A});
  EXPECT_EQ(Captions(), std::vector{A + L" (hidden)"});
  // The mark set during the move must be gone afterwards, so that the user's next change of folder
  // counts as a new one.
  EXPECT_FALSE(History.Navigating());
}

TEST_F(FolderHistory, MenuGoesToTheEntryOfTheItemAlsoForANameWithAmpersand) {
  const std::wstring Tom = Tree->Path(L"Tom & Jerry");
  // The folder has to exist, or the history would not record it.
  std::filesystem::create_directory(Tom);
  Visit(Tom);
  Visit(Tree->Root());
  // A single "&" in a menu caption marks the shortcut letter, so it is doubled to be shown. The
  // caption is thus not the path, and the click must go by the item's entry: read back from the
  // caption, the folder would be "Tom && Jerry".
  EXPECT_EQ(Captions(), (std::vector{Tree->Path(L"Tom && Jerry"), Tree->Root() + L" (hidden)"}));
  Menu->Items()->Items().front()->Click();
  EXPECT_EQ(Current, Tom);
  // A jump through the menu keeps the history as it was.
  EXPECT_EQ(History.Entries(), (std::vector{Tom, Tree->Root()}));
}

TEST(FileFilter, PairsOfDescriptionAndMask) {
  const struct {
    std::wstring Filter;
    // Parts are taken in twos. "Bitmap|*.bmp|Dropped" has a third part without a mask, which is
    // left out, while the closing bar of "Empty mask|" does supply a mask, an empty one, and the
    // pair stays. Masks joined by a semicolon remain one text.
    std::vector<std::pair<std::wstring, std::wstring>> Items;
  } Cases[] = {
      {L"", {}},
      {L"All files (*.*)|*.*", {{L"All files (*.*)", L"*.*"}}},
      {L"Bitmap|*.bmp|All|*.*", {{L"Bitmap", L"*.bmp"}, {L"All", L"*.*"}}},
      {L"Bitmap|*.bmp|Dropped", {{L"Bitmap", L"*.bmp"}}},
      {L"Pictures|*.bmp;*.jpg", {{L"Pictures", L"*.bmp;*.jpg"}}},
      {L"Empty mask|", {{L"Empty mask", L""}}},
  };
  for (const auto &Case : Cases) {
    std::vector<std::pair<std::wstring, std::wstring>> Items;
    for (const TFilterItem &Item : ParseFileFilter(Case.Filter))
      Items.emplace_back(Item.Description, Item.Mask);
    // Copying wide characters one by one into a narrow string works for the message because the
    // filters here are plain ASCII.
    EXPECT_EQ(Items, Case.Items) << std::string(Case.Filter.begin(), Case.Filter.end());
  }
}

TEST(FileFilter, BoxSelectsTheFirstItemAndAnswersItsMask) {
  TForm *Form = new TForm(nullptr);
  auto *Box = Create<TsFilterComboBox>(Form);
  Box->SetParent(Form);
  int Changes = 0;
  Box->OnChange = [&](TObject *) { ++Changes; };
  Box->HandleNeeded();
  // Before a filter is set the box already has one item, for all files. Creating its window
  // reports no change: the count is exactly 1 after the first SetFilter below.
  EXPECT_EQ(Box->Items().Count(), 1);
  EXPECT_EQ(Box->Mask(), L"*.*");

  Box->SetFilter(L"Bitmap|*.bmp|All|*.*");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Box->Items().Count(), 2);
  EXPECT_EQ(Box->ItemIndex(), 0);
  EXPECT_EQ(Box->Mask(), L"*.bmp");
  // The same filter in other letter case counts as unchanged: the list is not rebuilt and OnChange
  // is not called.
  Box->SetFilter(L"BITMAP|*.BMP|all|*.*");
  EXPECT_EQ(Changes, 1);
  // An index past the last item selects nothing; the mask then takes the last item.
  Box->SetItemIndex(5);
  // Mask() is read before ItemIndex() for a reason: with nothing selected, it is this call that
  // selects the last item, index 1.
  EXPECT_EQ(Box->Mask(), L"*.*");
  EXPECT_EQ(Box->ItemIndex(), 1);

  // An empty filter clears the list, unlike the state at the start with its one item, but Mask()
  // still answers *.* so that the file list has something to go by.
  Box->SetFilter(L"");
  EXPECT_EQ(Box->Items().Count(), 0);
  EXPECT_EQ(Box->Mask(), L"*.*");
  delete Form;
}
