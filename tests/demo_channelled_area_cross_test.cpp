// The demo's channelled area and aimed dispel in a game on the demo map with its interface and
// models, cast by clicks on the command card: the Warden's healing field lays its art on the ground
// where he stands and loops its sound there while he channels, again in a game saved meanwhile and
// loaded, and both go the moment a move order ends the channel; the sprite's burst button aims, and
// a click by a foe's skeleton sends the sprite there to burst.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "entry/placed_model_loader.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/classes/areas/ability_adis_dispel.h"
#include "sim/abilities/classes/areas/ability_aetq_field_channel.h"
#include "sim/abilities/classes/areas/effect_xetq_field.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sound/agent_sounds.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// Frames of 20 ms.
constexpr int kSecond = 50;
// The demo's healing field's effect art and sound.
constexpr const char* kFieldArt = "healingfield";
constexpr const char* kFieldSound = "AbilityCast";

class DemoChannelledAreaCrossTest : public testing::GameInterfaceTest {
  protected:
    // As the program's start does; a saved game keeps a map path relative to the working folder.
    void BeforeGameStarts() override {
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
        RegisterPlacedModelLoader();
        std::filesystem::current_path(testing::SourcePath("."));
        map_ = "data\\maps\\demo.tmap";
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
        std::filesystem::current_path(oldDir_);
    }
    Unit* Selected(Unit* const unit) {
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return nullptr;
        std::vector<Unit*> selection{unit};
        EXPECT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
        return unit;
    }
    Vector3 ScreenOf(const Vector3& ground) const {
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_TRUE(root_->view().worldView()->ProjectToScreen(ground, x, y));
        return {x, y, 0.0f};
    }
    void Press(const Vector3& at, const std::uint32_t mouse) {
        testing::SendMouseEvent(kMouseMoveEvent, at.x, at.y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, at.x, at.y, mouse);
        testing::SendMouseEvent(kMouseUpEvent, at.x, at.y, mouse);
    }
    // The live fields, and whether each shows the field's art on the ground.
    static std::vector<FieldXEtq*> Fields() {
        return CollectAgentsOfType<FieldXEtq>(FieldXEtq::kTypeCode, false);
    }
    static bool ShowsFieldArt(const FieldXEtq& field) {
        const auto* const model = dynamic_cast<const SceneModelInstance*>(field.GetShownModel());
        return model != nullptr && model->GetModelName().find(kFieldArt) != std::string::npos;
    }
    void ExpectOneFieldShownAndHeard() const {
        const std::vector<FieldXEtq*> fields = Fields();
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_TRUE(ShowsFieldArt(*fields[0]));
        EXPECT_EQ(GetAgentSoundEmitterCount(kFieldSound), 1) << "its sound loops where it lies";
    }

    platform::support::TestTempDir folder_;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

TEST_F(DemoChannelledAreaCrossTest, TheHealingFieldsArtAndSoundLastWhileTheWardenChannelsAndThroughALoad) {
    Unit* const warden = Selected(MakeUnit(0, 0.0f, 0.0f, "Kpal"));
    ASSERT_NE(warden, nullptr);
    ASSERT_TRUE(ClickButtonOf(AbilityAEtq::kOrderId));
    Run(kSecond);
    ASSERT_NO_FATAL_FAILURE(ExpectOneFieldShownAndHeard());

    const std::string path = folder_.path() + "/field.tsav";
    ASSERT_TRUE(frontend::SaveRunningGame(path.c_str(), "field"));
    const ObjectHandle handle = warden->Handle();
    ASSERT_TRUE(LoadSavedGame(path));
    Run(kSecond / 2);
    ASSERT_NO_FATAL_FAILURE(ExpectOneFieldShownAndHeard()) << "the loaded game's field";
    Unit* const loaded = Selected(AsUnit(ResolveHandle(handle)));
    ASSERT_NE(loaded, nullptr);

    // A right click on the ground away from him walks him off: the channel ends. (The loaded game
    // keeps its own camera.)
    Vector3 away = loaded->position.GetPosition();
    away.x -= 400.0f;
    root_->view().camera().JumpTo(away.x, away.y);
    Run(2);
    Press(ScreenOf(away), kRightMouseButton);
    Run(kSecond / 2);
    EXPECT_TRUE(Fields().empty());
    EXPECT_EQ(GetAgentSoundEmitterCount(kFieldSound), 0);
}

TEST_F(DemoChannelledAreaCrossTest, TheBurstsButtonAimsAndAClickByAFoeSendsTheSpriteThereToBurst) {
    Unit* const sprite = Selected(MakeUnit(0, 0.0f, 0.0f, "ewsp"));
    ASSERT_NE(sprite, nullptr);
    Unit* const skeleton = MakeUnit(1, 600.0f, 0.0f, "nske");
    ASSERT_NE(skeleton, nullptr);
    Run(5);
    const Real lifeBefore = skeleton->GetLife();
    ASSERT_TRUE(ClickButtonOf(AbilityAdtn::kOrderId));
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->input().targetingMode().order(), AbilityAdtn::kOrderId);
    const ObjectHandle spriteHandle = sprite->Handle();
    Press(ScreenOf(skeleton->position.GetPosition()), kLeftMouseButton);
    Run(4 * kSecond);
    EXPECT_TRUE(root_->IsStandardModeCurrent()) << "error " << root_->lastOrderError();
    const Unit* const spent = AsUnit(ResolveHandle(spriteHandle));
    EXPECT_TRUE(spent == nullptr || spent->IsDead()) << "the sprite fell bursting";
    EXPECT_NEAR(lifeBefore - skeleton->GetLife(), 150.0f, 1.0f) << "the summoned foe was struck";
}

}  // namespace
}  // namespace tessera
