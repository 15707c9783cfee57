// The bandit lord's trap ward on the demo map: it hides after its arming delay, and only then
// does an enemy on the ground that comes within its radius set it off. A second later the enemies
// around are held, a hero for his shorter time, and the ward is gone; so too when an enemy shows
// himself inside its radius. A unit of its own player, or one that walked through before it
// armed, leaves it standing.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cstdint>

#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/traps/ability_asta_trap_ward.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr Real kFarAway = 1500;

void Seconds(const Real seconds) {
    for (int step = 0; step < static_cast<int>(seconds * 40 + 0.5f); ++step) StepSimulation(kSlice);
}

class DemoTrapWard : public testing::DemoMapGameTest {
  protected:
    DemoTrapWard() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx) {
        Real x = midX_ + dx;
        Real y = midY_;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    void MoveTo(Unit& unit, const Real dx) {
        Real x = midX_ + dx;
        Real y = midY_;
        PlaceUnitAtPoint(unit, x, y, 0, true, -1);
    }
};

bool Carries(const Unit& unit, const char* code) {
    return FindAbility(unit, CodeFromString(code)) != nullptr;
}

// Who comes near the ward, when, and what follows. The ward arms 2 s after it is set; the hold
// lasts 4 s, 2 s for a hero.
TEST_F(DemoTrapWard, OnlyAnArmedWardIsSetOffAndItHoldsTheEnemiesAround) {
    struct Case {
        const char* what;
        std::int32_t owner;
        const char* type;
        Real comesAt;
        Real leavesAt;  // 0: stays
        bool goesOff;
        Real heldFor;
        bool showsUp = false;  // stands faded by the ward from the start and shows himself at comesAt
    };
    const Case cases[] = {
        {"an enemy walks through before it arms", 1, "kwar", 0.5f, 1.5f, false, 0},
        {"an enemy comes after it armed", 1, "kwar", 3, 0, true, 4},
        {"an enemy hero comes after it armed", 1, "Kpal", 3, 0, true, 2},
        {"a unit of its own player comes after it armed", 0, "kwar", 3, 0, false, 0},
        {"an enemy shows himself inside after it armed", 1, "kwar", 3, 0, true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const lord = MakeUnit(0, "nbdl", -400);
        ASSERT_NE(lord, nullptr);
        auto* const spell = dynamic_cast<AbilityAsta*>(FindAbility(*lord, AbilityAsta::kTypeCode));
        ASSERT_NE(spell, nullptr);
        Unit* const ward = spell->SetWard(midX_, midY_);
        ASSERT_NE(ward, nullptr);
        EXPECT_EQ(static_cast<TypeCode>(ward->typeRecord), AbilityAsta::kWardType);
        auto* const trap = dynamic_cast<BuffBstt*>(FindAbility(*ward, BuffBstt::kTypeCode));
        ASSERT_NE(trap, nullptr);
        EXPECT_FALSE(trap->Armed());
        Unit* const visitor = MakeUnit(c.owner, c.type, kFarAway);
        ASSERT_NE(visitor, nullptr);
        if (c.showsUp) {
            // Faded where he stands; with his attack disabled he does not walk off to the lord.
            MoveTo(*visitor, 50);
            BeginUnitTimedState(*visitor, 0);
            auto* const attack = dynamic_cast<UnitOwnedAgent*>(UnitAttackAbility(*visitor));
            ASSERT_NE(attack, nullptr);
            attack->AsAbility()->AbilityAddDisable(false, 1);
        }

        Seconds(c.comesAt);
        if (c.showsUp) {
            EXPECT_TRUE(trap->Armed()) << "no one was seen while he was faded";
            EndUnitTimedState(*visitor, 0);
        } else {
            MoveTo(*visitor, 50);
        }
        if (c.leavesAt > 0) {
            Seconds(c.leavesAt - c.comesAt);
            EXPECT_FALSE(trap->Armed());
            MoveTo(*visitor, kFarAway);
            Seconds(3.5f - c.leavesAt);
            EXPECT_TRUE(trap->Armed()) << "it arms on time after all";
        } else {
            Seconds(0.5f);
        }
        // Shown, not yet gone off: the hold comes a second later.
        EXPECT_FALSE(Carries(*visitor, "BPSE"));
        Seconds(1);
        EXPECT_EQ(ward->IsDead(), c.goesOff);
        EXPECT_EQ(Carries(*visitor, "BPSE"), c.goesOff);
        if (c.goesOff) {
            // One that walks in is seen at the watch's next look, one that shows himself at once.
            Seconds(c.heldFor - 1);
            EXPECT_TRUE(Carries(*visitor, "BPSE"));
            Seconds(1.5f);
            EXPECT_FALSE(Carries(*visitor, "BPSE"));
        }
        RemoveAgent(visitor);
        if (!ward->IsDead()) RemoveAgent(ward);
        RemoveAgent(lord);
        Seconds(0.1f);
    }
}

}  // namespace
}  // namespace tessera
