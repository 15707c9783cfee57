// A captain's group brought to a widget by a hero's teleport: the march ("AHmt") to a structure of
// the player near the captain, or the homeward scroll ("AItp") to any of the player's structures,
// when the jump saves enough of the walk; the captain then stands at the widget.

#include <span>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/teleports/ability_aitp_group_to_nearest_hall.h"
#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// Path lengths count path cells (32 world units).
constexpr std::int32_t kCasterTraceLimit = 5000;
constexpr std::int32_t kDestinationTraceLimit = 200;
constexpr std::int32_t kShortestWorthATeleport = 60;
constexpr std::int32_t kLeastMarchSaving = 60;
constexpr std::int32_t kLeastScrollSaving = 150;
// The saving in cells divided by the group's speed: at speed 270, 150 cells give about 0.56 and
// are refused, 200 cells give 0.74 and pass.
constexpr Real kLeastScrollSavingPerSpeed = 0.7f;
constexpr Real kMarchReach = 1200.0f;

Ability* UsableAbility(const Unit& unit, const TypeCode code) {
    auto* const ability = dynamic_cast<Ability*>(FindAbility(unit, code, true, false, true, false));
    return ability != nullptr && ability->AbilityIsUsable() ? ability : nullptr;
}

// A member fighting a worker, a hall or a mine stays: the group would leave its economy target.
bool FightsAnEconomyTarget(const Unit& unit) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
    const Unit* const target = attack != nullptr ? attack->CurrentTarget() : nullptr;
    return target != nullptr &&
           (IsWorkerUnit(*target) || IsHallLikeUnit(*target) || UnitTypeOf(*target) == kGoldMineTypeCode);
}

// The player's structure with the shortest way to the point, among those the options find.
Unit* NearestStructureByWay(std::span<const SearchWord> options, const Vector2& to,
                            const bool skipUnfinished) {
    Unit* best = nullptr;
    std::int32_t bestWay = 0;
    for (Unit* const structure : FoundUnits(options)) {
        // A structure still being put up, not one being upgraded, takes nobody in.
        if (skipUnfinished && (structure->unitFlags & kUnitFlagUnderConstruction) != 0 &&
            (structure->unitFlags & kUnitFlagUpgrading) == 0)
            continue;
        const std::int32_t way = WayLength(UnitPoint(*structure), to, kCasterTraceLimit);
        // A negative length means no way. The first structure with a way is taken whatever its
        // length, so the starting 0 of bestWay is not compared; on a tie the earlier one stays.
        if (way < 0 || (best != nullptr && way >= bestWay)) continue;
        best = structure;
        bestWay = way;
    }
    return best;
}

}  // namespace

// Every check comes before the first order, so a refusal leaves the group and the captain's goal
// as they were. The march is preferred to the scroll when heroes offer both.
void AICaptain::TeleportTo(Widget& widget) {
    bool stays = false;
    Unit* marcher = nullptr;
    Unit* scrollBearer = nullptr;
    ForEachMember([&](Unit& unit) {
        stays = stays || FightsAnEconomyTarget(unit);
        return !stays;
    });
    if (stays) return;
    ForEachMember([&](Unit& unit) {
        if (!CountsAsHero(unit) || UnitActivityOf(unit) == unit_activity::kRepairing) return true;
        // One hero may fill both parts, and the first found for each is kept.
        if (marcher == nullptr && UsableAbility(unit, AbilityAHmt::kTypeCode) != nullptr) marcher = &unit;
        if (scrollBearer == nullptr && UsableAbility(unit, AbilityAItp::kTypeCode) != nullptr)
            scrollBearer = &unit;
        return true;
    });
    Unit* const caster = marcher != nullptr ? marcher : scrollBearer;
    if (caster == nullptr) return;
    const Vector2 to = WidgetPoint(widget);
    // The walk is measured from the hero who casts, not from the captain, so a straggler can
    // qualify while the captain is already near.
    const std::int32_t walk = WayLength(UnitPoint(*caster), to, kCasterTraceLimit);
    // This also refuses a negative length, the case of no way at all.
    if (walk < kShortestWorthATeleport) return;
    Unit* destination = nullptr;
    if (marcher != nullptr) {
        const Vector2 at = Position();
        const SearchWord near[] = {
            kSearchStructuresOnly,   kSearchRelationE, SearchInt(playerIndex), kSearchWithinRadiusOfPoint,
            SearchReal(kMarchReach), SearchReal(at.x), SearchReal(at.y),       kSearchEndOfOptions};
        // The radius is centred on the captain. Unfinished structures are allowed here, but not in
        // the wider search below.
        destination = NearestStructureByWay(near, to, false);
    }
    // Reached for the scroll, and for a march that found nothing near the captain.
    if (destination == nullptr) {
        const SearchWord anywhere[] = {kSearchStructuresOnly, kSearchRelationE, SearchInt(playerIndex),
                                       kSearchEndOfOptions};
        destination = NearestStructureByWay(anywhere, to, true);
    }
    if (destination == nullptr) return;
    const std::int32_t rest = WayLength(to, UnitPoint(*destination), kDestinationTraceLimit);
    if (rest < 0) return;
    const std::int32_t saving = walk - rest;
    // With a walk of 156 cells and a rest of 6 the saving is 150, just enough for the scroll; one
    // cell less is refused. The march needs 60.
    if (saving < (marcher != nullptr ? kLeastMarchSaving : kLeastScrollSaving)) return;
    if (scrollBearer != nullptr) {
        const Real speed = GroupSpeed();
        // The speed is tested first so that the division does not meet zero.
        if (speed <= 0 || static_cast<Real>(saving) / speed < kLeastScrollSavingPerSpeed) return;
    }
    if (marcher != nullptr) {
        OrderTargetArgs args;
        args.target = destination;
        if (Order* const order = CreateTargetOrder(AbilityAHmt::kOrderId, playerIndex, args))
            QueueUnitOrder(*marcher, order, true, true);
    } else if (AIPlayer* const owner = Owner()) {
        // The scroll is left to the player as a pending order, while the march goes straight to
        // the hero's order queue.
        owner->AddPendingOrder(*scrollBearer, static_cast<std::int32_t>(AbilityAItp::kOrderId), *destination);
    }
    JumpTo(to.x, to.y, false);
}

// The goal is set and all three targets are cleared before the body is placed and ReturnHome runs.
// onTheGo can set kFlagGoStraight but does not clear it, so the false from TeleportTo leaves an
// earlier setting in place.
void AICaptain::JumpTo(const Real x, const Real y, const bool onTheGo) {
    goalX.SetValue(x);
    goalY.SetValue(y);
    goalTarget.Clear();
    attackTarget.Clear();
    secondTarget.Clear();
    if (onTheGo) captainFlags |= kFlagGoStraight;
    Place(x, y);
    ReturnHome();
}

// A unit of another group moves nothing, so the caller need not test membership first.
void AICaptain::JumpToWidgetIfMember(Unit& unit, Widget& widget) {
    if (!HasMember(unit)) return;
    const Vector2 at = WidgetPoint(widget);
    JumpTo(at.x, at.y, true);
}

}  // namespace tessera
