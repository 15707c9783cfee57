// The script error window: one window at a time whose content each call replaces, the last check's
// list and name when none are given, and a new window after the user closed the old one.
#include "editor/app/script_error_window.h"

#include <gtest/gtest.h>

#include "editor/app/editor_test_fixture.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"
#include "script/script_error_codes.h"

namespace tessera {
namespace {

using platform::toolkit::GetToolkit;
using platform::toolkit::ScriptedInput;

// Layout and strings in one text. The tests read some of it back, such as the client width 500 and
// the title.
constexpr const char* kWindowTexts = R"([ScriptErrors]
Window_size=500,300
Name_pos=10,10
Name_size=480,16
Count_pos=10,30
Count_size=480,16
Errors_pos=10,50
Errors_size=480,200
[Strings]
EDITOR_SCRIPT_ERRORS_TITLE=Script Errors
EDITOR_SCRIPT_ERROR_COUNT=error
EDITOR_SCRIPT_ERROR_LINE=Line
STRINGREF_SCRIPT_UNDECLARED_NAME=Undeclared name
STRINGREF_SCRIPT_TYPE_MISMATCH=Type mismatch
)";

// The error records hold the code as a plain integer, so the enum values are converted once here.
constexpr std::int32_t kUndeclared = static_cast<std::int32_t>(ScriptErrorCode::kUndeclaredName);
constexpr std::int32_t kType = static_cast<std::int32_t>(ScriptErrorCode::kTypeMismatch);

class ScriptErrorWindowTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        Strings(kWindowTexts);
    }
    void TearDown() override {
        // Deleting null does nothing, so this also suits a test that left no window. The
        // destructor clears the pointer to the open window, and the next test starts without one.
        delete OpenScriptErrorWindow();
        // Otherwise one test's check could show up as the last check in another.
        ResetScriptCheck();
        EditorTest::TearDown();
    }
    static std::vector<std::string> Lines(const ScriptErrorWindow& window) {
        std::vector<std::string> lines;
        for (const auto& item : window.ErrorLines().Items()) lines.push_back(item.text);
        return lines;
    }
};

// Of each record the line shows the line number, the code's text and, in brackets, the last field;
// with that field empty the brackets are left out. The file name in the third field doesn't
// appear.
TEST_F(ScriptErrorWindowTest, ASecondListReplacesTheFirstInTheSameWindow) {
    const std::vector<ScriptError> first = {{kUndeclared, 5, "a.tsl", "gg_unit_0001"},
                                            {kType, 7, "a.tsl", ""}};
    const std::vector<ScriptError> second = {{kType, 2, "b.tsl", ""}};
    ShowScriptErrors(nullptr, &first, "a.tsl");
    ScriptErrorWindow* const window = OpenScriptErrorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Window().IsShown());
    EXPECT_EQ(window->Window().Title(), "Script Errors");
    EXPECT_EQ(window->Window().ClientWidth(), 500);
    EXPECT_EQ(window->NameLabel().Text(), "a.tsl");
    // The string table holds only the singular "error"; the plural is formed for counts other than
    // 1, so 2 and 0 give "errors".
    EXPECT_EQ(window->CountLabel().Text(), "2 errors");
    EXPECT_EQ(Lines(*window),
              (std::vector<std::string>{"Line 5: Undeclared name (gg_unit_0001)", "Line 7: Type mismatch"}));
    // Counted with the window already open, so an equal count after the second call shows that no
    // further window was made.
    const std::size_t windows = GetToolkit().Windows().size();

    // The given name is shown as it is, although the record itself names b.tsl.
    ShowScriptErrors(nullptr, &second, "Trigger_Two");
    EXPECT_EQ(OpenScriptErrorWindow(), window);
    EXPECT_EQ(GetToolkit().Windows().size(), windows);
    EXPECT_EQ(window->NameLabel().Text(), "Trigger_Two");
    EXPECT_EQ(window->CountLabel().Text(), "1 error");
    EXPECT_EQ(Lines(*window), (std::vector<std::string>{"Line 2: Type mismatch"}));
}

// Covers the null arguments, where both the list and the name come from the stored check.
TEST_F(ScriptErrorWindowTest, WithoutListOrNameItShowsTheLastCheck) {
    // No check has run: the list is empty and the name too.
    ShowScriptErrors(nullptr, nullptr, nullptr);
    ScriptErrorWindow* const window = OpenScriptErrorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NameLabel().Text(), "");
    EXPECT_EQ(window->CountLabel().Text(), "0 errors");
    EXPECT_TRUE(Lines(*window).empty());
}

TEST_F(ScriptErrorWindowTest, ClosingTheWindowMakesTheNextCallOpenANewOne) {
    const std::vector<ScriptError> list = {{kType, 2, "b.tsl", ""}};
    ShowScriptErrors(nullptr, &list, "b.tsl");
    ScriptErrorWindow* const first = OpenScriptErrorWindow();
    ASSERT_NE(first, nullptr);
    const std::size_t windows = GetToolkit().Windows().size();
    // The click is only queued; RunQueuedInput carries it out. The window is deleted by it, so
    // first must not be used after that.
    ScriptedInput(&first->Window()).Click(kOkButtonId);
    GetToolkit().RunQueuedInput();
    EXPECT_EQ(OpenScriptErrorWindow(), nullptr);
    EXPECT_EQ(GetToolkit().Windows().size(), windows - 1);
    ShowScriptErrors(nullptr, &list, "b.tsl");
    ASSERT_NE(OpenScriptErrorWindow(), nullptr);
    EXPECT_EQ(OpenScriptErrorWindow()->CountLabel().Text(), "1 error");
    // One window closed and one opened, so the count is back where it was.
    EXPECT_EQ(GetToolkit().Windows().size(), windows);
}

}  // namespace
}  // namespace tessera
