// A unit that fades in a game started with the program's own hooks: its model instance's alpha
// property is bound to the unit's fade while the fade runs, so the model shows each step's alpha
// without a push, and the binding goes when the fade completes.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cstdint>

#include "entry/layer_hooks.h"
#include "entry/model_view_events.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "model/scene_model_instance.h"
#include "object/type_registry.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/visuals/unit_fade.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

namespace po = platform::objects;

constexpr Real kSlice = 0.025f;

class DemoUnitFadeModel : public testing::DemoGameTest {
  protected:
    DemoUnitFadeModel() : DemoGameTest(true) {}

    void SetUp() override {
        DemoGameTest::SetUp();
        InstallGameHooks();
        ASSERT_EQ(WorldLoadMap(testing::SourcePath("data/maps/demo.tmap").c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
        AttachModelViewEvents(*GetGame());
    }
    void TearDown() override {
        WorldUnloadMap();
        RemoveGameHooks();
        DemoGameTest::TearDown();
    }

    // What the simulation raised reaches the model layer, as after each step of the game clock.
    static void Show() { GetGame()->Events().DrainAll(); }
    static void Step() {
        StepSimulation(kSlice);
        Show();
    }

    // A unit wearing a full model instance of the model layer (no model file: the instance keeps
    // its alpha as its own value, which is what the frame hands the model).
    Unit* MakeUnit(po::RefPtr<SceneModelInstance>& instance) {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        if (unit == nullptr) return nullptr;
        instance = SceneModelInstance::Create(true);
        unit->model = instance;
        return unit;
    }
};

TEST_F(DemoUnitFadeModel, AFadingUnitsModelFollowsItsFadeEachFrameAndIsUnboundAtTheEnd) {
    po::RefPtr<SceneModelInstance> instance;
    Unit* const unit = MakeUnit(instance);
    ASSERT_NE(unit, nullptr);
    BeginUnitTimedState(*unit, 1.0f);
    Show();
    EXPECT_TRUE(instance->IsPropertyBound(kInstanceAlphaProperty)) << "the fade binds the model's alpha";

    std::uint32_t previous = 255;
    bool fell = false;
    for (int step = 0; step < 30; ++step) {
        Step();
        instance->Advance(kSlice);  // the frame's advance, with no push in between
        const std::uint32_t alpha = instance->GetAlpha();
        EXPECT_LE(alpha, previous) << "step " << step;
        fell = fell || alpha < previous;
        previous = alpha;
        EXPECT_EQ(static_cast<std::int32_t>(alpha), UnitFadeAlpha(*unit)) << "step " << step;
    }
    EXPECT_TRUE(fell);
    EXPECT_LT(previous, 255u);

    for (int step = 0; step < 80; ++step) Step();
    EXPECT_NE(unit->unitFlags & Unit::kFlagFaded, 0u) << "the fade completed";
    EXPECT_FALSE(instance->IsPropertyBound(kInstanceAlphaProperty)) << "a completed fade unbinds";
    instance->Advance(kSlice);
    EXPECT_EQ(instance->GetAlpha(), 0u) << "the completion pushed the faded alpha";
}

}  // namespace
}  // namespace tessera
