/*
 * Checks the chat commands through a table of typed texts and the received text through
 * hand-filled payloads. The command rows share one ChatMutes and run in order, so each row's
 * expected hidden state also depends on the rows before it.
 */
#include "ui/game/panels/chat_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "object/command_payload.h"

namespace tessera {
namespace {

// Slots from 3 up get names with a space, such as "Player 4", so the one-word lookup finds only
// Red, Blue and Teal.
std::string NameOf(const int player) {
    static const char* const names[] = {"Red", "Blue", "Teal"};
    return player < 3 ? names[player] : "Player " + std::to_string(player + 1);
}

TEST(ChatCommandsTest, CommandsHideAndShowThePlayerNamedAfterTheirWord) {
    struct Case {
        const char* text;
        bool service;
        ChatCommandKind kind;
        bool consumed;
        int player;
        bool blueHidden;
    };
    // Rows that name nobody expect Blue to stay as the last matching row left it: still hidden
    // after "/unignore", because no player was found. A new row that hides or shows Blue changes
    // what the following rows must expect.
    const Case cases[] = {
        {"/ignore Blue", false, ChatCommandKind::kHide, true, 1, true},
        {"/unignore Blue", false, ChatCommandKind::kShow, true, 1, false},
        {"/ignore Blue and more", false, ChatCommandKind::kHide, true, 1, true},
        // Too short to hold a name: nobody, and nothing is read past the text.
        {"/ignore", false, ChatCommandKind::kHide, true, 12, true},
        {"/unignore", false, ChatCommandKind::kShow, true, 12, true},
        // Exactly as long as the word and its space: the name would start at the text's end.
        {"/ignore ", false, ChatCommandKind::kHide, true, 12, true},
        {"/unignore ", false, ChatCommandKind::kShow, true, 12, true},
        {"/ignore B", false, ChatCommandKind::kHide, true, 12, true},
        {"/ignore Nobody", false, ChatCommandKind::kHide, true, 12, true},
        {"/unignore Blue", true, ChatCommandKind::kShow, false, 1, false},
        {"/game", false, ChatCommandKind::kDescription, true, 12, false},
        {"hello /ignore Blue", false, ChatCommandKind::kNone, false, 12, false},
        {"/dance", false, ChatCommandKind::kNone, false, 12, false},
    };
    ChatMutes mutes;
    for (const Case& c : cases) {
        const ChatCommandResult result = RunChatCommandText(c.text, NameOf, mutes, c.service);
        EXPECT_EQ(result.kind, c.kind) << c.text;
        EXPECT_EQ(result.consumed, c.consumed) << c.text;
        EXPECT_EQ(result.player, c.player) << c.text;
        EXPECT_EQ(mutes.IsHidden(1), c.blueHidden) << c.text;
    }
    // Slot 12 is what the rows without a match handed to SetHidden, so this also shows that those
    // calls stored nothing.
    EXPECT_FALSE(mutes.IsHidden(12)) << "no slot of 12 or more is ever hidden";
    EXPECT_EQ(FindPlayerByName("   ", NameOf), 12);
    EXPECT_EQ(FindPlayerByName("Teal", NameOf), 2);
}

TEST(ChatCommandsTest, AReceivedTextKeepsToItsLengthAndLosesItsCodes) {
    DirectTextPayload payload;
    const char text[] = "|cFFFF0000gg|r wp";
    // The terminator is left out, so the 17 characters are bounded by the stored length alone.
    std::memcpy(payload.text.data(), text, sizeof text - 1);
    payload.length = static_cast<std::uint16_t>(sizeof text - 1);
    EXPECT_EQ(ReceivedChatText(payload), "gg wp");
    // The first 12 characters are the ten of the colour code and "gg", so the cut falls before the
    // closing code.
    payload.length = 12;
    EXPECT_EQ(ReceivedChatText(payload), "gg") << "the stored length ends the text";

    // A text without a terminator and a length beyond the buffer stop at 255 characters.
    payload.text.fill('a');
    payload.length = 0xFFFF;
    // The expected size is the smaller of the payload's array and the limit, so the check holds
    // whichever of the two is reached first.
    EXPECT_EQ(ReceivedChatText(payload), std::string(std::min<std::size_t>(payload.text.size(), kChatReceiveLimit), 'a'));
}

}  // namespace
}  // namespace tessera
