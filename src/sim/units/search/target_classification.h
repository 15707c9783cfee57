#pragma once
// Which widgets an ability, attack or effect may act on. A widget is described by classification
// bits; an allowed-target mask (read from the data files' flag words, ParseFlagWords) names the
// bits it accepts plus the relations to the checking unit. The check answers an order status: 0
// when the target is allowed, else the number of the first rule that failed (it selects the
// message the player is shown).
//
// Classification bits:
//   0x001..0x200          type bits (ground 0x2, air 0x4, structure 0x8, ward 0x10, item 0x20, ...)
//   0x100000 / 0x200000   agent flag 0x8 clear / set (vulnerable / invulnerable)
//   0x400000 / 0x800000   a hero type (upper-case first character) / another unit; units only
//   0x1000000 / 0x2000000 alive / dead
//   0x4000000 / 0x8000000, 0x10000000 / 0x20000000, 0x40000000 / 0x80000000
//                         the unit's status word bits 0x8, 0x20 and 0x80 clear / set; units only
// Exactly one bit of each pair is set; a widget that is no unit has neither bit of the unit pairs.
//
// A mask adds the relation bits 0x1000 (the checking unit itself), 0x2000 (its player), 0x4000
// (an ally), 0x8000 (any other player that is no enemy) and 0x10000 (an enemy); type bit 0x1
// allows no target at all. A zero field of the mask takes its default: type bits 0xE, alive,
// vulnerable, every relation, both bits of the other pairs.

#include <cstdint>

#include "sim/units/orders/order_id.h"

namespace tessera {

class Unit;
class Widget;
struct OrderTarget;

namespace target_bits {
inline constexpr std::uint32_t kTypeMask = 0x3FF;
inline constexpr std::uint32_t kNone = 0x1;
inline constexpr std::uint32_t kSelf = 0x1000;
inline constexpr std::uint32_t kPlayer = 0x2000;
inline constexpr std::uint32_t kAlly = 0x4000;
inline constexpr std::uint32_t kFriend = 0x8000;
inline constexpr std::uint32_t kEnemy = 0x10000;
inline constexpr std::uint32_t kRelations = 0x1F000;
inline constexpr std::uint32_t kVulnerable = 0x100000;
inline constexpr std::uint32_t kInvulnerable = 0x200000;
inline constexpr std::uint32_t kHero = 0x400000;
inline constexpr std::uint32_t kNonHero = 0x800000;
inline constexpr std::uint32_t kAlive = 0x1000000;
inline constexpr std::uint32_t kDead = 0x2000000;
inline constexpr std::uint32_t kOrganic = 0x4000000;
inline constexpr std::uint32_t kMechanical = 0x8000000;
inline constexpr std::uint32_t kNonSapper = 0x10000000;
inline constexpr std::uint32_t kSapper = 0x20000000;
inline constexpr std::uint32_t kNonAncient = 0x40000000;
inline constexpr std::uint32_t kAncient = 0x80000000;
// A record counts as a unit when its type bits include any of these.
inline constexpr std::uint32_t kUnitTypes = 0x1E;
}  // namespace target_bits

// Agent flag bits of a widget: out of the world (hidden or suspended), invulnerable.
inline constexpr std::uint32_t kAgentFlagOutOfWorld = 0x1;
inline constexpr std::uint32_t kAgentFlagInvulnerable = 0x8;

// The widget's type bits: a unit's from its type's targeted-as words, an item's 0x20, a
// destructable's its type's flags (0x40 to 0x200); 0 for the others.
std::uint32_t WidgetTargetTypeBits(const Widget& widget);
// True for a widget that counts as dead: a dying unit or a unit's corpse, another widget that
// says so (a destructable without life).
bool WidgetStateTest(const Widget& widget);

std::uint32_t GetTargetClassBits(const Widget& widget);

// source: the checking unit, or null; sourcePlayer: the player used without a source (-1: none).
// 154 for a widget out of the world (agent flag 0x1).
OrderCheckStatus CheckTargetAllowed(const Widget& widget, std::uint32_t mask, const Unit* source,
                                    std::int32_t sourcePlayer);
OrderCheckStatus CheckRecordTargetAllowed(const OrderTarget& record, std::uint32_t mask, const Unit* source,
                                          std::int32_t sourcePlayer);
// The rule chain both share; unit is the target when it is a unit (else null), owner its owner.
OrderCheckStatus CheckTargetBits(std::uint32_t bits, std::uint32_t mask, bool isUnit, const Unit* unit,
                                 std::int32_t owner, const Unit* source, std::int32_t sourcePlayer);
// The status that names the target type of a mask, to explain a refusal without a target.
OrderCheckStatus MaskTypeStatus(std::uint32_t mask);

}  // namespace tessera
