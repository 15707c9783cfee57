/*
 * Tests the path from window messages to frames: Message calls the window procedure, the library
 * event table calls the listener, and the frames' log or a click handler shows what arrived.
 * ListeningFixture adds the listener to any frame fixture. Hovering follows the update pass, so
 * the tests send a move, run UpdateFrames and only then press.
 */
#include "ui/frames/frame_input_listener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/app/input_events.h"
#include "platform/app/window_messages.h"
#include "platform/app/windows.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/definition_frames_test_support.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::FrameLog;
using Strings = std::vector<std::string>;

// Window messages reach frames: the window procedure posts library events, the listener makes
// frame events of them.
template <typename Base>
class ListeningFixture : public Base {
  protected:
    // The table is emptied before the listener starts: the other way round the reset would drop
    // the new registrations, and without it handlers of an earlier test could remain.
    void SetUp() override {
        Base::SetUp();
        platform::objects::ResetLibraryEventTable();
        StartFrameInputListener();
        SetInputEnable(kInputKeys | kInputMouseButtons);
    }
    void TearDown() override {
        StopFrameInputListener();
        Base::TearDown();
    }
    static void Message(const std::uint32_t message, const std::uintptr_t wParam, const std::intptr_t lParam) {
        app::AppWindowProcedure(nullptr, message, wParam, lParam);
    }
};

using FrameInputListenerTest = ListeningFixture<testing::FrameFixture>;

TEST_F(FrameInputListenerTest, MouseAndKeyMessagesReachTheFrameUnderTheMouse) {
    const auto button = Make(root_.Get(), "button", {0.0f, 0.0f, 0.3f, 0.4f});
    // The window's lower left quarter: (0.2, 0.15) in interface units.
    Message(app::kWindowMouseMove, 0, app::MakePointParam(0.25f, 0.75f));
    float position[3];
    GetMousePosition(position);
    // The message's point is a fraction of the window from the top left, while frames count from
    // the bottom left on 0.8 by 0.6 units: 0.25 * 0.8 = 0.2 and (1 - 0.75) * 0.6 = 0.15.
    EXPECT_NEAR(position[0], 0.2f, 1e-4f);
    EXPECT_NEAR(position[1], 0.15f, 1e-4f);
    UpdateFrames(0.0f);
    Message(app::kWindowMouseDown, app::MakeButtonParam(1, 1), app::MakePointParam(0.25f, 0.75f));
    // The second number is the buttons still held; 0 makes this the end of the press.
    Message(app::kWindowMouseUp, app::MakeButtonParam(1, 0), app::MakePointParam(0.25f, 0.75f));
    // The move itself is not in the log, as it came before the update pass hovered the button.
    EXPECT_EQ(FrameLog(), (Strings{"button enter", "button down", "button up"}));
    FrameLog().clear();
    // The key code comes from the last parameter: 'A' is 65, and with no focus or modal frame it
    // reaches the root.
    Message(app::kWindowKeyDown, 'a' | app::kKeySystemCodeBit, app::MakeKeyParam('A'));
    Message(app::kWindowKeyDown, 0x1234 | app::kKeySystemCodeBit, 0);
    EXPECT_EQ(FrameLog(), (Strings{"root key 65"})) << "a key without an interface code goes nowhere";
    // TearDown stops the listener once more, so the stop has to bear a second call.
    StopFrameInputListener();
    EXPECT_FALSE(IsFrameInputListenerRegistered());
    Message(app::kWindowKeyDown, 'a' | app::kKeySystemCodeBit, app::MakeKeyParam('A'));
    EXPECT_EQ(FrameLog().size(), 1u);
}

// Records the controls' click events.
struct ClickLog : platform::objects::EventListener {
    int OnEvent(std::int32_t, platform::objects::Event* const event) override {
        // Counts one kind of event, so the other events a press causes do not disturb the result.
        clicks += event->code == kControlClickEvent ? 1 : 0;
        return 1;
    }
    int clicks = 0;
};

using MenuClickTest = ListeningFixture<testing::DefinitionFramesFixture<testing::TextFrameFixture>>;

// The shipped main menu: its buttons carry caption children that cover them whole, and a click
// in the window must still reach the button, not its caption.
TEST_F(MenuClickTest, AClickInTheWindowReachesTheMenuButtonUnderItsCaption) {
    std::ifstream file("data/base/ui/frames/main_menu.frames");
    ASSERT_TRUE(file) << "run from the source folder";
    std::stringstream text;
    text << file.rdbuf();
    // The start-up aliases are registered by the runtime; here each is spelt as its base type.
    std::string definitions = text.str();
    for (const definition_names::TypeAliasName& alias : definition_names::kStartupFrameAliases) {
        const std::string quoted = std::string("\"") + alias.alias + "\"";
        const std::string base = std::string("\"") + alias.baseType + "\"";
        // The quotes keep an alias from matching inside a longer name. Each search starts again at
        // the front, so the loop ends only if the base name differs from the alias.
        for (std::size_t at; (at = definitions.find(quoted)) != std::string::npos;)
            definitions.replace(at, quoted.size(), base);
    }
    Load(definitions.c_str());
    const LayoutFramePtr menu = CreateFrameFromDefinition("MainMenu", root_.Get(), 0, 0);
    ASSERT_NE(menu.Get(), nullptr);
    ResolvePendingLayouts();
    auto* const button = dynamic_cast<ButtonFrame*>(GetFrameByName("SinglePlayerButton", 0));
    ASSERT_NE(button, nullptr);
    ClickLog log;
    button->SetHandler(kControlClickEvent, &log, 0, true);

    // The button's middle in window fractions, from the top left.
    UIRect rect;
    ASSERT_TRUE(button->GetRect(rect));
    // The reverse of the window's conversion: a middle of (0.4, 0.15) gives x = 0.4 / 0.8 = 0.5
    // and y = 1 - 0.15 / 0.6 = 0.75.
    const float x = (rect.left + rect.right) * 0.5f / 0.8f;
    const float y = 1.0f - (rect.bottom + rect.top) * 0.5f / 0.6f;
    Message(app::kWindowMouseMove, 0, app::MakePointParam(x, y));
    UpdateFrames(0.0f);
    EXPECT_EQ(GetMouseTarget(), button);
    Message(app::kWindowMouseDown, app::MakeButtonParam(1, 1), app::MakePointParam(x, y));
    Message(app::kWindowMouseUp, app::MakeButtonParam(1, 0), app::MakePointParam(x, y));
    EXPECT_EQ(log.clicks, 1);
    // The log lives on this test's stack, so the button must let go of it before the test returns.
    button->SetHandler(kControlClickEvent, &log, 0, false);
}

}  // namespace
}  // namespace tessera
