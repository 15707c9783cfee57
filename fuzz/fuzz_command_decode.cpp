// Command decoding from peer bytes. The first byte picks the input's kind:
//   0 mod 3: one command (action id byte, then arbitrary payload bytes), read by its reader;
//   1 mod 3: a whole turn message body, decoded on the live game (its second bit: replay record);
//   2 mod 3: a direct message.
// A payload read as complete must write back to exactly the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"

namespace {

using namespace tessera;
namespace objects = platform::objects;

class Toucher final : public objects::EventListener {
  public:
    int OnEvent(std::int32_t, objects::Event* event) override {
        // Re-encode what was delivered, which reads every field.
        MessageBuffer out;
        if (const CommandMessage* command = AsCommandMessage(event)) {
            if (!EncodeCommand(*command, out)) std::abort();
        } else if (const DirectMessage* direct = AsDirectMessage(event)) {
            if (!EncodeDirectMessage(*direct, out)) std::abort();
        }
        return 1;
    }
};

class FuzzPolicy final : public CommandPolicy {
  public:
    explicit FuzzPolicy(std::uint8_t bits) : bits_(bits) {}
    bool IsPlayerOutOfPlay(std::uint8_t player) const override { return (bits_ & 4) && player == 1; }
    bool HasPausingPlayer() const override { return bits_ & 8; }
    bool IsCommandLockSet() const override { return bits_ & 16; }

  private:
    std::uint8_t bits_;
};

void CheckOneCommand(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    const std::uint8_t id = bytes[0];
    objects::MemoryStream in(bytes.data() + 1, static_cast<std::uint32_t>(bytes.size() - 1));
    CommandPayload payload;
    const PayloadRead read = ReadCommandPayload(id, in, payload);
    if (read != PayloadRead::kComplete) return;
    CommandMessage message(id);
    message.payload = payload;
    MessageBuffer out;
    if (!EncodeCommand(message, out)) std::abort();
    const std::uint32_t consumed = in.Position() + 1;
    if (out.Length() != consumed || std::memcmp(out.Data(), bytes.data(), consumed) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        return true;
    }();
    (void)quiet;
    if (size == 0 || size > 0x10000) return 0;
    const std::uint8_t mode = data[0];
    const std::span<const std::uint8_t> rest(data + 1, size - 1);

    static Toucher toucher;
    static CommandDispatcher dispatcher;
    static const bool registered = [] {
        for (int id = 0; id < 256; ++id) {
            dispatcher.RegisterCommandListener(static_cast<std::uint8_t>(id), &toucher, id);
            dispatcher.RegisterMessageListener(static_cast<std::uint8_t>(id), &toucher, id);
        }
        return true;
    }();
    (void)registered;
    const FuzzPolicy policy(mode);
    TurnDecoder decoder(dispatcher, &policy);
    switch (mode % 3) {
        case 0:
            CheckOneCommand(rest);
            break;
        case 1:
            decoder.DecodeCommands(rest, (mode & 2) ? kReplayRecord : kGameRecord);
            break;
        default:
            decoder.DecodeDirectMessage(rest, static_cast<std::uint8_t>(mode >> 3), kGameRecord);
            break;
    }
    return 0;
}
