#pragma once
// Every bound the network session puts on what peers send and on how long it waits for them, in
// one place. Peers are untrusted: a message over a bound is refused and logged, a wait that never
// ends is given up, and nothing a peer sends can make the session hold unbounded memory.

#include <cstdint>

namespace tessera::net_limits {

// --- waiting on peers (wall-clock milliseconds the game clock spends held) ---

// The clock holds while an acknowledgement list (message 34) is not empty; after this long the
// list is dropped as if every player had answered.
inline constexpr std::uint32_t kAckTimeoutMs = 30'000;
// The clock holds while a wait (message 36) is set; after this long the wait is cleared as if
// message 38 had come.
inline constexpr std::uint32_t kWaitTimeoutMs = 60'000;

// --- incoming queue ---

// The largest payload of one queued message (a full turn of twelve players is about 12.3 KB).
inline constexpr std::uint32_t kMaxMessageBytes = 64 * 1024;
// Payload bytes queued at once, for each of the two record groups (record flag 0: a replay
// stream; any other flag: the provider and the session's own turns).
inline constexpr std::uint32_t kMaxQueuedBytes = 4 * 1024 * 1024;
// Messages queued at once, for each group (empty payloads cost no bytes but still a node).
inline constexpr std::uint32_t kMaxQueuedMessages = 16 * 1024;

// --- fields of session messages ---

// Slot ids run from 1; a player without an index yet is named 0x80 + (slot id - 1), which must
// stay clear of the references 253 to 255.
inline constexpr std::uint8_t kMaxSlotId = 125;
// The setup blob of message 25.
inline constexpr std::uint32_t kSetupBlobBytes = 128;
// The text after a player's name.
inline constexpr std::uint32_t kPlayerTextBytes = 8;
// The data of one entry of message 44.
inline constexpr std::uint32_t kPlayerValueBytes = 16;
// Entries of a list (acknowledgements, player values, checksum records).
inline constexpr std::uint32_t kMaxListEntries = 64;
// A text of a session message, and the long texts of a few event messages.
inline constexpr std::uint32_t kMaxTextBytes = 256;
inline constexpr std::uint32_t kMaxLongTextBytes = 1024;
// The data of a checksum message (message 32).
inline constexpr std::uint32_t kMaxChecksumBytes = 64;

// --- synchronisation check ---

// Turns of own checksums kept to compare with late peers, and peer checksums kept for turns this
// machine has not reached yet (per group; older ones are forgotten).
inline constexpr std::uint32_t kChecksumWindowTurns = 128;

// --- the loopback provider ---

// Turn time of each timed turn, and the turns sent ahead when the game starts running.
inline constexpr std::uint16_t kLoopTurnMs = 100;
inline constexpr std::uint32_t kLoopLeadTurns = 2;
// At most this many timed turns per update (after a long stall the clock's backlog is capped at
// 4000 ms anyway).
inline constexpr std::uint32_t kLoopMaxTurnsPerUpdate = 40;

}  // namespace tessera::net_limits
