/*
 * Attaches the buff, strips dispellable magic buffs and raises the unit's hide counter by 1.
 * OnBuffRemove lowers it by the same 1; the two must stay paired, or the unit's count would not
 * return to its earlier value.
 */
#include "sim/abilities/classes/buffs/buff_bhds_shield.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// The magic buffs a dispel may take, good and bad alike.
constexpr BuffFilter kDispellable{.kind = Buff::kKindMagic, .bySecond = true, .byFirst = true};

}  // namespace

void BuffBHds::BHdsAttach(Unit& unit, const Real duration) {
    BuffAttach(unit, duration, true);
    RemoveBuffsMatching(unit, kDispellable);
    GetUnitServices().IncUnitHideCounter(unit, 1);
}

void BuffBHds::OnBuffRemove() {
    if (Unit* const unit = OwnerUnitOfAbility()) GetUnitServices().DecUnitHideCounter(*unit, 1);
}

TESSERA_BIND_CLASS(BuffBHds, "BHds")

}  // namespace tessera
