// The main menu's gateway button opens the list of the online service's servers on a panel that
// comes in once the backdrop's side frame has risen; while it opens the menu is busy and a second
// click does nothing. A chosen server names itself in the button's tooltip; Cancel (or Escape)
// gives back the server chosen before, OK keeps the choice in the user's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end_road_fixture.h"
#include "posted_frame_input.h"

#include "ui/frames/control_frame.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/online/gateway_list.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

constexpr int kFrameLimit = 4000;
// Frames of an idle menu before a step is taken, so that a busy state would have shown.
constexpr int kIdleFrames = 5;

enum class Step { kWaitForMenu, kChooseAndCancel, kReopen, kChooseAndAccept, kOpenForEscape, kEscape, kDone };

// What the panel showed at each step.
struct Seen {
    bool busyWhileOpening = false;
    int levelWhileOpening = -1;
    bool panelShownWhenOpen = false;
    int alphaWhenOpen = -1;
    int levelWhenOpen = -1;
    std::string chosenTooltip;
    std::int32_t selectedAfterCancel = -2;
    std::string tooltipAfterCancel;
    bool panelHiddenAfterCancel = false;
    std::int32_t storedSelection = -2;
    bool menuAfterEscape = false;
    bool closedByEscape = false;
};

struct Walk {
    Step step = Step::kWaitForMenu;
    int idle = 0;
    int frames = 0;
    std::string automaticTooltip;
    Seen seen;
};
Walk gRun;

MainMenuScreen* Menu() {
    ScreenManager* const manager = FindScreenManager();
    return manager != nullptr ? dynamic_cast<MainMenuScreen*>(manager->currentScreen()) : nullptr;
}

std::string Tooltip(const MainMenuScreen& menu) {
    const auto* const tipped = dynamic_cast<const TooltipButtonFrame*>(menu.gatewayButton());
    return tipped != nullptr ? tipped->tooltipText() : "";
}

LayoutFrame* Panel() {
    return dynamic_cast<LayoutFrame*>(GetFrameByName(MainMenuScreen::kGatewayPanelName, 0));
}

void Click(const char* const name) {
    if (auto* const button = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) button->FireClick(1);
}

// True once the menu has been idle at the level for a few frames.
bool IdleAt(const MainMenuScreen& menu, const int level) {
    if (menu.busy() || menu.menuLevel() != level) {
        gRun.idle = 0;
        return false;
    }
    return ++gRun.idle >= kIdleFrames;
}

int WalkTheList(std::int32_t, objects::Event*) {
    if (++gRun.frames > kFrameLimit) return 1;
    MainMenuScreen* const menu = Menu();
    if (menu == nullptr || menu->gatewayButton() == nullptr) return 1;
    Seen& seen = gRun.seen;
    switch (gRun.step) {
        case Step::kWaitForMenu:
            if (!IdleAt(*menu, 0) || !menu->gatewayButton()->IsEnabled()) return 1;
            gRun.automaticTooltip = Tooltip(*menu);
            Click(MainMenuScreen::kGatewayButtonName);
            Click(MainMenuScreen::kGatewayButtonName);
            seen.busyWhileOpening = menu->busy();
            seen.levelWhileOpening = menu->menuLevel();
            gRun.step = Step::kChooseAndCancel;
            return 1;
        case Step::kChooseAndCancel:
            if (!IdleAt(*menu, 1)) return 1;
            seen.panelShownWhenOpen = Panel() != nullptr && Panel()->IsVisible();
            seen.alphaWhenOpen = Panel() != nullptr ? Panel()->alpha() : -1;
            seen.levelWhenOpen = menu->menuLevel();
            menu->gatewayList()->SetSelectedIndex(2, true);
            seen.chosenTooltip = Tooltip(*menu);
            Click(MainMenuScreen::kGatewayCancelName);
            gRun.step = Step::kReopen;
            return 1;
        case Step::kReopen:
            if (!IdleAt(*menu, 0) || !menu->gatewayButton()->IsEnabled()) return 1;
            seen.selectedAfterCancel = menu->gateways().GetSelected();
            seen.tooltipAfterCancel = Tooltip(*menu);
            seen.panelHiddenAfterCancel = Panel() != nullptr && !Panel()->IsVisible();
            Click(MainMenuScreen::kGatewayButtonName);
            gRun.step = Step::kChooseAndAccept;
            return 1;
        case Step::kChooseAndAccept:
            if (!IdleAt(*menu, 1)) return 1;
            menu->gatewayList()->SetSelectedIndex(1, true);
            Click(MainMenuScreen::kGatewayOkName);
            gRun.step = Step::kOpenForEscape;
            return 1;
        case Step::kOpenForEscape: {
            if (!IdleAt(*menu, 0) || !menu->gatewayButton()->IsEnabled()) return 1;
            frontend::GatewayList stored;
            if (stored.LoadFromSettings(frontend::kGatewaySettingsSection, frontend::kGatewaySettingsValue))
                seen.storedSelection = stored.GetSelected();
            Click(MainMenuScreen::kGatewayButtonName);
            gRun.step = Step::kEscape;
            return 1;
        }
        case Step::kEscape:
            if (!IdleAt(*menu, 1)) return 1;
            testing::PostKeyPress(kKeyEscape);
            gRun.step = Step::kDone;
            return 1;
        case Step::kDone:
            if (!IdleAt(*menu, 0)) return 1;
            seen.closedByEscape = !menu->gatewayListOpen();
            seen.menuAfterEscape = true;
            platform::app::RequestApplicationQuit();
            return 1;
    }
    return 1;
}

class MainMenuGatewayTest : public testing::FrontEndRoadTest {};

TEST_F(MainMenuGatewayTest, TheGatewayButtonOpensTheServerListWhoseCancelRestoresAndOkKeepsTheChoice) {
    gRun = Walk{};
    WalkEveryFrame(WalkTheList);
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    const Seen& seen = gRun.seen;
    ASSERT_EQ(gRun.step, Step::kDone) << "the walk stopped before its end";
    EXPECT_EQ(gRun.automaticTooltip, "Server: the one nearest your time zone");
    // The panel comes only after the side frame's animation: busy meanwhile, still at level 0.
    EXPECT_TRUE(seen.busyWhileOpening);
    EXPECT_EQ(seen.levelWhileOpening, 0);
    EXPECT_TRUE(seen.panelShownWhenOpen);
    EXPECT_EQ(seen.alphaWhenOpen, 255);
    // The second click while it opened pushed no second level.
    EXPECT_EQ(seen.levelWhenOpen, 1);
    EXPECT_EQ(seen.chosenTooltip, "Server: East");
    EXPECT_EQ(seen.selectedAfterCancel, -1);
    EXPECT_EQ(seen.tooltipAfterCancel, gRun.automaticTooltip);
    EXPECT_TRUE(seen.panelHiddenAfterCancel);
    EXPECT_EQ(seen.storedSelection, 1);
    // Escape over the open list closes it and leaves the program running in the menu.
    EXPECT_TRUE(seen.closedByEscape);
    EXPECT_TRUE(seen.menuAfterEscape);
    EXPECT_LT(gRun.frames, kFrameLimit);
}

}  // namespace
}  // namespace tessera
