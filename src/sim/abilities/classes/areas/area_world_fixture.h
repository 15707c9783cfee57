#pragma once
// The small world of the area spells' tests: the demo data's constants, and walkers with the life
// a test needs.

#include <cstdint>

#include "sim/abilities/base/ability_world_fixture.h"

namespace tessera::testing {

struct AreaWorldTest : AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // A ground unit of the demo data at full life.
    Unit* Walker(const Vector2 at, const std::int32_t owner, const Real life = 100) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, life));
        return unit;
    }
};

}  // namespace tessera::testing
