/*
 * Checks which typed lines become local commands, and that names and whisper lines keep their
 * length limits. A table of lines runs through ReadTypedChat, comparing both the command and the
 * text. The other tests feed in overlong words and texts.
 */
#include "ui/frontend/online/chat_commands.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

TEST(ChatCommands, LocalCommandsStayOnThisMachine) {
    const struct {
        const char* typed;
        LocalChatCommand command;
        const char* text;
    } cases[] = {
        {"hello all", LocalChatCommand::kNone, "hello all"},
        {"/profile bob", LocalChatCommand::kProfile, "bob"},
        {"/PROFILE   bob extra", LocalChatCommand::kProfile, "bob"},
        {"/profile", LocalChatCommand::kProfile, ""},
        {"/accept", LocalChatCommand::kAccept, ""},
        {"/decline now", LocalChatCommand::kDecline, ""},
        // The service's commands go to it as typed.
        {"/w bob hi", LocalChatCommand::kNone, "/w bob hi"},
        {"/profiles bob", LocalChatCommand::kNone, "/profiles bob"},
        {"", LocalChatCommand::kNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedChat read = ReadTypedChat(c.typed);
        EXPECT_EQ(read.command, c.command);
        EXPECT_EQ(read.text, c.text);
    }
}

TEST(ChatCommands, ProfileNameIsCutToAWord) {
    // The 40 characters come back as 31, while the command word before them is still recognised.
    const TypedChat read = ReadTypedChat("/profile " + std::string(40, 'x'));
    EXPECT_EQ(read.text.size(), kMaxChatWord);
}

TEST(ChatCommands, WhisperLineKeepsTheChatLength) {
    EXPECT_EQ(MakeWhisperLine("bob", "hi"), "/w bob hi");
    // "/w bob " takes 7 characters, so the whole line would have 307 and loses its last 52.
    EXPECT_EQ(MakeWhisperLine("bob", std::string(300, 'a')).size(), kMaxChatText);
}

}  // namespace
}  // namespace tessera::frontend
