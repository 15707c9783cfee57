#pragma once
// Decoding of turn messages (session message 30) and direct player messages (31) into command and
// player-message events.
//
// A turn: u16 turn time, then player blocks to the end, each {u8 slot id, u16 length L, L bytes of
// commands}; a command is its action id byte followed by its payload (object/command_payload.h).
// The slot id of a block is written by whoever assembles the turn (the loopback from its own
// local player, a host from the connection the commands came in on), never taken from what a
// peer sent, so a block cannot speak for another player.
//
// Each command is rebuilt as its CommandMessage, stamped with the block's player reference and
// the record index, checked against the refusals (record 0 only), and delivered through the
// record's dispatcher. An unknown action id ends its block (its length is unknown); a refused
// command is read all the same so that the next one starts in the right place.
//
// Message 31: one block {u8 slot id, u16 length, bytes}; the bytes hold messages {u8 type,
// payload}: types 16 to 20 and 32 are read as DirectMessages and delivered, any other type is
// skipped as one byte.

#include <cstdint>
#include <span>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class CommandMessage;
class NetEventDispatcher;

// What the decoder asks of the session about the live game (record 0) and hands back to it.
class TurnContext {
  public:
    // The player reference of a slot on the record (0xff: none).
    virtual std::uint8_t PlayerOfSlot(std::uint8_t slot, int recordIndex) const = 0;
    // Record 0 decodes only while a game object exists.
    virtual bool HasGame() const = 0;
    // The player-state rule: refused for no player object; a player who may act sends anything,
    // any other only 98, 104 and 105.
    virtual bool IsCommandRefused(std::uint8_t playerRef, std::uint8_t actionId) const = 0;
    // Record 0 has a pausing player (paused, or a pause requested).
    virtual bool HasPausingPlayer() const = 0;
    // The command lock of network games.
    virtual bool IsCommandLockSet() const = 0;
    // Action 6: kept and delivered after the whole session message.
    virtual void DeferCommand(const CommandMessage& command) = 0;
    // Replay pieces (129 to 131) that record 1 received from player reference 0.
    virtual void ReceiveReplayPiece(const CommandMessage& /*command*/) {}

  protected:
    ~TurnContext() = default;
};

struct TurnDecodeResult {
    // The turn time; 0 when the header is short or record 0 has no game.
    std::uint16_t turnTime = 0;
    std::uint32_t delivered = 0;
    std::uint32_t dropped = 0;  // refused, over a bound or cut short
    std::uint32_t blocks = 0;
    bool intact = true;  // no short read anywhere
};

class TurnDecoder {
  public:
    explicit TurnDecoder(TurnContext& context) : context_(context) {}

    TurnDecodeResult DecodeCommands(platform::objects::MemoryStream& in, NetEventDispatcher& dispatcher,
                                    int recordIndex);
    // Message 31; answers the messages delivered. A non-zero sender slot (the connection the
    // message came in on) names the player instead of the block's slot id.
    std::uint32_t DecodePlayerMessages(platform::objects::MemoryStream& in, NetEventDispatcher& dispatcher,
                                       int recordIndex, std::uint8_t senderSlot = 0);

    // The refusal flag of a command on record 0 (record 1 refuses nothing).
    bool IsRefused(std::uint8_t playerRef, std::uint8_t actionId, int recordIndex) const;

  private:
    void DecodeBlock(std::span<const std::uint8_t> block, std::uint8_t playerRef,
                     NetEventDispatcher& dispatcher, int recordIndex, TurnDecodeResult& result);

    TurnContext& context_;
};

// Actions a pause holds back, and the typed text commands the command lock holds back.
bool IsPauseGuarded(std::uint8_t actionId);
bool IsLockGuarded(std::uint8_t actionId);
// The player indexes that can issue commands on the live game.
inline constexpr std::uint8_t kHighestCommandPlayer = 12;

// Writers of the turn framing: the session's loopback turn, hosts and tests.
bool WriteTurnHeader(platform::objects::MemoryStream& out, std::uint16_t turnTime);
// False when the block is longer than a u16 length can say.
bool WriteTurnBlock(platform::objects::MemoryStream& out, std::uint8_t slot,
                    std::span<const std::uint8_t> commands);

}  // namespace tessera
