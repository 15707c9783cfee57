/*
 * Drives the wait panel in two ways: through the base layer's calls, with the editor's services
 * installed first, and as a WaitPanel built directly. Scripted input stands in for the user, and
 * the checks read the toolkit's windows, cursor and pending input.
 */
#include "editor/app/wait_panel.h"

#include <gtest/gtest.h>

#include "base/editor_support/wait_panels.h"
#include "editor/app/editor_test_fixture.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

using platform::toolkit::GetToolkit;
using platform::toolkit::ScriptedInput;

using WaitPanelTest = testing_support::EditorTest;

TEST_F(WaitPanelTest, TheBaseLayersWaitPanelIsTheToolkitPanelWithTheBusyCursor) {
    InstallEditorDialogServices();
    BeginWaitPanel(1);
    // A second begin, so that the two ends below can be told apart.
    BeginWaitPanel(1);
    EXPECT_TRUE(GetToolkit().IsWaitCursorOn());
    platform::toolkit::WidgetWindow* const window = GetToolkit().Windows().back();
    // Beginning only makes the window; the first progress call brings it up.
    EXPECT_FALSE(window->IsShown());
    LoadingProgress("Saving", 40, "terrain");
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->Title(), "Saving");
    EXPECT_EQ(window->ClientWidth(), 300);
    EXPECT_EQ(window->ClientHeight(), 140);  // the height with an abort button
    ASSERT_NE(window->FindControl(kWaitPanelAbortId), nullptr);
    ScriptedInput().CloseBox();  // no event deletes the panel behind its holder
    EndWaitPanel();
    // One of the two begins is still open, so the window must remain.
    EXPECT_EQ(GetToolkit().Windows().size(), 1u);
    EndWaitPanel();
    EXPECT_TRUE(GetToolkit().Windows().empty());
    EXPECT_FALSE(GetToolkit().IsWaitCursorOn());
}

TEST_F(WaitPanelTest, AnAbortClickDuringProgressIsSeenBeforeProgressReturns) {
    InstallEditorDialogServices();
    BeginWaitPanel(1);
    LoadingProgress("Saving", 0, nullptr);
    EXPECT_FALSE(IsWaitPanelAborted());
    // The click is queued, not run, so it is the progress call below that has to handle it.
    ScriptedInput().Later([](ScriptedInput& input) { input.Click(kWaitPanelAbortId); });
    LoadingProgress("Saving", 10, nullptr);
    EXPECT_TRUE(IsWaitPanelAborted());
    EndWaitPanel();
}

TEST_F(WaitPanelTest, APanelWithoutAbortButtonTakesNoInputWhileProgressing) {
    WaitPanel panel(false);
    EXPECT_EQ(panel.Window().ClientHeight(), 100);
    EXPECT_EQ(panel.AbortButton(), nullptr);
    panel.SetButtonText("Stop");
    ScriptedInput(&panel.Window()).Later([](ScriptedInput& input) { input.CloseBox(); });
    panel.SetProgress(30);
    // The queued close is still waiting, which shows that SetProgress handled no events without
    // the button.
    EXPECT_EQ(GetToolkit().PendingInputCount(), 1u);
    EXPECT_EQ(panel.ProgressBar().GetValue(), 30);
    // Now the close box is handled. The panel must survive it, as the lines below still write to
    // its controls.
    GetToolkit().RunQueuedInput();
    panel.SetMessage("Saving the map");
    panel.SetDetail("units");
    EXPECT_EQ(panel.MessageLine().Text(), "Saving the map");
    EXPECT_EQ(panel.DetailLine().Text(), "units");
    EXPECT_EQ(panel.MessageLine().Bounds().y, 8);
}

}  // namespace
}  // namespace tessera
