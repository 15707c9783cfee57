#pragma once
// The small world of the ability tests with the ability framework installed and the cargo holds'
// carried-unit marks, as in a game: for abilities that carry units inside others.

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/framework_ports.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"

namespace tessera::testing {

struct CarrierWorldTest : AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        InstallAbilityFramework();
        CarriedUnitPort::Install(CargoCarriedUnits());
    }
    void TearDown() override {
        CarriedUnitPort::TakeBack();
        RemoveAbilityFramework();
        AbilityWorldTest::TearDown();
    }
};

}  // namespace tessera::testing
