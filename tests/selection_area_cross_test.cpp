// The selection area of a running game on the demo data, fed through the interface's own
// selection controller: a group shows its kinds with their counts, a unit's extra armour shows as
// a bonus, the hero bar lists the player's heroes (five on buttons, the sixth kept), and every
// name the panels bind is found in the demo data.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "replay_watch_fixture.h"

#include "entry/game_start.h"
#include "game/selection.h"
#include "sim/units/unit_ground_placement.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/layered_object.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/build_queue_panel.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/group_panel.h"
#include "ui/game/selection/hero_bar.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

namespace names = selection_names;

class SelectionAreaTest : public testing::GameInterfaceTest {
  protected:
    // The definitions load as the program's start-up loads them, before the game's root.
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    QueuePanel* Panel() const { return dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0)); }
    HeroBar* Heroes() const { return dynamic_cast<HeroBar*>(GetFrameByName(names::kHeroBar, 0)); }
    // Runs until the session has carried the selection command and the panel has looked again.
    void RunUntilSelected(const std::uint32_t count) {
        for (int frame = 0; frame < 100 && LocalSelection()->Count() != count; ++frame) Run(1);
        ASSERT_EQ(LocalSelection()->Count(), count);
        Run(2);
    }
    Unit* Make(const char* type, const int player, const float dx) {
        Real x = centre_.x + dx;
        Real y = centre_.y;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
};

TEST_F(SelectionAreaTest, EveryNameThePanelsBindIsInTheDemoData) {
    for (const char* const name : names::kBoundDefinitions) EXPECT_NE(FindDefinition(name), nullptr) << name;
    char text[256];
    for (const char* const name : names::kBoundStrings)
        EXPECT_EQ(GetDefinitionString(name, text, sizeof text), 1) << name;
    // Their parts are found too: a panel missing one refuses its definition.
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Heroes(), nullptr);
    EXPECT_NE(Panel()->decoration(), nullptr) << "the decoration is a layered object";
    Run(2);
    EXPECT_EQ(Panel()->GetPanelIndex(), QueuePanel::kNone);
    EXPECT_TRUE(Panel()->decoration()->IsVisible()) << "nothing selected";
}

TEST_F(SelectionAreaTest, AGroupShowsEachKindWithItsCount) {
    Unit* const a = Make("kfot", 0, 0.0f);
    Unit* const b = Make("kfot", 0, 60.0f);
    Unit* const c = Make("karc", 0, 120.0f);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    Run(10);
    root_->selectionController().SelectUnits({a, b, c}, false, true);
    RunUntilSelected(3);
    QueuePanel* const panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetPanelIndex(), QueuePanel::kGroup);
    GroupPanel* const group = panel->groupPanel();
    ASSERT_EQ(group->shownCells(), 2);
    EXPECT_FALSE(panel->unitCard()->IsVisible());
    EXPECT_FALSE(panel->decoration()->IsVisible());
    const std::string first = group->cells()[0].count->GetText(false);
    const std::string second = group->cells()[1].count->GetText(false);
    // The two footmen share a cell; the archer's shows no count.
    EXPECT_TRUE((first == "2" && second == " ") || (first == " " && second == "2")) << first << "|" << second;

    root_->selectionController().ClickSelect(*c, false, true);
    RunUntilSelected(1);
    EXPECT_EQ(panel->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_EQ(panel->unitCard()->nameText()->GetText(false), "Archer");
}

TEST_F(SelectionAreaTest, ArmourBeyondTheTypesShowsAsABonusInItsColour) {
    Unit* const unit = Make("kfot", 0, 0.0f);
    ASSERT_NE(unit, nullptr);
    AddUnitArmor(*unit, 3);
    Run(10);
    root_->selectionController().ClickSelect(*unit, false, true);
    RunUntilSelected(1);
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_EQ(Panel()->unitCard()->armorFrame()->valueText()->GetText(false), "2|cFF30E030 +3|r");
}

TEST_F(SelectionAreaTest, TheHeroBarShowsFiveHeroesAndKeepsTheSixth) {
    std::vector<Unit*> heroes;
    for (int i = 0; i < 6; ++i) {
        heroes.push_back(Make("Kpal", 0, 60.0f * static_cast<float>(i)));
        ASSERT_NE(heroes.back(), nullptr);
    }
    ASSERT_NE(Make("Kpal", 1, 500.0f), nullptr) << "another player's hero";
    Run(20);
    HeroBar* const bar = Heroes();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->heroes().size(), 6u);
    for (int i = 0; i < HeroBar::kButtons; ++i) {
        EXPECT_TRUE(bar->button(i)->IsVisible()) << i;
        EXPECT_EQ(bar->button(i)->hero(), heroes[static_cast<std::size_t>(i)]->Handle()) << i;
    }
    EXPECT_EQ(bar->button(2)->tooltipText()->GetText(false), "Warden (3) - Level 5");
    EXPECT_TRUE(bar->button(2)->enabled());
    bar->UpdateHero(heroes[1], true);
    EXPECT_EQ(bar->button(4)->hero(), heroes[5]->Handle()) << "the sixth takes the freed place";
    EXPECT_EQ(bar->button(1)->hero(), heroes[2]->Handle());

    // A hero that is down keeps his button, disabled, without bars.
    heroes[3]->unitFlags |= Unit::kFlagRefusesOrders;
    bar->Refresh();
    EXPECT_FALSE(bar->button(2)->enabled());
    EXPECT_TRUE(bar->button(2)->IsVisible());
    EXPECT_EQ(bar->button(2)->hero(), heroes[3]->Handle());
    heroes[3]->unitFlags &= ~Unit::kFlagRefusesOrders;
    bar->Refresh();
    EXPECT_TRUE(bar->button(2)->enabled());

    // A click of the mouse on a button selects its hero.
    UIRect rect;
    ASSERT_TRUE(bar->button(3)->GetRect(rect));
    const float x = 0.5f * (rect.left + rect.right);
    const float y = 0.5f * (rect.bottom + rect.top);
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    Run(1);  // the frame pass finds the frame under the pointer
    testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    RunUntilSelected(1);
    EXPECT_EQ(LocalSelection()->FirstUnit(), heroes[4]->Handle());

    // The hot key's click does the same; the card shows the hero's experience.
    bar->ClickHero(0);
    for (int frame = 0; frame < 100 && LocalSelection()->FirstUnit() != heroes[0]->Handle(); ++frame) Run(1);
    RunUntilSelected(1);
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_TRUE(Panel()->unitCard()->experienceBar()->IsVisible());
    EXPECT_EQ(Panel()->unitCard()->nameText()->GetText(false), "Warden");

    // Two quick clicks on the only selected hero take the camera to him; a slow pair does not.
    Unit* const first = heroes[0];
    const Vector3 at = GetUnitViewPosition(*first).point;
    root_->camera().JumpTo(at.x + 500.0f, at.y);
    bar->OnClick(0, 100000.0f);
    bar->OnClick(0, 100001.0f);
    EXPECT_NE(root_->camera().TargetPoint().x, at.x) << "too slow for a double click";
    bar->OnClick(0, 100001.25f);
    EXPECT_EQ(root_->camera().TargetPoint().x, at.x);
    EXPECT_EQ(root_->camera().TargetPoint().y, at.y);
}

TEST_F(SelectionAreaTest, TheProgressBarFollowsOnlyTimedJobsAndTheQueuePanelOnlyLiveUnits) {
    Unit* const unit = Make("kfot", 0, 0.0f);
    ASSERT_NE(unit, nullptr);
    BuildQueuePanel* const queue = Panel()->queuePanel();
    AbilityProgressBar* const bar = queue->progressBar();
    bar->SetSubject(unit);
    EXPECT_TRUE(bar->subject().IsNone()) << "a unit is no timed job";
    EXPECT_EQ(bar->GetProgress(), 0.0f);
    EXPECT_FALSE(UnitHasProduction(*unit));

    queue->SetUnit(unit, true);
    EXPECT_TRUE(queue->IsVisible());
    EXPECT_EQ(queue->nameText()->GetText(false), "Footman");
    EXPECT_EQ(queue->status(), 0);
    queue->ShowQueueItem(CodeFromString("kfot"), 2, false);
    EXPECT_EQ(queue->status(), 1);
    EXPECT_TRUE(queue->queueIcon(1)->IsVisible());
    queue->ShowQueueItem(CodeFromString("kfot"), 0, true);
    EXPECT_TRUE(queue->queueIcon(1)->IsVisible()) << "a finished report leaves the icons alone";
    queue->SetStatus(4);
    queue->ShowQueueItem(CodeFromString("karc"), 3, false);
    EXPECT_EQ(queue->status(), 4) << "a shown status stays";

    queue->SetUnit(nullptr, true);
    EXPECT_FALSE(queue->IsVisible()) << "without a live unit the panel hides";
}

class SelectionAreaReplayTest : public testing::ReplayWatchTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::ReplayWatchTest::TearDown();
        ClearDefinitionRegistry();
    }
};

TEST_F(SelectionAreaReplayTest, AWatchedReplayShowsTheObservedUnit) {
    const std::string replay = RecordReplay();
    ASSERT_FALSE(replay.empty());
    ASSERT_TRUE(StartReplayGame(replay.c_str()));
    root_ = GetGameUI(0, 0);
    ASSERT_NE(root_, nullptr);
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Run(5);
    root_->selectionController().ClickSelect(*unit, false, false);
    Run(20);
    auto* const panel = dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(LocalSelection()->IsEmpty()) << "a replay selects nothing";
    ASSERT_EQ(panel->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_EQ(panel->unitCard()->nameText()->GetText(false), "Footman");
}

}  // namespace
}  // namespace tessera
