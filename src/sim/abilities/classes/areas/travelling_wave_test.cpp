// The travelling wave on units of a small world: how its budget is shared, that a unit inside it
// all the way is struck once, that a refusing unit takes an empty hit, and which way a wave cast
// beside its caster runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "sim/abilities/classes/areas/ability_aucs_travelling_wave.h"
#include "sim/abilities/classes/areas/area_world_fixture.h"
#include "sim/abilities/classes/passives/ability_amim_spell_immunity.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// Keeps each hit and takes its amount off the unit's life as it stands (the small world has no
// armor tables to deal it through).
struct RecordingHits final : UnitServices {
    Real DamageUnit(Unit& unit, DamageInfo& damage) override {
        hits.push_back(damage);
        unit.SetLife(unit.GetLife() - damage.amount);
        return damage.amount;
    }
    std::vector<DamageInfo> hits;
};

struct TravellingWaveTest : testing::AreaWorldTest {
    void SetUp() override {
        AreaWorldTest::SetUp();
        UnitServicesPort::Install(recording);
    }
    void TearDown() override {
        UnitServicesPort::TakeBack();
        AreaWorldTest::TearDown();
    }
    // A caster at (300, 1000) facing east, whose wave starts 150 ahead of it with a radius of 150
    // and runs 800.
    AbilityAOsh& Caster(const Real perUnit, const Real budget) {
        caster = Walker({300, 1000}, 0);
        auto* const wave = Make<AbilityAOsh>(AbilityAOsh::kTypeCode);
        for (std::int32_t i = 0; i < 3; ++i) {
            wave->dataA[i].SetValue(perUnit);
            wave->dataB[i].SetValue(budget);
            wave->dataC[i].SetValue(800);
            wave->dataD[i].SetValue(150);
            wave->area[i].SetValue(150);
        }
        wave->targetFlags = 0;
        wave->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *wave);
        return *wave;
    }
    // Foes in a tight block around (450, 1000), where the wave starts.
    std::vector<Unit*> FoesAtTheStart(const int count) {
        std::vector<Unit*> foes;
        for (int i = 0; i < count; ++i)
            foes.push_back(Walker(
                {430.0f + static_cast<Real>(i % 5) * 10, 960.0f + static_cast<Real>(i / 5) * 20}, 1, 500));
        return foes;
    }
    RecordingHits recording;
    Unit* caster = nullptr;
};

// Each unit takes the budget's share, no more than the damage per unit; a spent budget sends the
// wave on without striking.
TEST_F(TravellingWaveTest, TheBudgetIsSharedAmongTheUnitsStruckAtMostTheDamagePerUnitEach) {
    const struct {
        int units;
        Real budget;
        Real each;
        bool ticksOn;
    } cases[] = {{4, 1000, 100, true}, {20, 1000, 50, false}, {4, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        recording.hits.clear();
        AbilityAOsh& spell = Caster(100, c.budget);
        const std::vector<Unit*> foes = FoesAtTheStart(c.units);
        MissileMUcs* const wave = spell.SendWave(1200, 1000);
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->GetTypeCode(), MissileMOsh::kTypeCode);
        for (const Unit* const foe : foes) EXPECT_FLOAT_EQ(foe->GetLife(), 500 - c.each);
        EXPECT_EQ(wave->tickTimer.IsScheduled(), c.ticksOn)
            << "the budget left: " << wave->damageBudget.Value();
        for (Unit* const foe : foes) foe->position.SetPosition({100, 100});
        caster->position.SetPosition({100, 200});
        Seconds(1.5f);
    }
}

// A foe that walks with the wave is struck on the first tick only; one the wave reaches later is
// struck when it gets there; every hit is the wave's kind.
TEST_F(TravellingWaveTest, AUnitInsideTheWaveAllTheWayIsStruckOnce) {
    AbilityAOsh& spell = Caster(100, 1000);
    Unit* const rider = Walker({450, 1000}, 1, 500);
    Unit* const ahead = Walker({900, 1000}, 1, 500);
    MissileMUcs* const wave = spell.SendWave(1200, 1000);
    ASSERT_NE(wave, nullptr);
    for (int tick = 0; tick < 12; ++tick) {
        Seconds(0.05f);
        rider->position.SetPosition(wave->WavePosition());
    }
    EXPECT_FLOAT_EQ(rider->GetLife(), 400);
    EXPECT_FLOAT_EQ(ahead->GetLife(), 400) << "reached half-way through";
    for (const DamageInfo& hit : recording.hits) {
        EXPECT_EQ(hit.kind, MissileMUcs::kDamageKind);
        EXPECT_EQ(hit.flags, MissileMUcs::kHitFlags);
        EXPECT_EQ(hit.source, caster);
    }
    EXPECT_EQ(recording.hits.size(), 2u);
}

// A unit that keeps spells off is marked and takes an empty hit, which spends none of the budget.
TEST_F(TravellingWaveTest, AUnitThatKeepsSpellsOffIsMarkedAndTakesAnEmptyHit) {
    AbilityAOsh& spell = Caster(100, 1000);
    Unit* const shielded = Walker({450, 1000}, 1, 500);
    auto* const immunity = Make<AbilityAmim>(AbilityAmim::kTypeCode);
    immunity->AttachAbilityToOwner(*shielded);
    AddAbility(*shielded, *immunity);
    MissileMUcs* const wave = spell.SendWave(1200, 1000);
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(recording.hits.size(), 1u);
    EXPECT_EQ(recording.hits[0].amount, 0);
    EXPECT_EQ(recording.hits[0].flags, MissileMUcs::kRefusedHitFlags);
    EXPECT_NE(FindAbility(*shielded, BuffBOsh::kTypeCode), nullptr);
    EXPECT_FLOAT_EQ(wave->damageBudget.Value(), 1000);
}

// A point nearer the caster than the least aim distance gives the wave the caster's facing; a far
// point outside the map brings the end onto it.
TEST_F(TravellingWaveTest, AWaveCastBesideItsCasterRunsTheWayItFacesAndEndsInsideTheMap) {
    AbilityAOsh& spell = Caster(100, 1000);
    caster->facing = 1.5707964f;
    MissileMUcs* const beside = spell.SendWave(310, 1000);
    ASSERT_NE(beside, nullptr);
    EXPECT_NEAR(beside->launchX.Value(), 300, 0.01);
    EXPECT_NEAR(beside->launchY.Value(), 1150, 0.01);
    EXPECT_NEAR(beside->aimPoint.y, 1950, 0.01);
    caster->facing = 0;
    caster->position.SetPosition({1900, 1000});
    MissileMUcs* const out = spell.SendWave(2500, 1000);
    ASSERT_NE(out, nullptr);
    EXPECT_LE(out->aimPoint.x, 2048);
}

}  // namespace
}  // namespace tessera
