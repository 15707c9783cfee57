#pragma once
// Chat of the running game as text: the players whose chat the local player hides, the chat
// commands typed into the chat box (the game's description, hiding and showing a player's chat
// by name), and the text of a received chat message, bounded by its own length and with its
// formatting codes removed.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tessera {

struct DirectTextPayload;

inline constexpr int kChatPlayers = 12;
// A received text is cut at this many characters; a sent one at kChatSendLimit.
inline constexpr std::size_t kChatReceiveLimit = 255;
inline constexpr std::size_t kChatNameLimit = 159;

class ChatMutes {
  public:
    // Slots 12 and above are never hidden.
    bool IsHidden(int slot) const { return slot >= 0 && slot < kChatPlayers && (flags_[slot] & 1u) != 0; }
    void SetHidden(int slot, bool hidden);

  private:
    std::array<std::uint32_t, kChatPlayers> flags_{};
};

// The index 0..11 of the player whose name is the text's first word; 12 for no word or no match.
int FindPlayerByName(std::string_view text, const std::function<std::string(int)>& nameOf);

enum class ChatCommandKind { kNone, kDescription, kHide, kShow };
struct ChatCommandResult {
    ChatCommandKind kind = ChatCommandKind::kNone;
    bool consumed = false;
    // The player whose chat was hidden or shown again; 12 when none matched.
    int player = kChatPlayers;
};
// A text that starts with "/" and one of the command words. Hiding and showing change the mutes
// of a found player; with forwardToService they still leave the text to be sent on.
ChatCommandResult RunChatCommandText(std::string_view text, const std::function<std::string(int)>& nameOf,
                                     ChatMutes& mutes, bool forwardToService);

// The text of a received chat message: at most its stored length, at most 255 characters, and
// without formatting codes.
std::string ReceivedChatText(const DirectTextPayload& payload);

}  // namespace tessera
