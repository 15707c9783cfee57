// The fire of burning units on the demo map with the game's hooks: every structure burns with the
// fire of its race, shows the fire of the band its life is in (a bound belongs to the larger
// fire) and only one at a time, ticks at a rate that grows with its maximum life, keeps its fire
// while it is held, and loses fire and fire ability when it dies burning.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "regeneration_off.h"
#include "sim/abilities/classes/burning/ability_afir_unit_fire.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

// The fire ability's longest tick, and a little more.
void OneTick() {
    for (int slice = 0; slice < 125; ++slice) StepSimulation(kSlice);
}

TEST(FireBandTest, EachBoundBelongsToTheLargerFireAndNoLifeToTheLargest) {
    struct Case {
        Real life;
        Real maximum;
        std::int32_t band;
    };
    const Case cases[] = {
        {1000, 1000, 0}, {751, 1000, 0}, {750, 1000, 1}, {501, 1000, 1}, {500, 1000, 2},
        {251, 1000, 2},  {250, 1000, 3}, {1, 1000, 3},   {0, 0, 3},      {10, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FireBand(c.life, c.maximum), c.band) << c.life << " of " << c.maximum;
}

TEST(FireBandTest, TheTickGrowsWithTheMaximumLifeFromOneAndAHalfToThreeSeconds) {
    struct Case {
        Real maximum;
        Real interval;
    };
    const Case cases[] = {{0, 1.5f}, {-400, 1.5f}, {1000, 2.0f}, {2999, 2.9995f}, {3000, 3.0f}, {8000, 3.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FireTickInterval(c.maximum), c.interval) << c.maximum;
}

class DemoBurning : public testing::DemoMapGameTest {
  protected:
    DemoBurning() : DemoMapGameTest(true) {}

    Unit* MakeStructure(const char* type, const Real dx) {
        return testing::MakeUnitWithoutRegeneration(0, type, midX_ + dx, midY_ + 600);
    }
    static AbilityAfir* FireOf(const Unit& unit) {
        return dynamic_cast<AbilityAfir*>(
            FindAbility(unit, AbilityAfir::kTypeCode, true, false, true, false));
    }
    // The codes of the fire effects the unit carries, in list order.
    static std::vector<TypeCode> FiresShown(const Unit& unit) {
        std::vector<TypeCode> shown;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            if (dynamic_cast<AbilityAfbs*>(&agent) != nullptr) shown.push_back(agent.GetTypeCode());
            return true;
        });
        return shown;
    }
    static void SetLifeShare(Unit& unit, const Real share) { unit.SetLife(unit.GetLifeMaximum() * share); }
};

// Each race's structure carries its own variant, and as its life falls and rises it shows that
// variant's small, medium and large fire, one at a time, and none above three quarters.
TEST_F(DemoBurning, AStructureShowsTheFireOfItsRaceForTheBandItsLifeIsIn) {
    struct Case {
        const char* structure;
        TypeCode variant;
        FireEffectCodes fires;
    };
    const Case cases[] = {
        {"kbar", AbilityAfih::kTypeCode, AbilityAfih::kFires},
        {"fwks", AbilityAfio::kTypeCode, AbilityAfio::kFires},
        {"sgro", AbilityAfiu::kTypeCode, AbilityAfiu::kFires},
        {"hgrh", AbilityAfin::kTypeCode, AbilityAfin::kFires},
        {"nmkt", AbilityAfih::kTypeCode, AbilityAfih::kFires},
    };
    struct Step {
        Real share;
        std::int32_t band;
    };
    const Step steps[] = {{0.75f, 1}, {0.75f, 1}, {0.5f, 2}, {0.25f, 3}, {0.6f, 1}, {0.9f, 0}, {0.1f, 3}};
    Real dx = -900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        Unit* const structure = MakeStructure(c.structure, dx);
        dx += 450;
        ASSERT_NE(structure, nullptr);
        AbilityAfir* const fire = FireOf(*structure);
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->GetTypeCode(), c.variant);
        EXPECT_TRUE(fire->tickTimer.IsScheduled());
        EXPECT_TRUE(FiresShown(*structure).empty()) << "whole, it does not burn";
        ObjectHandle before{};
        for (const Step& step : steps) {
            SetLifeShare(*structure, step.share);
            OneTick();
            const std::vector<TypeCode> shown = FiresShown(*structure);
            if (step.band == 0) {
                EXPECT_TRUE(shown.empty()) << step.share;
                continue;
            }
            ASSERT_EQ(shown.size(), 1u) << step.share;
            EXPECT_EQ(shown[0], c.fires[static_cast<std::size_t>(step.band - 1)]) << step.share;
            if (step.share == 0.75f && before.index >= 0 && before.serial != 0) {
                EXPECT_EQ(fire->currentFire.Handle().index, before.index) << "the same band keeps its fire";
                EXPECT_EQ(fire->currentFire.Handle().serial, before.serial) << "the same band keeps its fire";
            }
            before = fire->currentFire.Handle();
        }
    }
}

// The tick is fixed when the fire comes: a larger structure ticks more slowly, 3 seconds at most.
TEST_F(DemoBurning, TheTickOfAStructureFollowsItsMaximumLifeAtItsMaking) {
    Unit* const structure = MakeStructure("khal", 0);
    ASSERT_NE(structure, nullptr);
    AbilityAfir* const fire = FireOf(*structure);
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->tickTimer.GetPeriod(), FireTickInterval(structure->GetLifeMaximum()));
}

// Held (flag 0x100), a structure keeps the fire it shows whatever its life.
TEST_F(DemoBurning, AHeldStructureKeepsItsFire) {
    Unit* const structure = MakeStructure("kbar", 0);
    ASSERT_NE(structure, nullptr);
    SetLifeShare(*structure, 0.5f);
    OneTick();
    ASSERT_EQ(FiresShown(*structure), std::vector<TypeCode>{AbilityAfih::kFires[1]});
    structure->unitFlags |= 0x100u;
    SetLifeShare(*structure, 0.1f);
    OneTick();
    EXPECT_EQ(FiresShown(*structure), std::vector<TypeCode>{AbilityAfih::kFires[1]});
    structure->unitFlags &= ~0x100u;
    OneTick();
    EXPECT_EQ(FiresShown(*structure), std::vector<TypeCode>{AbilityAfih::kFires[2]});
}

// Dying burning, a structure loses its fire and its fire ability; dying whole, it keeps the fire
// ability.
TEST_F(DemoBurning, LeavingPlayBurningTakesTheFireAndTheFireAbilityAway) {
    struct Case {
        Real share;
        bool keepsAbility;
    };
    const Case cases[] = {{0.4f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Unit* const structure = MakeStructure("kbar", 0);
        ASSERT_NE(structure, nullptr);
        const ObjectHandle handle = structure->Handle();
        SetLifeShare(*structure, c.share);
        OneTick();
        EXPECT_EQ(FiresShown(*structure).empty(), c.keepsAbility);
        KillUnit(*structure);
        const auto* const dead = dynamic_cast<Unit*>(ResolveHandle(handle));
        ASSERT_NE(dead, nullptr) << "the dead structure stays a while";
        EXPECT_TRUE(FiresShown(*dead).empty());
        EXPECT_EQ(FireOf(*dead) != nullptr, c.keepsAbility);
        RemoveAgent(structure);
        OneTick();
    }
}

}  // namespace
}  // namespace tessera
