// The game messages of a game on the demo map: refusals of orders are shown in the unit message
// line from the demo's texts, one at a time and only while input is on, and every numbered
// message has its text in the demo data.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "game/game.h"
#include "object/command_message.h"
#include "ui/frames/message_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/panels/order_errors.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

// Drives the root's message frames in a running game and compares the lines they display with the
// texts of the string table. The unit message, chat and event frames all hang off the fixture's
// root, and what they show is read back only after at least one frame has run. Refusals and
// special messages share one line and depend on the input switch, while chat passes through the
// session or is handed straight to the root. The number and race lookups behind the refusals are
// also checked on their own.
class GameMessagesTest : public testing::GameInterfaceTest {
  protected:
    // Runs a frame before reading, so the result is what the line holds after an update. Each call
    // therefore moves the game on by one frame.
    std::vector<std::string> Shown() {
        Run(1);
        return root_->unitMessages()->DisplayedTexts();
    }
    // Gives an empty string for a key the table lacks, so comparing a displayed line with it fails
    // instead of passing unnoticed.
    static std::string TextOf(const char* const key) {
        char text[260];
        return StringTable::GetText("Strings", key, text, sizeof text) != 0 ? text : "";
    }
};

TEST_F(GameMessagesTest, EveryNumberedMessageHasItsTextAndSoundInTheDemoData) {
    char key[32];
    int entries = 0;
    // The range takes in the gaps between the entries too: a number that is neither listed nor
    // special must be refused.
    for (std::int32_t number = 0; number <= 200; ++number) {
        OrderErrorMessage message;
        const bool special = number == kSpecialMessageA || number == kSpecialMessageB;
        const bool listed = FindOrderError(number) != nullptr;
        // Counts table entries alone; a special number adds to the sum only if the table lists it
        // as well.
        entries += listed ? 1 : 0;
        if (!listed && !special) {
            EXPECT_FALSE(ResolveOrderError(number, 0, 0, 0, message)) << number;
            continue;
        }
        ASSERT_TRUE(OrderErrorKey(number, key, sizeof key));
        EXPECT_FALSE(TextOf(key).empty()) << key << " is missing";
        for (std::int32_t race = 0; race <= 7; ++race) {
            const bool resolved = special ? ResolveSpecialMessage(number, race, message)
                                          : ResolveOrderError(number, race, race, 0, message);
            EXPECT_TRUE(resolved) << number << " race " << race;
            EXPECT_STRNE(message.text, "") << number;
            EXPECT_STREQ(message.sound, "InterfaceError") << number;
        }
    }
    // Pins the size of the table within 0 to 200, so adding or removing an entry there means
    // changing this number too.
    EXPECT_EQ(entries, 148);
}

TEST_F(GameMessagesTest, ARaceChoosesTheVariantOfTwoToFiveOnly) {
    // Races 2 to 5 give the race less one, so 5 gives 4; the races on either side, and the
    // negative one, fall back to variant 0.
    const std::pair<std::int32_t, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2},
                                                  {5, 4}, {6, 0}, {7, 0}, {-1, 0}};
    for (const auto& [race, variant] : cases) EXPECT_EQ(RaceVariant(race), variant) << race;
}

TEST_F(GameMessagesTest, ARefusalShowsItsTextAloneAndNothingWhileInputIsOff) {
    root_->ShowOrderError(8);
    EXPECT_EQ(Shown(), std::vector<std::string>{TextOf("ORDER_ERROR_8")});
    // The second refusal replaces the first.
    root_->ShowOrderError(9, 2);
    EXPECT_EQ(Shown(), std::vector<std::string>{TextOf("ORDER_ERROR_9")});
    // A number without an entry shows nothing and leaves the line as it is.
    root_->ShowOrderError(19);
    EXPECT_EQ(Shown(), std::vector<std::string>{TextOf("ORDER_ERROR_9")});
    root_->ShowSpecialMessage(kSpecialMessageA, 3);
    EXPECT_EQ(Shown(), std::vector<std::string>{TextOf("ORDER_ERROR_171")});

    // Emptied first, because the special message would otherwise still stand in the line and hide
    // whether the two calls below added anything.
    root_->unitMessages()->ClearAll();
    root_->SetInputEnabled(false, false, false);
    root_->ShowOrderError(8);
    root_->ShowSpecialMessage(kSpecialMessageB, 0);
    EXPECT_TRUE(Shown().empty()) << "no message while input is off";
}

TEST_F(GameMessagesTest, ChatFromTheSessionIsShownUnlessItsSenderIsHidden) {
    const auto slot = static_cast<std::uint8_t>(GetGame()->LocalPlayerIndex());
    const auto chatLines = [this]() {
        Run(1);
        return root_->chatMessages()->DisplayedTexts();
    };
    DirectMessage chat(kChatMessageId);
    chat.SetText("|cFFFF0000gg|r", 14);
    const std::uint8_t self[] = {slot};
    ASSERT_TRUE(SendDirectMessage(self, chat, kGameRecord));
    std::vector<std::string> lines;
    // The session delivers the chat some frames after it was sent, so this polls for up to 30
    // frames and stops at the first line.
    for (int frame = 0; frame < 30 && lines.empty(); ++frame) lines = chatLines();
    ASSERT_EQ(lines.size(), 1u) << "the session delivered the chat to the root";
    // The 14 characters sent are the ten that start the colour, the two letters and the two that
    // end it. In the line shown the letters follow the colon directly, so the sender's own colour
    // start is gone.
    EXPECT_NE(lines[0].find(GetPlayerName(slot) + "|r: gg"), std::string::npos) << lines[0];

    // Hidden by the chat command, the sender's chat is dropped; shown again, it returns.
    const std::string name = GetPlayerName(slot);
    EXPECT_TRUE(root_->RunChatCommand(("/ignore " + name).c_str()));
    EXPECT_TRUE(root_->chatMutes().IsHidden(slot));
    // Cleared after the command, so that neither the earlier chat nor a line the command may have
    // added is taken for the hidden one.
    root_->chatMessages()->ClearAll();
    ASSERT_TRUE(SendDirectMessage(self, chat, kGameRecord));
    // Waits the full 30 frames the first delivery was allowed, since an absence proves nothing
    // before then.
    Run(30);
    EXPECT_TRUE(root_->chatMessages()->DisplayedTexts().empty());
    EXPECT_TRUE(root_->RunChatCommand(("/unignore " + name).c_str()));
    EXPECT_EQ(chatLines().size(), 1u) << "the confirmation";
    EXPECT_FALSE(root_->RunChatCommand("hello")) << "plain chat is no command";

    // A player hears no observer.
    root_->chatMessages()->ClearAll();
    DirectMessage watcher(kChatMessageId);
    watcher.SetText("hi", 2);
    watcher.player = 12;
    // Handed to the root directly, without the session; the result 0 goes with a line that is not
    // shown.
    EXPECT_EQ(root_->ReceiveChat(watcher), 0);
    EXPECT_TRUE(chatLines().empty());
}

TEST_F(GameMessagesTest, AnEventLineColoursItsSpeakersNameAndShowsOnlyWhenAsked) {
    // The map's welcome, told as the game started, shows at the first frame.
    Run(1);
    root_->eventMessages()->ClearAll();
    root_->AddEventLine("Herald", "The gates open.", 5.0f, true, true);
    root_->AddEventLine(nullptr, "Hidden line.", 5.0f, false, false);
    root_->AddEventLine("", "Plain line.", 5.0f, false, true);
    Run(1);
    std::vector<std::string> lines = root_->eventMessages()->DisplayedTexts();
    ASSERT_EQ(lines.size(), 2u);
    // Sorting fixes the indexes whatever order the frame lists the lines in: the plain line begins
    // with P, which sorts before the bar that opens a colour code.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines[0], "Plain line.") << "no name, no colour";
    EXPECT_NE(lines[1].find("|c"), std::string::npos) << "the name carries its colour";
    EXPECT_NE(lines[1].find("Herald"), std::string::npos);
    EXPECT_NE(lines[1].find("The gates open."), std::string::npos);
}

}  // namespace
}  // namespace tessera
