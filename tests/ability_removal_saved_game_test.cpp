// An ability taken from a unit lets go of what it listened to on the unit and stops its timers: a
// game saved straight after the removal loads back to the same bytes and plays on bit for bit.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_save.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr int kSteps = 200;
const TypeCode kWorker = CodeFromString("kwkr");

class AbilityRemovalSavedGame : public testing::DemoMapGameTest {
  protected:
    AbilityRemovalSavedGame() : DemoMapGameTest(true) {}

    static std::uint32_t Digest() { return testing::GameAndObjectsDigest(); }
    // Moves the running game on by 200 slices of 0.025 s, 5 s in all, and takes a digest at steps
    // 50, 100, 150 and 200, so a mismatch also tells roughly when two runs parted.
    static std::vector<std::uint32_t> Play() {
        std::vector<std::uint32_t> digests;
        for (int step = 1; step <= kSteps; ++step) {
            StepSimulation(kSlice);
            if (step % 50 == 0) digests.push_back(Digest());
        }
        return digests;
    }
    // Listeners on the unit that no handle names any more: agents gone from the world.
    static int ListenersWithoutHandle(const Unit& unit) {
        int gone = 0;
        for (const std::uint32_t code : unit.ListenerCodes()) {
            const platform::objects::DispatchRecord* const record = unit.FindListenerRecord(code);
            if (record == nullptr) continue;
            record->ForEachSubscription([&](std::int32_t, platform::objects::EventListener* listener,
                                            platform::objects::EventHandlerFn) {
                // The cast is unchecked: it holds only while the listeners on a unit are Agents. A
                // null listener stays null and is skipped by the test below before its handle is
                // read.
                const auto* const agent = static_cast<const Agent*>(listener);
                // Comparing with the agent itself, not just with null, also counts one whose
                // handle now names another object.
                if (listener != nullptr && ResolveHandle(agent->Handle()) != agent) ++gone;
            });
        }
        return gone;
    }
};

TEST_F(AbilityRemovalSavedGame, AGameSavedRightAfterAnAbilityIsRemovedLoadsBackToTheSameBytes) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop body take the ability from whichever field the case
        // names.
        AgentHandleField Unit::*slot;
        const char* replacement;
    };
    const Case cases[] = {
        {"build ability swapped for one that goes inside", &Unit::buildAbility, "AObu"},
        {"build ability removed", &Unit::buildAbility, nullptr},
        {"attack ability removed", &Unit::attackAbility, nullptr},
        {"move ability removed", &Unit::moveAbility, nullptr},
    };
    Real y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Real x = 0;
        Real facing = 0;
        // The game is not emptied between cases: the loaded one goes on with the earlier workers
        // in it, so each new worker is placed 200 further along.
        y += 200.0f;
        Unit* const worker =
            CreateUnit(0, kWorker, x, y, facing, kCreateCountFinished | kCreateUseSupply, 0, 0);
        ASSERT_NE(worker, nullptr);
        // The load replaces the game's objects, so the worker is found again by its handle and not
        // by the pointer.
        const ObjectHandle handle = worker->Handle();
        // An empty field or an agent of another kind gives null here and ends the test before
        // RemoveAbility is called.
        auto* const removed = dynamic_cast<UnitOwnedAgent*>(ResolveHandle((worker->*c.slot).Handle()));
        ASSERT_NE(removed, nullptr);
        RemoveAbility(*worker, removed);
        if (c.replacement != nullptr) {
            ASSERT_NE(AddDefaultAbility(*worker, CodeFromString(c.replacement)), nullptr);
        }
        // Checked before any step runs, so the removal itself must have ended the subscriptions.
        EXPECT_EQ(ListenersWithoutHandle(*worker), 0) << "the removed ability still listens to the unit";

        const testing::SavedGame saved = testing::SaveRunningGame();
        // Taken before Play, which moves this same game on; the digest has to describe the moment
        // of the save.
        const std::uint32_t atSave = Digest();
        const std::vector<std::uint32_t> expected = Play();

        testing::LoadIntoFreshGame(saved, map_);
        // A fatal failure inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // The loaded game is saved again before it takes a step: its object bytes and digest must
        // match the save first, and only then is it played on.
        EXPECT_EQ(testing::SaveRunningGame().objects, saved.objects);
        EXPECT_EQ(Digest(), atSave);
        EXPECT_EQ(Play(), expected);
        ASSERT_NE(AsUnit(ResolveHandle(handle)), nullptr);
    }
}

}  // namespace
}  // namespace tessera
