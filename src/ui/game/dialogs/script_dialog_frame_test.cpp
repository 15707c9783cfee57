// A script dialog's height: at least two units, else whole units with the content centred.
#include "ui/game/dialogs/script_dialog_frame.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(ScriptDialogLayout, TheHeightIsAtLeastTwoUnitsAndElseWholeUnitsAroundTheContent) {
    const ScriptDialogLayout layout{0.02f, 0.004f, 0.006f, 0.016f, 0.032f, 0.5f};
    struct Case {
        const char* what;
        bool title;
        int buttons;
        float height;
        float titleDrop;
    };
    // Title 0.016 high, buttons 0.02: with a title t = 0.046; each button 0.024, less one gap,
    // plus the margin.
    const Case cases[] = {
        {"no title, no button: the least height", false, 0, 0.064f, 0.02f},
        {"a title and one button: 0.086 rises to 0.096", true, 1, 0.096f, 0.025f},
        {"a title and four buttons: 0.158 rises to 0.16", true, 4, 0.16f, 0.021f},
        {"eight buttons without a title: 0.232 rises to 0.256", false, 8, 0.256f, 0.034f},
    };
    for (const Case& c : cases) {
        const ScriptDialogSize size = MeasureScriptDialog(layout, 0.016f, c.title, 0.02f, c.buttons);
        EXPECT_NEAR(size.height, c.height, 1e-5f) << c.what;
        EXPECT_NEAR(size.titleDrop, c.titleDrop, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace tessera
