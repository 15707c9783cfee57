/*
 * Turns a hit record into life lost and fans a unit's attack moments out to its abilities.
 * ApplyDamageToUnit is the centre: it runs the ability handlers in two passes over one DamageInfo,
 * scales that record by ArmorDamageFactor and DamageTypeFactor, then uses a separate final amount
 * for the floor, the event and the life change. Handlers and factors share the record, so the
 * order of the steps decides the numbers. The type factors sit in one static table, refilled when
 * the game's start serial changes. The ability walks differ in what ends them: some visit the
 * whole list, others stop at the first ability that accepts.
 */
#include "sim/units/combat/damage_rules.h"

#include <array>
#include <limits>

#include "base/game_constants.h"
#include "base/message_log.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_raise.h"
#include "object/handle_table.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/attacker_notice_rules.h"
#include "sim/units/combat/combat_names.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/sight/unit_sight.h"

namespace tessera {

namespace {

// -(1 - 0.94^n) x 100000, truncated toward zero.
constexpr std::array<std::int32_t, kArmorReductionEntries> kArmorReductionNumerators = {
    0,      -6000,  -11640, -16941, -21925, -26609, -31013, -35152, -39043, -42700, -46138,
    -49370, -52407, -55263, -57947, -60470, -62842, -65072, -67167, -69137, -70989,
};

// How near armor must be to 0 to take the rule of positive armor.
constexpr Real kArmorZeroTolerance = 0.001f;

// The cells' values before the game constants are read; every 0.01 is one the constants replace.
constexpr std::array<std::array<std::int32_t, kArmorTypes>, kAttackTypes> kStartCells = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 100, 100, 100, 100, 100, 1, 1},
    {0, 1, 100, 100, 1, 100, 100, 1},
    {0, 1, 100, 1, 1, 100, 1, 1},
    {0, 1, 100, 100, 1, 100, 1, 1},
    {0, 1, 100, 100, 1, 100, 1, 1},
    {0, 100, 100, 100, 100, 100, 100, 100},
}};

// Cells are stored row by row: attack type a against armor type b is cell a * kArmorTypes + b, so
// attack 2 against armor 1 is cell 17.
struct DamageTypeTable {
    std::array<Real, kAttackTypes * kArmorTypes> cells{};
    // The game the constant cells were read for; 0 before any.
    std::uint32_t filledFor = 0;
};

DamageTypeTable& TypeTable() {
    static DamageTypeTable table;
    return table;
}

// The order matters: the start cells go in first, then the constants overwrite their own cells.
// Attack 1 against armor 1 keeps its start value 100 / 100 = 1, while attack 2 against armor 1
// starts at 0.01 and ends as whatever its constant says.
void FillTypeTable(DamageTypeTable& table) {
    for (std::int32_t row = 0; row < kAttackTypes; ++row) {
        for (std::int32_t column = 0; column < kArmorTypes; ++column)
            table.cells[row * kArmorTypes + column] = Real(kStartCells[row][column]) / Real(100);
    }
    for (const combat_names::DamageFactorCell& cell : combat_names::kDamageFactorCells) {
        table.cells[cell.row * kArmorTypes + cell.column] =
            GetGameConstReal(combat_names::kCombatSection, cell.key);
    }
}

// Reads the unit's own flag word. Given several bits at once, it is true when at least one of them
// is set.
bool HasUnitFlag(const Unit& unit, std::uint32_t flag) {
    return (unit.unitFlags & flag) != 0;
}

// Immunity is a bit of Flags(), not of unitFlags, so HasUnitFlag cannot test it.
bool IsDamageImmune(const Unit& unit) {
    return (unit.Flags() & kAgentFlagDamageImmune) != 0;
}

// Amount first, then the second amount, each a Real multiply.
void ScaleDamage(DamageInfo& info, Real factor) {
    info.amount = info.amount * factor;
    info.extraAmount = info.extraAmount * factor;
}

// Null for no source and for a source that is not a unit. The type code check must come before the
// cast, which checks nothing itself.
Unit* SourceUnit(Agent* source) {
    if (source == nullptr || !IsA(source->GetTypeCode(), kUnitCode)) return nullptr;
    return static_cast<Unit*>(source);
}

// A unit without an owning player counts as kind 0, so the one-sided rule treats it like a unit
// whose controller has value 0.
std::int32_t ControllerKind(const Unit& unit) {
    const Player* const player = GetOwnerPlayer(unit);
    return player != nullptr ? static_cast<std::int32_t>(player->GetController()) : 0;
}

// The second pass: tiers 1 to 6 whose bits are set, each from the head of the list. False when a
// handler zeroed the hit.
bool RunSecondHandlerPass(const Unit& unit, DamageInfo& info, std::uint32_t mask) {
    for (std::int32_t tier = 1; tier <= 6; ++tier) {
        // The mask spares a walk of the list for tiers that nobody registered. Bits above 6 can be
        // set in it, but no handler runs for them here.
        if ((mask & (1u << tier)) == 0) continue;
        bool zeroed = false;
        ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
            if (ops.DamageHandlerTier() != tier) return true;
            ops.HandleDamage(info);
            // Tested after each handler, so the one that brings the amount to 0 is the last to see
            // the hit: later abilities of its tier and all later tiers are skipped.
            zeroed = info.amount == Real(0);
            return !zeroed;
        });
        if (zeroed) return false;
    }
    return true;
}

}  // namespace

// The entries are negative, so a caller that computes 1 - reduction gets a factor above 1: entry 3
// is -0.16941 and gives 1.16941.
Real ArmorReduction(const std::int32_t n) {
    if (n < 0 || n >= kArmorReductionEntries) return Real(0);
    return Real(kArmorReductionNumerators[n]) / Real(100000);
}

Real ArmorDamageFactor(const Real armor) {
    Real reduction;
    // Armor within the tolerance of 0 but below it (-0.001 exactly is not within) takes the table's
    // entry 0, which leaves the hit whole.
    if (RealNearlyEqual(armor, Real(0), kArmorZeroTolerance) || armor > Real(0)) {
        // With a constant of 0.06, armor 10 gives t = 0.6 and d = 1.6, so 0.375 is taken off and
        // the factor is 0.625. The share nears 1 as armor grows but does not reach it.
        const Real k = GetGameConstReal(combat_names::kCombatSection, combat_names::kArmorDamageFactorKey);
        const Real t = armor * k;
        const Real d = Real(1) + t;
        reduction = t / d;
    } else {
        // The fraction is dropped toward zero before the lookup, so armor -1.5 counts as -1 and
        // raises the hit by 6 percent.
        std::int32_t n = RealToInt32(armor);
        // -INT_MIN does not exist; every armor that low takes the last entry anyway.
        n = n == std::numeric_limits<std::int32_t>::min() ? kArmorReductionEntries - 1 : -n;
        // Must come before the lookup: ArmorReduction answers 0 beyond the table, so armor -25
        // would otherwise add nothing instead of the full 0.70989.
        if (n > kArmorReductionEntries - 1) n = kArmorReductionEntries - 1;
        reduction = ArmorReduction(n);
    }
    return reduction > Real(1) ? Real(0) : Real(1) - reduction;
}

Real DamageTypeFactor(const std::int32_t attackType, const std::int32_t armorType) {
    if (attackType < 0 || attackType >= kAttackTypes || armorType < 0 || armorType >= kArmorTypes) {
        LogMessageF(4, "damage: no factor for attack type %d against armor type %d", attackType, armorType);
        return Real(1);
    }
    DamageTypeTable& table = TypeTable();
    // Read again for each game: the constants may differ between maps.
    if (table.filledFor == 0 || table.filledFor != GameStartSerial()) {
        // The whole table is rebuilt, not just the cells that changed, so nothing of an earlier
        // game's constants remains.
        FillTypeTable(table);
        table.filledFor = GameStartSerial() != 0 ? GameStartSerial() : 1;
    }
    return table.cells[attackType * kArmorTypes + armorType];
}

Agent* GetUnitKiller(const Unit& unit) {
    return ResolveHandle(unit.killer.Handle());
}

void SetUnitKiller(Unit& unit, const Agent* killer) {
    SetToLiveAgent(unit.killer, killer);
}

// Takes the values out of the unit at once, because the alert is queued and read later, when the
// unit may have another owner or place.
UnitAttackedAlertDue AttackAlertFor(const Unit& unit) {
    return {unit.Handle(), unit.OwnerPlayerIndex(), unit.IsInPlayStrict(),
            unit.GetPositionRef()->GetPosition()};
}

// Three amounts are in play. entryAmount is the hit as it came, info.amount is what handlers and
// factors leave in the record, and final is what the event reports and life loses. They can
// differ: a hit of 10 with type factor 0.03 leaves 0.3 in the record but takes 1 life.
Real ApplyDamageToUnit(Unit& unit, DamageInfo& info) {
    if (HasUnitFlag(unit, kUnitFlagTakesNoDamage)) return Real(0);
    Agent* const source = info.source;
    if (HasUnitFlag(unit, Unit::kFlagComputerControlled) && source != nullptr &&
        (info.flags & kDamageFlagNoticeOnly) == 0) {
        NotifyAbilitiesOfAttacker(unit, source, unit);
    }
    // Kept from before any handler runs, for the one-sided rule further down.
    const Real entryAmount = info.amount;

    // First pass: tier 1 handles the hit now, other tiers are collected for the second pass.
    std::uint32_t mask = 0;
    // This pass does not stop at an amount of 0. The help call, the alert and the sound still
    // follow such a hit, and the test for 0 comes after them.
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        const std::int32_t tier = ops.DamageHandlerTier();
        if (tier == 1) {
            ops.HandleDamage(info);
        } else if (tier != 0) {
            // The mask with 31 keeps the shift count within the 32 bits of the word.
            mask |= 1u << (static_cast<std::uint32_t>(tier) & 31u);
        }
        return true;
    });
    if ((info.flags & kDamageFlagNoticeOnly) != 0) return Real(0);

    // Either of the two hit flags is enough to suppress the call, and so is either of the two
    // flags on the unit's side.
    if ((info.flags & (kDamageFlagNoAlert | kDamageFlagArea)) == 0 && source != nullptr &&
        !HasUnitFlag(unit, kUnitFlagCalledForHelp) && (unit.Flags() & kAgentFlagNoHelpCall) == 0) {
        UnitAbilityPort::Get().CallForHelp(unit, *source);
    }
    if ((info.flags & kDamageFlagProvocationOnly) != 0) return Real(0);
    // The alert goes out before the impact sound, as the interface has always heard them.
    const Unit* const sourceUnit = SourceUnit(source);
    // A source that is not a unit, or one that is no enemy, raises no alert, though the help call
    // above may still have gone out.
    if ((info.flags & kDamageFlagNoAlert) == 0 && sourceUnit != nullptr && IsUnitEnemyOf(*sourceUnit, unit))
        AppendGameEvent(AttackAlertFor(unit));
    PlayWidgetSoundIfVisible(unit, &info);
    if (info.amount == Real(0)) return Real(0);
    // Immunity is tested this late so that an immune unit still calls for help, raises the alert
    // and makes the sound.
    if (IsDamageImmune(unit) && (info.flags & kDamageFlagHitsImmune) == 0) return Real(0);
    if (mask != 0 && !RunSecondHandlerPass(unit, info, mask)) return Real(0);

    // Taken after the handlers but before armor and type factor, so those two cannot push a hit
    // below 1, or below its own amount if that was smaller: 0.5 with factor 0.4 gives 0.2 and is
    // raised back to 0.5.
    const Real floor = info.amount < Real(1) ? info.amount : Real(1);
    const bool armorIgnored = IsUnitStructure(unit, true) && HasUnitFlag(unit, kUnitFlagIgnoresArmor);
    if (!armorIgnored && info.kind == kDamageKindArmored)
        ScaleDamage(info, ArmorDamageFactor(unit.armor.Value()));
    // Such a structure is looked up in column 5 whatever its own armor type is.
    const Real typeFactor = DamageTypeFactor(info.attackType, armorIgnored ? 5 : unit.armorType);
    if (typeFactor != Real(1)) ScaleDamage(info, typeFactor);
    // The floor goes into final only and the record keeps its scaled amount, which the test for 0
    // after the event relies on.
    Real final = info.amount < floor ? floor : info.amount;

    if (IsGameSettingSet(kSettingOneSidedDamage) && sourceUnit != nullptr) {
        const std::int32_t sourceKind = ControllerKind(*sourceUnit);
        const std::int32_t unitKind = ControllerKind(unit);
        // Kind 0 is the favoured side. It takes nothing from the other kinds and deals 100 times
        // the entry amount to them, past handlers, armor, factors and floor: an entry of 0.5
        // becomes 50.
        if (sourceKind != 0 && unitKind == 0) {
            final = Real(0);
        } else if (sourceKind == 0 && unitKind != 0) {
            final = entryAmount * Real(100);
        }
    }
    PostUnitDamagedEvent(unit, final);
    // A type factor of 0 ends here: the floor made final 1 and the event reported it, but no life
    // is taken.
    if (info.amount == Real(0)) return Real(0);
    // Listeners of the event may have changed the unit.
    if (IsDamageImmune(unit) && (info.flags & kDamageFlagHitsImmune) == 0) return Real(0);

    // A hit equal to the remaining life is lethal too, and so is a further hit on a unit already
    // at 0.
    if (!(final < unit.GetLife())) {
        if ((info.flags & kDamageFlagMarkLethal) != 0 && !IsUnitStructure(unit, true))
            unit.unitFlags |= kUnitFlagLethalMark;
        // An earlier killer is kept as long as its handle resolves. The link is set before life
        // changes, so it is already in place when AddLife runs.
        if (GetUnitKiller(unit) == nullptr) SetUnitKiller(unit, source);
    }
    const Real change = unit.AddLife(-final);
    // Answers what life really lost, not the size of the hit: 5 against a life of 3 gives 3.
    return -change;
}

// --- Walks. ---

void NotifyAbilitiesOfAttacker(Unit& unit, Agent* source, Unit& victim) {
    AttackerNoticeRules& rules = AttackerNoticePort::Get();
    // Asked once before the walk, so one answer holds for all abilities of the list.
    const bool rulesHear = rules.HearsFor(unit);
    ForEachAbility(unit, [&](UnitOwnedAgent& ability, AbilityOperations& ops) {
        ops.NoticeAttacker(source, victim);
        if (rulesHear) rules.AbilityHeardAttacker(ability, source, victim);
        return true;
    });
}

void NotifyAbilitiesAttackStopped(const Unit& unit, Agent* target) {
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        ops.OnUnitAttackStopped(target);
        return true;
    });
}

void ApplyAttackEffects(const Unit& unit, Agent* target, DamageInfo& info) {
    // Lives across the tiers: an effect applied in tier 11 also shuts out tiers 12 to 15.
    bool done = false;
    for (std::int32_t tier = 9; tier <= 17; ++tier) {
        const bool exclusive = tier >= 10 && tier <= 15;
        ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
            if (ops.AttackEffectTier() != tier) return true;
            // Asked only after the tier matched, and it ends this tier's walk. While nothing has
            // applied, an ability that refuses leaves the turn to the next one of its tier or of a
            // later exclusive tier.
            if (exclusive && done) return false;
            const bool applied = ops.ApplyAttackEffect(target, info);
            if (exclusive && applied) done = true;
            return true;
        });
    }
}

// The numbers do not run in step: weapon kinds 5, 6 and 7 become 3, 4 and 5, while weapon kind 3
// becomes 6. Do not use one in place of the other.
std::int32_t AttackLaunchKind(const std::int32_t weaponKind) {
    switch (weaponKind) {
        case 1:
        case 4:
            return kAttackLaunchDirect;
        case 2:
            return 2;
        case 5:
            return 3;
        case 6:
            return 4;
        case 7:
            return 5;
        case 3:
            return 6;
        case 8:
            return 7;
        default:
            return 0;
    }
}

bool AbilityTakesOverLaunch(const Unit& unit, const std::int32_t launch, Agent* target, void* data) {
    for (std::int32_t tier = 19; tier <= 21; ++tier) {
        bool taken = false;
        // The list is walked anew for each tier, so a tier 19 ability at the end of the list is
        // asked before a tier 20 one at its head.
        ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
            if (ops.LaunchTier() != tier) return true;
            taken = ops.TakeOverLaunch(launch, target, data);
            return !taken;
        });
        if (taken) return true;
    }
    return false;
}

void NotifyAbilitiesAttackDealt(const Unit& unit, Agent* target, DamageInfo& info, const Real dealt) {
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        ops.OnAttackDealt(target, info, dealt);
        return true;
    });
}

namespace {
using AbilityCheck = bool (AbilityOperations::*)(std::uint32_t, std::uint32_t);
// The walk ends at the first true answer, so any holds that answer and is not overwritten by a
// later false. A unit without abilities answers false.
bool AnyAbilityAnswers(const Unit& unit, const AbilityCheck check, const std::uint32_t a,
                       const std::uint32_t b) {
    bool any = false;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        any = (ops.*check)(a, b);
        return !any;
    });
    return any;
}
}  // namespace

bool AnyAbilityCheckA(const Unit& unit, const std::uint32_t a, const std::uint32_t b) {
    return AnyAbilityAnswers(unit, &AbilityOperations::CheckA, a, b);
}

bool AnyAbilityCheckB(const Unit& unit, const std::uint32_t a, const std::uint32_t b) {
    return AnyAbilityAnswers(unit, &AbilityOperations::CheckB, a, b);
}

}  // namespace tessera
