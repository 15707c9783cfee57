/*
 * Parses slash commands typed into chat, updates the hidden players to match, and cleans received
 * chat text. RunChatCommandText matches the command word, has FindPlayerByName turn the following
 * word into a slot and passes that slot to ChatMutes. The value kChatPlayers stands for nobody
 * along this whole path, and SetHidden ignores it.
 */
#include "ui/game/panels/chat_commands.h"

#include <algorithm>

#include "gfx/text/text_tokens.h"
#include "object/command_payload.h"

namespace tessera {
namespace {

struct CommandWord {
    std::string_view word;
    ChatCommandKind kind;
};
// The player's name follows the word and one space: 8 characters into the text for the first,
// 10 for the second.
constexpr std::array<CommandWord, 3> kCommands = {{
    {"game", ChatCommandKind::kDescription},
    {"ignore", ChatCommandKind::kHide},
    {"unignore", ChatCommandKind::kShow},
}};

// Without formatting codes, at most limit characters.
std::string StripCodes(std::string_view text, const std::size_t limit) {
    // The cut comes before the stripping, so formatting codes count towards the limit. The copy
    // also gives the filter a terminated string.
    const std::string bounded(text.substr(0, std::min(text.size(), limit)));
    char buffer[kChatReceiveLimit + 1] = {};
    const char* const stripped =
        text::FilterTextCodes(bounded.c_str(), bounded.size(), text::kTextStripCodes, buffer, sizeof buffer, nullptr);
    return stripped != nullptr ? std::string(stripped) : std::string();
}

}  // namespace

void ChatMutes::SetHidden(const int slot, const bool hidden) {
    if (slot < 0 || slot >= kChatPlayers) return;
    auto& word = flags_[static_cast<std::size_t>(slot)];
    // Only the lowest bit is changed, the one IsHidden reads.
    word = hidden ? (word | 1u) : (word & ~1u);
}

// Leading spaces are skipped and the word ends at the next space, so "Blue and more" looks up
// "Blue" and a name containing a space cannot match. The comparison is exact, including case, and
// the lowest matching slot wins.
int FindPlayerByName(std::string_view text, const std::function<std::string(int)>& nameOf) {
    text = text.substr(0, std::min(text.size(), kChatNameLimit));
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return kChatPlayers;
    const std::size_t end = text.find(' ', start);
    const std::string_view word = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    for (int player = 0; player < kChatPlayers; ++player) {
        if (nameOf(player) == word) return player;
    }
    return kChatPlayers;
}

ChatCommandResult RunChatCommandText(const std::string_view text, const std::function<std::string(int)>& nameOf,
                                     ChatMutes& mutes, const bool forwardToService) {
    ChatCommandResult result;
    if (text.empty() || text[0] != '/') return result;
    const std::string_view rest = text.substr(1);
    for (const CommandWord& command : kCommands) {
        if (rest.substr(0, command.word.size()) != command.word) continue;
        result.kind = command.kind;
        if (command.kind == ChatCommandKind::kDescription) {
            result.consumed = true;
            return result;
        }
        // A text that ends before the name names nobody.
        const std::size_t nameAt = 1 + command.word.size() + 1;
        // For "/ignore" the name would start at 1 + 6 + 1 = 8, but the text has 7 characters and
        // substr would throw; the size test prevents that.
        result.player = text.size() > nameAt ? FindPlayerByName(text.substr(nameAt), nameOf) : kChatPlayers;
        mutes.SetHidden(result.player, command.kind == ChatCommandKind::kHide);
        // Consumed even when no player matched, unless the text is to be forwarded.
        result.consumed = !forwardToService;
        return result;
    }
    return result;
}

std::string ReceivedChatText(const DirectTextPayload& payload) {
    // The length comes with the message and may exceed the array, so it is clamped before the view
    // is made.
    const std::size_t length = std::min<std::size_t>(payload.length, payload.text.size());
    std::string_view text(payload.text.data(), length);
    // A terminator inside the stored length ends the text too.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    return StripCodes(text, kChatReceiveLimit);
}

}  // namespace tessera
