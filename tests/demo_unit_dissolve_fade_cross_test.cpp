// A unit that dissolves in a game started with the program's own hooks: its dissolve starts a
// fade-out effect on it, the model layer's view fades the unit's model out over the effect's last
// seconds and leaves it whole when the effect ends, and two games played alike hash the same.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cstdint>
#include <vector>

#include "entry/fade_out_model_view.h"
#include "entry/layer_hooks.h"
#include "entry/model_view_events.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "model/model_instance_stand_in.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

// What one game shows: the unit's model alpha after each step (as the frame would be drawn),
// whether the effect was still there, and the game's hash at the end.
struct FadeRun {
    std::vector<std::uint32_t> alphas;
    std::vector<bool> effectAlive;
    std::uint32_t stateHash = 0;
    bool operator==(const FadeRun&) const = default;
};

class DemoUnitDissolveFade : public testing::DemoGameTest {
  protected:
    DemoUnitDissolveFade() : DemoGameTest(true) {}

    void SetUp() override {
        DemoGameTest::SetUp();
        InstallGameHooks();
        InstallStandInModelServices();
        map_ = testing::SourcePath("data/maps/demo.tmap");
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
    }
    void TearDown() override {
        WorldUnloadMap();
        RemoveStandInModelServices();
        RemoveGameHooks();
        DemoGameTest::TearDown();
    }

    Unit* MakeUnit() {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        if (unit == nullptr) return nullptr;
        if (unit->GetModel() == nullptr)
            unit->model = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
        return unit;
    }

    // The one live fade-out effect whose target is the unit, or null.
    static FadeOutEffect* EffectOn(const Unit& unit) {
        struct Search {
            ObjectHandle target;
            FadeOutEffect* found = nullptr;
            int count = 0;
        } search{unit.Handle()};
        ForEachAgentOfType(
            FadeOutEffect::kTypeCode,
            [](Agent* agent, void* data) -> int {
                auto& s = *static_cast<Search*>(data);
                auto* const effect = dynamic_cast<FadeOutEffect*>(agent);
                if (effect != nullptr && effect->subject.Handle() == s.target) {
                    s.found = effect;
                    ++s.count;
                }
                return 1;
            },
            &search, false);
        return search.count == 1 ? search.found : nullptr;
    }

    // One step as the game clock takes it: the model layer hears what it raised, then the models
    // are pushed.
    static void StepAndShow() {
        StepSimulation(kSlice);
        Game* const game = GetGame();
        AttachModelViewEvents(*game);
        game->Events().DrainAll();
        PushFadeOutAlphas();
    }

    // A unit's dissolve over seconds through the units code's own start, then steps.
    FadeRun FadeFor(const Real seconds, const int steps) {
        FadeRun run;
        Unit* const unit = MakeUnit();
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return run;
        Agent* const made = CreateAgent(FadeOutEffect::kTypeCode);
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return run;
        const ObjectHandle effect = made->Handle();
        InitDissolve(*made, *unit, seconds);
        const ObjectHandle handle = unit->Handle();
        for (int step = 1; step <= steps; ++step) {
            StepAndShow();
            const auto* const now = static_cast<const Unit*>(ResolveHandle(handle));
            run.alphas.push_back(now != nullptr && now->GetModel() != nullptr ? now->GetModel()->GetAlpha()
                                                                              : 0);
            run.effectAlive.push_back(ResolveHandle(effect) != nullptr);
        }
        run.stateHash = GetGame()->StateHash();
        return run;
    }

    std::string map_;
};

TEST_F(DemoUnitDissolveFade, TheDissolveTaskStartsAFadeOutEffectOnTheUnitThatEndsWithItsWait) {
    Unit* const unit = MakeUnit();
    ASSERT_NE(unit, nullptr);
    ClearUnitOrders(*unit);
    CreateUnitTask(*unit, kTaskStartDissolve);
    RunUnitTasks(*unit);
    FadeOutEffect* const effect = EffectOn(*unit);
    ASSERT_NE(effect, nullptr) << "the dissolve starts exactly one effect on the unit";
    EXPECT_NEAR(effect->value.GetValue(), DissolveTime(), 1e-4f);
    const ObjectHandle handle = effect->Handle();
    const int steps = static_cast<int>(DissolveTime() / kSlice) + 2;
    for (int step = 0; step < steps; ++step) {
        StepAndShow();
    }
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "the effect ends with the dissolve's wait";
    EXPECT_EQ(unit->GetModel()->GetAlpha(), 255u) << "an ended effect leaves the model whole";
}

TEST_F(DemoUnitDissolveFade, ATenSecondDissolveFadesTheModelFromSevenAndAHalfSecondsAndEndsWhole) {
    constexpr int kSteps = 440;  // 11 s
    const FadeRun run = FadeFor(10.0f, kSteps);
    ASSERT_EQ(run.alphas.size(), static_cast<std::size_t>(kSteps));
    // Step n is at n * 25 ms: 7.5 s is step 300, 10 s step 400.
    for (int step = 1; step <= 299; ++step) ASSERT_EQ(run.alphas[step - 1], 255u) << "step " << step;
    EXPECT_LT(run.alphas[310 - 1], 255u);
    EXPECT_NEAR(static_cast<int>(run.alphas[350 - 1]), 127, 2) << "half-way through the fade";
    EXPECT_LT(run.alphas[395 - 1], 20u);
    for (int step = 301; step < 398; ++step) EXPECT_LE(run.alphas[step], run.alphas[step - 1]);
    EXPECT_TRUE(run.effectAlive[398 - 1]);
    EXPECT_FALSE(run.effectAlive[kSteps - 1]);
    EXPECT_EQ(run.alphas[kSteps - 1], 255u) << "whole again once the effect ended";
}

TEST_F(DemoUnitDissolveFade, TwoGamesWithTheSameDissolveHashTheSame) {
    const FadeRun first = FadeFor(10.0f, 420);
    WorldUnloadMap();
    EndGame();
    ASSERT_NE(StartGame(), nullptr);
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
    ASSERT_NE(StartGame(), nullptr);
    const FadeRun second = FadeFor(10.0f, 420);
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace tessera
