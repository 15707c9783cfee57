#include "ui/frames/frame_input_listener.h"

#include <gtest/gtest.h>

#include "platform/app/input_events.h"
#include "platform/app/window_messages.h"
#include "platform/app/windows.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::FrameLog;
using Strings = std::vector<std::string>;

// Window messages reach frames: the window procedure posts library events, the listener makes
// frame events of them.
class FrameInputListenerTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        platform::objects::ResetLibraryEventTable();
        StartFrameInputListener();
        SetInputEnable(kInputKeys | kInputMouseButtons);
    }
    void TearDown() override {
        StopFrameInputListener();
        FrameFixture::TearDown();
    }
    static void Message(const std::uint32_t message, const std::uintptr_t wParam, const std::intptr_t lParam) {
        app::AppWindowProcedure(nullptr, message, wParam, lParam);
    }
};

TEST_F(FrameInputListenerTest, MouseAndKeyMessagesReachTheFrameUnderTheMouse) {
    const auto button = Make(root_.Get(), "button", {0.0f, 0.0f, 0.3f, 0.4f});
    // The window's lower left quarter: (0.2, 0.15) in interface units.
    Message(app::kWindowMouseMove, 0, app::MakePointParam(0.25f, 0.75f));
    float position[3];
    GetMousePosition(position);
    EXPECT_NEAR(position[0], 0.2f, 1e-4f);
    EXPECT_NEAR(position[1], 0.15f, 1e-4f);
    UpdateFrames(0.0f);
    Message(app::kWindowMouseDown, app::MakeButtonParam(1, 1), app::MakePointParam(0.25f, 0.75f));
    Message(app::kWindowMouseUp, app::MakeButtonParam(1, 0), app::MakePointParam(0.25f, 0.75f));
    EXPECT_EQ(FrameLog(), (Strings{"button enter", "button down", "button up"}));
    FrameLog().clear();
    Message(app::kWindowKeyDown, 'a' | app::kKeySystemCodeBit, app::MakeKeyParam('A'));
    Message(app::kWindowKeyDown, 0x1234 | app::kKeySystemCodeBit, 0);
    EXPECT_EQ(FrameLog(), (Strings{"root key 65"})) << "a key without an interface code goes nowhere";
    StopFrameInputListener();
    EXPECT_FALSE(IsFrameInputListenerRegistered());
    Message(app::kWindowKeyDown, 'a' | app::kKeySystemCodeBit, app::MakeKeyParam('A'));
    EXPECT_EQ(FrameLog().size(), 1u);
}

}  // namespace
}  // namespace tessera
