// The ring of renewal on the demo's Warden across a saved game: the loaded ring still hears its
// carrier's life cross the full thresholds, and taking the ring off after the load takes back
// exactly the rate it gave, as it does without a save.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "saved_game_support.h"

#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/bonuses/regeneration_bonus.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

// Runs one scenario twice on the demo map, first straight through and then with a save and load in
// the middle, so both passes must meet the same expectations. Each pass makes its own hero, notes
// his rate before the ring and measures later rates against that. Since a load replaces the game's
// objects, only the handle and plain numbers are carried across it, and the ring is looked up anew
// for each check.
constexpr Real kSlice = 0.025f;

class DemoRegenerationSavedGame : public testing::DemoMapGameTest {
  protected:
    DemoRegenerationSavedGame() : DemoMapGameTest(true) {}

    // The time is summed in floating point, so half a second is about 20 steps and rounding may
    // shift it by one.
    static void Play(const Real seconds) {
        for (Real t = 0; t < seconds; t += kSlice) StepSimulation(kSlice);
    }
    // Null when the hero has no such ability, which is how the test sees that the ring's effect is
    // gone.
    static AbilityArel* Ring(const Unit& hero) {
        return dynamic_cast<AbilityArel*>(FindAbility(hero, CodeFromString("Arnw"), false, true, true, true));
    }
};

TEST_F(DemoRegenerationSavedGame, TheLoadedRingStillWatchesAndTakesItsRateBack) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "through a save" : "without a save");
        Real x = midX_;
        Real y = midY_;
        Real facing = 0;
        Unit* hero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
        ASSERT_NE(hero, nullptr);
        const ObjectHandle handle = hero->Handle();
        const Real ownRate = hero->life.GetRate();
        Item* const ring = CreateItemAtPoint(CodeFromString("irnw"), x, y);
        ASSERT_NE(ring, nullptr);
        ASSERT_TRUE(GiveItemToUnit(*hero, *ring));
        Play(0.5f);
        ASSERT_NE(Ring(*hero), nullptr);
        EXPECT_EQ(hero->life.GetRate(), ownRate + 2);
        EXPECT_TRUE(Ring(*hero)->IsFull());
        if (saved) {
            const testing::SavedGame bytes = testing::SaveRunningGame();
            testing::LoadIntoFreshGame(bytes, map_);
            // A fatal failure inside a helper ends only the helper, so the test has to stop itself
            // here.
            if (HasFatalFailure()) return;
            // The old pointer belongs to the game before the load; the handle finds the loaded
            // hero.
            hero = AsUnit(ResolveHandle(handle));
            ASSERT_NE(hero, nullptr);
            ASSERT_NE(Ring(*hero), nullptr);
            EXPECT_EQ(hero->life.GetRate(), ownRate + 2) << "neither lost nor counted twice";
        }
        const Real maximum = hero->life.GetMaximum();
        hero->life.SetValue(maximum - 0.15f);
        EXPECT_TRUE(Ring(*hero)->IsFull()) << "short of the lower threshold";
        hero->life.SetValue(maximum - 0.2f);
        EXPECT_FALSE(Ring(*hero)->IsFull());
        Play(1);
        EXPECT_TRUE(Ring(*hero)->IsFull()) << "back at the maximum";
        // The hero was given nothing but the ring, so the first filled slot holds it; -1 stops the
        // test before the drop.
        const std::int32_t slot = [&] {
            for (std::int32_t s = 0; s < 6; ++s) {
                if (GetUnitItemInSlot(*hero, s) != nullptr) return s;
            }
            return -1;
        }();
        ASSERT_GE(slot, 0);
        ASSERT_NE(DropItemInSlot(*hero, slot), nullptr);
        EXPECT_EQ(Ring(*hero), nullptr);
        // Adding 2 and taking it away again can change the last bits of a float, hence the
        // tolerant comparison.
        EXPECT_FLOAT_EQ(hero->life.GetRate(), ownRate) << "exactly the ring's rate goes with it";
    }
}

}  // namespace
}  // namespace tessera
