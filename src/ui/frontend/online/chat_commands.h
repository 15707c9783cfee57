#pragma once
// What the chat screen makes of a typed line before it goes to the service: the screen's own
// slash commands (a profile, accepting or declining an invitation) are handled on this machine;
// everything else, markup taken out, goes to the service. The whisper line a hot key or the user
// menu puts into the edit box is made here too.

#include <cstdint>
#include <string>

namespace tessera::frontend {

enum class LocalChatCommand : std::uint8_t { kNone, kProfile, kAccept, kDecline };

struct TypedChat {
    LocalChatCommand command = LocalChatCommand::kNone;
    // The profile command's name; else the text to send (empty: nothing to send).
    std::string text;
};

inline constexpr std::size_t kMaxChatWord = 31;
inline constexpr std::size_t kMaxChatText = 255;
inline constexpr std::size_t kMaxChannelText = 31;

TypedChat ReadTypedChat(const std::string& typed);
// "/w NAME TEXT", cut to the chat's length.
std::string MakeWhisperLine(const std::string& name, const std::string& text);

}  // namespace tessera::frontend
