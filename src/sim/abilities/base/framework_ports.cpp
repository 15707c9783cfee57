#include "sim/abilities/base/framework_ports.h"

#include <iterator>

#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/ability_services_game.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/revival_hold.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The plain spell is made for the unit types that list it, though no skill or item makes one.
constexpr TypeCode kPlainSpellClass = CodeFromString("Aasp");

class FrameworkAbilitySetup final : public UnitAbilitySetup {
  public:
    bool CanCreateById(const TypeCode implementationCode) override {
        return IsCatalogueCode(implementationCode) || implementationCode == kPlainSpellClass;
    }

    void SetUpForUnit(Agent& agent, Unit& unit) override {
        if (auto* const ability = dynamic_cast<Ability*>(&agent)) {
            ability->AttachAbilityToOwner(unit);
            return;
        }
        UnitAbilitySetup::SetUpForUnit(agent, unit);
    }

    void SetUpFromDataRow(Agent& agent, Unit& unit, const TypeCode abilityCode,
                          const bool alternative) override {
        auto* const ability = dynamic_cast<Ability*>(&agent);
        if (ability == nullptr) {
            UnitAbilitySetup::SetUpForUnit(agent, unit);
            return;
        }
        const AbilityDataRow row(abilityCode);
        auto* const holder = alternative ? dynamic_cast<AbilityABon*>(ability) : nullptr;
        if (holder != nullptr) {
            holder->AbonAttachWithData(unit, row, true);
        } else {
            ability->AbilityLoadData(unit, row);
        }
    }

    void SetUpAttack(Agent& attack, Unit& unit, const AttackWeaponBlocks& weapons) override {
        if (!SetUpAttackAbility(attack, unit, weapons)) SetUpForUnit(attack, unit);
    }
    void ChangeWeapons(Agent& attack, const AttackWeaponBlocks& weapons) override {
        ChangeAttackWeapons(attack, weapons);
    }
};

FrameworkAbilitySetup& Setup() {
    static FrameworkAbilitySetup setup;
    return setup;
}

void RemoveBuffsBySwitches(Unit& unit, const std::int32_t a, const std::int32_t b, const std::int32_t c,
                           const std::int32_t d, const std::int32_t e) {
    RemoveBuffsMatching(unit, BuffFilter{.kind = static_cast<std::uint32_t>(a),
                                         .includeThird = b != 0,
                                         .holderQuery = c != 0,
                                         .bySecond = d != 0,
                                         .byFirst = e != 0});
}

// What the units code asks of the framework: the call for help of a hit unit, the alert around
// a blast, the removal of buffs by their properties (a death, a buff-removal upgrade) and the
// hold of a dead unit that an object of the world will revive (revival_hold.h); the carrying
// abilities' marks (CarriedUnitPort) and the effect classes' notice of a revival
// (DissolveEffectPort) go to the classes that own them.
class FrameworkUnitHooks final : public UnitAbilityHooks {
  public:
    void CallForHelp(Unit& unit, Agent& source) const override { UnitAlertAllies(unit, source); }
    // A blast with a source: the units around hear of it for the players whose units it hit.
    void AlertUnitsAroundBlast(Unit& source, const LastHitPerPlayer& lastHit, const Real x, const Real y,
                               const Real radius) const override {
        Unit* hit[kAlertPlayerSlots] = {};
        for (std::size_t slot = 0; slot < lastHit.size() && slot < std::size(hit); ++slot)
            hit[slot] = lastHit[slot];
        AlertAlliesAround(source, hit, x, y, radius);
    }
    std::uint32_t CarriedShareMask(Agent& hold) const override {
        return CarriedUnitPort::Get().PassengerShareMask(hold);
    }
    void AddCargoAbility(Unit& unit, const ObjectHandle carrier) const override {
        CarriedUnitPort::Get().AddMark(unit, carrier);
    }
    void RemoveCargoAbility(Unit& unit) const override { CarriedUnitPort::Get().RemoveMark(unit); }
    ObjectHandle CargoCarrier(const Unit& unit) const override {
        return CarriedUnitPort::Get().CarrierOf(unit);
    }
    bool ReviveHeld(const Unit& unit) const override { return UnitIsHeldForRevival(unit); }
    void NotifyReviveAbilities(Unit& hero) const override { NotifyRevivalQueues(hero); }
    void NotifyReviveTrackers(Unit& hero) const override { DissolveEffectPort::Get().UnitRevived(hero); }
    void RemoveBuffsMatching(Unit& unit, const std::int32_t a, const std::int32_t b, const std::int32_t c,
                             const std::int32_t d, const std::int32_t e) const override {
        RemoveBuffsBySwitches(unit, a, b, c, d, e);
    }
};
const FrameworkUnitHooks kFrameworkUnitHooks;

}  // namespace

UnitAbilitySetup& FrameworkUnitAbilitySetup() {
    return Setup();
}

const UnitAbilityHooks& FrameworkUnitAbilityHooks() {
    return kFrameworkUnitHooks;
}

}  // namespace tessera
