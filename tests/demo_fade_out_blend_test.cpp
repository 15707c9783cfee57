// The fade-out effect on a demo unit's real model in a running game: its layers blend for the
// fade, its alpha follows the countdown when the models are pushed, and a cancel (a revival)
// gives back both the whole alpha and the layers' own blend modes.

#include <gtest/gtest.h>

#include <vector>

#include "game_interface_fixture.h"

#include "entry/fade_out_model_view.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "model/model.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr int kFramesPerSecond = 50;

class DemoFadeOutBlendTest : public testing::PlacedModelGameTest {
  protected:
    // Every layer's blend mode, sub-models left aside: the demo unit's model has none.
    static std::vector<std::int32_t> BlendModes(const Model& model) {
        std::vector<std::int32_t> modes;
        for (const auto& material : model.materials)
            if (material)
                for (const auto& layer : material->layers) modes.push_back(layer.blend.blendMode);
        return modes;
    }
    // What the simulation raised reaches the model layer now, not at the next frame.
    static void ShowRecords() { GetGame()->Events().DrainAll(); }
    FadeOutEffect* StartFade(Unit& unit, const Real seconds) {
        auto* const effect = static_cast<FadeOutEffect*>(CreateAgent(FadeOutEffect::kTypeCode));
        if (effect != nullptr) effect->StartFadeOut(&unit, seconds);
        ShowRecords();
        return effect;
    }
};

TEST_F(DemoFadeOutBlendTest, TheFadeBlendsTheLayersAndACancelGivesBackTheirOwnModes) {
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    SceneModelInstance* const instance = InstanceOf(*unit);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->GetModel(), nullptr);
    const std::vector<std::int32_t> own = BlendModes(*instance->GetModel());
    ASSERT_FALSE(own.empty()) << "the demo unit's model has layers";
    ASSERT_NE(own, std::vector<std::int32_t>(own.size(), FadeOutEffect::kFadeBlendMode))
        << "the fixture must show a change: some layer loads with another mode";

    FadeOutEffect* const effect = StartFade(*unit, 10.0f);
    ASSERT_NE(effect, nullptr);
    const ObjectHandle handle = effect->Handle();
    EXPECT_EQ(BlendModes(*instance->GetModel()),
              std::vector<std::int32_t>(own.size(), FadeOutEffect::kFadeBlendMode))
        << "the layers blend from the start, before the alpha falls";

    Run(kFramesPerSecond * 875 / 100);
    PushFadeOutAlphas();
    EXPECT_NEAR(static_cast<int>(instance->GetAlpha()), 127, 8) << "halfway through the fade";

    // The game's hooks hand a revival to the fade-out effects.
    ASSERT_FALSE(UnitAbilityPort::IsDefault());
    UnitAbilityPort::Get().NotifyReviveTrackers(*unit);
    ShowRecords();
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "the cancel removes the effect";
    EXPECT_EQ(instance->GetAlpha(), 255u);
    EXPECT_EQ(BlendModes(*instance->GetModel()), own);
    PushFadeOutAlphas();
    EXPECT_EQ(instance->GetAlpha(), 255u) << "no binding is left to fade it again";
}

// An effect that ends on its own leaves the unit whole, and one on another unit is not touched
// by this unit's revival.
TEST_F(DemoFadeOutBlendTest, ARevivalCancelsOnlyTheRevivedUnitsFade) {
    Unit* const revived = MakeUnit(0, 0, 0);
    Unit* const other = MakeUnit(0, 200, 0);
    ASSERT_TRUE(revived != nullptr && other != nullptr);
    FadeOutEffect* const mine = StartFade(*revived, 10.0f);
    FadeOutEffect* const theirs = StartFade(*other, 10.0f);
    ASSERT_TRUE(mine != nullptr && theirs != nullptr);
    const ObjectHandle theirHandle = theirs->Handle();
    CancelFadeOutsOfRevivedUnit(*revived);
    ASSERT_EQ(ResolveHandle(theirHandle), theirs);
    Run(kFramesPerSecond * 105 / 10);
    EXPECT_EQ(ResolveHandle(theirHandle), nullptr) << "the other fade ran to its end";
    EXPECT_EQ(InstanceOf(*other)->GetAlpha(), 255u);
}

}  // namespace
}  // namespace tessera
