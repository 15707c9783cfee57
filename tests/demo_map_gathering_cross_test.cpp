// Gathering in a single-player game on the demo map through the interface: the player's laborer,
// selected with a click and sent with a right click on the gold mine, goes into the mine, comes
// out with its load, brings it to the hall and goes back on its own; the resource bar shows the
// gold rise. Saved through the game's own road while the laborer carries its load home and
// loaded again, the game goes on to the same gold, the same mine and the same laborer.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <filesystem>
#include <string>

#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "game/vision_grid_marker.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/game/game_ui.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

constexpr std::uint32_t kLeftMouseButton = 1;
constexpr std::uint32_t kRightMouseButton = 2;

Unit* FindUnitOfType(const char* type, const std::int32_t owner) {
    struct Search {
        TypeCode type;
        std::int32_t owner;
        Unit* found;
    } search{CodeFromString(type), owner, nullptr};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto& s = *static_cast<Search*>(context);
            auto* const unit = static_cast<Unit*>(agent);
            if (unit->typeRecord != s.type || unit->ownerIndex != s.owner) return 1;
            s.found = unit;
            return 0;
        },
        &search, true);
    return search.found;
}

AbilityAhar* GathererOf(const Unit& unit) {
    return dynamic_cast<AbilityAhar*>(FindAbility(unit, AbilityAhar::kTypeCode, true, false, true, false));
}

class DemoMapGatheringCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override {
        // A saved game keeps a map path relative to the working folder.
        std::filesystem::current_path(testing::SourcePath("."));
        map_ = "data\\maps\\demo.tmap";
        // The console's definitions: the resource bar is among them.
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
    }
    void SetUp() override {
        GameInterfaceTest::SetUp();
        FindTheUnits();
    }
    void TearDown() override {
        EndSinglePlayerGame();
        ReleaseUIDefinitions();
        GameInterfaceTest::TearDown();
        std::filesystem::current_path(oldDir_);
    }
    void FindTheUnits() {
        Unit* const laborer = FindUnitOfType("kwkr", 0);
        Unit* const mine = FindUnitOfType("ngol", 15);
        ASSERT_NE(laborer, nullptr) << "the player's laborer";
        ASSERT_NE(mine, nullptr) << "the demo map's gold mine";
        laborer_ = laborer->Handle();
        mine_ = mine->Handle();
        const Vector3 a = laborer->position.GetPosition();
        const Vector3 b = mine->position.GetPosition();
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
        root_->view().camera().JumpTo(0.5f * (a.x + b.x), 0.5f * (a.y + b.y));
        Run(10);
    }
    Unit* Laborer() const { return dynamic_cast<Unit*>(ResolveHandle(laborer_)); }
    AbilityAgld* Mine() const {
        auto* const mine = dynamic_cast<Unit*>(ResolveHandle(mine_));
        return mine != nullptr ? GoldMineOf(*mine) : nullptr;
    }
    static std::int32_t Gold() { return GetGame()->GetPlayer(0)->Stat(kStatGold) / 10; }
    static std::string GoldShown() {
        const auto* const text =
            dynamic_cast<const TextFrame*>(GetFrameByName(resource_bar_names::kGoldText, 0));
        return text != nullptr ? text->GetText(true) : std::string("(no gold text)");
    }
    Vector3 ScreenOf(const Unit& unit) const {
        const Vector3 feet = GetUnitViewPosition(unit).point;
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_TRUE(root_->view().worldView()->ProjectToScreen({feet.x, feet.y, feet.z + 40.0f}, x, y));
        return {x, y, 0.0f};
    }
    static void Click(const Vector3& at, const std::uint32_t button) {
        testing::SendMouseEvent(kMouseMoveEvent, at.x, at.y, 0);
        testing::SendMouseEvent(kMouseDownEvent, at.x, at.y, button);
        testing::SendMouseEvent(kMouseUpEvent, at.x, at.y, button);
    }
    // Runs frames until the condition holds; false when it does not within the frames.
    template <typename Condition>
    bool RunUntil(Condition condition, const int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            Run(1);
        }
        return condition();
    }
    static std::int32_t StepNow() { return static_cast<std::int32_t>(NetGetGameTime() / kStepMs); }
    void RunToStep(const std::int32_t step) {
        ASSERT_TRUE(RunUntil([&] { return StepNow() >= step; }, 4 * (step - StepNow()) + 100));
    }

    struct Amounts {
        std::int32_t step = 0;
        std::int32_t gold = 0;
        std::int32_t mineGold = 0;
        std::int32_t carried = 0;
        Vector3 laborerAt{};
        bool operator==(const Amounts& other) const {
            return step == other.step && gold == other.gold && mineGold == other.mineGold &&
                   carried == other.carried && laborerAt.x == other.laborerAt.x &&
                   laborerAt.y == other.laborerAt.y;
        }
    };
    Amounts Now() const {
        Amounts now;
        now.step = StepNow();
        now.gold = Gold();
        now.mineGold = Mine() != nullptr ? Mine()->goldRemaining : -1;
        if (const Unit* const laborer = Laborer()) {
            now.carried = GathererOf(*laborer) != nullptr ? GathererOf(*laborer)->carried : -1;
            now.laborerAt = laborer->position.GetPosition();
        }
        return now;
    }

    ObjectHandle laborer_{};
    ObjectHandle mine_{};
    platform::support::TestTempDir folder_;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

TEST_F(DemoMapGatheringCrossTest, ARightClickOnTheMineSendsTheLaborerToGatherAndASavedTripGoesOnAlike) {
    Unit* const laborer = Laborer();
    ASSERT_NE(laborer, nullptr);
    ASSERT_NE(GathererOf(*laborer), nullptr) << "the laborer can gather";
    ASSERT_NE(Mine(), nullptr);
    const std::int32_t startGold = Gold();
    const std::int32_t startMineGold = Mine()->goldRemaining;
    EXPECT_EQ(GoldShown(), std::to_string(startGold));

    Click(ScreenOf(*laborer), kLeftMouseButton);
    ASSERT_TRUE(RunUntil([&] { return GetGame()->GetPlayer(0)->GetSelection().Contains(laborer_); }, 50));
    Click(ScreenOf(*dynamic_cast<Unit*>(ResolveHandle(mine_))), kRightMouseButton);

    // Into the mine, out with a load: the mine's gold is the load's.
    ASSERT_TRUE(RunUntil([&] { return Mine()->insideCount == 1; }, 1500)) << "the laborer goes into the mine";
    ASSERT_TRUE(RunUntil([&] { return GathererOf(*Laborer())->CarriesGold(); }, 1500)) << "it comes out";
    const std::int32_t load = GathererOf(*Laborer())->carried;
    EXPECT_GT(load, 0);
    EXPECT_EQ(Mine()->goldRemaining, startMineGold - load);
    EXPECT_EQ(Mine()->insideCount, 0);

    // On its way home: saved through the game's road, played on, loaded and played on again.
    Run(25);
    ASSERT_TRUE(GathererOf(*Laborer())->CarriesGold()) << "still on its way with the load";
    const std::string save = folder_.path() + "/gathering.tsav";
    ASSERT_TRUE(frontend::SaveRunningGame(save.c_str(), "gathering"));
    const std::int32_t savedAt = StepNow();
    const std::int32_t endStep = savedAt + 6000;  // 30 seconds of game time

    ASSERT_TRUE(RunUntil([&] { return Gold() > startGold; }, 1500)) << "the load reaches the hall";
    EXPECT_EQ(Gold(), startGold + load);
    Run(5);
    EXPECT_EQ(GoldShown(), std::to_string(Gold())) << "the resource bar shows the new gold";
    // Back to the mine on its own, and in again.
    ASSERT_TRUE(RunUntil([&] { return Mine()->insideCount == 1; }, 1500))
        << "the laborer goes back on its own";
    RunToStep(endStep);
    const Amounts wentOn = Now();
    EXPECT_GE(wentOn.gold, startGold + 2 * load) << "a second load came home";
    EXPECT_EQ(startMineGold - wentOn.mineGold, wentOn.gold - startGold + wentOn.carried);

    ASSERT_TRUE(LoadSavedGame(save));
    EXPECT_EQ(StepNow(), savedAt);
    ASSERT_NE(Laborer(), nullptr) << "the laborer keeps its handle";
    EXPECT_TRUE(GathererOf(*Laborer())->CarriesGold());
    RunToStep(endStep);
    const Amounts loaded = Now();
    EXPECT_TRUE(loaded == wentOn) << "after the load: step " << loaded.step << ", gold " << loaded.gold
                                  << ", mine " << loaded.mineGold << ", carried " << loaded.carried
                                  << "; without it: step " << wentOn.step << ", gold " << wentOn.gold
                                  << ", mine " << wentOn.mineGold << ", carried " << wentOn.carried;
    Run(5);
    EXPECT_EQ(GoldShown(), std::to_string(loaded.gold));
}

// A worker inside the mine is out of the world and sees nothing: the mine's revealer shows the
// mine to the players with workers inside, and goes with the mine.
TEST_F(DemoMapGatheringCrossTest, TheMineIsRevealedToThePlayersWithWorkersInsideUntilItGoes) {
    Unit* const laborer = Laborer();
    ASSERT_NE(laborer, nullptr);
    Click(ScreenOf(*laborer), kLeftMouseButton);
    ASSERT_TRUE(RunUntil([&] { return GetGame()->GetPlayer(0)->GetSelection().Contains(laborer_); }, 50));
    Click(ScreenOf(*dynamic_cast<Unit*>(ResolveHandle(mine_))), kRightMouseButton);
    ASSERT_TRUE(RunUntil([&] { return Mine()->insideCount == 1; }, 1500)) << "the laborer goes into the mine";

    const ObjectHandle revealer = Mine()->revealer.Handle();
    const auto* const marker = dynamic_cast<const RevealMarker*>(ResolveHandle(revealer));
    ASSERT_NE(marker, nullptr) << "the first worker inside makes the revealer";
    EXPECT_EQ(marker->players, 1u) << "it reveals to the worker's player alone";
    const Vector3 at = dynamic_cast<Unit*>(ResolveHandle(mine_))->position.GetPosition();
    EXPECT_EQ(marker->point.x, at.x);
    EXPECT_EQ(marker->point.y, at.y);
    EXPECT_EQ(marker->radius, 600.0f);
    EXPECT_FALSE(marker->timer.IsScheduled()) << "it lasts as long as the mine";

    ASSERT_TRUE(RunUntil([&] { return Mine()->insideCount == 0; }, 1500)) << "the laborer comes out";
    ASSERT_EQ(ResolveHandle(revealer), marker) << "the mine keeps its revealer";
    EXPECT_EQ(marker->players, 0u) << "with nobody inside it reveals to nobody";

    // The next trip takes the mine's last gold: the mine dies and its revealer goes with it.
    Mine()->goldRemaining = 1;
    ASSERT_TRUE(RunUntil([&] { return Mine() == nullptr || Mine()->goldRemaining == 0; }, 3000));
    EXPECT_TRUE(RunUntil([&] { return Mine() == nullptr; }, 6000)) << "the dead mine leaves";
    EXPECT_EQ(ResolveHandle(revealer), nullptr);
}

}  // namespace
}  // namespace tessera
