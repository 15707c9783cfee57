// The interface's session handlers in a game on the demo map started as the program starts it:
// the window's focus pauses and resumes a local game through the command stream, the speed keys
// and the speed command change the game speed when every participant executes them, and a pause
// freezes the interface's display until the resume.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "net/net_session.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/message_frame.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

class GameSessionHandlersTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        // The lines the handlers show take their texts from the interface's definitions.
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
    }
    static void SendWindowFocus(const bool active) {
        FrameEvent event(kWindowFrameEvent);
        event.data = active ? 1 : 0;
        DispatchFrameEvent(event);
    }
    static void Type(const char character) {
        FrameKeyEvent event(kKeyCharEvent, static_cast<std::uint32_t>(character));
        DispatchFrameEvent(event);
    }
    static std::uint32_t Speed() { return GetNetSession()->GameSpeed(); }
    // The lines among the game's messages that tell the speed.
    std::vector<std::string> SpeedLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : root_->chatMessages()->DisplayedTexts()) {
            if (line.rfind("Game speed: ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // Frames until the test holds (a command reaches its listeners a few turns after it is sent).
    template <class Test>
    void RunUntil(Test done) {
        for (int frame = 0; frame < 50 && !done(); ++frame) Run(1);
    }
};

TEST_F(GameSessionHandlersTest, LosingTheFocusPausesALocalGameAndRegainingItResumes) {
    Run(2);
    ASSERT_FALSE(NetIsRemoteGame());
    SendWindowFocus(false);
    EXPECT_EQ(NetGetPausingPlayer(kGameRecord), kNoPlayerRef) << "the pause waits for its turn";
    RunUntil([] { return NetGetPausingPlayer(kGameRecord) != kNoPlayerRef; });
    EXPECT_NE(NetGetPausingPlayer(kGameRecord), kNoPlayerRef);
    EXPECT_TRUE(root_->pausedByCommand());
    EXPECT_FALSE(root_->input().commandCard().enabled());

    SendWindowFocus(true);
    RunUntil([] { return NetGetPausingPlayer(kGameRecord) == kNoPlayerRef; });
    EXPECT_EQ(NetGetPausingPlayer(kGameRecord), kNoPlayerRef);
    EXPECT_FALSE(root_->pausedByCommand());
    EXPECT_TRUE(root_->input().commandCard().enabled());
}

TEST_F(GameSessionHandlersTest, TheSpeedKeysAndTheSpeedCommandStepTheSpeedWithinItsRange) {
    Run(2);
    struct Step {
        const char* what;
        char key;  // 0: the speed command with the value below
        std::uint8_t value;
        std::uint32_t speed;  // after the command's turn
    };
    const Step steps[] = {
        {"the options' command sets it", 0, 1, 1},
        {"plus raises", '+', 0, 2},
        {"equals too, but not past the fastest", '=', 0, 2},
        {"minus lowers", '-', 0, 1},
        {"underscore too", '_', 0, 0},
        {"not below the slowest", '-', 0, 0},
        {"the options' command sets it, clamped", 0, 9, 2},
    };
    for (const Step& step : steps) {
        if (step.key != 0) {
            Type(step.key);
        } else {
            CommandMessage command(action::kSetSpeed);
            if (BytePayload* const payload = command.PayloadAs<BytePayload>()) payload->value = step.value;
            ASSERT_TRUE(SendCommand(command));
        }
        const std::uint32_t before = Speed();
        const std::size_t told = SpeedLines().size();
        RunUntil([&step] { return Speed() == step.speed; });
        // A command that should change nothing must not change it later either.
        Run(5);
        EXPECT_EQ(Speed(), step.speed) << step.what;
        // A change is told among the game's messages, by the speed's name; no change, no line.
        const std::vector<std::string> lines = SpeedLines();
        EXPECT_EQ(lines.size(), told + (step.speed != before ? 1 : 0)) << step.what;
        if (step.speed != before && !lines.empty()) {
            const char* const names[] = {"Game speed: Slow", "Game speed: Normal", "Game speed: Fast"};
            EXPECT_EQ(lines.front(), names[step.speed]) << step.what << " (the newest line stands first)";
        }
    }
}

// The Pause key pauses a local game through the command stream and a second press resumes it; the
// pause it made outlasts the window's focus going and coming back.
TEST_F(GameSessionHandlersTest, ThePauseKeyPausesAndResumesAndOutlastsTheFocus) {
    Run(2);
    const auto press = [] {
        FrameKeyEvent down(kKeyDownEvent, kKeyPause);
        DispatchFrameEvent(down);
        FrameKeyEvent up(kKeyUpEvent, kKeyPause);
        DispatchFrameEvent(up);
    };
    press();
    RunUntil([] { return NetGetPausingPlayer(kGameRecord) != kNoPlayerRef; });
    ASSERT_NE(NetGetPausingPlayer(kGameRecord), kNoPlayerRef);
    EXPECT_TRUE(root_->pausedByCommand());
    SendWindowFocus(false);
    Run(5);
    SendWindowFocus(true);
    Run(20);
    EXPECT_NE(NetGetPausingPlayer(kGameRecord), kNoPlayerRef) << "the focus does not undo the key's pause";
    press();
    RunUntil([] { return NetGetPausingPlayer(kGameRecord) == kNoPlayerRef; });
    EXPECT_EQ(NetGetPausingPlayer(kGameRecord), kNoPlayerRef);
    EXPECT_FALSE(root_->pausedByCommand());
    // The game goes on as before: the speed keys work again.
    const std::uint32_t speed = Speed();
    Type(speed < 2 ? '+' : '-');
    RunUntil([speed] { return Speed() != speed; });
    EXPECT_NE(Speed(), speed);
}

TEST_F(GameSessionHandlersTest, TheLagListOpensNoDialogWhenOnlyTheLocalPlayerLags) {
    Run(2);
    const std::uint8_t local = NetGetLocalPlayer(kGameRecord);
    SessionMessage lag(session_id::kAckList);
    lag.list.push_back({NetGetSlotOfPlayer(local, kGameRecord), 900});
    // A slot past the table names nobody.
    lag.list.push_back({200, 900});
    GetNetSession()->Record(kGameRecord).Dispatcher().Dispatch(lag);
    EXPECT_FALSE(root_->sessionHandlers().lagDialogShown());
    EXPECT_TRUE(root_->sessionHandlers().laggingPlayers().empty());
}

}  // namespace
}  // namespace tessera
