/*
 * Sorts a typed chat line into a command for the screen itself or text for the service, and builds
 * whisper lines. A slash line has its first word compared, whatever its case, with a short table.
 * A line that matches nothing there, other slash commands included, goes whole through
 * StripTextMarkup.
 */
#include "ui/frontend/online/chat_commands.h"

#include <strings.h>

#include <array>
#include <vector>

#include "ui/frontend/controls/text_fitting.h"

namespace tessera::frontend {
namespace {

// ReadTypedChat turns index n into the enum value n + 1, so the order must follow
// LocalChatCommand: "/accept" at 1 gives kAccept, 2.
constexpr std::array<const char*, 3> kLocalCommands = {"/profile", "/accept", "/decline"};

// The word at `at` (blanks before it skipped), at most kMaxChatWord characters; `at` moves past it.
std::string NextWord(const std::string& text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    // Only the result is cut; `at` already stands behind the whole word.
    return text.substr(start, std::min(at - start, kMaxChatWord));
}

}  // namespace

TypedChat ReadTypedChat(const std::string& typed) {
    if (typed.empty()) return {};
    if (typed[0] == '/') {
        std::size_t at = 0;
        const std::string word = NextWord(typed, at);
        for (std::size_t n = 0; n < kLocalCommands.size(); ++n) {
            if (strcasecmp(word.c_str(), kLocalCommands[n]) != 0) continue;
            const auto command = static_cast<LocalChatCommand>(n + 1);
            return {command, command == LocalChatCommand::kProfile ? NextWord(typed, at) : std::string()};
        }
    }
    std::vector<char> plain(kMaxChatText + 1);
    StripTextMarkup(typed.c_str(), typed.size(), plain.data(), plain.size());
    return {LocalChatCommand::kNone, plain.data()};
}

std::string MakeWhisperLine(const std::string& name, const std::string& text) {
    return ("/w " + name + " " + text).substr(0, kMaxChatText);
}

}  // namespace tessera::frontend
