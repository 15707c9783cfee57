// The placement steps a running game gives units: a structure's move out of view and back, the
// attack's new look after it, and the raised surfaces registered with the world.

#include "sim/abilities/base/game_placement_steps.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "game/game.h"
#include "game/simulation_events.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "world/placed/raised_surfaces.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// The context is the vector passed to AddDrain; each event is copied into it so that the test can
// look through them after the drain is gone.
void Collect(const SimulationEvent& event, void* context) {
    static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
}

// The reference leads to the one function-static steps object, so the tests all drive the same
// instance a running game is given.
struct GamePlacementStepsTest : testing::AbilityWorldTest {
    WidgetPlacementSteps& steps = GetGamePlacementSteps();
};

TEST_F(GamePlacementStepsTest, AStructureInTheWorldLeavesTheViewWhileItMovesAndComesBackWhereItLands) {
    Unit* const shown = PlacedUnit({512, 512}, 0);
    Unit* const hidden = PlacedUnit({700, 512}, 0);
    // This flag alone makes the unit count as out of the world, so both steps below must return
    // for it without raising an event.
    hidden->SetFlags(hidden->Flags() | kAgentFlagOutOfWorld);
    std::vector<SimulationEvent> events;
    GetGame()->Events().AddDrain(Collect, &events);
    for (Unit* const unit : {shown, hidden}) {
        steps.HideForMove(*unit, 1, 0, 1);
        steps.ShowAfterMove(*unit, 1, 1, 1);
    }
    GetGame()->Events().DrainAll();
    // The drain holds a pointer to the local vector, so it has to be detached before the vector
    // goes out of scope.
    GetGame()->Events().RemoveDrain(Collect, &events);
    std::vector<bool> display;
    for (const SimulationEvent& event : events) {
        const auto* const changed = std::get_if<UnitDisplayChanged>(&event);
        if (changed == nullptr) continue;
        EXPECT_EQ(changed->unit, shown->Handle()) << "a unit out of the world stays out of view";
        display.push_back(changed->shown);
    }
    // One false from HideForMove, then one true from ShowAfterMove. The shadow and decal events
    // raised beside them were passed over in the loop.
    EXPECT_EQ(display, (std::vector<bool>{false, true}));
    hidden->SetFlags(hidden->Flags() & ~kAgentFlagOutOfWorld);
}

TEST_F(GamePlacementStepsTest, AnAttackPutDownElsewhereLooksForTargetsAgainSoonUnlessItsSearchIsHeld) {
    Unit* const unit = PlacedUnit({512, 512}, 0);
    auto* const attack = Make<AttackAbility>(AttackAbility::kTypeCode);
    AttackWeaponBlocks weapons{};
    weapons[0].enabled = 1;
    weapons[0].damageDice = 1;
    weapons[0].acquisitionRange = 500;
    attack->AttackAttach(*unit, weapons);
    AddAbility(*unit, *attack);
    // The flags are what the attack holds when it is asked to look again; soon tells whether its
    // pending search must have been brought forward.
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool soon;
    };
    const Case cases[] = {
        {"a search that runs", AttackAbility::kFlagAcquireScheduled, true},
        {"a held search", AttackAbility::kFlagAcquireScheduled | AttackAbility::kFlagAcquireHeld, false},
        {"no search", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bits of the case before are cleared, and the just-attached bit with them, so that
        // each case runs on its own flags only.
        attack->flags &= ~(AttackAbility::kFlagAcquireScheduled | AttackAbility::kFlagAcquireHeld |
                           AttackAbility::kFlagJustAttached);
        attack->flags |= c.flags;
        // The timer is set back to half a second for each case, so a remaining time below 0.1 can
        // only come from ReevaluateAttack.
        attack->acquireTimer.Start(0.5f, AttackAbility::kEventAcquire, attack, false, false);
        steps.ReevaluateAttack(*attack);
        EXPECT_EQ(attack->acquireTimer.GetRemaining() < 0.1f, c.soon);
    }
    // The timer still names the attack as its receiver; it is cancelled so that no search stays
    // pending past the test.
    attack->acquireTimer.Cancel();
}

// A structure's surface is known to the world by its handle's index, so that the same entry comes
// back with a loaded game; placed objects marked for raised surfaces stand on it.
TEST_F(GamePlacementStepsTest, ARaisedSurfaceIsRegisteredWithTheWorldAndRemovedFromIt) {
    Unit* const tower = PlacedUnit({512, 512}, 0);
    RaisedSurfaceList* const surfaces = GetRaisedSurfaces();
    ASSERT_NE(surfaces, nullptr);
    // The footprint reaches 32 to each side of the tower, from 480 to 544, so (512, 512) lies
    // inside it and (600, 512) lies 56 beyond its edge.
    const std::int32_t entry = steps.AddRaisedSurface(*tower, GridRect{480, 480, 544, 544}, 96);
    EXPECT_EQ(entry, tower->Handle().index);
    float height = 0;
    ASSERT_TRUE(surfaces->FindAt(512, 512, height));
    EXPECT_EQ(height, 96.0f);
    EXPECT_FALSE(surfaces->FindAt(600, 512, height)) << "outside the footprint";
    steps.RemoveRaisedSurface(*tower, entry);
    EXPECT_FALSE(surfaces->FindAt(512, 512, height));
}

}  // namespace
}  // namespace tessera
