#include "net/turn_decoder.h"

#include "object/command_message.h"
#include "object/command_payload.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"

namespace tessera {

using platform::objects::DispatchRecord;
using platform::objects::MemoryStream;

// --- CommandDispatcher ---

DispatchRecord& CommandDispatcher::RecordFor(std::uint32_t eventCode) {
    auto found = records_.find(eventCode);
    if (found == records_.end()) {
        found = records_.emplace(eventCode, DispatchRecord::Create(eventCode)).first;
    }
    return *found->second;
}

void CommandDispatcher::RegisterCommandHandler(std::uint8_t actionId, EventHandlerFn handler) {
    if (!handler) return;
    RecordFor(CommandEventCode(actionId)).AddHandler(0, handler);
}

void CommandDispatcher::RegisterCommandListener(std::uint8_t actionId, EventListener* listener,
                                                std::int32_t handlerNumber) {
    if (!listener) return;
    RecordFor(CommandEventCode(actionId)).Add(handlerNumber, listener);
}

void CommandDispatcher::RegisterMessageListener(std::uint8_t messageId, EventListener* listener,
                                                std::int32_t handlerNumber) {
    if (!listener) return;
    RecordFor(DirectMessageEventCode(messageId)).Add(handlerNumber, listener);
}

bool CommandDispatcher::UnregisterHandler(std::uint32_t eventCode, EventHandlerFn handler) {
    const auto found = records_.find(eventCode);
    return found != records_.end() && found->second->RemoveHandler(handler);
}

void CommandDispatcher::UnregisterListener(const EventListener* listener) {
    if (!listener) return;
    for (auto& [code, record] : records_) record->Remove(listener);
}

bool CommandDispatcher::HasSubscribers(std::uint32_t eventCode) const {
    const auto found = records_.find(eventCode);
    return found != records_.end() && found->second->HasSubscriptions();
}

bool CommandDispatcher::Post(NetMessage& message) {
    const auto found = records_.find(message.code);
    if (found == records_.end() || !found->second->HasSubscriptions()) return false;
    found->second->Dispatch(&message);
    return true;
}

// --- CommandPolicy ---

bool CommandPolicy::IsCommandRefused(std::uint8_t player, std::uint8_t actionId) const {
    if (!IsPlayerOutOfPlay(player)) return false;
    return actionId != 98 && actionId != 104 && actionId != 105;
}

// --- TurnDecoder ---

namespace {

bool IsPauseGuarded(std::uint8_t id) {
    return id == 1 || (id >= 16 && id <= 21) || id == 28 || id == 29;
}

bool IsLockGuarded(std::uint8_t id) {
    return id >= 32 && id <= 50;
}

const char* KindText(TurnDecodeError::Kind kind) {
    switch (kind) {
        case TurnDecodeError::Kind::kUnderrun:
            return "command cut short";
        case TurnDecodeError::Kind::kOverLimit:
            return "command over its bounds dropped";
        case TurnDecodeError::Kind::kBadFraming:
            return "turn framing broken";
    }
    return "?";
}

}  // namespace

TurnDecoder::TurnDecoder(CommandDispatcher& dispatcher, const CommandPolicy* policy)
    : dispatcher_(dispatcher), policy_(policy) {}

void TurnDecoder::Report(TurnDecodeError::Kind kind, int recordIndex, std::uint8_t slot,
                         std::uint8_t actionId) const {
    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                "turn decoder: %s (record %d, slot %u, action %u)", KindText(kind),
                                recordIndex, unsigned{slot}, unsigned{actionId});
    if (onError_) onError_(errorContext_, TurnDecodeError{kind, recordIndex, slot, actionId});
}

bool TurnDecoder::IsRefused(std::uint8_t slot, std::uint8_t player, std::uint8_t actionId,
                            int recordIndex) const {
    // Only the live game refuses; what the replay record carries is played as it stands.
    if (recordIndex != kGameRecord) return false;
    if (slot > kHighestPlayerSlot) return true;
    if (!policy_) return false;
    if (policy_->IsCommandRefused(player, actionId)) return true;
    if (IsPauseGuarded(actionId) && policy_->HasPausingPlayer()) return true;
    if (IsLockGuarded(actionId) && policy_->IsCommandLockSet()) return true;
    return false;
}

void TurnDecoder::DecodeRun(std::span<const std::uint8_t> run, std::uint8_t slot, int recordIndex,
                            TurnDecodeStats& stats) {
    ++stats.runs;
    MemoryStream in(run.data(), static_cast<std::uint32_t>(run.size()));
    const std::uint8_t player = policy_ ? policy_->PlayerOfSlot(slot) : slot;
    // Both kinds live for the whole run; each command re-initialises the one it uses.
    CommandMessage plain;
    SpeedCommandMessage speed;
    while (!in.AtEnd()) {
        const std::uint8_t id = in.ReadUInt8();
        // An id nobody sends ends the run: its length is unknown, so nothing after it can be found.
        if (!IsKnownActionId(id)) return;
        CommandMessage& message = IsSpeedCommand(id) ? static_cast<CommandMessage&>(speed) : plain;
        if (IsSpeedCommand(id)) {
            speed.Init(id);
        } else {
            plain.Init(id);
        }
        message.player = player;
        message.origin = recordIndex;
        const PayloadRead read = ReadCommandPayload(id, in, message.payload);
        if (read == PayloadRead::kUnderrun) {
            Report(TurnDecodeError::Kind::kUnderrun, recordIndex, slot, id);
            return;
        }
        if (read == PayloadRead::kOverLimit) {
            Report(TurnDecodeError::Kind::kOverLimit, recordIndex, slot, id);
            ++stats.dropped;
            continue;
        }
        if (IsRefused(slot, player, id, recordIndex)) {
            ++stats.dropped;
            continue;
        }
        dispatcher_.Post(message);
        ++stats.posted;
    }
}

TurnDecodeStats TurnDecoder::DecodeCommands(std::span<const std::uint8_t> turn, int recordIndex) {
    TurnDecodeStats stats;
    MemoryStream in(turn.data(), static_cast<std::uint32_t>(turn.size()));
    lastTurnTime_ = in.ReadUInt16();
    if (in.Failed()) {
        stats.framingIntact = false;
        Report(TurnDecodeError::Kind::kBadFraming, recordIndex, 0, 0);
        return stats;
    }
    while (!in.AtEnd()) {
        const std::uint8_t slot = in.ReadUInt8();
        const std::uint16_t length = in.ReadUInt16();
        if (in.Failed() || length > in.Remaining()) {
            // A run that claims more than the message holds: trust nothing after it.
            stats.framingIntact = false;
            Report(TurnDecodeError::Kind::kBadFraming, recordIndex, slot, 0);
            break;
        }
        const std::span<const std::uint8_t> run = turn.subspan(in.Position(), length);
        in.ReadBytes(nullptr, length);
        DecodeRun(run, slot, recordIndex, stats);
    }
    return stats;
}

bool TurnDecoder::DecodeDirectMessage(std::span<const std::uint8_t> bytes, std::uint8_t slot,
                                      int recordIndex) {
    MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint8_t id = in.ReadUInt8();
    if (in.Failed()) {
        Report(TurnDecodeError::Kind::kUnderrun, recordIndex, slot, 0);
        return false;
    }
    DirectMessage message(id);
    message.player = policy_ ? policy_->PlayerOfSlot(slot) : slot;
    message.origin = recordIndex;
    const PayloadRead read = ReadDirectPayload(id, in, message.text);
    if (read != PayloadRead::kComplete) {
        Report(read == PayloadRead::kUnderrun ? TurnDecodeError::Kind::kUnderrun
                                              : TurnDecodeError::Kind::kOverLimit,
               recordIndex, slot, id);
        return false;
    }
    return dispatcher_.Post(message);
}

// --- framing writers ---

bool WriteTurnHeader(MemoryStream& out, std::uint16_t turnTime) {
    return out.WriteUInt16(turnTime);
}

bool WriteTurnRun(MemoryStream& out, std::uint8_t slot, std::span<const std::uint8_t> commands) {
    if (commands.size() > 0xFFFF) return false;
    return out.WriteUInt8(slot) && out.WriteUInt16(static_cast<std::uint16_t>(commands.size())) &&
           out.WriteBytes(commands.data(), static_cast<std::uint32_t>(commands.size()));
}

}  // namespace tessera
