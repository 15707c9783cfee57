// The build queue panel in a running game on the demo data: a worker ordered to build puts a
// Barracks up through the game's own build ability, and the selected site shows its construction
// in the panel (the status line, the structure's icon, a progress bar that follows the job); a
// unit on a timed life or with a named bar buff shows it on its card.
#include <gtest/gtest.h>

#include "bar_buff_support.h"
#include "game_interface_fixture.h"
#include "live_unit_search.h"

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/build_queue_panel.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"

namespace tessera {
namespace {

namespace names = selection_names;
using testing::AttachBarBuff;
const TypeCode kBarracks = CodeFromString("kbar");

class BuildQueueTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    BuildQueuePanel* Panel() const {
        auto* const area = dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0));
        return area != nullptr ? area->queuePanel() : nullptr;
    }
    void Select(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
};

TEST_F(BuildQueueTest, ASiteUnderConstructionShowsItsWorkAndItsProgressRises) {
    Unit* const worker = MakeUnit(0, 0.0f, 0.0f, "kwkr");
    ASSERT_NE(worker, nullptr);
    Player& player = *GetGame()->GetPlayer(0);
    player.SetStat(kStatGold, 20000);
    player.SetStat(kStatLumber, 20000);
    Select(*worker);
    ASSERT_TRUE(SendPointOrder(kBarracks, centre_.x + 320.0f, centre_.y, command_flags::kWholeSelection));
    Unit* site = nullptr;
    for (int i = 0; i < 80 && site == nullptr; ++i) {
        Run(10);
        Unit* const found = testing::FindLiveUnitOfType(kBarracks);
        if (found != nullptr && IsStructureUnderConstruction(*found)) site = found;
    }
    ASSERT_NE(site, nullptr) << "the worker walked there and put it up";

    Select(*site);
    BuildQueuePanel* const panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible()) << "a site shows its work in place of its card";
    EXPECT_EQ(panel->status(), 3);
    EXPECT_EQ(panel->statusText()->GetText(false), PanelString(names::kQueueStatusTexts[2]));
    EXPECT_TRUE(panel->mainIcon()->IsVisible());
    EXPECT_EQ(panel->mainIcon()->fileName(), AbilityUI::GetIconPath(kBarracks, 0)) << "its own type";
    AbilityProgressBar* const bar = panel->progressBar();
    ASSERT_TRUE(bar->IsVisible());
    Agent* const job = RunningJobOf(*site);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(bar->subject(), job->Handle());
    const float before = bar->GetProgress();
    Run(50);
    EXPECT_GT(bar->GetProgress(), before) << "the job goes on and the bar follows it";
}

// Nothing in the game starts research yet, so the job is started by hand on a footman's research
// ability; the panel reads it as it reads any job of the unit.
TEST_F(BuildQueueTest, ResearchShowsTheUpgradeAtTheLevelBeingResearched) {
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    auto* const research = dynamic_cast<AbilityARes*>(CreateAgent(AbilityARes::kTypeCode));
    ASSERT_NE(research, nullptr);
    AddAbility(*unit, *research);
    const TypeCode upgrade = CodeFromString("Rksp");
    research->researchCode = upgrade;
    research->progressTotal.SetValue(10.0f);
    research->progressLeft.Create(research, 10.0f, kRealZero, kRealLowest, kRealHighest);
    research->StartProgress(1.0f);
    ASSERT_TRUE(UnitHasProduction(*unit));

    Select(*unit);
    BuildQueuePanel* const panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->status(), 4);
    EXPECT_EQ(panel->statusText()->GetText(false), PanelString(names::kQueueStatusTexts[3]));
    EXPECT_EQ(panel->mainIcon()->fileName(), AbilityUI::GetIconPath(upgrade, 0)) << "the first level";
    EXPECT_EQ(panel->progressBar()->subject(), research->Handle());
}

TEST_F(BuildQueueTest, ATimedLifeShowsInPlaceOfTheSubtitleWithItsBar) {
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    Unit* const other = MakeUnit(0, 80.0f, 0.0f);
    ASSERT_TRUE(unit != nullptr && other != nullptr);
    auto* const life = AttachBarBuff<BuffBTLF>(*unit, 40.0f);
    ASSERT_NE(life, nullptr);

    Select(*unit);
    auto* const area = dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0));
    ASSERT_NE(area, nullptr);
    UnitInfoCard* const card = area->unitCard();
    ASSERT_TRUE(card->IsVisible());
    EXPECT_TRUE(card->statusTextActive());
    EXPECT_EQ(card->subtitleText()->GetText(false), PanelString(names::kTimedLifeText));
    ASSERT_TRUE(card->statusBar()->IsVisible());
    EXPECT_EQ(card->statusBar()->subject(), life->Handle());
    const float start = card->statusBar()->GetProgress();
    EXPECT_GT(start, 0.9f);
    Run(100);
    EXPECT_LT(card->statusBar()->GetProgress(), start) << "the life runs out";

    Select(*other);
    EXPECT_FALSE(card->statusTextActive()) << "a unit without a timed life shows its own subtitle";
    EXPECT_FALSE(card->statusBar()->IsVisible());
}

TEST_F(BuildQueueTest, ABarBuffShowsItsNameWithItsBarOnItsOwnersCardUntilItIsRemoved) {
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    Unit* const other = MakeUnit(0, 80.0f, 0.0f);
    ASSERT_TRUE(unit != nullptr && other != nullptr);
    // A data code whose interface record has a name, as a bar buff's data row gives it: the
    // buff's text is that name, not its tooltip.
    const TypeCode code = CodeFromString("Adef");
    auto* const bar = AttachBarBuff<BuffBBAR>(*unit, 40.0f);
    ASSERT_NE(bar, nullptr);
    bar->code = code;
    ASSERT_NE(bar->BarBuffText(), nullptr);
    const std::string name = bar->BarBuffText();
    EXPECT_EQ(name, "Defend");
    // A nameless bar buff on the other unit shows nothing in place of its subtitle. Its code is
    // one no interface record names (the text sections match codes whatever their case, so the
    // base class's own code would find the record of a buff of the demo data).
    auto* const nameless = AttachBarBuff<BuffBBAR>(*other, 40.0f);
    ASSERT_NE(nameless, nullptr);
    nameless->code = CodeFromString("Bxnm");
    ASSERT_EQ(nameless->BarBuffText(), nullptr);

    Select(*other);
    auto* const area = dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0));
    ASSERT_NE(area, nullptr);
    UnitInfoCard* const card = area->unitCard();
    ASSERT_TRUE(card->IsVisible());
    EXPECT_FALSE(card->statusTextActive()) << "a bar buff without a name is not shown";

    Select(*unit);
    EXPECT_TRUE(card->statusTextActive());
    EXPECT_EQ(card->subtitleText()->GetText(false), name);
    ASSERT_TRUE(card->statusBar()->IsVisible());
    EXPECT_EQ(card->statusBar()->subject(), bar->Handle());
    const float start = card->statusBar()->GetProgress();
    Run(100);
    EXPECT_LT(card->statusBar()->GetProgress(), start) << "the bar follows the buff's time";

    RemoveAbility(*unit, bar);
    Run(15);
    EXPECT_FALSE(card->statusTextActive()) << "a removed bar buff leaves the subtitle to the unit";
    EXPECT_FALSE(card->statusBar()->IsVisible());
}

}  // namespace
}  // namespace tessera
