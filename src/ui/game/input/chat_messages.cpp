#include "ui/game/input/chat_messages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/console_commands.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/text/text_tokens.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "platform/support/debug_log.h"
#include "platform/support/utf8.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/chat_entry_box.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr std::size_t kStrippedSize = 256;
constexpr std::uint8_t kEveryOtherPlayer = 253;

// The text without its formatting codes; removing one may join a new one, so until none is left.
std::string StripCodes(const std::string& text) {
    std::string current = text;
    for (int pass = 0; pass < 8 && !current.empty(); ++pass) {
        std::array<char, kStrippedSize> buffer{};
        int removed = 0;
        const char* const out =
            text::FilterTextCodes(current.c_str(), current.size(), text::kTextStripCodes, buffer.data(), buffer.size(), &removed);
        current = out != nullptr ? out : "";
        if (removed == 0) break;
    }
    return current;
}

// The receivers of the box's choice (player numbers; 253 is every other player). False for a
// choice that names nobody known.
bool Receivers(const std::int32_t target, std::vector<std::uint8_t>& out) {
    if (target == kChatToAll) {
        out.push_back(kEveryOtherPlayer);
        return true;
    }
    const Game* const game = GetGame();
    if (target >= kChatToFirstPlayer && target < kChatToFirstPlayer + kChatPlayerSlots) {
        out.push_back(static_cast<std::uint8_t>(target - kChatToFirstPlayer));
        return true;
    }
    if (target == kChatToObservers) return true;  // nobody watches without playing yet
    if (target != kChatToAllies) return false;
    if (game == nullptr) return true;
    const int local = game->LocalPlayerIndex();
    const Player* const self = game->GetPlayer(local);
    if (self == nullptr) return true;
    for (int i = 0; i < kChatPlayerSlots; ++i) {
        const Player* const other = game->GetPlayer(i);
        if (i == local || other == nullptr) continue;
        if (other->GetPlayingState() != PlayingState::kPlaying) continue;
        if (self->Grants(Alliance::kFriendly, i)) out.push_back(static_cast<std::uint8_t>(i));
    }
    return true;
}

std::int32_t LocalPlayer() {
    const Game* const game = GetGame();
    return game != nullptr ? game->LocalPlayerIndex() : 0;
}

}  // namespace

void SendChat(GameUI& /*root*/, ChatEntryBox& box) {
    const std::string text = box.GetText();
    const std::int32_t target = box.GetTarget();
    // Closed first: a command line may end the game and the box with it.
    box.SetShown(false);
    if (text.empty()) return;
    // The text commands are console words; a line that runs one is not chat.
    if (!NetIsRemoteGame() && RunConsoleLine(text.c_str()) != 0) return;
    std::string line = StripCodes(text);
    // Cut at a whole character: a split one would reach the others broken.
    while (line.size() > kMaxChatTextBytes)
        line.resize(support::Utf8PrefixBytes(line, support::CountCharacters(line) - 1));
    if (line.empty()) return;
    std::vector<std::uint8_t> receivers;
    if (!Receivers(target, receivers)) {
        support::DebugLog(support::LogLevel::kInfo, "chat: no readers for choice %d; the line is dropped", target);
        return;
    }
    if (!receivers.empty() && NetIsRemoteGame()) {
        DirectMessage message(kChatMessageId);
        message.SetText(line.data(), static_cast<std::uint32_t>(line.size()));
        SendDirectMessage(receivers, message, kGameRecord);
    }
    ShowChatLine(LocalPlayer(), line.c_str());
}

void ShowChatLine(const std::int32_t player, const char* const text) {
    ChatLinePort::Get().ShowLine(player, text);
}

void ChatLineSink::ShowLine(const std::int32_t player, const char* const text) {
    if (GameUI* const root = GetGameUI()) {
        root->ShowPlayerChatLine(player, text);
        return;
    }
    support::DebugLog(support::LogLevel::kInfo, "chat %d: %s", player, text);
}

}  // namespace tessera
