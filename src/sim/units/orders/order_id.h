#pragma once
// Order ids, the well-known orders the order code itself names, and the status numbers with which
// abilities and units answer whether they can carry an order out (the smallest answer wins).

#include <cstdint>

namespace tessera {

// 0xD0000 plus n, n below 1024. Task event codes use the same numbering.
using OrderId = std::uint32_t;
inline constexpr OrderId kFirstOrderId = 0xD0000;

namespace order_ids {
// The orders a unit carries out itself when no ability takes them.
inline constexpr OrderId kStop = 0xD0004;
inline constexpr OrderId kSmart = 0xD0005;  // always accepted; a queued one counts for nothing
inline constexpr OrderId kUnitOwnOrderA = 0xD0006;
inline constexpr OrderId kUnitOwnOrderB = 0xD000E;
// The orders the commands give with a unit or with two values.
inline constexpr OrderId kUnitRef = 0xD0009;
inline constexpr OrderId kValues = 0xD000A;
// "No order", where an order-id operation may have none.
inline constexpr OrderId kNone = 0xD0142;
}  // namespace order_ids

using OrderCheckStatus = std::int32_t;
namespace order_status {
inline constexpr OrderCheckStatus kAccepted = 0;
// A target or record check of a command answering exactly this refuses without the point check.
inline constexpr OrderCheckStatus kTargetRefused = 1;
// The answering ability is disabled.
inline constexpr OrderCheckStatus kDisabled = 165;
// A target refusal that the interface is told of (the game's target flag); choosing the ability
// to run a target order takes it as accepted.
inline constexpr OrderCheckStatus kTargetFlagged = 169;
// Nobody can: no ability, a blocked one, or a unit that refuses orders.
inline constexpr OrderCheckStatus kNobody = 170;
}  // namespace order_status

// Costs for choosing one unit of many: smaller is better; this means none.
inline constexpr std::uint32_t kNoOrderCost = 0xFFFFFFFFu;

}  // namespace tessera
