// A unit's model grows and shrinks as its abilities change its size, in a game started as the
// program starts one, with the models loaded: the Commander's titan form, cast from his command
// card, grows his model over a second, and shrinking back halfway through the growth takes half
// a second; the War Howl grows the footman it lands on. Every unit is drawn at its type's scale
// from its making, and a game saved while a unit grows is loaded with the model following the
// growth again. The frame's advance runs the bindings as drawing does.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <filesystem>
#include <string>

#include "model/scene_model_instance.h"
#include "model/scene_model_instance_properties.h"
#include "object/handle_table.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"
#include "sim/abilities/classes/growth/ability_ablo_growth_boost.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "ui/frontend/saves/saved_game_road.h"

namespace tessera {
namespace {

// Frames of 20 ms.
constexpr int kSecond = 50;
constexpr float kNormal = 1.0f;
constexpr float kTolerance = 0.03f;
// What a growth of 0.5 a second makes of one step of 25 ms.
constexpr float kStepGrowth = 0.0125f;

class ModelScaleCrossTest : public testing::PlacedModelGameTest {
  protected:
    void Frame(SceneModelInstance& instance) {
        Run(1);
        instance.Advance(0.02f);
    }
    void Frames(SceneModelInstance& instance, const int count) {
        for (int i = 0; i < count; ++i) Frame(instance);
    }
    template <typename Buff>
    static Buff* BuffOn(const Unit& unit) {
        return dynamic_cast<Buff*>(FindAbility(unit, Buff::kTypeCode, false, false, true, true));
    }
};

// Games on the demo map that are saved and loaded through the program's road.
class ModelScaleSavedGameTest : public ModelScaleCrossTest {
  protected:
    void BeforeGameStarts() override {
        ModelScaleCrossTest::BeforeGameStarts();
        // A saved game keeps a map path relative to the working folder.
        std::filesystem::current_path(testing::SourcePath("."));
        map_ = "data\\maps\\demo.tmap";
    }
    void TearDown() override {
        ModelScaleCrossTest::TearDown();
        std::filesystem::current_path(oldDir_);
    }
    // The game saved and loaded again; the unit of the handle in the loaded game.
    Unit* SavedAndLoaded(const ObjectHandle unit) {
        const std::string path = folder_.path() + "/scale.tsav";
        EXPECT_TRUE(frontend::SaveRunningGame(path.c_str(), "scale"));
        EXPECT_TRUE(LoadSavedGame(path));
        return AsUnit(ResolveHandle(unit));
    }

    platform::support::TestTempDir folder_;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

TEST_F(ModelScaleCrossTest, TheTitanFormGrowsTheCommanderAndShrinkingHalfwayTakesHalfASecond) {
    Unit* const commander = MakeUnit(0, 0, 0, "Kcmd");
    ASSERT_NE(commander, nullptr);
    CreateAbilityById(*commander, CodeFromString("AKtf"));
    commander->mana.SetValue(commander->mana.GetMaximum());
    SceneModelInstance* const instance = InstanceOf(*commander);
    ASSERT_TRUE(instance != nullptr && instance->GetModel() != nullptr);
    ASSERT_FLOAT_EQ(instance->GetScale(), kNormal);

    ClickSelect(*commander);
    ASSERT_TRUE(ClickButtonOf(AbilityAHav::kCastOrderId));
    for (int frame = 0; frame < 2 * kSecond && instance->GetScale() <= kNormal; ++frame) Frame(*instance);
    ASSERT_GT(instance->GetScale(), kNormal) << "the cast began his growth";
    EXPECT_TRUE(instance->IsPropertyBound(kInstanceScaleProperty)) << "his model follows the growth";
    const float first = instance->GetScale();
    Frames(*instance, kSecond / 5);
    EXPECT_NEAR(instance->GetScale() - first, 0.1f, kStepGrowth) << "half his growth of 0.5 a second";

    for (int frame = 0; frame < kSecond && instance->GetScale() < kNormal + 0.25f; ++frame) Frame(*instance);
    ASSERT_NEAR(instance->GetScale(), kNormal + 0.25f, kStepGrowth) << "halfway through the growth";
    BuffBHav* const form = BuffOn<BuffBHav>(*commander);
    ASSERT_NE(form, nullptr);
    RemoveAbility(*commander, form);

    Frames(*instance, kSecond * 44 / 100);
    EXPECT_GT(instance->GetScale(), kNormal) << "still shrinking after 0.44 s";
    Frames(*instance, kSecond * 12 / 100);
    EXPECT_FLOAT_EQ(instance->GetScale(), kNormal) << "back to his own size after half a second";
    EXPECT_FALSE(instance->IsPropertyBound(kInstanceScaleProperty)) << "and it stands there";
}

TEST_F(ModelScaleCrossTest, TheWarHowlGrowsTheFootmanItLandsOnOverASecond) {
    Unit* const howler = MakeUnit(0, 0, 0);
    Unit* const footman = MakeUnit(0, 80, 0);
    ASSERT_TRUE(howler != nullptr && footman != nullptr);
    CreateAbilityById(*howler, CodeFromString("Ahwl"));
    auto* const howl = dynamic_cast<AbilityAblo*>(FindAbility(*howler, AbilityAblo::kTypeCode));
    ASSERT_NE(howl, nullptr);
    SceneModelInstance* const instance = InstanceOf(*footman);
    ASSERT_TRUE(instance != nullptr && instance->GetModel() != nullptr);

    howl->BloCast(*footman);
    ASSERT_NE(BuffOn<BuffBblo>(*footman), nullptr);
    Frames(*instance, kSecond / 2);
    EXPECT_NEAR(instance->GetScale(), kNormal + 0.1f, kTolerance) << "halfway to its 0.2 growth";
    Frames(*instance, kSecond * 6 / 10);
    EXPECT_NEAR(instance->GetScale(), kNormal + 0.2f, 0.001f);
}

TEST_F(ModelScaleSavedGameTest, EveryUnitIsDrawnAtItsTypesScaleFromItsMakingAndAfterALoad) {
    Unit* const barracks = MakeUnit(0, 400, 0, "kbar");
    Unit* const footman = MakeUnit(0, 0, 0);
    ASSERT_TRUE(barracks != nullptr && footman != nullptr);
    const ObjectHandle handles[] = {barracks->Handle(), footman->Handle()};
    const float scales[] = {2.0f, kNormal};  // a building's scale in the data, a footman's
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "after a load" : "as made");
        if (loaded) {
            ASSERT_NE(SavedAndLoaded(handles[0]), nullptr);
        }
        for (int i = 0; i < 2; ++i) {
            const Unit* const unit = AsUnit(ResolveHandle(handles[i]));
            ASSERT_NE(unit, nullptr);
            SceneModelInstance* const instance = InstanceOf(*unit);
            ASSERT_TRUE(instance != nullptr && instance->GetModel() != nullptr);
            Frame(*instance);
            EXPECT_FLOAT_EQ(instance->GetScale(), scales[i]);
            EXPECT_FALSE(instance->IsPropertyBound(kInstanceScaleProperty));
        }
    }
}

TEST_F(ModelScaleSavedGameTest, AGameSavedHalfwayThroughTheTitanFormsGrowthLoadsWithTheModelStillGrowing) {
    Unit* commander = MakeUnit(0, 0, 0, "Kcmd");
    ASSERT_NE(commander, nullptr);
    CreateAbilityById(*commander, CodeFromString("AKtf"));
    commander->mana.SetValue(commander->mana.GetMaximum());
    SceneModelInstance* instance = InstanceOf(*commander);
    ASSERT_NE(instance, nullptr);
    ClickSelect(*commander);
    ASSERT_TRUE(ClickButtonOf(AbilityAHav::kCastOrderId));
    for (int frame = 0; frame < 2 * kSecond && instance->GetScale() < kNormal + 0.2f; ++frame)
        Frame(*instance);
    ASSERT_LT(instance->GetScale(), kNormal + 0.3f) << "saved in the middle of the growth";
    const float saved = instance->GetScale();

    commander = SavedAndLoaded(commander->Handle());
    ASSERT_NE(commander, nullptr);
    instance = InstanceOf(*commander);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->IsPropertyBound(kInstanceScaleProperty)) << "the model follows the growth again";
    Frames(*instance, kSecond / 5);
    EXPECT_GT(instance->GetScale(), saved + 0.05f) << "and goes on growing";
    Frames(*instance, kSecond * 3 / 2);
    EXPECT_NEAR(instance->GetScale(), kNormal + 0.5f, 0.001f) << "to the titan's size";
}

}  // namespace
}  // namespace tessera
