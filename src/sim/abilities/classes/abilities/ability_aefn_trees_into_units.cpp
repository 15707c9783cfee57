/*
 * Checks, then carries out, a point cast that fells trees and puts up units at the point. The
 * order check and the phase check both refuse open ground, and the phase check also counts trees,
 * so that a player's cast on none stops before it begins. SpellEffect then runs the search in its
 * felling mode, and RaiseFromTrees makes the units, each with a timed life. When that life
 * expires, the buff's event handler ends the buff and its unit.
 */
#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/summons/summon_in_front.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/abilities/classes/summons/timed_life_end.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {

namespace {

constexpr TypeCode kDestructableClass = CodeFromString("+q5d");
// Trees are the destructables that the tree target bit takes.
constexpr std::uint32_t kTreeTargets = 64;
constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kLifeSlot = 5;
constexpr std::int32_t kAreaSlot = 7;
constexpr std::uint32_t kSummonedCreation = 0x502;

struct TreeWalk {
    std::int32_t count = 0;
    // The trees to fell, once the walk is over: felling one while walking would change the walk.
    std::vector<ObjectHandle> felled;
};

// Called for a widget the search finds. A tree is noted by handle and counted, a ghost is only
// counted, so count can exceed the number of handles: two trees and one ghost give count 3 and two
// handles.
std::int32_t NoteTree(Widget& widget, void* context) {
    auto& walk = *static_cast<TreeWalk*>(context);
    if (auto* const tree = dynamic_cast<Destructable*>(&widget)) {
        walk.felled.push_back(tree->Handle());
        ++walk.count;
    } else if (widget.GetTypeCode() == kWidgetGhostCode) {
        ++walk.count;
    }
    return 1;
}

}  // namespace

void BuffBEfn::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kExpiryEvent) {
        BuffBTLF::DeliverEvent(event);
        return;
    }
    EndTimedLifeAndUnit(*this, event);
}

std::int32_t AbilityAEfn::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y)) return status;
    if (orderId != kCastOrderId) return kStatusOtherOrder;
    if (GetPathGrid() == nullptr) return 0;
    return IsPointPathableHigh(Vector2{x, y}, kSummonPathKind, nullptr) ? kStatusOpenGround : 0;
}

bool AbilityAEfn::CastPhaseCheck(const std::int32_t phase) {
    if (!AbilityAAsm::CastPhaseCheck(phase)) return false;
    // Asked once, as the cast begins.
    if (phase != 1) return true;
    const Real x = targetX.Value();
    const Real y = targetY.Value();
    // Asked again although the order check did so, since the ground may have opened between the
    // order and the cast, for example when another cast felled the trees.
    if (GetPathGrid() != nullptr && IsPointPathableHigh(Vector2{x, y}, kSummonPathKind, nullptr))
        return false;
    // A computer's cast can thus go on where no tree stands; the search in RaiseFromTrees then
    // gives 0 and no unit is made.
    if ((flags & kFlagComputerOwner) != 0) return true;
    if (SearchTrees(x, y, TreeSearch::kCount) != 0) return true;
    if (const Unit* const owner = OwnerUnitOfAbility())
        AppendGameEvent(
            JobMessageDue{owner->OwnerPlayerIndex(), kMessageNoTrees, GetUnitTypeRace(owner->typeRecord)});
    return false;
}

std::int32_t AbilityAEfn::SearchTrees(const Real x, const Real y, const TreeSearch mode) {
    TreeWalk walk;
    std::vector<SearchWord> options = {kWidgetTouchingPoint,   SearchReal(LevelValue(kAreaSlot)),
                                       SearchReal(x),          SearchReal(y),
                                       kWidgetOfClass,         kDestructableClass,
                                       kWidgetTargetAllowed,   kTreeTargets,
                                       SearchPointer(nullptr), SearchInt(-1)};
    if (mode == TreeSearch::kCount) {
        options.push_back(kWidgetQueryWithValue);
        options.push_back(SearchInt(OwnerPlayerIndex()));
    }
    // Closes the option list, so it must come after the optional pair above.
    options.push_back(kWidgetEndOfOptions);
    FindWidgets(&NoteTree, &walk, options);
    if (mode == TreeSearch::kFell) {
        // Killing one tree may take a later one with it. Its handle then resolves to null and it
        // is skipped, yet it still counts in the result, which the walk has already fixed.
        for (const ObjectHandle handle : walk.felled) {
            auto* const tree = dynamic_cast<Destructable*>(ResolveHandle(handle));
            if (tree == nullptr) continue;
            const Vector3 at = tree->GetPosition().GetPosition();
            GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
            KillDestructable(*tree);
        }
    }
    return walk.count;
}

std::int32_t AbilityAEfn::RaiseFromTrees(const Real x, const Real y) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return 0;
    const std::int32_t trees = SearchTrees(x, y, TreeSearch::kFell);
    // The level's number loses any fraction, then the trees cap it. With a level number of 3, five
    // trees give 3 units though all five fall, and two trees give 2.
    const std::int32_t count = std::min(static_cast<std::int32_t>(LevelValue(kCountSlot)), trees);
    const Real life = LevelValue(kLifeSlot) + durationBonus.Value();
    UnitServices& units = GetUnitServices();
    std::int32_t made = 0;
    for (; made < count; ++made) {
        auto* const unit = dynamic_cast<Unit*>(
            units.CreateUnit(caster->OwnerPlayerIndex(), kSummonedType, x, y, 0, kSummonedCreation, 1, -1));
        // A failed creation ends the loop. The trees are already down by now, and made holds the
        // number of units put up so far.
        if (unit == nullptr) break;
        GiveTimedLife(*unit, BuffBEfn::kTypeCode, life);
        units.PostUsudEvent(*caster, *unit);
    }
    return made;
}

void AbilityAEfn::SpellEffect() {
    RaiseFromTrees(targetX.Value(), targetY.Value());
}

TESSERA_BIND_CLASS(BuffBEfn, "BEfn")
TESSERA_BIND_CLASS(AbilityAEfn, "AEfn")

}  // namespace tessera
