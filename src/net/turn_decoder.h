#pragma once
// Decoding of turn messages into command messages, and the handlers they are posted to.
//
// A turn message body: u16 turn time, then per player slot {u8 slot, u16 length, commands}, each
// command its action id byte followed by its payload. The decoder reads every command of a run,
// builds its message (player = the slot's player, origin = the connection record), posts it to the
// handlers of 0xA0000 | id unless it is refused or cut short, and destroys it. An unknown id ends
// that player's run. Refusals apply to the live game (record 0) only.

#include <cstdint>
#include <map>
#include <span>

#include "platform/objects/event_dispatch.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class NetMessage;

// The handlers of command and direct-message event codes. Subscriptions of one code are called in
// the order they were registered.
class CommandDispatcher {
  public:
    using EventHandlerFn = platform::objects::EventHandlerFn;
    using EventListener = platform::objects::EventListener;

    CommandDispatcher() = default;
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;

    // A static handler of 0xA0000 | id (called with value 0).
    void RegisterCommandHandler(std::uint8_t actionId, EventHandlerFn handler);
    // A listener of 0xA0000 | id, called with its handler number.
    void RegisterCommandListener(std::uint8_t actionId, EventListener* listener, std::int32_t handlerNumber);
    // A listener of direct messages 0xB0000 | id.
    void RegisterMessageListener(std::uint8_t messageId, EventListener* listener, std::int32_t handlerNumber);
    bool UnregisterHandler(std::uint32_t eventCode, EventHandlerFn handler);
    // Removes the listener from every code.
    void UnregisterListener(const EventListener* listener);
    void Clear() { records_.clear(); }

    bool HasSubscribers(std::uint32_t eventCode) const;
    // Delivers the message to the subscriptions of its event code; false when there are none.
    bool Post(NetMessage& message);

  private:
    platform::objects::DispatchRecord& RecordFor(std::uint32_t eventCode);

    // Keyed by code in a fixed order, so nothing depends on hash buckets.
    std::map<std::uint32_t, platform::objects::DispatchRecordPtr> records_;
};

// What the session decides about commands of the live game. The defaults refuse nothing.
class CommandPolicy {
  public:
    virtual ~CommandPolicy() = default;
    // The player index a slot's commands are issued by.
    virtual std::uint8_t PlayerOfSlot(std::uint8_t slot) const { return slot; }
    virtual bool IsPlayerOutOfPlay(std::uint8_t /*player*/) const { return false; }
    // A player out of play may still send 98, 104 and 105.
    virtual bool IsCommandRefused(std::uint8_t player, std::uint8_t actionId) const;
    // Record 0 names a pausing player.
    virtual bool HasPausingPlayer() const { return false; }
    // The session's command lock (hot-key commands 32-50).
    virtual bool IsCommandLockSet() const { return false; }
};

struct TurnDecodeError {
    enum class Kind : std::uint8_t {
        kUnderrun,    // a command's payload ran past the end of its run; the run ends
        kOverLimit,   // a selection, piece or text above its bound; read whole and dropped
        kBadFraming,  // a run header or length that passes the message's end; the turn ends
    };
    Kind kind;
    int recordIndex;
    std::uint8_t slot;
    std::uint8_t actionId;
};
using TurnDecodeErrorFn = void (*)(void* context, const TurnDecodeError& error);

struct TurnDecodeStats {
    std::uint32_t posted = 0;
    std::uint32_t dropped = 0;  // refused or over a bound
    std::uint32_t runs = 0;
    bool framingIntact = true;
};

class TurnDecoder {
  public:
    // The policy may be null (nothing refused); both must outlive the decoder.
    explicit TurnDecoder(CommandDispatcher& dispatcher, const CommandPolicy* policy = nullptr);

    void SetPolicy(const CommandPolicy* policy) { policy_ = policy; }
    void SetErrorCallback(TurnDecodeErrorFn callback, void* context) {
        onError_ = callback;
        errorContext_ = context;
    }

    // Decodes one turn message body (after the session's message header).
    TurnDecodeStats DecodeCommands(std::span<const std::uint8_t> turn, int recordIndex);
    // Decodes one player's run of commands.
    void DecodeRun(std::span<const std::uint8_t> run, std::uint8_t slot, int recordIndex,
                   TurnDecodeStats& stats);
    // A direct message from a player slot: id byte, then its text. False when it was not posted.
    bool DecodeDirectMessage(std::span<const std::uint8_t> bytes, std::uint8_t slot, int recordIndex);

    // The turn time of the last decoded turn.
    std::uint16_t LastTurnTime() const { return lastTurnTime_; }

  private:
    bool IsRefused(std::uint8_t slot, std::uint8_t player, std::uint8_t actionId, int recordIndex) const;
    void Report(TurnDecodeError::Kind kind, int recordIndex, std::uint8_t slot, std::uint8_t actionId) const;

    CommandDispatcher& dispatcher_;
    const CommandPolicy* policy_;
    TurnDecodeErrorFn onError_ = nullptr;
    void* errorContext_ = nullptr;
    std::uint16_t lastTurnTime_ = 0;
};

// Slots above this are refused on the live game.
inline constexpr std::uint8_t kHighestPlayerSlot = 12;

// Writers of the turn framing, for the session's outgoing turn and for tests.
bool WriteTurnHeader(platform::objects::MemoryStream& out, std::uint16_t turnTime);
// False when the run is longer than a u16 length can say.
bool WriteTurnRun(platform::objects::MemoryStream& out, std::uint8_t slot,
                  std::span<const std::uint8_t> commands);

}  // namespace tessera
