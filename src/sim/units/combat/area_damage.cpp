/*
 * Deals damage to everything a blast reaches, and decides which units are immune to effects.
 * DamageArea copies its bands into a Blast, lets a unit or widget search collect the targets with
 * their amounts, and hits them only after the search has ended. Because a hit may remove objects,
 * targets are kept as handles and the source is resolved again before each use in that phase. The
 * hits note one unit per owning player, and from these notes a surviving source is revealed and
 * the units around are alerted. DamageAreaLater hands the same blast to a timed agent, or carries
 * it out at once when there is no delay.
 */
#include "sim/units/combat/area_damage.h"

#include <algorithm>
#include <vector>

#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/shape_list.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/delayed_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// This code is matched with IsA, so derived classes count too; the other shield, form and buff
// codes below are looked up by exact class.
constexpr TypeCode kShieldAbility = CodeFromString("Amim");
constexpr TypeCode kShieldBuff = CodeFromString("Bams");
constexpr TypeCode kActiveShieldAbility = CodeFromString("AOww");
constexpr TypeCode kFormAbility = CodeFromString("Astn");
constexpr TypeCode kHolyBuffA = CodeFromString("BHds");
constexpr TypeCode kHolyBuffB = CodeFromString("BHav");
// A unit with this buff takes only a zero record from any blast.
constexpr TypeCode kLiftedBuff = CodeFromString("Bcyc");
// The path flag that both the place and the block flags of an air type have.
constexpr std::int32_t kAirMoveBit = 0x4;
// The layer bit of the shape a unit may stand inside.
constexpr std::uint32_t kInsideShapeLayer = 2;

// A handle and not a pointer, since an earlier hit of the same blast may remove a later target.
struct Target {
    ObjectHandle handle;
    Real amount;
};

// The state of one DamageArea call.
struct Blast {
    Real x = 0;
    Real y = 0;
    std::array<Real, kMaxDamageBands> radii{};
    std::array<Real, kMaxDamageBands> amounts{};
    std::int32_t count = 0;
    Real largestRadius = 0;
    Real largestAmount = 0;
    std::uint32_t kind = 0;
    std::uint32_t flags = 0;
    std::int32_t attackType = 0;
    AreaDamageFilter filter = nullptr;
    std::uintptr_t filterValue = 0;
    Unit* source = nullptr;
    // Kept beside the pointer so that LiveSource can tell whether the pointer still names the same
    // object.
    ObjectHandle sourceHandle;
    bool sourceAtCentre = false;
    // Indexed by owning player; a later hit on the same player's units replaces the earlier entry.
    LastHitPerPlayer lastHit{};
    std::vector<Target> targets;
};

// The amount the blast gives the widget: the largest when the source stands at the centre inside
// the widget's shape, else the smallest band that reaches it (the first of equal radii).
Real AmountFor(const Blast& blast, Widget& widget) {
    // The flag is set only when there is a source, so the pointer is not null here.
    if (blast.sourceAtCentre && UnitInsideWidgetShape(*blast.source, widget)) return blast.largestAmount;
    const MovingPointRef* const position = widget.PositionPoint();
    if (position == nullptr) return Real(0);
    Real amount = Real(0);
    // Starting at twice the largest radius lets the widest band pass the strict comparison. With
    // bands 100 for 50 and 200 for 25, best starts at 400: a widget within 100 takes 50, because
    // 200 < 100 then fails, and one reached only by the 200 band takes 25. The order of the bands
    // does not matter.
    Real best = blast.largestRadius * Real(2);
    for (std::int32_t i = 0; i < blast.count; ++i) {
        if (blast.radii[i] < best && position->IsWithinRangeOfPoint(blast.radii[i], blast.x, blast.y)) {
            best = blast.radii[i];
            amount = blast.amounts[i];
        }
    }
    return amount;
}

void Consider(Blast& blast, Widget& widget) {
    const Real amount = AmountFor(blast, widget);
    // A widget that no band reaches has amount 0 and is dropped here, as is one whose band carries
    // no positive amount.
    if (!(amount > Real(0))) return;
    // The filter runs while targets are being collected, so it sees each widget as it was before
    // any hit of this blast.
    if (blast.filter != nullptr && !blast.filter(widget, blast.filterValue)) return;
    blast.targets.push_back({widget.Handle(), amount});
}

// The context must be the Blast that DamageArea passes to the search; the cast cannot check it.
std::int32_t CollectWidget(Widget& widget, void* context) {
    Consider(*static_cast<Blast*>(context), widget);
    return 1;
}

std::int32_t CollectUnit(Unit& unit, void* context) {
    Consider(*static_cast<Blast*>(context), unit);
    return 1;
}

// The widget as a unit that can take hits: null for other widgets and for units that refuse
// orders (the dead among them).
Unit* AsLiveUnit(Widget& widget) {
    auto* const unit = dynamic_cast<Unit*>(&widget);
    if (unit == nullptr || (unit->unitFlags & Unit::kFlagRefusesOrders) != 0) return nullptr;
    return unit;
}

bool IsImmune(const Blast& blast, Widget& widget, const Unit* unit) {
    // Tested before the kind of damage, so this buff holds even against attack and unblockable
    // damage, which skip the immunity checks below.
    if (unit != nullptr && FindAbility(*unit, kLiftedBuff) != nullptr) return true;
    if (blast.kind == kDamageKindAttack || blast.kind == kDamageKindUnblockable) return false;
    return widget.IsImmuneToEffects() || (unit != nullptr && IsUnitImmuneToEffects(*unit));
}

// The source while it lives: a hit may have removed it.
Unit* LiveSource(const Blast& blast) {
    // The pointer is only compared and not followed, because it may be stale after a hit.
    if (blast.source == nullptr || ResolveHandle(blast.sourceHandle) != blast.source) return nullptr;
    return blast.source;
}

// The players whose units the blast hit see its source for the shortest reveal.
void RevealSourceToPlayersHit(Unit& source, const LastHitPerPlayer& lastHit) {
    std::int32_t entries[kAreaDamagePlayers] = {};
    // The entries are only tested for null, so it does not matter here whether the units hit are
    // still alive.
    for (std::size_t i = 0; i < lastHit.size(); ++i) entries[i] = lastHit[i] != nullptr ? 1 : 0;
    SetUnitVisibleMask(source, entries, 0);
}

void Hit(Blast& blast, const Target& target) {
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(target.handle));
    if (widget == nullptr) return;
    Unit* const unit = AsLiveUnit(*widget);
    // An immune target is still hit, but with amount 0 and the provocation-only flag: a band of 50
    // becomes a hit of 0 that still passes through DamageWidget.
    const bool immune = IsImmune(blast, *widget, unit);
    // The source is looked up for each hit; once a hit has removed it, the remaining targets are
    // hit without a source.
    DamageInfo info = InitDamageInfo(immune ? Real(0) : target.amount, blast.kind, LiveSource(blast),
                                     blast.flags | (immune ? kDamageFlagProvocationOnly : 0), 0);
    info.attackType = blast.attackType;
    DamageWidget(*widget, info);
    // Items, destructables and units that already refused orders before the hit take it but are
    // not noted for a player. Immune units are noted.
    if (unit == nullptr) return;
    const std::int32_t owner = unit->OwnerPlayerIndex();
    // The bounds test guards the array against an owner index outside the player range.
    if (owner >= 0 && owner < kAreaDamagePlayers) blast.lastHit[static_cast<std::size_t>(owner)] = unit;
}

// Usable means that no disable is outstanding and the ability's own check passes with argument 0.
bool IsUsable(const AbilityOperations& ops) {
    return ops.AbilityDisableCount() <= 0 && ops.PassesUsabilityCheck(0);
}

// The ability of exactly the class, of the unit's own or its items'.
const AbilityOperations* AbilityOfClass(const Unit& unit, const TypeCode code) {
    UnitOwnedAgent* const agent = FindAbility(unit, code);
    return agent != nullptr ? agent->AsAbility() : nullptr;
}

bool IsAirType(const TypeCode type) {
    return (GetUnitTypeMovePlaceFlags(type) & GetUnitTypeMoveBlockFlags(type) & kAirMoveBit) != 0;
}

}  // namespace

// Any missing link, be it the shape list, a shape of that layer or the unit's path body, makes the
// answer false.
bool UnitInsideWidgetShape(const Unit& unit, const Widget& widget) {
    const ShapeList* const shapes = widget.GetShapeList();
    const Shape* const shape = shapes != nullptr ? shapes->FindWithLayer(kInsideShapeLayer) : nullptr;
    const PathBody* const body = shape != nullptr ? unit.GetPositionRef()->ResolveBody() : nullptr;
    return body != nullptr && body->LiesInside(shape);
}

Real DamageWidget(Widget& widget, DamageInfo& info) {
    if (auto* const unit = dynamic_cast<Unit*>(&widget)) return ApplyDamageToUnit(*unit, info);
    // The change of life is negated so that a loss is returned as a positive number: a change of
    // -30 comes back as 30. An item uses only the amount; kind, flags and attack type play no
    // part.
    if (auto* const item = dynamic_cast<Item*>(&widget)) return -item->AddLife(-info.amount);
    // A destructable takes the hit through its hit handling (its hit reaction and alternate
    // model), which answers the change of its life.
    if (auto* const destructable = dynamic_cast<Destructable*>(&widget))
        return -destructable->HandleHit(info);
    return Real(0);
}

bool IsUnitImmuneToEffects(const Unit& unit) {
    bool shielded = false;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations& ops) {
        // Each ability overwrites the result, so the walk must stop at the first usable shield, or
        // a later ability would reset it to false.
        shielded = IsA(agent.GetTypeCode(), kShieldAbility) && IsUsable(ops);
        return !shielded;
    });
    if (shielded) return true;
    // Having the buff is enough; unlike the shield ability, it is not tested for usability.
    if (AbilityOfClass(unit, kShieldBuff) != nullptr) return true;
    if (const AbilityOperations* const ops = AbilityOfClass(unit, kActiveShieldAbility)) {
        if (ops->ShieldStateQuery()) return true;
    }
    if (const AbilityOperations* const ops = AbilityOfClass(unit, kFormAbility)) {
        if (IsUsable(*ops)) {
            const TypeCode first = ops->FormTypeCode(0);
            // Picks the form the unit is in now: the first when it equals the unit's type,
            // otherwise the second. With a ground form first and an air form second, the unit is
            // immune in the first and not in the second.
            const TypeCode form = first == unit.typeRecord ? first : ops->FormTypeCode(1);
            if (!IsAirType(form)) return true;
        }
    }
    return AbilityOfClass(unit, kHolyBuffA) != nullptr || AbilityOfClass(unit, kHolyBuffB) != nullptr;
}

void DamageArea(const Real x, const Real y, const DamageBand* const bands, const std::int32_t count,
                const std::uint32_t kind, const std::uint32_t flags, const std::int32_t attackType,
                const std::uint32_t targetMask, Unit* const source, const std::int32_t player,
                const AreaDamageFilter filter, const std::uintptr_t filterValue) {
    Blast blast;
    blast.x = x;
    blast.y = y;
    // A null band list or a negative count leaves no bands. The search still runs with radius 0,
    // but every amount is then 0 and nothing is hit.
    blast.count = bands == nullptr ? 0 : std::clamp(count, 0, kMaxDamageBands);
    for (std::int32_t i = 0; i < blast.count; ++i) {
        blast.radii[i] = bands[i].radius;
        blast.amounts[i] = bands[i].amount;
        // The largest radius and the largest amount are found separately and may come from
        // different bands. The radius bounds the search; the amount is for widgets the source
        // stands inside.
        if (bands[i].radius > blast.largestRadius) blast.largestRadius = bands[i].radius;
        if (bands[i].amount > blast.largestAmount) blast.largestAmount = bands[i].amount;
    }
    blast.kind = kind;
    blast.flags = flags | kDamageFlagArea;
    blast.attackType = attackType;
    blast.filter = filter;
    blast.filterValue = filterValue;
    blast.source = source;
    if (source != nullptr) {
        blast.sourceHandle = source->Handle();
        const Vector3 at = source->GetPositionRef()->GetPosition();
        // An exact comparison: the caller must pass the source's own coordinates for the blast to
        // count as centred on it.
        blast.sourceAtCentre = at.x == x && at.y == y;
    }

    // The same options in the unit search's codes or the widget search's.
    const bool widgets = (targetMask & kAreaDamageWidgetTargets) != 0;
    // Each option word is followed by its arguments, so the order is fixed. The codes must belong
    // to the search called below, which is why both depend on the same flag.
    const SearchWord options[] = {
        widgets ? SearchWord{kWidgetTouchingPoint} : SearchWord{kSearchTouchingPoint},
        SearchReal(blast.largestRadius),
        SearchReal(x),
        SearchReal(y),
        widgets ? SearchWord{kWidgetTargetAllowed} : SearchWord{kSearchTargetAllowed},
        targetMask,
        SearchPointer(source),
        SearchInt(player),
        widgets ? SearchWord{kWidgetEndOfOptions} : SearchWord{kSearchEndOfOptions},
    };
    if (widgets) {
        FindWidgets(&CollectWidget, &blast, options);
    } else {
        FindUnits(&CollectUnit, &blast, options);
    }
    // The list is complete before the first hit, so deaths and removals cannot disturb the search.
    // A blast set off by one of these hits would fill its own Blast and leave this list alone.
    for (const Target& target : blast.targets) Hit(blast, target);

    // A source that did not survive its own blast is neither revealed nor used to alert anyone.
    Unit* const survivor = LiveSource(blast);
    if (survivor == nullptr) return;
    RevealSourceToPlayersHit(*survivor, blast.lastHit);
    UnitAbilityPort::Get().AlertUnitsAroundBlast(*survivor, blast.lastHit, x, y, blast.largestRadius);
}

void DamageAreaLater(const Real delay, const Real x, const Real y, const DamageBand* const bands,
                     const std::int32_t count, const std::uint32_t kind, const std::uint32_t flags,
                     const std::int32_t attackType, const std::uint32_t targetMask, Unit* const source,
                     const std::int32_t player) {
    // A zero or negative delay does the damage before returning and creates no agent. No filter is
    // passed on either path.
    if (!(delay > Real(0))) {
        DamageArea(x, y, bands, count, kind, flags, attackType, targetMask, source, player);
        return;
    }
    Agent* const agent = CreateAgent(DelayedAreaDamage::kTypeCode);
    // The type code is checked because the static cast below does not verify the class; without a
    // matching agent no blast is scheduled.
    if (agent == nullptr || agent->GetTypeCode() != DelayedAreaDamage::kTypeCode) return;
    static_cast<DelayedAreaDamage*>(agent)->Init(delay, x, y, bands, count, kind, flags, attackType,
                                                 targetMask, source, player);
}

}  // namespace tessera
