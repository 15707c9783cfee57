#include "sim/abilities/base/buff_bases.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/damage_info.h"
#include "sim/units/unit.h"
#include "sim/units/unit_services.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

void BuffBlDT::RemoveBuff() {
    tickTimer.Cancel();
    GetAbilityServices().BuffRemove(*this);
}

void BuffBlDT::Tick() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityServices& services = GetAbilityServices();
    if (GetUnitServices().FindAbility(*owner, kShieldCode) != nullptr) return;

    const Real life = owner->GetLife();
    Real amount = damageRate.Value();
    // A tick never kills unless the buff is allowed to.
    const Real mostWithoutKilling = life - 1.0f;
    if ((flags & kFlagMayKill) == 0 && amount > mostWithoutKilling) amount = mostWithoutKilling;

    Agent* const sourceAgent = damageSource.index == -1 && damageSource.serial == -1
                                   ? nullptr
                                   : ResolveHandle(damageSource.Handle());
    DamageInfo hit = InitDamageInfo(amount, services.BuffDamageKind(*this), sourceAgent, kTickDamageFlags, 0);
    GetUnitServices().DamageUnit(*owner, hit);

    const Real lifeAfter = owner->GetLife();
    services.BuffDamageDealt(*this, life - lifeAfter);
}

// --- Buff bases. ---
void BuffBINV::BuffAttachTo(Agent& target, Real value) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttach(*this, target, value, 1);
    GetUnitServices().IncUnitHideCounter(target, 1);
}

void BuffBINV::BuffAttachWithLevelTo(Agent& target) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttachWithLevel(*this, target, 1);
    GetUnitServices().IncUnitHideCounter(target, 1);
}

void BuffBINV::BuffDetach() {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    GetUnitServices().DecUnitHideCounter(*owner, 1);
}

void BuffBBAR::BuffAttachTo(Agent& target, Real value) {
    GetAbilityServices().BuffAttach(*this, target, value, 1);
    barValue.SetValue(value);
}

TESSERA_BIND_CLASS(BuffBTLF, "BTLF")
TESSERA_BIND_CLASS(BuffBlDT, "BlDT")
TESSERA_BIND_CLASS(BuffBdet, "Bdet")
TESSERA_BIND_CLASS(BuffBSTN, "BSTN")
TESSERA_BIND_CLASS(BuffBINV, "BINV")
TESSERA_BIND_CLASS(BuffBSPD, "BSPD")
TESSERA_BIND_CLASS(BuffBBAR, "BBAR")
TESSERA_BIND_CLASS(BuffBDoT, "BDoT")

}  // namespace tessera
