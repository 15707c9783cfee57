#include "sim/abilities/base/beam_missiles.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/timed_world_object.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"

namespace tessera {
namespace {

struct BeamMissileTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // A unit with 100 life of an armor kind that takes full damage.
    Unit* Standing(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        EXPECT_TRUE(unit->life.Create(unit, Real(100), Real(0), Real(0), Real(100)));
        return unit;
    }
    // A beam from the source to the target with the record's hit.
    TimedWorldObject* Beam(Unit& source, Unit& target, BeamLaunchRecord record = {}) {
        auto* const beam = Make<TimedWorldObject>(kTimedWorldObjectCode);
        if (beam == nullptr) return nullptr;
        record.source = &source;
        record.target = &target;
        BeamMissileInit(*beam, record);
        return beam;
    }
};

// The damage step deals the beam's hit as a missile's impact does (the record is the missiles'):
// the bonus on top, times the multiplier; a target that is gone takes nothing.
TEST_F(BeamMissileTest, TheDamageStepDealsTheBeamsHitAsAMissilesImpactDoes) {
    struct Case {
        const char* what;
        bool dead;
        std::uint32_t kind, bonusKind;
        Real damage, bonus, multiplier;
        bool hits;
        Real lifeLost;
    };
    const Case cases[] = {
        {"a hit with a bonus", false, 4, 4, 10, 5, 1, true, 15},
        {"twice as hard", false, 4, 4, 10, 5, 2, true, 30},
        {"no bonus", false, 4, 4, 10, 0, 1, true, 10},
        {"an armored hit", false, 16, 16, 10, 5, 1, true, 15},
        {"a dead target", true, 4, 4, 10, 5, 1, false, 0},
    };
    Unit* const source = Standing({300, 512}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const target = Standing({500, 512}, 1);
        BeamLaunchRecord record;
        record.damageKind = c.kind;
        record.bonusKind = c.bonusKind;
        record.damage = c.damage;
        record.bonusDamage = c.bonus;
        record.thirdValue = 7;
        TimedWorldObject* const beam = Beam(*source, *target, record);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->hitThirdValue.Value(), 7.0f) << "it keeps the third value";
        if (c.dead) target->unitFlags |= Unit::kFlagRefusesOrders;
        const Real before = target->GetLife();
        EXPECT_EQ(BeamMissileDamage(*beam, c.multiplier), c.hits);
        EXPECT_FLOAT_EQ(before - target->GetLife(), c.lifeLost);
        RemoveAgent(beam);
    }
}

// The beam is drawn between the impact points of its two ends wherever they stand, and not once
// one of them is gone.
TEST_F(BeamMissileTest, TheBeamRunsBetweenItsEndsImpactPointsAndEndsWithThem) {
    Unit* const source = Standing({300, 512}, 0);
    Unit* const target = Standing({500, 512}, 1);
    TimedWorldObject* const beam = Beam(*source, *target);
    ASSERT_NE(beam, nullptr);
    const auto impact = [](const Unit& unit) {
        Vector3 at = GetUnitViewPosition(unit).point;
        at.z += kMissileImpactHeight;
        return at;
    };
    BeamEnds ends;
    ASSERT_TRUE(BeamMissileEnds(*beam, ends));
    EXPECT_EQ(ends.from, impact(*source));
    EXPECT_EQ(ends.to, impact(*target));
    target->position.SetPosition({520, 600});
    ASSERT_TRUE(BeamMissileEnds(*beam, ends));
    EXPECT_EQ(ends.to, impact(*target)) << "it follows its target";
    EXPECT_FLOAT_EQ(ends.to.x, 520.0f);
    target->unitFlags |= Unit::kFlagRefusesOrders;  // dead
    const BeamEnds before = ends;
    EXPECT_FALSE(BeamMissileEnds(*beam, ends));
    EXPECT_EQ(ends.to, before.to) << "untouched";
    RemoveAgent(beam);
}

}  // namespace
}  // namespace tessera
