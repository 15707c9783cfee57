#pragma once
// The payloads of command messages and their bytes on the wire: one writer and one reader per
// layout, agreeing byte for byte. A command travels as its action id byte followed by its
// payload; there is no length field, so a reader consumes exactly what its writer wrote.
//
// Little-endian throughout; a handle is two int32 {index, serial}; a Real is 4 bytes (its float
// bits); u8/u16/u32 are unsigned, i32 signed.
//
// | ids                                   | payload bytes after the id byte                      |
// |---------------------------------------|------------------------------------------------------|
// | 1, 2, 4, 5, 7                         | none                                                 |
// | 3, 6, 25                              | u8 value                                             |
// | 16                                    | u8 flags, u32 order id                               |
// | 17                                    | as 16, Real x, Real y                                |
// | 18                                    | as 17, handle target                                 |
// | 19                                    | as 18, handle second target                          |
// | 20                                    | as 17, u32 word x3, u8 byte, Real x, Real y (record) |
// | 21                                    | as 20, handle target                                 |
// | 22, 23                                | u8 mode, u8 count, count handles (the first 12 kept) |
// | 24                                    | u8 mode, u8 number                                   |
// | 26, 27                                | u8 value, handle agent                               |
// | 28, 33                                | handle agent                                         |
// | 29                                    | u8 flags, u32 word                                   |
// | 39, 40, 45, 80                        | u8 player slot, u32 word                             |
// | 46                                    | Real value                                           |
// | 81                                    | u8 player slot, i32 first amount, i32 second amount  |
// | 32, 34-38, 41-44, 47-50, 96-113, 131, | none                                                 |
// | 132, 133                              |                                                      |
// | 129, 130                              | u16 length, length bytes (at most 1021 kept)         |
//
// Direct messages (event codes 0xB0000 | id) carry a text: u16 length, then that many bytes, no
// terminator; at most 128 bytes for the in-game chat (id 32), 256 for every other id.
//
// Input from a peer is bounded on read: a selection above 12 handles keeps its first 12 (the rest
// are skipped); a piece above 1021 bytes or a text above its limit is consumed whole, so the
// commands after it stay aligned, and the reader answers kOverLimit so that the caller drops it.
// No read writes past a payload's storage.

#include <array>
#include <cstdint>
#include <variant>

#include "base/real.h"
#include "object/object_handle.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// The flags byte of order commands; the order handlers give its bits their meanings.
using CommandFlags = std::uint8_t;

inline constexpr std::uint32_t kMaxSelectedAgents = 12;
inline constexpr std::uint32_t kMaxDataPieceBytes = 1021;
inline constexpr std::uint32_t kMaxLobbyTextBytes = 256;
inline constexpr std::uint32_t kMaxChatTextBytes = 128;
inline constexpr std::uint8_t kChatMessageId = 32;
inline constexpr std::uint32_t kNoCommandOrderId = 0xFFFFFFFFu;
inline constexpr std::uint8_t kNoPlayerSlot = 255;

struct NoPayload {
    friend bool operator==(const NoPayload&, const NoPayload&) = default;
};

// 3 (speed setting), 6 (the session's own), 25 (a control-group number or 255).
struct BytePayload {
    std::uint8_t value = 0;
    friend bool operator==(const BytePayload&, const BytePayload&) = default;
};

// The target record of orders 20 and 21, copied whole by the sender.
struct TargetRecord {
    std::uint32_t words[3] = {};
    std::uint8_t byte = 0;
    Real x = 0;
    Real y = 0;
    friend bool operator==(const TargetRecord&, const TargetRecord&) = default;
};

// Orders 16 to 21: each id carries the fields its row of the table names.
struct OrderPayload {
    CommandFlags flags = 0;
    std::uint32_t orderId = kNoCommandOrderId;
    Real x = 0;
    Real y = 0;
    ObjectHandle target;
    ObjectHandle secondTarget;
    TargetRecord record;
    friend bool operator==(const OrderPayload&, const OrderPayload&) = default;
};

// 22, 23: the selected agents, at most 12.
struct SelectionPayload {
    std::uint8_t mode = 0;
    std::uint8_t count = 0;
    std::array<ObjectHandle, kMaxSelectedAgents> agents{};
    friend bool operator==(const SelectionPayload&, const SelectionPayload&) = default;
};

// 24: mode (1 or 3) and a control-group number.
struct ControlGroupPayload {
    std::uint8_t mode = 0;
    std::uint8_t number = 0;
    friend bool operator==(const ControlGroupPayload&, const ControlGroupPayload&) = default;
};

// 26, 27.
struct ByteAgentPayload {
    std::uint8_t value = 0;
    ObjectHandle agent;
    friend bool operator==(const ByteAgentPayload&, const ByteAgentPayload&) = default;
};

// 28, 33.
struct AgentPayload {
    ObjectHandle agent;
    friend bool operator==(const AgentPayload&, const AgentPayload&) = default;
};

// 29.
struct FlagsWordPayload {
    CommandFlags flags = 0;
    std::uint32_t word = 0;
    friend bool operator==(const FlagsWordPayload&, const FlagsWordPayload&) = default;
};

// 39, 40, 45, 80: a player slot and a word (80: the relation flags).
struct SlotWordPayload {
    std::uint8_t slot = kNoPlayerSlot;
    std::uint32_t word = 0;
    friend bool operator==(const SlotWordPayload&, const SlotWordPayload&) = default;
};

// 46.
struct RealPayload {
    Real value = 0;
    friend bool operator==(const RealPayload&, const RealPayload&) = default;
};

// 81: a player slot and two amounts.
struct SlotAmountsPayload {
    std::uint8_t slot = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
    friend bool operator==(const SlotAmountsPayload&, const SlotAmountsPayload&) = default;
};

// 129, 130: one piece of a data block, held inside the message.
struct DataPiecePayload {
    std::uint16_t length = 0;
    std::array<std::uint8_t, kMaxDataPieceBytes> bytes{};
    friend bool operator==(const DataPiecePayload&, const DataPiecePayload&) = default;
};

using CommandPayload = std::variant<NoPayload, BytePayload, OrderPayload, SelectionPayload,
                                    ControlGroupPayload, ByteAgentPayload, AgentPayload, FlagsWordPayload,
                                    SlotWordPayload, RealPayload, SlotAmountsPayload, DataPiecePayload>;

// The text of a direct message.
struct DirectTextPayload {
    std::uint16_t length = 0;
    std::array<char, kMaxLobbyTextBytes> text{};
    friend bool operator==(const DirectTextPayload&, const DirectTextPayload&) = default;
};

// Which layout an action id uses; kUnknown for the ids the turn stream does not carry (they end a
// player's run).
enum class PayloadKind : std::uint8_t {
    kUnknown,
    kNone,
    kByte,
    kOrder,
    kSelection,
    kControlGroup,
    kByteAgent,
    kAgent,
    kFlagsWord,
    kSlotWord,
    kReal,
    kSlotAmounts,
    kDataPiece,
};
PayloadKind PayloadKindOf(std::uint8_t actionId);
inline bool IsKnownActionId(std::uint8_t actionId) {
    return PayloadKindOf(actionId) != PayloadKind::kUnknown;
}

// The payload of the id as its message is constructed (the bracketed values of the table).
CommandPayload MakeCommandPayload(std::uint8_t actionId);

// True when the id is known and the payload has its layout (and its bounds).
bool PayloadFitsAction(std::uint8_t actionId, const CommandPayload& payload);

// Appends the id's payload. False, with nothing written, when the id is unknown or the payload is
// not the id's layout (or memory runs out).
bool WriteCommandPayload(std::uint8_t actionId, const CommandPayload& payload,
                         platform::objects::MemoryStream& out);

enum class PayloadRead : std::uint8_t {
    kComplete,
    kUnderrun,   // the bytes ran out first; the stream is in its overrun state
    kOverLimit,  // consumed whole but above a bound: drop the command
};
// Reads the id's payload into payload (made the id's layout first). An unknown id reads nothing
// and answers kUnderrun.
PayloadRead ReadCommandPayload(std::uint8_t actionId, platform::objects::MemoryStream& in,
                               CommandPayload& payload);

// The most bytes the direct message id may carry.
std::uint32_t DirectTextLimit(std::uint8_t messageId);
// False when the text is longer than the id allows (nothing written then).
bool WriteDirectPayload(std::uint8_t messageId, const DirectTextPayload& payload,
                        platform::objects::MemoryStream& out);
PayloadRead ReadDirectPayload(std::uint8_t messageId, platform::objects::MemoryStream& in,
                              DirectTextPayload& payload);

}  // namespace tessera
