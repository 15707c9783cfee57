/*
 * Decides whether a widget, or an order's stored record of one, may be a target under a mask, and
 * gives the status that explains a refusal. GetTargetClassBits turns type, life, flags and status
 * word into one word of bits; CheckTargetBits runs that word through a fixed chain of rules and
 * stops at the first that fails. Live widgets and records differ in where their bits come from and
 * meet in that chain, so a rule added there holds for both. Nothing is kept between calls;
 * relations are read from the current game.
 */
#include "sim/units/search/target_classification.h"

#include "game/game.h"
#include "game/player_relations.h"
#include "object/type_registry.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {

namespace {

namespace tb = target_bits;

// The unit's status word bits behind the three unit pairs.
constexpr std::uint32_t kStatusMechanical = 0x8;
constexpr std::uint32_t kStatusSapper = 0x20;
constexpr std::uint32_t kStatusAncient = 0x80;

// A pair of classification bits: the mask's default when its field is zero, and the status when
// the target's bit is not allowed, for the first and the second bit of the pair.
struct Pair {
    std::uint32_t first;
    std::uint32_t second;
    // Stands in when the mask has neither bit of the pair.
    std::uint32_t fallback;
    // The refusals go by the bit the target has, not the bit the mask wanted: a living target
    // under a mask with kDead alone gets kLife's first status, 104.
    OrderCheckStatus refusedFirst;
    OrderCheckStatus refusedSecond;
};

// Life and vulnerability fall back to one bit, so mask 0 refuses corpses and invulnerable targets.
// The four pairs after them fall back to both bits and then refuse nothing.
constexpr Pair kLife{tb::kAlive, tb::kDead, tb::kAlive, 104, 137};
constexpr Pair kVulnerability{tb::kVulnerable, tb::kInvulnerable, tb::kVulnerable, 83, 135};
constexpr Pair kMechanical{tb::kOrganic, tb::kMechanical, tb::kOrganic | tb::kMechanical, 141, 140};
constexpr Pair kHero{tb::kHero, tb::kNonHero, tb::kHero | tb::kNonHero, 136, 102};
// 83 is also the answer for a refused vulnerable target and a refused non-ancient, so the status
// alone does not tell which pair failed.
constexpr Pair kSapper{tb::kNonSapper, tb::kSapper, tb::kNonSapper | tb::kSapper, 83, 142};
constexpr Pair kAncient{tb::kNonAncient, tb::kAncient, tb::kNonAncient | tb::kAncient, 83, 143};

// 0 when the pair lets the target through (or the target has neither bit and the pair is optional).
OrderCheckStatus CheckPair(const Pair& pair, const std::uint32_t bits, const std::uint32_t mask,
                           const bool always) {
    const std::uint32_t target = bits & (pair.first | pair.second);
    // An item has neither bit of the unit pairs and so passes even a mask with kHero alone. With
    // `always` set, a word with neither bit goes on and ends at refusedSecond, which is 137 for
    // kLife.
    if (target == 0 && !always) return 0;
    std::uint32_t allowed = mask & (pair.first | pair.second);
    if (allowed == 0) allowed = pair.fallback;
    if ((allowed & target) != 0) return 0;
    return (target & pair.first) != 0 ? pair.refusedFirst : pair.refusedSecond;
}

// The status that names the one type (or type set) a mask allows; 0 for a mask of another kind.
OrderCheckStatus OnlyAllowedTypeStatus(const std::uint32_t mask) {
    // The mask is compared as a whole, so one further bit makes it a mask of another kind: 0x2
    // answers 85, but 0x10002 (with kEnemy) answers 0.
    switch (mask) {
        case 0x2:
            return 85;
        case 0x4:
            return 86;
        case 0x8:
            return 87;
        case 0x10:
            return 88;
        case 0x20:
            return 89;
        case 0x40:
            return 90;
        case 0x80:
            return 91;
        case 0x100:
            return 92;
        case 0x200:
            return 93;
        case 0x48:
        case 0xC8:
            return 108;
        default:
            return 0;
    }
}

// Expects t and m to share no bit and t to have a bit from 0x2 to 0x200; the answer is then never
// 0, which CheckTargetBits needs to refuse the target.
OrderCheckStatus TypeMismatchStatus(const std::uint32_t t, const std::uint32_t m) {
    // Must come before the lookup below, which would answer 85 for structures and wards too.
    if (m == 0x2) return (t & 0x8) != 0 ? 127 : (t & 0x10) != 0 ? 128 : 85;
    if (const OrderCheckStatus status = OnlyAllowedTypeStatus(m)) return status;
    const bool groundOrAir = (m & 0x6) != 0;
    // A ground target gets 125 under mask 0xC, which takes air, and 124 under 0x18, which takes
    // neither ground nor air.
    if ((t & 0x2) != 0) return groundOrAir ? 125 : 124;
    if ((t & 0x4) != 0) return groundOrAir ? 126 : 124;
    // The first type bit from 0x8 up names the refused type.
    OrderCheckStatus status = 127;
    // The status counts up with the bit: 0x8 is 127, 0x20 is 129, 0x200 is 133. With several bits
    // set the lowest wins.
    for (std::uint32_t bit = 0x8; bit <= 0x200; bit <<= 1, ++status) {
        if ((t & bit) != 0) return status;
    }
    return 0;
}

// Puts the target in exactly one relation and asks the mask for that bit alone. The source's owner
// takes precedence over sourcePlayer.
OrderCheckStatus CheckRelation(const std::uint32_t mask, const Unit* unit, const std::int32_t owner,
                               const Unit* source, const std::int32_t sourcePlayer) {
    const std::int32_t player = source != nullptr ? source->OwnerPlayerIndex() : sourcePlayer;
    const auto refusedUnless = [mask](const std::uint32_t bit, const OrderCheckStatus status) {
        return (mask & bit) != 0 ? 0 : status;
    };
    // Comes before the owner test, since the source also belongs to its own player: a mask with
    // kPlayer but not kSelf refuses it with 120.
    if (unit != nullptr && unit == source) return refusedUnless(tb::kSelf, 120);
    if (owner == player) return refusedUnless(tb::kPlayer, 119);
    const Game* const game = GetGame();
    // Without a game, a target of another player counts as an enemy.
    if (game == nullptr || !PlayersFriendly(*game, player, owner)) return refusedUnless(tb::kEnemy, 123);
    if (PlayersSecondRelation(*game, player, owner)) return refusedUnless(tb::kAlly, 121);
    return refusedUnless(tb::kFriend, 122);
}

std::uint32_t PairBit(const std::uint32_t word, const std::uint32_t statusBit, const std::uint32_t set,
                      const std::uint32_t clear) {
    return (word & statusBit) != 0 ? set : clear;
}

}  // namespace

std::uint32_t WidgetTargetTypeBits(const Widget& widget) {
    const TypeCode code = widget.GetTypeCode();
    if (IsA(code, kUnitCode)) {
        return static_cast<std::uint32_t>(GetUnitTypeFlags(widget.typeRecord)) & tb::kTypeMask;
    }
    if (IsA(code, kItemCode)) return 0x20;
    // The mask keeps other flags of the type from landing on relation or pair bits.
    if (IsA(code, kDestructableCode)) return GetDestructableTypeFlags(widget.typeRecord) & tb::kTypeMask;
    return 0;
}

// A unit counts as dead while it dies and while its corpse lies: out of play with no life left.
// One out of play for another reason (carried, taken out) keeps its life. A corpse held from
// decaying (a live unit that lies in the first decay stage) is a corpse too.
bool WidgetStateTest(const Widget& widget) {
    const auto* const unit = AsUnit(widget);
    if (unit != nullptr) {
        // Either flag is enough whatever the life is; the other half needs both conditions, so a
        // carried unit with life left stays alive.
        return (unit->unitFlags & (Unit::kFlagDead | kUnitFlagDecayStage1)) != 0 ||
               (unit->IsDead() && !(unit->GetLife() > kUnitDeathLife));
    }
    return widget.IsDead();
}

std::uint32_t GetTargetClassBits(const Widget& widget) {
    std::uint32_t bits = WidgetTargetTypeBits(widget);
    bits |= WidgetStateTest(widget) ? tb::kDead : tb::kAlive;
    bits |= (widget.Flags() & kAgentFlagInvulnerable) != 0 ? tb::kInvulnerable : tb::kVulnerable;
    const auto* const unit = AsUnit(widget);
    if (unit == nullptr) return bits;
    const std::uint32_t status = unit->statusWord;
    bits |= PairBit(status, kStatusSapper, tb::kSapper, tb::kNonSapper);
    bits |= PairBit(status, kStatusMechanical, tb::kMechanical, tb::kOrganic);
    bits |= PairBit(status, kStatusAncient, tb::kAncient, tb::kNonAncient);
    // The top byte of a type code is its first character: 'Hpal' gives 'H', a hero, and 'hfoo'
    // gives 'h', none.
    const char first = static_cast<char>(unit->typeRecord >> 24);
    bits |= first >= 'A' && first <= 'Z' ? tb::kHero : tb::kNonHero;
    return bits;
}

// The order of the rules decides which status the player is told when several fail: type, life,
// vulnerability, mechanical, relation, then hero, sapper and ancient.
OrderCheckStatus CheckTargetBits(const std::uint32_t bits, const std::uint32_t mask, const bool isUnit,
                                 const Unit* unit, const std::int32_t owner, const Unit* source,
                                 const std::int32_t sourcePlayer) {
    const std::uint32_t t = bits & tb::kTypeMask;
    std::uint32_t m = mask & tb::kTypeMask;
    // Ground, air and structure. An item (0x20) under mask 0 is therefore refused, with 129.
    if (m == 0) m = 0xE;
    if ((m & tb::kNone) != 0 || t == 0 || (t & tb::kNone) != 0) return order_status::kNobody;
    if ((t & m) == 0) {
        if (const OrderCheckStatus status = TypeMismatchStatus(t, m)) return status;
    }
    if (const OrderCheckStatus status = CheckPair(kLife, bits, mask, true)) return status;
    if (const OrderCheckStatus status = CheckPair(kVulnerability, bits, mask, true)) return status;
    if (const OrderCheckStatus status = CheckPair(kMechanical, bits, mask, false)) return status;
    // Naming all five relations means the same as naming none, and neither needs a source.
    const bool everyRelation = (mask & tb::kRelations) == 0 || (mask & tb::kRelations) == tb::kRelations;
    if (isUnit && !everyRelation && (source != nullptr || sourcePlayer != -1)) {
        if (const OrderCheckStatus status = CheckRelation(mask, unit, owner, source, sourcePlayer))
            return status;
    }
    for (const Pair* pair : {&kHero, &kSapper, &kAncient}) {
        if (const OrderCheckStatus status = CheckPair(*pair, bits, mask, false)) return status;
    }
    return order_status::kAccepted;
}

OrderCheckStatus CheckTargetAllowed(const Widget& widget, const std::uint32_t mask, const Unit* source,
                                    const std::int32_t sourcePlayer) {
    constexpr OrderCheckStatus kOutOfWorld = 154;
    if ((widget.Flags() & kAgentFlagOutOfWorld) != 0) return kOutOfWorld;
    const auto* const unit = AsUnit(widget);
    return CheckTargetBits(GetTargetClassBits(widget), mask, unit != nullptr, unit,
                           unit != nullptr ? unit->OwnerPlayerIndex() : -1, source, sourcePlayer);
}

// No unit is passed on, so kSelf never applies: a record of the source itself is judged as its
// player's, by kPlayer.
OrderCheckStatus CheckRecordTargetAllowed(const OrderTarget& record, const std::uint32_t mask,
                                          const Unit* source, const std::int32_t sourcePlayer) {
    const bool isUnit = (record.bits & tb::kUnitTypes) != 0;
    return CheckTargetBits(record.bits, mask, isUnit, nullptr, record.owner, source, sourcePlayer);
}

// Exact type masks are answered first, so 0x2 gives 85 while 0x2 with kDead gives 104. What is
// left goes by ground and air, then structure: 0x18 gives 87, 0x30 gives 84.
OrderCheckStatus MaskTypeStatus(const std::uint32_t mask) {
    if (const OrderCheckStatus status = OnlyAllowedTypeStatus(mask)) return status;
    if ((mask & tb::kDead) != 0) return 104;
    switch (mask & 0x6) {
        case 0x6:
            return 84;
        case 0x2:
            return 85;
        case 0x4:
            return 86;
        default:
            return (mask & 0x8) != 0 ? 87 : 84;
    }
}

OrderTarget OrderTarget::FromWidget(const Widget& widget) {
    OrderTarget record;
    const auto* const unit = AsUnit(widget);
    Vector3 at{};
    // PositionPoint is not const, hence the cast; the widget is only read. Without a point, `at`
    // keeps its initial value.
    if (const MovingPointRef* const point = const_cast<Widget&>(widget).PositionPoint())
        at = point->GetPosition();
    record.Set(widget.typeRecord, GetTargetClassBits(widget), unit != nullptr ? unit->statusWord : 0,
               widget.OwnerPlayerIndex(), at.x, at.y);
    return record;
}

// Takes the classification stored in the pick and does not work it out again from a widget.
OrderTarget OrderTarget::FromPick(const WidgetGhost& pick) {
    OrderTarget record;
    const Vector3 at = pick.Point();
    record.Set(pick.typeCode, pick.classification, pick.interfaceBits, pick.OwnerIndex(), at.x, at.y);
    return record;
}

}  // namespace tessera
