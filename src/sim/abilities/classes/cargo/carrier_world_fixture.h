#pragma once
// The small world of the ability tests with the ability framework installed and the cargo holds'
// carried-unit marks, as in a game: for abilities that carry units inside others.

#include "sim/abilities/base/ability_services_game.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/base/framework_ports.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera::testing {

struct CarrierWorldTest : AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        // The ability framework as the game's hooks install it.
        UnitAbilitySetupPort::Install(FrameworkUnitAbilitySetup());
        UnitAbilityPort::Install(FrameworkUnitAbilityHooks());
        AbilityServicesPort::Install(GetGameAbilityServices());
        EffectEventPort::Install(EffectLifeEventHandlers());
        CarriedUnitPort::Install(CargoCarriedUnits());
    }
    void TearDown() override {
        CarriedUnitPort::TakeBack();
        EffectEventPort::TakeBack();
        AbilityServicesPort::TakeBack();
        UnitAbilityPort::TakeBack();
        UnitAbilitySetupPort::TakeBack();
        AbilityWorldTest::TearDown();
    }
};

}  // namespace tessera::testing
