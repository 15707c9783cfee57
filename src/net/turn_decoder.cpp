/*
 * Splits session message bytes into blocks labelled with a slot and turns the commands or messages
 * inside them into dispatched events. For a turn, DecodeCommands takes one block after another
 * through ReadBlock, has the context translate the slot into a player, and passes the bytes to
 * DecodeBlock, which adds to one shared result. Each block is decoded on a stream of its own, so a
 * command that breaks off costs only the rest of its block, while a broken block header ends the
 * turn.
 */
#include "net/turn_decoder.h"

#include "base/message_log.h"
#include "net/net_event_dispatcher.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

constexpr int kLogLevel = 5;

bool IsReplayPiece(std::uint8_t id) {
    return id == action::kDataPiece || id == action::kCompressedDataPiece || id == action::kDataBlockEnd;
}

// A block header {u8 slot, u16 length} and its bytes; false (stream failed) when short.
bool ReadBlock(MemoryStream& in, std::uint8_t& slot, std::span<const std::uint8_t>& bytes) {
    // Stored before any check, so a caller can still name the slot in its log when the block is
    // short.
    slot = in.ReadUInt8();
    const std::uint16_t length = in.ReadUInt16();
    if (in.Failed() || length > in.Remaining()) {
        in.MarkFailed();
        return false;
    }
    // A view into the stream's own memory, not a copy, so it holds only as long as that memory
    // does. It must be taken before the position moves past the block.
    bytes = std::span<const std::uint8_t>(in.Data() + in.Position(), length);
    return in.ReadBytes(nullptr, length);
}

}  // namespace

bool IsPauseGuarded(std::uint8_t id) {
    return id == action::kPause || (id >= 16 && id <= 21) || id == 28 || id == 29;
}

bool IsLockGuarded(std::uint8_t id) {
    return id >= 32 && id <= 50;
}

bool TurnDecoder::IsRefused(std::uint8_t playerRef, std::uint8_t id, int recordIndex) const {
    if (recordIndex != kGameRecord) return false;
    // The range test comes first, so the context is asked only about references 0 to 12; 0xff, the
    // mark for no player, is refused here.
    if (playerRef > kHighestCommandPlayer || context_.IsCommandRefused(playerRef, id)) return true;
    if (IsPauseGuarded(id) && context_.HasPausingPlayer()) return true;
    return IsLockGuarded(id) && context_.IsCommandLockSet();
}

void TurnDecoder::DecodeBlock(std::span<const std::uint8_t> block, std::uint8_t playerRef,
                              NetEventDispatcher& dispatcher, int recordIndex, TurnDecodeResult& result) {
    MemoryStream in(block.data(), static_cast<std::uint32_t>(block.size()));
    // Each command re-initialises the one of its kind; both live for the whole block.
    CommandMessage plain;
    SpeedCommandMessage speed;
    while (!in.AtEnd()) {
        const std::uint8_t id = in.ReadUInt8();
        // Nothing after an unknown id can be found: its length is unknown.
        if (!IsKnownActionId(id)) return;
        CommandMessage& command = IsSpeedCommand(id) ? static_cast<CommandMessage&>(speed) : plain;
        command.Init(id);
        command.player = playerRef;
        command.origin = recordIndex;
        const bool refused = IsRefused(playerRef, id, recordIndex);
        const PayloadRead read = ReadCommandPayload(id, in, command.payload);
        // The start of the next command is lost, so the block ends here; commands already
        // dispatched from it stand.
        if (read == PayloadRead::kUnderrun) {
            LogMessageF(kLogLevel, "network session: command %u of player %u cut short", unsigned{id},
                        unsigned{playerRef});
            ++result.dropped;
            result.intact = false;
            return;
        }
        if (read == PayloadRead::kOverLimit) {
            LogMessageF(kLogLevel, "network session: command %u of player %u over its bounds", unsigned{id},
                        unsigned{playerRef});
            ++result.dropped;
            continue;
        }
        if (refused) {
            ++result.dropped;
            continue;
        }
        // Tested after the refusal, so a piece from a refused player counts as dropped, while any
        // other piece counts as neither dropped nor delivered.
        if (IsReplayPiece(id)) {
            // Pieces of a streamed game feed the replay stream and are never dispatched.
            if (recordIndex == kReplayRecord && playerRef == 0) context_.ReceiveReplayPiece(command);
            continue;
        }
        if (id == action::kSessionByte) {
            // Counted as delivered like a dispatched command. The next command reuses this object,
            // so the context has to copy whatever it keeps.
            context_.DeferCommand(command);
        } else {
            dispatcher.Dispatch(command);
        }
        ++result.delivered;
    }
}

TurnDecodeResult TurnDecoder::DecodeCommands(MemoryStream& in, NetEventDispatcher& dispatcher,
                                             int recordIndex) {
    TurnDecodeResult result;
    const std::uint16_t turnTime = in.ReadUInt16();
    if (in.Failed()) {
        LogMessageF(kLogLevel, "network session: turn without its turn time");
        result.intact = false;
        return result;
    }
    // Without a game the result keeps its defaults: turn time 0, no blocks, and intact still true.
    if (recordIndex == kGameRecord && !context_.HasGame()) return result;
    result.turnTime = turnTime;
    while (!in.AtEnd()) {
        std::uint8_t slot = 0;
        std::span<const std::uint8_t> block;
        if (!ReadBlock(in, slot, block)) {
            LogMessageF(kLogLevel, "network session: turn block of slot %u cut short", unsigned{slot});
            result.intact = false;
            break;
        }
        ++result.blocks;
        if (block.empty()) continue;
        DecodeBlock(block, context_.PlayerOfSlot(slot, recordIndex), dispatcher, recordIndex, result);
    }
    return result;
}

std::uint32_t TurnDecoder::DecodePlayerMessages(MemoryStream& in, NetEventDispatcher& dispatcher,
                                                int recordIndex, std::uint8_t senderSlot) {
    std::uint8_t slot = 0;
    std::span<const std::uint8_t> block;
    if (!ReadBlock(in, slot, block)) {
        LogMessageF(kLogLevel, "network session: player messages cut short");
        return 0;
    }
    // With sender slot 3 and a block that names slot 5, the messages are still delivered, but
    // under the player of slot 3.
    if (senderSlot != 0 && slot != senderSlot) {
        LogMessageF(kLogLevel, "network session: player messages from slot %u name slot %u", unsigned{senderSlot},
                    unsigned{slot});
        slot = senderSlot;
    }
    const std::uint8_t sender = context_.PlayerOfSlot(slot, recordIndex);
    MemoryStream messages(block.data(), static_cast<std::uint32_t>(block.size()));
    DirectMessage message;
    std::uint32_t delivered = 0;
    while (!messages.AtEnd()) {
        const std::uint8_t type = messages.ReadUInt8();
        // Unlike an unknown command id, an unknown type does not end the block: the very next byte
        // is tried as a type, whatever it belonged to.
        if (!((type >= 16 && type <= 20) || type == kChatMessageId)) continue;  // skipped as one byte
        message.Init(type);
        message.player = sender;
        message.origin = recordIndex;
        const PayloadRead read = ReadDirectPayload(type, messages, message.text);
        if (read == PayloadRead::kUnderrun) {
            LogMessageF(kLogLevel, "network session: player message %u of player %u cut short",
                        unsigned{type}, unsigned{sender});
            break;
        }
        if (read == PayloadRead::kOverLimit) continue;
        dispatcher.Dispatch(message);
        ++delivered;
    }
    return delivered;
}

bool WriteTurnHeader(MemoryStream& out, std::uint16_t turnTime) {
    return out.WriteUInt16(turnTime);
}

bool WriteTurnBlock(MemoryStream& out, std::uint8_t slot, std::span<const std::uint8_t> commands) {
    // 65535 bytes still fit; 65536 returns false before anything is written.
    if (commands.size() > 0xFFFF) return false;
    // Writing stops at the first failure, so false from here can leave part of a block in the
    // stream.
    return out.WriteUInt8(slot) && out.WriteUInt16(static_cast<std::uint16_t>(commands.size())) &&
           out.WriteBytes(commands.data(), static_cast<std::uint32_t>(commands.size()));
}

}  // namespace tessera
