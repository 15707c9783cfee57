#pragma once
// The fixture of the ability tests whose abilities act on a unit with life and mana: the class
// registry of every class, a fake of the unit and framework services, and a unit maker.

#include <gtest/gtest.h>

#include "object/classes/class_test_fixture.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"

namespace tessera::testing {

struct UnitHoldingAbilityTest : ClassRegistryTest {
    // A unit with life and mana (value of maximum each), optionally holding the ability.
    Unit* NewUnit(Real life, Real lifeMax, Real mana, Real manaMax, Agent* ability = nullptr) {
        auto* const unit = Make<Unit>(kUnitCode);
        if (unit == nullptr) return nullptr;
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, lifeMax));
        EXPECT_TRUE(unit->mana.Create(unit, mana, 0.0f, 0.0f, manaMax));
        if (ability != nullptr) static_cast<UnitOwnedAgent*>(ability)->SetOwnerUnit(unit, nullptr);
        return unit;
    }
    FakeAbilityServices services;
};

}  // namespace tessera::testing
