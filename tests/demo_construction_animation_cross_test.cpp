// A Barracks the demo worker puts up in a game started as the program starts one, with the models
// started: the structure's model plays its build animation timed to end with the build (its rate
// times the build time left is the animation's length, again after a pause), stands still while
// the construction is paused, and plays at its plain rate once the structure stands. A game saved
// with the site going up, or held, and loaded again times the animation as before.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "live_unit_search.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "entry/game_start.h"
#include "entry/placed_model_loader.h"
#include "game/game.h"
#include "game/player.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frontend/saves/saved_game_road.h"

namespace tessera {
namespace {

const TypeCode kBarracks = CodeFromString("kbar");
// Frames of 20 ms.
constexpr int kSecond = 50;

class DemoConstructionAnimationCrossTest : public testing::GameInterfaceTest {
  protected:
    // As the program's start does: the instances name their sequences with the animation words.
    void BeforeGameStarts() override {
        RegisterPlacedModelLoader();
        // A saved game keeps a map path relative to the working folder.
        std::filesystem::current_path(testing::SourcePath("."));
        map_ = "data\\maps\\demo.tmap";
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
        std::filesystem::current_path(oldDir_);
    }
    // The game saved at the path is loaded through the program's road; the site by its handle.
    Unit* LoadedSite(const std::string& path, const ObjectHandle site) {
        EXPECT_TRUE(LoadSavedGame(path));
        return dynamic_cast<Unit*>(ResolveHandle(site));
    }
    static AbilityABnP* ConstructionOf(const Unit& site) {
        return dynamic_cast<AbilityABnP*>(
            FindAbility(site, AbilityABnP::kTypeCode, true, false, true, false));
    }

    platform::support::TestTempDir folder_;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

TEST_F(DemoConstructionAnimationCrossTest, TheStructuresBuildAnimationIsTimedToItsBuildAndHeldWithIt) {
    Unit* const worker = MakeUnit(0, 0, 0, "kwkr");
    ASSERT_NE(worker, nullptr);
    Player& player = *GetGame()->GetPlayer(0);
    player.SetStat(kStatGold, 20000);
    player.SetStat(kStatLumber, 20000);
    std::vector<Unit*> selection{worker};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    const Vector3 at = worker->GetPositionRef()->GetPosition();
    ASSERT_TRUE(SendPointOrder(kBarracks, at.x + 320, at.y, command_flags::kWholeSelection));
    Unit* site = nullptr;
    for (int frame = 0; frame < 10 * kSecond && site == nullptr; ++frame) {
        Run(1);
        site = testing::FindLiveUnitOfType(kBarracks);
    }
    ASSERT_NE(site, nullptr);
    const auto* model = dynamic_cast<const SceneModelInstance*>(site->GetModel());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetModel(), nullptr) << "the demo barracks' model file loads";
    AbilityABnP* construction = ConstructionOf(*site);
    ASSERT_NE(construction, nullptr);

    // Measured in the frame the site went up, when the animation was timed.
    const Real length = model->GetTimeScale() * construction->RemainingBuildTime();
    EXPECT_GT(length, 0.0f) << "the build animation has a length";
    EXPECT_LT(model->GetTimeScale(), 1.0f) << "the build outlasts the animation: it plays slower";
    ChangeAbilityPauseCount(*site, true);
    EXPECT_EQ(model->GetTimeScale(), 0.0f) << "a paused construction's model stands still";
    Run(kSecond);
    ChangeAbilityPauseCount(*site, false);
    EXPECT_NEAR(model->GetTimeScale() * construction->RemainingBuildTime(), length, length * 0.01f)
        << "timed again to end with the build";

    // Saved going up and saved held; each loaded, the new model is timed as the old one was.
    const std::string running = folder_.path() + "/running.tsav";
    const std::string held = folder_.path() + "/held.tsav";
    ASSERT_TRUE(frontend::SaveRunningGame(running.c_str(), "running"));
    ChangeAbilityPauseCount(*site, true);
    ASSERT_TRUE(frontend::SaveRunningGame(held.c_str(), "held"));
    const ObjectHandle standing = site->Handle();
    site = LoadedSite(held, standing);
    ASSERT_NE(site, nullptr);
    ASSERT_NE(site->GetModel(), nullptr);
    EXPECT_EQ(site->GetModel()->GetTimeScale(), 0.0f) << "loaded held, the model stands still";
    ChangeAbilityPauseCount(*site, false);
    construction = ConstructionOf(*site);
    ASSERT_NE(construction, nullptr);
    EXPECT_NEAR(site->GetModel()->GetTimeScale() * construction->RemainingBuildTime(), length, length * 0.01f)
        << "resumed after the load, timed to end with the build";
    site = LoadedSite(running, standing);
    ASSERT_NE(site, nullptr);
    construction = ConstructionOf(*site);
    ASSERT_NE(construction, nullptr);
    model = dynamic_cast<const SceneModelInstance*>(site->GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->GetTimeScale() * construction->RemainingBuildTime(), length, length * 0.01f)
        << "loaded going up, timed to end with the build";

    for (int frame = 0; frame < 120 * kSecond && IsStructureUnderConstruction(*site); ++frame) Run(1);
    ASSERT_EQ(ResolveHandle(standing), site);
    ASSERT_FALSE(IsStructureUnderConstruction(*site));
    EXPECT_EQ(model->GetTimeScale(), 1.0f) << "the finished structure plays at its plain rate";
}

}  // namespace
}  // namespace tessera
