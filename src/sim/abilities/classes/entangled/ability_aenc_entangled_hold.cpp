/*
 * Turns a change in the hold's used capacity into a work share for the owner's "Aegm" and a new
 * set of animation tags. Both passenger hooks work from a usedCapacity that already includes the
 * change, so they reckon back to the old value and hand it to UpdateLook, which takes the old tags
 * off before it adds the new.
 */
#include "sim/abilities/classes/entangled/ability_aenc_entangled_hold.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

constexpr std::int32_t kStandKind = 4;

bool ShowsCount(const std::int32_t count) {
    return count >= 1 && count <= AbilityAenc::kMostCountShown;
}

}  // namespace

void AbilityAenc::OnPassengerLoaded(Unit& passenger) {
    UpdateLook(usedCapacity - static_cast<std::int32_t>(GetUnitTransportSize(passenger)));
}

void AbilityAenc::OnPassengerLeft(Unit& passenger) {
    UpdateLook(usedCapacity + static_cast<std::int32_t>(GetUnitTransportSize(passenger)));
}

void AbilityAenc::UpdateLook(const std::int32_t previous) {
    Unit* const mine = OwnerUnitOfAbility();
    if (mine == nullptr) return;
    const std::int32_t count = usedCapacity;
    if (auto* const worked = dynamic_cast<AbilityAegm*>(
            FindAbility(*mine, AbilityAegm::kTypeCode, true, false, true, false))) {
        // A hold without room gives the share 0 instead of dividing by zero.
        const std::int32_t room = Capacity();
        worked->SetWorkerShare(room > 0 ? static_cast<Real>(count) / static_cast<Real>(room) : kRealZero);
    }
    // A rider of size 1 that brings the used capacity to 3 gives previous 2: tags 37 and 40 go,
    // then 37 and 41 come.
    if (ShowsCount(previous)) {
        RemoveUnitAnimTag(*mine, kOccupiedTag);
        RemoveUnitAnimTag(*mine, kFirstCountTag + static_cast<std::uint32_t>(previous));
    }
    if (ShowsCount(count)) {
        AddUnitAnimTag(*mine, kOccupiedTag);
        AddUnitAnimTag(*mine, kFirstCountTag + static_cast<std::uint32_t>(count));
    }
    mine->AnimationKindFirst(kStandKind, 0, 1);
}

TESSERA_BIND_CLASS(AbilityAenc, "Aenc")

}  // namespace tessera
