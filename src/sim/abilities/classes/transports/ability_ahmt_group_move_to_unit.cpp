/*
 * Runs a move in two stages tied together by kFlagMoving and destinationUnit. SpellEffect records
 * the destination and starts the notice timer, and AbilityCastEnded moves the group if the cast
 * reached its end. EndTransport clears flag, link and timer together, whether the cast ends, is
 * interrupted or the ability is removed.
 */
#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/teleports/group_teleport.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {

namespace {

constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kAreaSlot = 7;

}  // namespace

void AbilityAHmt::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    castBackswing.SetValue(row.GetReal(ability_columns::kDataB[0]));
    flags &= ~kFlagMoving;
}

std::int32_t AbilityAHmt::CompanionCount() const {
    // A dataA of 24 gives 23 companions. The floor at 0 matters because MoveGroup casts the result
    // to size_t, where -1 would become a huge count.
    return std::max(static_cast<std::int32_t>(LevelValue(kCountSlot)) - 1, 0);
}

std::int32_t AbilityAHmt::CheckUnitTarget(Agent& target) {
    const Unit* const caster = OwnerUnitOfAbility();
    const Unit* const unit = AsUnit(&target);
    if (caster == nullptr || unit == nullptr) return 0;
    if (CanTransport(*caster, *caster) == kTransportCannotMove) return kStatusCasterCannotMove;
    // The caster may be its own target without the ally test.
    if (unit != caster && !IsUnitAllyOf(*caster, *unit)) return kStatusNotFriendly;
    return 0;
}

std::int32_t AbilityAHmt::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y); status != 0)
        return status;
    Unit* const nearest = FindNearestAcceptableUnit(*this, x, y);
    return nearest != nullptr ? CheckUnitTarget(*nearest) : kStatusNoTarget;
}

void AbilityAHmt::SpellEffect() {
    Unit* target = AsUnit(CastTarget());
    // A point cast searches again here, so the destination is the nearest unit at this moment,
    // which may differ from the one the order check saw.
    if (target == nullptr) target = FindNearestAcceptableUnit(*this, targetX.Value(), targetY.Value());
    if (target == nullptr || OwnerUnitOfAbility() == nullptr) return;
    SetToLiveAgent(destinationUnit, target);
    flags |= kFlagMoving;
    noticeTimer.Start(kNoticeInterval, kEventNotice, this, true, false);
}

void AbilityAHmt::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventNotice) {
        AbilityAAsm::DeliverEvent(event);
        return;
    }
    if (Unit* const owner = OwnerUnitOfAbility()) NotifyAbilitiesCastBegan(*owner, CurrentCastOrderId());
}

void AbilityAHmt::MoveGroup(Unit& caster, const Unit& destination) {
    // The search is centred on where the caster stands when the cast ends, not where it stood at
    // the effect.
    const Vector3 at = caster.GetPositionRef()->GetPosition();
    GroupSearch search;
    search.x = at.x;
    search.y = at.y;
    search.radius = LevelValue(kAreaSlot);
    search.abilityWord = targetFlags;
    const GroupChoice group = ChooseGroup(caster, search, static_cast<std::size_t>(CompanionCount()));
    MoveCasterAndGroup(caster, group.units, destination.GetPositionRef()->GetPosition());
}

void AbilityAHmt::AbilityCastEnded(const bool reachedEnd) {
    if (reachedEnd && (flags & kFlagMoving) != 0) {
        Unit* const caster = OwnerUnitOfAbility();
        const Unit* const destination = AsUnit(ResolveHandle(destinationUnit.Handle()));
        // Stricter than CheckUnitTarget: there one refusal code stops the caster, here anything
        // but 0 does. The destination is resolved afresh, since it may have died during the cast.
        if (caster != nullptr && CanTransport(*caster, *caster) == 0 && destination != nullptr &&
            !destination->IsDead())
            MoveGroup(*caster, *destination);
    }
    // This has to follow MoveGroup, as it clears the destination link read above.
    EndTransport();
    AbilityAAsm::AbilityCastEnded(reachedEnd);
}

void AbilityAHmt::OnCastInterrupted() {
    EndTransport();
    AbilityAAsm::OnCastInterrupted();
}

void AbilityAHmt::OnRemoval() {
    EndTransport();
    AbilityAAsm::OnRemoval();
}

void AbilityAHmt::EndTransport() {
    noticeTimer.Cancel();
    destinationUnit.Set(nullptr, 0);
    flags &= ~kFlagMoving;
}

TESSERA_BIND_CLASS(AbilityAHmt, "AHmt")

}  // namespace tessera
