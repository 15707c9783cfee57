/*
 * Checks the route from the base layer through the bridges with a scripted desktop, and then the
 * real toolkit dialogs with scripted input. The modal calls return only when their dialog has
 * ended, so each input step is queued with Later before the call and runs while the dialog is
 * open. When nothing is queued, the dialogs end unanswered, which is tested as well.
 */
#include "editor/app/editor_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/desktop_messages.h"
#include "base/editor_support/file_dialog.h"
#include "editor/app/dialog_base.h"
#include "editor/app/editor_test_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

using platform::toolkit::GetToolkit;
using platform::toolkit::ScriptedInput;

// Answers a test sets in place of a person.
struct ScriptedDesktop final : platform::toolkit::DesktopServices {
    // Records only the text; the style and caption are ignored.
    int ShowMessageBox(int, std::string_view text, std::string_view) override {
        asked.emplace_back(text);
        return answer;
    }
    bool ShowFileDialog(const platform::toolkit::FileDialogAsk& ask, std::string* chosen) override {
        seen = ask;
        *chosen = "/maps/picked.tmap";
        return true;
    }
    std::vector<std::string> asked;
    int answer = 0;
    platform::toolkit::FileDialogAsk seen;
};

using DesktopTest = testing_support::EditorTest;

TEST_F(DesktopTest, TheBaseLayersMessageBoxesAndFileDialogsAskTheToolkitsDesktop) {
    ScriptedDesktop desktop;
    GetToolkit().SetDesktopServices(&desktop);
    testing_support::InstallDesktopBridges();
    desktop.answer = 0;
    // The base layer's result is not the button index: answer 0, the first button, comes back as
    // 1, and answer 1 comes back as 0.
    EXPECT_EQ(ShowMessageTextStyled("Save the map?", "Editor", true), 1);
    desktop.answer = 1;
    EXPECT_EQ(ShowMessageTextStyled("Save the map?", "Editor", true), 0);
    EXPECT_EQ(desktop.asked, (std::vector<std::string>{"Save the map?", "Save the map?"}));

    const FileDialogFilter filters[] = {{"Maps", ".tmap"}, {"All files", ""}};
    FileDialogRequest request;
    request.filters = filters;
    request.filterCount = 2;
    request.defaultFolder = "/maps";
    char path[260] = {};
    EXPECT_EQ(ShowFileDialog(request, path, sizeof path), 1);
    EXPECT_STREQ(path, "/maps/picked.tmap");
    // An ASSERT, because the next line indexes the vector and must not run on an empty one.
    ASSERT_EQ(desktop.seen.filters.size(), 2u);
    // The request gives the bare extension ".tmap"; by the time it reaches the toolkit it has
    // become the pattern "*.tmap", and the default extension has lost its dot.
    EXPECT_EQ(desktop.seen.filters[0], (std::pair<std::string, std::string>{"Maps", "*.tmap"}));
    EXPECT_EQ(desktop.seen.defaultExtension, "tmap");
}

TEST_F(DesktopTest, AToolkitMessageBoxAnswersTheButtonClickedAndTheLastForItsCloseBox) {
    ToolkitDesktop desktop;
    struct BoxCase {
        int style;
        std::function<void(ScriptedInput&)> step;
        int answer;
    };
    // With style 3 the close box gives 2, the last of three buttons, and Enter gives 0, the
    // default button.
    const std::vector<BoxCase> cases = {
        {2, [](ScriptedInput& in) { in.Click(kMessageFirstButtonId + 1); }, 1},
        {3, [](ScriptedInput& in) { in.Click(kMessageFirstButtonId + 2); }, 2},
        {3, [](ScriptedInput& in) { in.CloseBox(); }, 2},
        {3, [](ScriptedInput& in) { in.PressEnter(); }, 0},
        {0, [](ScriptedInput&) {}, 0},  // no input comes: unanswered
    };
    for (const BoxCase& c : cases) {
        ScriptedInput().Later(c.step);
        EXPECT_EQ(desktop.ShowMessageBox(c.style, "Save the map?", "Editor"), c.answer);
        // No window may be left behind, or it would still be there for the next case.
        EXPECT_TRUE(GetToolkit().Windows().empty());
    }
}

// The row of the file dialog's entries that shows the text.
int RowOf(const std::string& text) {
    // Looks in the active window, so this works only while the file dialog is open. The cast
    // relies on kFileEntriesId belonging to a list box.
    const auto* list = static_cast<platform::toolkit::WidgetListBox*>(
        GetToolkit().ActiveWindow()->FindControl(kFileEntriesId));
    for (int i = 0; i < list->Count(); ++i) {
        if (list->ItemText(i) == text) return i;
    }
    // No row shows the text. Folder rows must be asked for with their slash, as in "sub/".
    return -1;
}

std::vector<std::string> Rows() {
    const auto* list = static_cast<platform::toolkit::WidgetListBox*>(
        GetToolkit().ActiveWindow()->FindControl(kFileEntriesId));
    std::vector<std::string> rows;
    for (const auto& item : list->Items()) rows.push_back(item.text);
    return rows;
}

TEST_F(DesktopTest, TheToolkitFileDialogWalksFoldersFiltersAndChoosesAFile) {
    platform::support::TestTempDir dir;
    dir.Write("b.tmap", "b");
    // The upper-case name checks that both matching and sorting ignore case.
    dir.Write("A.TMAP", "a");
    dir.Write("notes.txt", "n");
    dir.Write("sub/c.tmap", "c");
    ToolkitDesktop desktop;
    platform::toolkit::FileDialogAsk ask;
    ask.startFolder = dir.path();
    ask.filters = {{"Maps", "*.tmap"}, {"All files", "*"}};
    std::vector<std::string> firstRows;
    std::vector<std::string> subRows;
    // Captures by reference are sound here, since the step runs inside ShowFileDialog while these
    // locals are alive.
    ScriptedInput().Later([&](ScriptedInput& in) {
        firstRows = Rows();
        in.Activate(kFileEntriesId, RowOf("sub/"));
        subRows = Rows();
        // Selecting a file row copies its name into the name field, which the OK click then joins
        // to the current folder.
        in.Select(kFileEntriesId, RowOf("c.tmap"));
        in.Click(kOkButtonId);
    });
    std::string chosen;
    ASSERT_TRUE(desktop.ShowFileDialog(ask, &chosen));
    EXPECT_EQ(chosen, dir.path() + "/sub/c.tmap");
    // "notes.txt" is absent because the first filter is active, while "sub/" is listed although it
    // matches no pattern.
    EXPECT_EQ(firstRows, (std::vector<std::string>{"../", "sub/", "A.TMAP", "b.tmap"}));
    EXPECT_EQ(subRows, (std::vector<std::string>{"../", "c.tmap"}));
}

TEST_F(DesktopTest, OpeningRefusesAMissingFileAndSavingAddsTheExtension) {
    platform::support::TestTempDir dir;
    ToolkitDesktop desktop;
    platform::toolkit::FileDialogAsk ask;
    ask.startFolder = dir.path();
    ask.filters = {{"Maps", "*.tmap"}};
    ask.defaultExtension = "tmap";
    ScriptedInput().Later([](ScriptedInput& in) {
        // The default extension is added only when saving, so opening looks for "missing" exactly
        // as typed.
        in.Type(kFileNameId, "missing");
        in.Click(kOkButtonId);  // refused: the dialog stays
        in.Click(kCancelButtonId);
    });
    std::string chosen;
    EXPECT_FALSE(desktop.ShowFileDialog(ask, &chosen));
    ask.save = true;
    ScriptedInput().Later([](ScriptedInput& in) {
        in.Type(kFileNameId, "new");
        in.Click(kOkButtonId);
    });
    ASSERT_TRUE(desktop.ShowFileDialog(ask, &chosen));
    EXPECT_EQ(chosen, dir.path() + "/new.tmap");
    // Only the result tells that nothing was chosen: chosen still holds the path from the call
    // before.
    EXPECT_FALSE(desktop.ShowFileDialog(ask, &chosen));  // no input comes: no file
}

}  // namespace
}  // namespace tessera
