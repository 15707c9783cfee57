#include "editor/dialogs/dialog_placement.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/app/dialog_base.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

class DialogPlacementTest : public testing_support::MainWindowDialogTest {};

// Each command's dialog opens over the middle of the main window, not at the screen's corner.
TEST_F(DialogPlacementTest, TheMainWindowsDialogsOpenCentredOverIt) {
    main_->Window().SetPosition(200, 120);
    const tk::WidgetWindow& owner = main_->Window();
    const int centreX = owner.X() + owner.ClientWidth() / 2;
    const int centreY = owner.Y() + owner.ClientHeight() / 2;
    // Preferences, map description, map size, scenario, tileset, random groups.
    for (const std::int32_t command : {31, 101, 103, 105, 111, 112}) {
        ASSERT_TRUE(main_->Dispatcher().SendCommand(command)) << command;
        DialogBase* const dialog = main_->ModelessDialog();
        ASSERT_NE(dialog, nullptr) << command;
        const tk::WidgetWindow& w = dialog->Window();
        EXPECT_LE(std::abs(w.X() + w.ClientWidth() / 2 - centreX), 1) << command;
        EXPECT_LE(std::abs(w.Y() + w.ClientHeight() / 2 - centreY), 1) << command;
        dialog->CancelButton()->UserClick();
        ASSERT_EQ(main_->ModelessDialog(), nullptr) << command;
    }
}

}  // namespace
}  // namespace tessera
