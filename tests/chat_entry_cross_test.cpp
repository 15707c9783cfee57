// The chat entry box in a single-player game on the demo map: Enter opens it through the frame
// layer's key routing, typed characters (any UTF-8) fill it, Enter sends the line or runs the
// text command it names, Escape closes it and drops the text.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/chat_entry_box.h"
#include "ui/game/input/chat_messages.h"
#include "ui/game/command/in_game_menu.h"

namespace tessera {
namespace {

struct Line {
    std::int32_t player;
    std::string text;
};

// One list shared by the sink and the test bodies. It lives for the whole test program, so SetUp
// empties it and each test counts its lines from zero.
std::vector<Line>& Lines() {
    static std::vector<Line> lines;
    return lines;
}

// Stands in for the chat display and keeps the player number and the text exactly as they were
// handed over, so the tests see what a display would get.
class RecordedChat final : public ChatLineSink {
  public:
    void ShowLine(const std::int32_t player, const char* const text) override {
        Lines().push_back({player, text});
    }
};

class QuietSink final : public DefinitionErrorSink {
  public:
    void Report(const char*, ...) override {}
};

class ChatEntryCrossTest : public testing::GameInterfaceTest {
  protected:
    // The base fixture comes first because it provides root_. The definitions are loaded before
    // the five frames run and before the chat box is fetched.
    void SetUp() override {
        GameInterfaceTest::SetUp();
        QuietSink sink;
        ASSERT_EQ(LoadFrameDefinitionFiles(&sink), 1);
        Lines().clear();
        ChatLinePort::Install(chat_);
        Run(5);
        box_ = root_->chatBox();
        ASSERT_NE(box_, nullptr);
    }
    // The port lets go of chat_ before the fixture that owns it is destroyed, and the definitions
    // are cleared only after the base teardown.
    void TearDown() override {
        ChatLinePort::TakeBack();
        GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    // Sends a press and its release but no character event, so a key given here adds no text; Type
    // does that.
    static void Key(const std::uint32_t key) {
        FrameKeyEvent down(kKeyDownEvent, key);
        DispatchFrameEvent(down);
        FrameKeyEvent up(kKeyUpEvent, key);
        DispatchFrameEvent(up);
    }
    // Each character as the window layer gives it: one code point per event.
    static void Type(const std::u32string& text) {
        for (const char32_t c : text) {
            FrameKeyEvent typed(kKeyCharEvent, static_cast<std::uint32_t>(c));
            DispatchFrameEvent(typed);
        }
    }
    // The stat holds tenths of gold: a raw 2500 reads as 250, and the division drops any
    // remainder.
    static std::int32_t Gold(const int player) { return GetGame()->GetPlayer(player)->Stat(kStatGold) / 10; }

    // Borrowed from the interface root, which SetUp asks for it again in each test.
    ChatEntryBox* box_ = nullptr;
    RecordedChat chat_;
};

TEST_F(ChatEntryCrossTest, EnterOpensTheBoxAndEnterAgainSendsTheTypedLineAsTheLocalPlayersChat) {
    EXPECT_FALSE(box_->IsVisible());
    Key(kKeyEnter);
    ASSERT_TRUE(box_->shown());
    EXPECT_TRUE(box_->IsVisible());
    EXPECT_EQ(GetFocusFrame(), &box_->editBox());
    char local[64];
    ASSERT_EQ(GetDefinitionString("ChatLocal", local, sizeof local), 1);
    EXPECT_EQ(box_->label().GetText(false), std::string(local)) << "a local game names one fixed reader";
    EXPECT_EQ(box_->GetTarget(), kChatToAll);

    // The backquote and tilde are never text; other characters of any script are.
    Type(U"gr\u00fc`\u00df~ \u4f60\u597d");
    // Nine code points were typed and seven remain, in their order: only the backquote and the
    // tilde are gone.
    EXPECT_EQ(box_->GetText(), "gr\u00fc\u00df \u4f60\u597d");
    Key(kKeyEnter);
    EXPECT_FALSE(box_->shown());
    EXPECT_FALSE(box_->IsVisible());
    EXPECT_EQ(box_->GetText(), "");
    // No frame has run since Enter, so the line must reach the sink within the key dispatch
    // itself.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].player, 0);
    EXPECT_EQ(Lines()[0].text, "gr\u00fc\u00df \u4f60\u597d");

    // An empty line sends nothing, and the box opens again afterwards.
    Key(kKeyEnter);
    ASSERT_TRUE(box_->shown());
    Key(kKeyEnter);
    EXPECT_FALSE(box_->shown());
    // Still the one line from before: the empty one added nothing.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ChatEntryCrossTest, EscapeClosesTheBoxAndDropsWhatWasTyped) {
    Key(kKeyEnter);
    Type(U"never sent");
    Key(kKeyEscape);
    EXPECT_FALSE(box_->shown());
    EXPECT_EQ(box_->GetText(), "");
    EXPECT_TRUE(Lines().empty());
    Key(kKeyEnter);
    EXPECT_EQ(box_->GetText(), "") << "a new opening starts empty";
}

TEST_F(ChatEntryCrossTest, ALineNamingATextCommandRunsItAndIsNotChat) {
    // Measured before the command, so the check does not depend on the gold the player starts
    // with.
    const std::int32_t before = Gold(0);
    Key(kKeyEnter);
    Type(U"givegold 250 0");
    Key(kKeyEnter);
    // The command's effect is looked for only after these frames, unlike a chat line, which the
    // sink has at once.
    Run(12);
    EXPECT_EQ(Gold(0) - before, 250);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatEntryCrossTest, TheBoxTakesAtMost127CharactersAndTheLineIsCutAtAWholeCharacterTo128Bytes) {
    Key(kKeyEnter);
    // Two bytes each: 127 fit in the box, 64 in the line.
    Type(std::u32string(140, U'\u00e9'));
    std::string typed;
    for (int i = 0; i < 127; ++i) typed += "\u00e9";
    // Of the 140 typed characters the last 13 are refused, and the 127 before them stay untouched.
    EXPECT_EQ(box_->GetText(), typed);
    Key(kKeyEnter);
    ASSERT_EQ(Lines().size(), 1u);
    // substr counts bytes: 128 of the 254 typed, which is 64 whole two-byte characters.
    EXPECT_EQ(Lines()[0].text, typed.substr(0, 128));

    // Formatting codes are not sent.
    Key(kKeyEnter);
    Type(U"|cffff0000red|r text");
    Key(kKeyEnter);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1].text, "red text");
}

TEST_F(ChatEntryCrossTest, TheBoxDoesNotOpenWhileTheInterfaceIsHiddenOrInputIsOffAndHidingItClosesTheBox) {
    root_->SetInterfaceShown(false, 0.0f);
    Key(kKeyEnter);
    EXPECT_FALSE(box_->shown());
    root_->SetInterfaceShown(true, 0.0f);
    Key(kKeyEnter);
    Type(U"half a line");
    // This time the box is open with text in it, so hiding must both close it and discard the half
    // line.
    root_->SetInterfaceShown(false, 0.0f);
    EXPECT_FALSE(box_->shown()) << "hiding the interface closes the box";
    EXPECT_TRUE(Lines().empty());
    root_->SetInterfaceShown(true, 0.0f);
    // The interface is shown again first, so only the disabled input can keep the box closed here.
    root_->SetInputEnabled(false, false, false);
    Key(kKeyEnter);
    EXPECT_FALSE(box_->shown());
    root_->SetInputEnabled(true, false, false);
    Key(kKeyEnter);
    EXPECT_TRUE(box_->shown());
}

TEST_F(ChatEntryCrossTest, AChatLineThatArrivesIsShownAsItsSendersWithoutFormattingCodes) {
    // Sent as a message without going through the box, so the codes must be removed on the
    // receiving side and not just when a typed line is sent.
    DirectMessage message(kChatMessageId);
    const std::string text = "|cff00ff00hello|r there";
    message.SetText(text.data(), static_cast<std::uint32_t>(text.size()));
    // The list of receivers, one byte per player; here it holds only the local player.
    const std::uint8_t local[] = {static_cast<std::uint8_t>(NetGetLocalPlayer(kGameRecord))};
    ASSERT_TRUE(SendDirectMessage(local, message, kGameRecord));
    Run(3);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, "hello there");
    EXPECT_EQ(Lines()[0].player, 0);
}

TEST_F(ChatEntryCrossTest, AModeSwitchTakesTheFocusWhichEnterGivesBackAndAModalModeClosesTheBox) {
    Key(kKeyEnter);
    Type(U"half");
    // Entering a mode drops the focus, as a press on the world does.
    root_->input().SetInputMode(&root_->input().dragSelectMode(), true);
    // The earlier mode is back, but the focus is not: the box is left open without it.
    root_->input().PopInputMode();
    // Without this the later focus check would prove nothing, as the box might never have lost the
    // focus.
    ASSERT_NE(GetFocusFrame(), &box_->editBox());
    // With the focus elsewhere, Enter does not send: "half" stays in the box, " way" is added to
    // it, and the next Enter sends both as one line.
    Key(kKeyEnter);
    EXPECT_TRUE(box_->shown());
    EXPECT_EQ(GetFocusFrame(), &box_->editBox()) << "Enter brings the typing back";
    Type(U" way");
    Key(kKeyEnter);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, "half way");

    ASSERT_NE(root_->dialogs().inGameMenu(), nullptr);
    Key(kKeyEnter);
    Type(U"dropped");
    // Unlike the drag mode above, which left the box open, this mode closes it, and "dropped"
    // never becomes a second line.
    root_->input().SetInputMode(root_->dialogs().inGameMenu(), true);
    EXPECT_FALSE(box_->shown()) << "the menu closes the box";
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
}  // namespace tessera
