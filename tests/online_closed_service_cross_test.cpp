// The main menu's Online Service row against a tessera-online closed for maintenance: the
// service's own words come up in the menu's message and the menu stays usable.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "front_end_road_fixture.h"
#include "server_process.h"
#include "service_test_support.h"

#include "net/online_provider.h"
#include "platform/support/registry.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

// The walk normally ends with the Quit click. The limit stops a run that got stuck, and the values
// it did not reach then fail the test.
constexpr int kFrameLimit = 3000;

struct ClosedRoad {
    int frames = 0;
    bool clicked = false;
    std::string message;
    bool menuUsable = false;
};
// StepClosed is a plain function without a context argument and finds its run here. SetUp sets it
// before the walk is registered.
ClosedRoad* gClosed = nullptr;

MainMenuScreen* Menu() {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != kFirstScreenRow) return nullptr;
    return dynamic_cast<MainMenuScreen*>(manager->currentScreen());
}

void ClickNamed(const char* const name) {
    if (auto* const control = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) control->FireClick(1);
}

// Does one thing a frame: click the row, take the message, then quit. A condition that does not
// hold yet returns early and is looked at again in the next frame.
int StepClosed(std::int32_t, platform::objects::Event*) {
    ClosedRoad& run = *gClosed;
    ++run.frames;
    MainMenuScreen* const menu = Menu();
    // The first click falls on the third frame at the earliest, and not before the menu is the
    // current screen.
    if (menu == nullptr || run.frames < 3) return 1;
    if (!run.clicked) {
        if (menu->busy()) return 1;
        ClickNamed(MainMenuScreen::kOnlineButtonName);
        run.clicked = true;
        return 1;
    }
    // An empty message doubles as the mark that the popup has not been read yet.
    if (run.message.empty()) {
        MessagePopupFrame* const popup = GetMessagePopup();
        if (popup == nullptr || !popup->IsVisible() || popup->textFrame() == nullptr) return 1;
        // The text is copied before the popup is closed.
        run.message = popup->textFrame()->GetText(false);
        CloseMessagePopup(0, true);
        return 1;
    }
    // The menu counts as usable once it is no longer busy after the message; the Quit click then
    // puts that to use.
    if (menu->busy()) return 1;
    run.menuUsable = true;
    ClickNamed(MainMenuScreen::kQuitButtonName);
    return 1;
}

class OnlineClosedServiceTest : public testing::FrontEndRoadTest {
  protected:
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the server starts and reads its folder.
        std::ofstream(service_.Path() + "/closed.txt") << "Closed for maintenance until noon.\n";
        ASSERT_TRUE(server_.Start(TESSERA_ONLINE_PATH, service_.Path())) << server_.Log();
        const std::string address = "127.0.0.1:" + std::to_string(server_.Port());
        // The server's port is known once it runs, so the gateway list can be written just after
        // the start.
        data_.Write("base/settings/gateways.txt", "[Gateways]\nVersion=9000\n\n[GatewayList]\n1=" + address +
                                                      "\n\n[" + address + "]\nZone=0\nName=Loopback\n");
        platform::support::RegistrySetText(kOnlineSettingsSection, kOnlinePinValue,
                                           server_.Fingerprint().c_str());
        gClosed = &run_;
        WalkEveryFrame(StepClosed);
    }
    void TearDown() override {
        // The base fixture is torn down first, so a step that still runs finds its state.
        FrontEndRoadTest::TearDown();
        gClosed = nullptr;
    }
    online::TemporaryFolder service_;
    online::ServerProcess server_;
    ClosedRoad run_;
};

TEST_F(OnlineClosedServiceTest, TheMenuShowsTheClosedServicesOwnWordsAndStaysUsable) {
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    EXPECT_TRUE(run_.clicked);
    EXPECT_EQ(run_.message, "The online service says: Closed for maintenance until noon.");
    EXPECT_TRUE(run_.menuUsable) << "the menu takes clicks again after the message";
    EXPECT_NE(server_.Log().find("the service is closed"), std::string::npos) << server_.Log();
}

}  // namespace
}  // namespace tessera
