// Received chat and chat commands over any bytes: the first two bytes give the stored length,
// the rest the text. Neither may read past the text nor return more than the limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "object/command_payload.h"
#include "ui/game/panels/chat_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    tessera::DirectTextPayload payload;
    payload.length = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::size_t copied = std::min(size - 2, payload.text.size());
    std::memcpy(payload.text.data(), data + 2, copied);
    if (tessera::ReceivedChatText(payload).size() > tessera::kChatReceiveLimit) std::abort();
    tessera::ChatMutes mutes;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto result = tessera::RunChatCommandText(
        text, [](const int player) { return "Player " + std::to_string(player + 1); }, mutes, false);
    if (result.player < 0 || result.player > tessera::kChatPlayers) std::abort();
    return 0;
}
