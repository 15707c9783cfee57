// A Great Hall of the demo data trains in a single-player game with its interface: its command
// button queues a Laborer, the queue panel shows it, the new Laborer walks to the hall's
// gathering point, and a cancelled entry gives its cost back on the resource bar. The queue's
// answers, its slots and token bits, a hero paid with a free hero and the wait for food are shown
// on the same hall; a second process fed the same commands ends in the same game state.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"
#include "second_process.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "game/player_requirements.h"
#include "game/selection.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"
#include "sim/abilities/classes/alerts/ability_arsc_rescue_trigger.h"
#include "sim/abilities/classes/buffs/buff_broa_roar_damage.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_asac_sacrifice_pit.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/abilities/classes/construction/ability_aunp_upgrade_in_progress.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/data_type_requirements.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/visuals/unit_scale.h"
#include "sim/units/visuals/unit_visuals.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/placement/build_commands.h"
#include "ui/game/selection/build_queue_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

constexpr const char* kOutputVariable = "TESSERA_PRODUCTION_OUTPUT";
const TypeCode kHall = CodeFromString("khal");
const TypeCode kLaborer = CodeFromString("kwkr");
const TypeCode kWarden = CodeFromString("Kpal");
const TypeCode kCommander = CodeFromString("Kcmd");
const TypeCode kAltar = CodeFromString("kalt");
const TypeCode kMarshal = CodeFromString("Kmar");
const TypeCode kKeep = CodeFromString("kkep");
const TypeCode kBarracks = CodeFromString("kbar");
const TypeCode kBlades = CodeFromString("Rkrg");
constexpr OrderId kSmart = 0xD0003;
constexpr std::int32_t kPlenty = 20000;

class ProductionCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    // A finished hall of player 0 that provides its food, with plenty to pay with.
    AbilityATrn* MakeHall() {
        Real x = centre_.x;
        Real y = centre_.y;
        Real facing = 0;
        hall_ = CreateUnit(0, kHall, x, y, facing, kCreateCountFinished | kCreateProvideSupply, 0, 0);
        EXPECT_NE(hall_, nullptr);
        if (hall_ == nullptr) return nullptr;
        Player& player = Owner();
        player.SetStat(kStatGold, 10 * kPlenty);
        player.SetStat(kStatLumber, 10 * kPlenty);
        auto* const queue = dynamic_cast<AbilityATrn*>(FindAbility(*hall_, AbilityATrn::kTypeCode));
        EXPECT_NE(queue, nullptr) << "a hall that trains carries the training queue";
        return queue;
    }
    // A finished Barracks of the player, which researches the blades.
    AbilityARes* MakeBarracks(const int player = 0) {
        Real x = centre_.x + 400.0f;
        Real y = centre_.y;
        Real facing = 0;
        barracks_ =
            CreateUnit(player, kBarracks, x, y, facing, kCreateCountFinished | kCreateProvideSupply, 0, 0);
        EXPECT_NE(barracks_, nullptr);
        if (barracks_ == nullptr) return nullptr;
        GetGame()->GetPlayer(player)->SetStat(kStatGold, 10 * kPlenty);
        GetGame()->GetPlayer(player)->SetStat(kStatLumber, 10 * kPlenty);
        auto* const research = dynamic_cast<AbilityARes*>(FindAbility(*barracks_, AbilityARes::kTypeCode));
        EXPECT_NE(research, nullptr) << "a building that researches carries the research";
        return research;
    }
    Player& Owner() const { return *GetGame()->GetPlayer(0); }
    std::int32_t Gold() const { return Owner().Stat(kStatGold) / 10; }
    std::int32_t Lumber() const { return Owner().Stat(kStatLumber) / 10; }
    void Select(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
    BuildQueuePanel* Panel() const {
        auto* const area = dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
        return area != nullptr ? area->queuePanel() : nullptr;
    }
    static std::string ShownGold() {
        const auto* const text = dynamic_cast<TextFrame*>(GetFrameByName(resource_bar_names::kGoldText, 0));
        return text != nullptr ? text->GetText(false) : std::string();
    }
    // The order's command button on the card, clicked as a user clicks it.
    static std::vector<Unit*> LiveUnitsOfType(const TypeCode type) {
        struct Search {
            TypeCode type;
            std::vector<Unit*> found;
        } search{type, {}};
        ForEachAgentOfType(
            kUnitCode,
            [](Agent* agent, void* out) {
                auto& s = *static_cast<Search*>(out);
                Unit* const unit = AsUnit(agent);
                if (unit != nullptr && unit->typeRecord == s.type && !unit->IsDead()) s.found.push_back(unit);
                return 1;
            },
            &search, true);
        return search.found;
    }
    // Frames until a unit of the type stands that was not among those; null when none comes
    // within the frames.
    Unit* AwaitNewUnitOfType(const TypeCode type, const std::vector<Unit*>& before, const int frames) {
        for (int i = 0; i <= frames; i += 10) {
            for (Unit* const unit : LiveUnitsOfType(type)) {
                if (std::find(before.begin(), before.end(), unit) == before.end()) return unit;
            }
            Run(10);
        }
        return nullptr;
    }
    void QueueDirectly(AbilityATrn& queue, const TypeCode type, const int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(queue.Enqueue(type)) << i;
    }

    // Three Laborers queued by the player's commands and trained to the end; the game's state
    // hash then.
    std::uint32_t TrainThreeByCommand() {
        SetGameSetting(kSettingFastBuild, true);
        AbilityATrn* const queue = MakeHall();
        if (queue == nullptr) return 0;
        Unit* const selected[] = {hall_};
        EXPECT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(SendImmediateOrder(kLaborer, command_flags::kWholeSelection));
            Run(2);
        }
        Run(10);
        EXPECT_EQ(queue->OccupiedSlots(), 3);
        for (int i = 0; i < 400 && queue->IsSlotOccupied(0); ++i) Run(10);
        EXPECT_FALSE(queue->IsSlotOccupied(0)) << "all three came out";
        Run(100);
        return GetGame()->StateHash();
    }

    Unit* hall_ = nullptr;
    Unit* barracks_ = nullptr;
};

TEST_F(ProductionCrossTest, TheHallTrainsALaborerFromItsButtonAndItWalksToTheGatheringPoint) {
    SetGameSetting(kSettingFastBuild, true);
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    Select(*hall_);
    const Vector3 rally{centre_.x + 500.0f, centre_.y - 400.0f, 0.0f};
    ASSERT_TRUE(SendTargetOrderAt(kSmart, rally.x, rally.y, nullptr, command_flags::kWholeSelection));
    Run(10);
    const std::int32_t gold = Gold();
    const std::vector<Unit*> laborers = LiveUnitsOfType(kLaborer);

    ASSERT_TRUE(ClickButtonOf(kLaborer)) << "the hall's card offers the Laborer";
    EXPECT_EQ(Gold(), gold - GetUnitTypeGoldCost(kLaborer)) << "paid when queued";
    EXPECT_EQ(queue->SlotType(0), kLaborer);
    EXPECT_EQ(ShownGold(), std::to_string(Gold()));
    Run(15);
    BuildQueuePanel* const panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible()) << "a hall at work shows its queue in place of its card";
    EXPECT_EQ(panel->status(), 2);
    ASSERT_TRUE(panel->mainIcon()->IsVisible());
    EXPECT_EQ(panel->mainIcon()->fileName(), AbilityUI::GetIconPath(kLaborer, 0));

    Unit* const laborer = AwaitNewUnitOfType(kLaborer, laborers, 1200);
    ASSERT_NE(laborer, nullptr) << "the training ran out and the Laborer came out";
    EXPECT_FALSE(queue->IsSlotOccupied(0));
    float distance = 1e9f;
    for (int i = 0; i < 60 && distance > 120.0f; ++i) {
        Run(10);
        const Vector3 at = laborer->GetPositionRef()->GetPosition();
        distance = std::abs(at.x - rally.x) + std::abs(at.y - rally.y);
    }
    EXPECT_LE(distance, 120.0f) << "the Laborer walked to the gathering point";
}

TEST_F(ProductionCrossTest, ACancelledEntryGivesItsCostBackOnTheResourceBar) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    Select(*hall_);
    const std::int32_t gold = Gold();
    ASSERT_TRUE(ClickButtonOf(kLaborer));
    ASSERT_TRUE(ClickButtonOf(kLaborer));
    ASSERT_EQ(queue->OccupiedSlots(), 2);
    Run(15);
    ASSERT_TRUE(Panel()->queueIcon(0)->IsVisible()) << "the second entry waits behind the first";

    const float share = GetGameConstReal(AbilityATrn::kRefundSection, AbilityATrn::kRefundKey);
    ASSERT_TRUE(SendValueOrder(1, kLaborer));
    Run(15);
    EXPECT_EQ(queue->OccupiedSlots(), 1);
    EXPECT_EQ(Gold(), gold - 2 * GetUnitTypeGoldCost(kLaborer) +
                          AbilityABbs::RefundedAmount(GetUnitTypeGoldCost(kLaborer), share));
    EXPECT_EQ(ShownGold(), std::to_string(Gold())) << "the bar shows the gold given back";
    EXPECT_FALSE(Panel()->queueIcon(0)->IsVisible());

    // A cancel naming another type than its slot holds takes nothing.
    ASSERT_TRUE(SendValueOrder(0, kWarden));
    Run(15);
    EXPECT_EQ(queue->OccupiedSlots(), 1);
}

// A click on an icon of the build queue cancels the entry it shows, with its refund: the one in
// training (the large icon) or one waiting (the small ones move down), and a research.
TEST_F(ProductionCrossTest, AClickOnAQueueIconCancelsThatEntry) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    // The Commander, the player's second hero, wants an altar.
    Owner().AddTypeCount1(kAltar);
    Select(*hall_);
    const float share = GetGameConstReal(AbilityATrn::kRefundSection, AbilityATrn::kRefundKey);
    const std::int32_t refund = AbilityABbs::RefundedAmount(GetUnitTypeGoldCost(kLaborer), share);
    struct Case {
        const char* what;
        // -1: the large icon; else the small icon's index.
        int icon;
        std::vector<TypeCode> left;
    };
    const Case cases[] = {
        {"a waiting entry", 0, {kLaborer, kCommander}},
        {"the last waiting entry", 1, {kLaborer, kLaborer}},
        {"the one in training", -1, {kLaborer, kCommander}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue->CancelAll();
        Owner().SetStat(AbilityATrn::kStatFreeHeroes, 1);
        // The second Laborer stands apart from the first by the Commander behind it.
        QueueDirectly(*queue, kLaborer);
        QueueDirectly(*queue, kLaborer);
        QueueDirectly(*queue, kCommander);
        Owner().SetStat(AbilityATrn::kStatFreeHeroes, 0);
        Run(15);
        BuildQueuePanel* const panel = Panel();
        ASSERT_TRUE(panel != nullptr && panel->IsVisible());
        const LayoutFrame* const icon = c.icon < 0 ? panel->mainIcon() : panel->queueIcon(c.icon);
        ASSERT_TRUE(icon->IsVisible());
        const std::int32_t gold = Gold();
        const std::int32_t heroes = Owner().Stat(AbilityATrn::kStatFreeHeroes);
        ASSERT_TRUE(ClickMiddleOf(*icon));
        // The panel looks again four times a second.
        Run(40);
        ASSERT_EQ(queue->OccupiedSlots(), static_cast<std::int32_t>(c.left.size()));
        for (std::size_t slot = 0; slot < c.left.size(); ++slot)
            EXPECT_EQ(queue->SlotType(static_cast<std::int32_t>(slot)), c.left[slot]) << slot;
        const bool heroCancelled = c.icon == 1;
        EXPECT_EQ(Gold(), gold + (heroCancelled ? 0 : refund));
        EXPECT_EQ(Owner().Stat(AbilityATrn::kStatFreeHeroes), heroes + (heroCancelled ? 1 : 0));
        EXPECT_EQ(panel->queueIcon(1)->IsVisible(), false) << "one icon fewer";
    }

    // The research in progress is cancelled from its icon as well.
    AbilityARes* const research = MakeBarracks();
    ASSERT_NE(research, nullptr);
    Select(*barracks_);
    ASSERT_TRUE(research->StartResearch(kBlades));
    Run(15);
    ASSERT_TRUE(Panel()->mainIcon()->IsVisible());
    ASSERT_TRUE(ClickMiddleOf(*Panel()->mainIcon()));
    Run(15);
    EXPECT_FALSE(research->IsResearching());
}

TEST_F(ProductionCrossTest, TheQueueAnswersWhatKeepsAnEntryOut) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    struct Case {
        const char* what;
        std::int32_t queued;
        std::int32_t gold;
        std::int32_t foodUsed;
        std::int32_t player;
        TypeCode type;
        OrderCheckStatus status;
    };
    const Case cases[] = {
        {"an open queue", 0, kPlenty, 0, 0, kLaborer, 0},
        {"six queued leave one slot", 6, kPlenty, 0, 0, kLaborer, 0},
        {"the eighth entry", 7, kPlenty, 0, 0, kLaborer, AbilityATrn::kStatusQueueFull},
        {"food past 90", 0, kPlenty, 90, 0, kLaborer, AbilityATrn::kStatusFoodCap},
        {"too little gold", 0, 10, 0, 0, kLaborer, AbilityATrn::kStatusCannotStart},
        {"too little gold behind others", 2, 10, 0, 0, kLaborer, AbilityATrn::kStatusCannotStart},
        {"another player", 0, kPlenty, 0, 1, kLaborer, order_status::kNobody},
        {"a type the hall does not train", 0, kPlenty, 0, 0, CodeFromString("kfot"), order_status::kNobody},
    };
    for (const Case& c : cases) {
        queue->CancelAll();
        Owner().SetStat(kStatSupplyUsed, 0);
        Owner().SetStat(kStatGold, 10 * kPlenty);
        QueueDirectly(*queue, kLaborer, c.queued);
        Owner().SetStat(kStatGold, 10 * c.gold);
        Owner().SetStat(kStatSupplyUsed, c.foodUsed);
        EXPECT_EQ(queue->CanDoOrder(c.type, c.player), c.status) << c.what;
    }
}

TEST_F(ProductionCrossTest, CancellingSlotTwoOfFourMovesTheRestDownWithTheirTokenBits) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    // Without a tech tree a player may have more than one Warden.
    SetGameSetting(kSettingNoTechTree, true);
    Owner().SetStat(AbilityATrn::kStatFreeHeroes, 2);
    QueueDirectly(*queue, kLaborer);
    QueueDirectly(*queue, kLaborer);
    QueueDirectly(*queue, kWarden);
    QueueDirectly(*queue, kWarden);
    ASSERT_TRUE(queue->SlotPaidWithHero(2));
    ASSERT_TRUE(queue->SlotPaidWithHero(3));

    queue->CancelSlot(1, true, nullptr);
    const TypeCode types[] = {kLaborer, kWarden, kWarden, 0};
    const bool tokens[] = {false, true, true, false};
    for (std::int32_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(queue->SlotType(slot), types[slot]) << slot;
        EXPECT_EQ(queue->SlotPaidWithHero(slot), tokens[slot]) << slot;
    }
    EXPECT_EQ(queue->heroTokenBits, 0b110u);
}

TEST_F(ProductionCrossTest, AHeroPaidWithAFreeHeroCostsNothingAndGetsItBackWhenCancelled) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    SetGameSetting(kSettingNoTechTree, true);
    Owner().SetStat(AbilityATrn::kStatFreeHeroes, 1);
    const std::int32_t gold = Gold();
    const std::int32_t lumber = Lumber();
    QueueDirectly(*queue, kWarden);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Lumber(), lumber);
    EXPECT_EQ(Owner().Stat(AbilityATrn::kStatFreeHeroes), 0);
    ASSERT_TRUE(queue->SlotPaidWithHero(0));

    // The second Warden is paid in full.
    QueueDirectly(*queue, kWarden);
    EXPECT_EQ(Gold(), gold - GetUnitTypeGoldCost(kWarden));
    EXPECT_FALSE(queue->SlotPaidWithHero(1));

    queue->CancelSlot(0, true, nullptr);
    EXPECT_EQ(Owner().Stat(AbilityATrn::kStatFreeHeroes), 1) << "the free hero comes back";
    EXPECT_EQ(Gold(), gold - GetUnitTypeGoldCost(kWarden)) << "and no gold with it";
}

TEST_F(ProductionCrossTest, ARefundIsTheCostTimesTheShareRoundedTowardsZero) {
    struct Case {
        std::int32_t cost;
        Real share;
        std::int32_t refund;
    };
    const Case cases[] = {{100, 0.75f, 75}, {50, 0.75f, 37}, {75, 1.0f, 75}, {1, 0.99f, 0},
                          {135, 0.5f, 67},  {0, 0.75f, 0},   {99, 0.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AbilityABbs::RefundedAmount(c.cost, c.share), c.refund) << c.cost << " at " << c.share;
}

// A front entry short of food listens to its player's food: it starts in the same step as
// food frees (a unit's food goes back, or a farm raises what the player has), and a change that
// frees too little leaves it waiting.
TEST_F(ProductionCrossTest, AnEntryWithoutFoodWaitsAndStartsWhenFoodFrees) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    const std::int32_t provided = Owner().Stat(kStatSupplyProvided);
    const std::int32_t food = GetUnitTypeStat5Value(kLaborer);
    ASSERT_GT(provided, 0) << "the hall provides food";
    struct Case {
        const char* what;
        std::uint32_t stat;
        std::int32_t change;
        bool starts;
    };
    const Case cases[] = {
        {"a unit's food goes back", kStatSupplyUsed, -food, true},
        {"a farm goes up", kStatSupplyProvided, food, true},
        {"the food the player has falls", kStatSupplyProvided, -1, false},
        {"more food is used", kStatSupplyUsed, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue->CancelAll();
        Owner().SetStat(kStatSupplyProvided, provided);
        Owner().SetStat(kStatSupplyUsed, provided);
        QueueDirectly(*queue, kLaborer);
        EXPECT_TRUE(queue->WaitsForFood());
        Run(40);
        EXPECT_TRUE(queue->WaitsForFood()) << "no food came free";
        EXPECT_EQ(queue->progressTotal.Value(), 0.0f);

        const std::int32_t usedBefore = Owner().Stat(kStatSupplyUsed);
        Owner().AddResource(c.stat, c.change);
        EXPECT_EQ(queue->WaitsForFood(), !c.starts) << "at once, with no step between";
        EXPECT_EQ(queue->progressTotal.Value(),
                  c.starts ? static_cast<Real>(GetUnitTypeBuildTime(kLaborer)) : 0.0f);
        if (c.starts) {
            EXPECT_EQ(Owner().Stat(kStatSupplyUsed), Owner().Stat(kStatSupplyProvided))
                << "the trainee's food is booked while it trains";
            // Cancelled while training, its food goes back, and it listens to nothing.
            queue->CancelSlot(0, true, nullptr);
            EXPECT_EQ(Owner().Stat(kStatSupplyUsed), usedBefore + (c.stat == kStatSupplyUsed ? c.change : 0));
            EXPECT_TRUE(Owner().StatListeners().Codes().empty());
        }
    }
    queue->CancelAll();
    EXPECT_TRUE(Owner().StatListeners().Codes().empty()) << "a cancelled wait lets go of the food";
}

// Two halls wait for food: the one that began waiting first takes what frees, and the other goes on
// waiting until there is food for it too.
TEST_F(ProductionCrossTest, TheFirstEntryToWaitForFoodTakesTheFoodThatFrees) {
    AbilityATrn* const first = MakeHall();
    ASSERT_NE(first, nullptr);
    Unit* const firstHall = hall_;
    centre_.x += 600.0f;
    AbilityATrn* const second = MakeHall();
    ASSERT_TRUE(second != nullptr && hall_ != firstHall);
    const std::int32_t food = GetUnitTypeStat5Value(kLaborer);
    Owner().SetStat(kStatSupplyUsed, Owner().Stat(kStatSupplyProvided));
    QueueDirectly(*first, kLaborer);
    QueueDirectly(*second, kLaborer);
    ASSERT_TRUE(first->WaitsForFood() && second->WaitsForFood());
    Owner().AddResource(kStatSupplyProvided, food);
    EXPECT_FALSE(first->WaitsForFood());
    EXPECT_TRUE(second->WaitsForFood());
    Owner().AddResource(kStatSupplyProvided, food);
    EXPECT_FALSE(second->WaitsForFood());
}

// A hall of an older saved game waited by looking again every quarter second: loaded, its check
// runs once more and hands the wait to the player's food listeners.
TEST_F(ProductionCrossTest, AnOlderSavedGamesFoodCheckHandsTheWaitToTheListeners) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    Owner().SetStat(kStatSupplyUsed, Owner().Stat(kStatSupplyProvided));
    QueueDirectly(*queue, kLaborer);
    // As such a game loads: no listener, the check scheduled.
    Owner().StatListeners().Clear();
    queue->foodWaitTimer.Start(0.25f, AbilityATrn::kFoodCheckEvent, queue, true, false);
    EXPECT_TRUE(queue->WaitsForFood());
    Run(20);
    EXPECT_FALSE(queue->foodWaitTimer.IsScheduled());
    EXPECT_TRUE(Owner().StatListeners().Has(kStatSupplyUsed, queue->Handle()));
    EXPECT_TRUE(Owner().StatListeners().Has(kStatSupplyProvided, queue->Handle()));
    Owner().AddResource(kStatSupplyUsed, -GetUnitTypeStat5Value(kLaborer));
    EXPECT_FALSE(queue->WaitsForFood());
    EXPECT_GT(queue->progressTotal.Value(), 0.0f);
}

// The Barracks both trains and researches: while one job runs, the other waits, and the
// structure shows its work; the gathering point still takes orders.
TEST_F(ProductionCrossTest, AStructureAtWorkDoesOneThingAtATimeAndShowsItsWork) {
    AbilityARes* const research = MakeBarracks();
    ASSERT_NE(research, nullptr);
    auto* const training = dynamic_cast<AbilityATrn*>(FindAbility(*barracks_, AbilityATrn::kTypeCode));
    auto* const rally = dynamic_cast<AbilityARal*>(FindAbility(*barracks_, AbilityARal::kTypeCode));
    ASSERT_TRUE(training != nullptr && rally != nullptr);
    const TypeCode footman = CodeFromString("kfot");
    const std::int32_t wideCount = barracks_->disableCount[0];
    struct Case {
        const char* what;
        std::function<void()> begin;
        std::function<void()> end;
        Ability* working;
        OrderId waitingOrder;
    };
    const Case cases[] = {
        {"training", [&] { QueueDirectly(*training, footman, 2); },
         [&] {
             training->CancelSlot(1, true, nullptr);
             EXPECT_TRUE(HasUnitAnimTag(*barracks_, AbilityABbs::kWorkingTag)) << "one entry is left";
             training->CancelSlot(0, true, nullptr);
         },
         training, kBlades},
        {"research", [&] { ASSERT_TRUE(research->StartResearch(kBlades)); },
         [&] { research->CancelResearch(nullptr); }, research, footman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CheckOrderWithAbilities(*barracks_, c.waitingOrder, 0), 0) << "idle, both jobs are open";
        c.begin();
        EXPECT_EQ(c.working->AbilityDisableCount(), 0);
        EXPECT_EQ(CheckOrderWithAbilities(*barracks_, c.waitingOrder, 0), order_status::kDisabled)
            << "the other job waits";
        EXPECT_EQ(rally->AbilityDisableCount(), 0) << "the gathering point can still be set";
        EXPECT_EQ(barracks_->disableCount[0], wideCount + 1);
        EXPECT_TRUE(HasUnitAnimTag(*barracks_, AbilityABbs::kWorkingTag));
        c.end();
        EXPECT_EQ(research->AbilityDisableCount(), 0);
        EXPECT_EQ(training->AbilityDisableCount(), 0);
        EXPECT_EQ(rally->AbilityDisableCount(), 0);
        EXPECT_EQ(barracks_->disableCount[0], wideCount);
        EXPECT_FALSE(HasUnitAnimTag(*barracks_, AbilityABbs::kWorkingTag)) << "idle again";
        EXPECT_EQ(CheckOrderWithAbilities(*barracks_, c.waitingOrder, 0), 0);
    }
}

// An entry that comes to the front short of food says why on its player's message line: short
// of what the player's farms give (3), or past the cap no farm lifts (7).
TEST_F(ProductionCrossTest, AFrontEntryShortOfFoodTellsItsPlayerWhy) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    const std::int32_t provided = Owner().Stat(kStatSupplyProvided);
    ASSERT_LT(provided, AbilityATrn::kFoodCap);
    struct Case {
        const char* what;
        // The player's food used while the first entry trains, before it is cancelled.
        std::int32_t foodUsed;
        bool waits;
        std::int32_t message;
    };
    const Case cases[] = {
        {"food to spare", 1, false, 0},
        {"short of the farms' food", provided + 1, true, AbilityATrn::kMessageNeedFood},
        {"past the cap", AbilityATrn::kFoodCap + 5, true, AbilityATrn::kMessageFoodCap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue->CancelAll();
        Owner().SetStat(kStatSupplyUsed, 0);
        QueueDirectly(*queue, kLaborer, 2);
        Owner().SetStat(kStatSupplyUsed, c.foodUsed);
        Run(5);
        const int messages = root_->orderErrorCount();
        // The first entry's booked food goes back; the second comes to the front.
        queue->CancelSlot(0, true, nullptr);
        Run(5);
        EXPECT_EQ(queue->WaitsForFood(), c.waits);
        if (c.message == 0) {
            EXPECT_EQ(root_->orderErrorCount(), messages);
        } else {
            EXPECT_EQ(root_->orderErrorCount(), messages + 1) << "said once";
            EXPECT_EQ(root_->lastOrderError(), c.message);
        }
        Run(20);
        EXPECT_EQ(root_->orderErrorCount(), messages + (c.message != 0 ? 1 : 0))
            << "not again while it waits";
    }
}

// A hero's button tells what it costs the player now: nothing while a free hero pays for it.
TEST_F(ProductionCrossTest, AHerosButtonShowsItsCostOrNothingWhileAFreeHeroPays) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    Owner().AddTypeCount1(kAltar);
    Select(*hall_);
    const auto shownCost = [&] {
        CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        const CommandButton* const button =
            card != nullptr ? testing::ShownCommandButton(*card, kCommander) : nullptr;
        if (button == nullptr) return std::string("no button");
        return button->entry()->secondLine + "|" + button->entry()->description;
    };
    struct Case {
        std::int32_t freeHeroes;
        std::string cost;
    };
    const Case cases[] = {
        {1, "0 gold, 0 lumber"},
        {0, std::to_string(GetUnitTypeGoldCost(kCommander)) + " gold, " +
                std::to_string(GetUnitTypeLumberCost(kCommander)) + " lumber"},
    };
    for (const Case& c : cases) {
        Owner().SetStat(AbilityATrn::kStatFreeHeroes, c.freeHeroes);
        queue->RefreshOwnerCommandCard();
        Run(15);
        EXPECT_NE(shownCost().find(c.cost), std::string::npos) << c.freeHeroes << ": " << shownCost();
    }
}

// The Warrior wants the blades' first level: until the player has it the barracks refuses it
// with 163 and its button tells what is missing in place of the cost.
TEST_F(ProductionCrossTest, ATypeWhoseRequirementIsMissingAnswers163AndItsButtonNamesIt) {
    ASSERT_NE(MakeBarracks(), nullptr);
    auto* const queue = dynamic_cast<AbilityATrn*>(FindAbility(*barracks_, AbilityATrn::kTypeCode));
    ASSERT_NE(queue, nullptr);
    const TypeCode warrior = CodeFromString("kwar");
    Select(*barracks_);
    const auto shownTooltip = [&] {
        queue->RefreshOwnerCommandCard();
        Run(15);
        CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        const CommandButton* const button =
            card != nullptr ? testing::ShownCommandButton(*card, warrior) : nullptr;
        if (button == nullptr) return std::string("no button");
        return button->entry()->secondLine + "|" + button->entry()->description;
    };
    const std::string blades = AbilityUI::GetName(kBlades, 0);
    ASSERT_FALSE(blades.empty());
    EXPECT_EQ(queue->CanDoOrder(warrior, 0), AbilityATrn::kStatusRequirements);
    EXPECT_NE(shownTooltip().find(blades), std::string::npos) << shownTooltip();
    EXPECT_EQ(queue->CanDoOrder(CodeFromString("kfot"), 0), 0) << "the Footman asks for nothing";
    EXPECT_FALSE(ClickButtonOf(warrior) && queue->IsSlotOccupied(0)) << "the click queues nothing";

    Owner().AddUpgradeLevel(kBlades);
    EXPECT_EQ(queue->CanDoOrder(warrior, 0), 0);
    const std::string cost = std::to_string(GetUnitTypeGoldCost(warrior)) + " gold";
    EXPECT_NE(shownTooltip().find(cost), std::string::npos) << shownTooltip();
    ASSERT_TRUE(ClickButtonOf(warrior));
    EXPECT_EQ(queue->SlotType(0), warrior);
}

// A hero type's requirements are read at the player's count of heroes: the Warden the map gives
// player 0 and every hero in training. The demo data's second hero and every one after want an
// Altar of Heroes, and a player has one hero of a type at a time; a game without a tech tree
// asks neither. The hall's button tells what is missing in place of the cost.
TEST_F(ProductionCrossTest, APlayerHasOneHeroOfATypeAndEachFurtherHeroAsksMore) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    const std::int32_t listed = PlayerHeroCount(Owner());
    ASSERT_EQ(listed, 1) << "the map's Warden";
    EXPECT_EQ(AbilityATrn::RequirementLevel(Owner(), kCommander), listed);
    EXPECT_EQ(AbilityATrn::RequirementLevel(Owner(), kLaborer), 0) << "not a hero";
    Select(*hall_);
    const auto shownTooltip = [&](const TypeCode type) {
        queue->RefreshOwnerCommandCard();
        Run(15);
        CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        const CommandButton* const button =
            card != nullptr ? testing::ShownCommandButton(*card, type) : nullptr;
        return button != nullptr ? button->entry()->secondLine + "|" + button->entry()->description
                                 : std::string("no button");
    };
    const std::string altarName = CommandTypeName(kAltar);
    ASSERT_FALSE(altarName.empty());
    struct Case {
        const char* what;
        bool altar;
        bool noTechTree;
        TypeCode type;
        OrderCheckStatus status;
        std::string tooltip;
    };
    const Case cases[] = {
        {"the Warden the player has", true, false, kWarden, AbilityATrn::kStatusRequirements,
         "One " + CommandTypeName(kWarden) + " at a time"},
        {"a second hero without an altar", false, false, kCommander, AbilityATrn::kStatusRequirements,
         altarName},
        {"a second hero with an altar", true, false, kCommander, 0,
         std::to_string(GetUnitTypeGoldCost(kCommander)) + " gold"},
        {"no tech tree: a second Warden", false, true, kWarden, 0, " gold"},
    };
    for (const Case& c : cases) {
        if (c.altar) Owner().AddTypeCount1(kAltar);
        SetGameSetting(kSettingNoTechTree, c.noTechTree);
        EXPECT_EQ(queue->CanDoOrder(c.type, 0), c.status) << c.what;
        const std::string tooltip = shownTooltip(c.type);
        EXPECT_NE(tooltip.find(c.tooltip), std::string::npos) << c.what << ": " << tooltip;
        if (c.altar) Owner().RemoveTypeCount1(kAltar);
    }
    SetGameSetting(kSettingNoTechTree, false);

    // The Commander in training counts: a second one is kept out, and the third hero, the
    // Marshal, wants the altar and a Keep; the hall's button names the keep until there is one.
    Owner().AddTypeCount1(kAltar);
    QueueDirectly(*queue, kCommander);
    EXPECT_EQ(AbilityATrn::RequirementLevel(Owner(), kWarden), listed + 1);
    EXPECT_EQ(queue->CanDoOrder(kCommander, 0), AbilityATrn::kStatusRequirements) << "one in training";
    const std::vector<RequiredCode> third = GetDataTypeRequirements().RequiredAt(kMarshal, listed + 1);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].code, kAltar);
    EXPECT_EQ(third[1].code, kKeep);
    EXPECT_TRUE(GetDataTypeRequirements().RequiredAt(kMarshal, 0).empty()) << "the first hero asks nothing";
    EXPECT_EQ(queue->CanDoOrder(kMarshal, 0), AbilityATrn::kStatusRequirements) << "no keep";
    const std::string keepName = CommandTypeName(kKeep);
    ASSERT_FALSE(keepName.empty());
    EXPECT_NE(shownTooltip(kMarshal).find(keepName), std::string::npos) << shownTooltip(kMarshal);
    Owner().AddTypeCount1(kKeep);
    EXPECT_EQ(queue->CanDoOrder(kMarshal, 0), 0) << "with a keep";
    Owner().RemoveTypeCount1(kKeep);
    queue->CancelSlot(0, true, nullptr);
    EXPECT_EQ(AbilityATrn::RequirementLevel(Owner(), kWarden), listed);
    EXPECT_EQ(queue->CanDoOrder(kCommander, 0), 0) << "cancelled, it may be trained again";
}

TEST_F(ProductionCrossTest, AResearchCancelledFromItsButtonGivesTheRefundShareBack) {
    AbilityARes* const research = MakeBarracks();
    ASSERT_NE(research, nullptr);
    ASSERT_EQ(GetGameConstReal(AbilityARes::kRefundSection, AbilityARes::kRefundKey), 0.75f);
    ASSERT_EQ(AbilityARes::GoldCost(kBlades, 1), 100);
    ASSERT_EQ(AbilityARes::LumberCost(kBlades, 1), 50);
    Select(*barracks_);
    const std::int32_t gold = Gold();
    const std::int32_t lumber = Lumber();
    ASSERT_TRUE(ClickButtonOf(kBlades)) << "the Barracks' card offers the blades";
    ASSERT_TRUE(research->IsResearching());
    EXPECT_EQ(Gold(), gold - 100);
    EXPECT_EQ(Lumber(), lumber - 50);
    Run(15);
    EXPECT_EQ(Panel()->status(), 4) << "the queue panel shows the research";

    ASSERT_TRUE(ClickButtonOf(AbilityARes::kCancelOrder)) << "a research under way can be cancelled";
    EXPECT_FALSE(research->IsResearching());
    // 37.5 lumber back is 37.
    EXPECT_EQ(Gold(), gold - 100 + 75);
    EXPECT_EQ(Lumber(), lumber - 50 + 37);
    Run(5);
    EXPECT_EQ(ShownGold(), std::to_string(Gold()));
    EXPECT_EQ(GetPlayerUpgradeLevel(kBlades, 0), 0);
}

TEST_F(ProductionCrossTest, AResearchThatRunsOutGivesThePlayerTheLevel) {
    SetGameSetting(kSettingFastBuild, true);
    AbilityARes* const research = MakeBarracks();
    ASSERT_NE(research, nullptr);
    ASSERT_TRUE(research->StartResearch(kBlades));
    EXPECT_EQ(research->progressTotal.Value(), AbilityARes::ResearchTime(kBlades, 1));
    for (int i = 0; i < 400 && research->IsResearching(); ++i) Run(10);
    EXPECT_FALSE(research->IsResearching());
    EXPECT_EQ(GetPlayerUpgradeLevel(kBlades, 0), 1);
    EXPECT_EQ(Owner().UpgradeLevel(kBlades), 1);
    // The next level costs more.
    EXPECT_EQ(research->CanDoOrder(kBlades, 0), 0);
    ASSERT_TRUE(research->StartResearch(kBlades));
    EXPECT_EQ(research->researchWord, 2u);
}

// The level reached some other way while the Barracks researches it (a script gives it): the
// research ends at once as finished, the player keeps the one level and gets no refund, and the
// Barracks may research the next level.
TEST_F(ProductionCrossTest, AResearchWhoseLevelComesFromElsewhereEndsWithoutASecondLevel) {
    AbilityARes* const research = MakeBarracks();
    ASSERT_NE(research, nullptr);
    ASSERT_TRUE(research->StartResearch(kBlades));
    const std::int32_t gold = Gold();
    ASSERT_EQ(ResearchUpgrade(kBlades, 0), 1);
    Owner().AddUpgradeLevel(kBlades);
    EXPECT_FALSE(research->IsResearching()) << "the research heard the level come";
    EXPECT_EQ(Gold(), gold) << "nothing is refunded";
    Run(50);
    EXPECT_EQ(GetPlayerUpgradeLevel(kBlades, 0), 1);
    EXPECT_EQ(Owner().UpgradeLevel(kBlades), 1);
    ASSERT_TRUE(research->StartResearch(kBlades));
    EXPECT_EQ(research->researchWord, 2u);
}

TEST_F(ProductionCrossTest, TheResearchAnswersWhatKeepsItFromStarting) {
    AbilityARes* const research = MakeBarracks();
    ASSERT_NE(research, nullptr);
    struct Case {
        const char* what;
        std::int32_t gold;
        std::int32_t lumber;
        std::int32_t player;
        TypeCode upgrade;
        bool busy;
        OrderCheckStatus status;
    };
    const Case cases[] = {
        {"enough of both", 100, 50, 0, kBlades, false, 0},
        {"short of gold", 99, kPlenty, 0, kBlades, false, AbilityARes::kStatusNoGold},
        {"short of lumber", kPlenty, 49, 0, kBlades, false, AbilityARes::kStatusNoLumber},
        {"another player", kPlenty, kPlenty, 1, kBlades, false, order_status::kNobody},
        {"an upgrade it does not research", kPlenty, kPlenty, 0, CodeFromString("Rksp"), false,
         order_status::kNobody},
        {"already researching", kPlenty, kPlenty, 0, kBlades, true, order_status::kNobody},
    };
    for (const Case& c : cases) {
        research->CancelResearch(nullptr);
        Owner().SetStat(kStatGold, 10 * kPlenty);
        Owner().SetStat(kStatLumber, 10 * kPlenty);
        if (c.busy) {
            ASSERT_TRUE(research->StartResearch(kBlades));
        }
        Owner().SetStat(kStatGold, 10 * c.gold);
        Owner().SetStat(kStatLumber, 10 * c.lumber);
        EXPECT_EQ(research->CanDoOrder(c.upgrade, c.player), c.status) << c.what;
    }
}

TEST_F(ProductionCrossTest, ARevivalCostsAndTakesWhatItsRulesGiveWithinTheirCaps) {
    RevivalRules rules;
    rules.goldBaseFactor = 0.4f;
    rules.goldLevelFactor = 0.1f;
    rules.lumberBaseFactor = 0.25f;
    rules.lumberLevelFactor = 0.5f;
    rules.costFactorCap = 3.0f;
    rules.goldCap = 700;
    rules.lumberCap = 400;
    rules.timeLevelFactor = 0.65f;
    rules.timeFactorCap = 2.0f;
    rules.timeCap = 150.0f;
    struct Case {
        const char* what;
        std::int32_t level;
        std::int32_t gold;
        std::int32_t lumber;
        Real time;
    };
    // A type of 425 gold, 100 lumber and a build time of 55.
    const Case cases[] = {
        // Level 1: the base factor alone, rounded to the nearest (170, 25); 0.65 x 1 x 55.
        {"level 1", 1, 170, 25, 35.75f},
        // Level 3: 0.6 x 425 = 255, 1.25 x 100 = 125; the time factor 1.95 stays below 2.
        {"level 3", 3, 255, 125, 107.25f},
        // Level 4: 0.7 x 425 = 297.5 rounds up; lumber factor 1.75; time factor 2.6 held to 2.
        {"level 4", 4, 298, 175, 110.0f},
        // Level 7: the lumber factor 3.25 is held to 3 (300); gold 1.0 x 425.
        {"a factor above its cap", 7, 425, 300, 110.0f},
        // Level 30: gold factor 3.3 held to 3 gives 1275, above the gold cap.
        {"a cost above its cap", 30, 700, 300, 110.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.GoldCost(c.level, 425), c.gold) << c.what;
        EXPECT_EQ(rules.LumberCost(c.level, 100), c.lumber) << c.what;
        EXPECT_FLOAT_EQ(rules.ReviveTime(c.level, 55), c.time) << c.what;
    }
    rules.timeCap = 50.0f;
    EXPECT_EQ(rules.ReviveTime(3, 55), 50.0f) << "a time above its cap gives the cap";
    // A cost that wraps below zero is above every cap.
    rules.goldBaseFactor = -1.0f;
    EXPECT_EQ(rules.GoldCost(1, 425), 700);
}

TEST_F(ProductionCrossTest, AFallenHeroIsRevivedAtTheHallAndACancelGivesItsPriceBack) {
    SetGameSetting(kSettingFastBuild, true);
    ASSERT_NE(MakeHall(), nullptr);
    auto* const revival = dynamic_cast<AbilityArev*>(MakeAbilityOfClass(AbilityArev::kTypeCode));
    ASSERT_NE(revival, nullptr);
    revival->AttachAbilityToOwner(*hall_);
    AddAbilityAndNotify(*hall_, *revival);
    Unit* const hero = MakeUnit(0, -300.0f, 0.0f, "Kpal");
    ASSERT_NE(hero, nullptr);
    Run(5);
    EXPECT_EQ(revival->CheckRevival(*hero, 0), AbilityArev::kStatusHeroUnavailable) << "a living hero";
    KillUnit(*hero);
    Run(20);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_EQ(revival->CheckRevival(*hero, 1), order_status::kNobody) << "another player's altar";
    Owner().SetStat(kStatGold, 0);
    EXPECT_EQ(revival->CheckRevival(*hero, 0), AbilityArev::kStatusNoGold);
    Owner().SetStat(kStatGold, 10 * kPlenty);
    ASSERT_EQ(revival->CheckRevival(*hero, 0), 0);

    const std::int32_t gold = Gold();
    const std::int32_t price = AbilityArev::GoldCost(*hero);
    ASSERT_GT(price, 0);
    ASSERT_TRUE(revival->Enqueue(*hero));
    EXPECT_EQ(Gold(), gold - price);
    EXPECT_EQ(revival->progressTotal.Value(), AbilityArev::ReviveTime(*hero));
    EXPECT_EQ(revival->CheckRevival(*hero, 0), AbilityArev::kStatusHeroUnavailable) << "queued once only";
    revival->CancelSlot(0, nullptr);
    const float share = GetGameConstReal(AbilityArev::kRefundSection, AbilityArev::kRefundKey);
    EXPECT_EQ(Gold(), gold - price + AbilityABbs::RefundedAmount(price, share));
    EXPECT_EQ(revival->OccupiedSlots(), 0);

    ASSERT_TRUE(revival->Enqueue(*hero));
    for (int i = 0; i < 400 && hero->IsDead(); ++i) Run(10);
    EXPECT_FALSE(hero->IsDead()) << "the hero came back when its time ran out";
    EXPECT_EQ(revival->OccupiedSlots(), 0);
}

// The altar's card shows a button for each fallen hero of its player; a click queues the hero,
// and it comes back when its time runs out; a living hero has no button.
TEST_F(ProductionCrossTest, AFallenHerosButtonAtTheAltarRevivesIt) {
    SetGameSetting(kSettingFastBuild, true);
    ASSERT_NE(MakeHall(), nullptr);
    Real x = centre_.x - 400.0f;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const altar = CreateUnit(0, CodeFromString("kalt"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(altar, nullptr);
    auto* const revival = dynamic_cast<AbilityArev*>(FindAbility(*altar, AbilityArev::kTypeCode));
    ASSERT_NE(revival, nullptr) << "the altar revives";
    Unit* const hero = MakeUnit(0, -300.0f, 0.0f, "Kpal");
    ASSERT_NE(hero, nullptr);
    std::int32_t listed = -1;
    for (std::int32_t k = 0; k < AbilityArev::kHeroButtons; ++k)
        if (AbilityArev::ListedHero(Owner(), k) == hero) listed = k;
    ASSERT_GE(listed, 0) << "the player lists the hero";
    const OrderId button = AbilityArev::kFirstHeroButtonOrder + static_cast<OrderId>(listed);
    Select(*altar);
    CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(testing::ShownCommandButton(*card, button), nullptr) << "a living hero";

    KillUnit(*hero);
    Run(30);
    ASSERT_TRUE(hero->IsDead());
    revival->RefreshOwnerCommandCard();
    Run(15);
    const std::int32_t gold = Gold();
    const std::int32_t price = AbilityArev::GoldCost(*hero);
    ASSERT_TRUE(ClickButtonOf(button)) << "the fallen hero's button";
    EXPECT_EQ(revival->HeroAt(0), hero);
    EXPECT_EQ(Gold(), gold - price);
    for (int i = 0; i < 400 && hero->IsDead(); ++i) Run(10);
    EXPECT_FALSE(hero->IsDead()) << "the hero came back";
    Run(15);
    EXPECT_EQ(testing::ShownCommandButton(*card, button), nullptr) << "no button once alive";
}

// A hero queued at two altars comes back at the one that finishes first; the other lets him go
// as a cancel would (its refund share back) and stands idle rather than waiting on a living hero.
TEST_F(ProductionCrossTest, AHeroRevivedAtOneAltarLeavesTheOtherAltarsQueueWithItsRefund) {
    SetGameSetting(kSettingFastBuild, true);
    ASSERT_NE(MakeHall(), nullptr);
    AbilityArev* altars[2] = {};
    for (int i = 0; i < 2; ++i) {
        Real x = centre_.x - 400.0f;
        Real y = centre_.y + (i == 0 ? -300.0f : 300.0f);
        Real facing = 0;
        Unit* const altar = CreateUnit(0, CodeFromString("kalt"), x, y, facing, kCreateCountFinished, 0, 0);
        ASSERT_NE(altar, nullptr);
        altars[i] = dynamic_cast<AbilityArev*>(FindAbility(*altar, AbilityArev::kTypeCode));
        ASSERT_NE(altars[i], nullptr);
    }
    Unit* const hero = MakeUnit(0, -300.0f, 0.0f, "Kpal");
    ASSERT_NE(hero, nullptr);
    KillUnit(*hero);
    Run(30);
    ASSERT_TRUE(hero->IsDead());
    Owner().SetStat(kStatGold, 10 * kPlenty);
    ASSERT_TRUE(altars[0]->Enqueue(*hero));
    Run(5);
    ASSERT_TRUE(altars[1]->Enqueue(*hero)) << "each altar takes him";
    const std::int32_t gold = Gold();
    const std::int32_t price = AbilityArev::GoldCost(*hero);

    for (int i = 0; i < 400 && hero->IsDead(); ++i) Run(10);
    ASSERT_FALSE(hero->IsDead()) << "the first altar brought him back";
    EXPECT_EQ(altars[1]->OccupiedSlots(), 0) << "the second lets him go";
    const float share = GetGameConstReal(AbilityArev::kRefundSection, AbilityArev::kRefundKey);
    EXPECT_EQ(Gold(), gold + AbilityABbs::RefundedAmount(price, share));
    EXPECT_EQ(altars[0]->OccupiedSlots(), 0);
}

TEST_F(ProductionCrossTest, TheSacrificePitTakesOneWorkerOfItsPlayerAtATime) {
    ASSERT_NE(MakeHall(), nullptr);
    auto* const pit = dynamic_cast<AbilityAsac*>(MakeAbilityOfClass(AbilityAsac::kTypeCode));
    ASSERT_NE(pit, nullptr);
    pit->AttachAbilityToOwner(*hall_);
    AddAbilityAndNotify(*hall_, *pit);
    EXPECT_EQ(pit->capacity, 1);
    const auto worker = [&](const int player, const float dx) {
        Unit* const unit = MakeUnit(player, dx, -300.0f, "kwkr");
        auto* const side = dynamic_cast<UnitOwnedAgent*>(MakeAbilityOfClass(CodeFromString("Alam")));
        if (unit != nullptr && side != nullptr) AddAbilityAndNotify(*unit, *side);
        return unit;
    };
    Unit* const first = worker(0, -100.0f);
    Unit* const second = worker(0, 0.0f);
    Unit* const stranger = worker(1, 100.0f);
    Unit* const plain = MakeUnit(0, 200.0f, -300.0f, "kwkr");
    ASSERT_TRUE(first && second && stranger && plain);
    EXPECT_EQ(pit->AcceptanceTest(nullptr), AbilityAsac::kStatusNoUnit);
    EXPECT_EQ(pit->AcceptanceTest(plain), AbilityAsac::kStatusNoUnit) << "no sacrifice ability";
    EXPECT_EQ(pit->AcceptanceTest(stranger), AbilityAsac::kStatusOtherPlayer);
    ASSERT_EQ(pit->AcceptanceTest(first), 0);

    ASSERT_TRUE(pit->TakeUnit(*first));
    EXPECT_EQ(pit->SacrificedUnit(), first);
    EXPECT_EQ(pit->SlotType(0), AbilityAsac::kSacrificeType);
    EXPECT_EQ(pit->AcceptanceTest(second), AbilityAsac::kStatusBusy) << "a second sacrifice";
    EXPECT_FALSE(pit->TakeUnit(*second));

    // Cancelled, the worker comes back out and the pit is free again.
    pit->CancelSlot(0, true, nullptr);
    EXPECT_EQ(pit->SacrificedUnit(), nullptr);
    EXPECT_FALSE(first->IsDead());
    EXPECT_EQ(pit->AcceptanceTest(second), 0);
}

TEST_F(ProductionCrossTest, AnUpgradeKeepsTheOldArmorUntilItEndsAndACancelRestoresTheType) {
    const TypeCode from = CodeFromString("kspr");
    const TypeCode to = CodeFromString("kfot");
    ASSERT_NE(GetUnitTypeArmor(from), GetUnitTypeArmor(to));
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        Unit* const unit = MakeUnit(0, cancel ? 200.0f : -200.0f, 300.0f, "kspr");
        ASSERT_NE(unit, nullptr);
        Owner().SetStat(kStatGold, 10 * kPlenty);
        const std::int32_t gold = Gold();
        const Real armor = unit->armor.Value();
        auto* const upgrade = dynamic_cast<AbilityAUnP*>(MakeAbilityOfClass(AbilityAUnP::kTypeCode));
        ASSERT_NE(upgrade, nullptr);
        upgrade->BeginUpgrade(*unit, to);
        AddAbilityAndNotify(*unit, *upgrade);
        EXPECT_EQ(unit->typeRecord, to) << "the new type at once";
        EXPECT_EQ(unit->armor.Value(), armor) << "with the old armor";
        EXPECT_EQ(Gold(), gold - GetUnitTypeGoldCost(to));
        if (cancel) {
            upgrade->CancelConstruction();
            EXPECT_EQ(unit->typeRecord, from);
            EXPECT_EQ(unit->armor.Value(), armor);
        } else {
            upgrade->CompleteConstruction();
            EXPECT_EQ(unit->typeRecord, to);
            EXPECT_EQ(unit->armor.Value(), armor + GetUnitTypeArmor(to) - GetUnitTypeArmor(from));
        }
        EXPECT_EQ(FindAbility(*unit, AbilityAUnP::kTypeCode), nullptr) << "the upgrade leaves the unit";
        EXPECT_EQ(unit->unitFlags & AbilityAUnP::kUnitFlagUpgrading, 0u);
    }
}

// An upgrade's bookkeeping on the Great Hall becoming a Keep: while it runs the player counts the
// Keep and still the hall (what asks for a hall stays met), the hall's food stays, and a model
// scale of the new type apart from the old one's follows the job. However it ends, the hall is counted no
// more than once: a completed job leaves a Keep with the Keep's food, a cancel a hall with the
// refund for the unit's player then (after a change of hands, the new owner), and a hall that
// goes while it upgrades takes both counts with it.
TEST_F(ProductionCrossTest, AnUpgradeCountsTheOldTypeUntilItEndsAndRefundsTheUnitsPlayerThen) {
    const TypeCode keep = CodeFromString("kkep");
    enum class End { kComplete, kCancel, kChangeHandsThenCancel, kHallGoes };
    struct Case {
        const char* what;
        End end;
        // The hall's and the Keep's counts of player 0 and 1 afterwards, above what they were.
        std::int32_t halls0, keeps0, halls1, keeps1;
        // Who got the refund share back.
        bool refund0, refund1;
    };
    const Case cases[] = {
        {"completed", End::kComplete, -1, 1, 0, 0, false, false},
        {"cancelled", End::kCancel, 0, 0, 0, 0, true, false},
        {"changed hands, then cancelled", End::kChangeHandsThenCancel, -1, 0, 1, 0, false, true},
        {"the hall goes while it upgrades", End::kHallGoes, -1, 0, 0, 0, false, false},
    };
    Player& other = *GetGame()->GetPlayer(1);
    const Real share = GetGameConstReal(AbilityAInP::kRefundSection, AbilityAInP::kRefundKey);
    const std::int32_t refund = AbilityABbs::RefundedAmount(GetUnitTypeGoldCost(keep), share);
    ASSERT_GT(refund, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(MakeHall(), nullptr);
        other.SetStat(kStatGold, 0);
        const std::int32_t halls0 = Owner().TypeCount1().Get(kHall);
        const std::int32_t keeps0 = Owner().TypeCount1().Get(keep);
        const std::int32_t halls1 = other.TypeCount1().Get(kHall);
        const std::int32_t provided = Owner().Stat(kStatSupplyProvided);
        auto* const upgrade = dynamic_cast<AbilityAupg*>(FindAbility(*hall_, AbilityAupg::kTypeCode));
        ASSERT_NE(upgrade, nullptr);
        ASSERT_EQ(upgrade->CanDoOrder(keep, 0), 0);
        Unit* const selected[] = {hall_};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(2);
        ASSERT_TRUE(SendImmediateOrder(keep, command_flags::kWholeSelection));
        Run(10);
        auto* const job = dynamic_cast<AbilityAUnP*>(FindAbility(*hall_, AbilityAUnP::kTypeCode));
        ASSERT_NE(job, nullptr);
        const std::int32_t gold = Gold();
        EXPECT_EQ(Owner().TypeCount1().Get(kHall), halls0) << "the hall still counts";
        EXPECT_EQ(Owner().TypeCount1().Get(keep), keeps0 + 1);
        EXPECT_EQ(Owner().Stat(kStatSupplyProvided), provided) << "the hall feeds what it fed";
        // The Keep wears the hall's model at the hall's scale: nothing follows the job.
        EXPECT_EQ(job->oldScale, AbilityAUnP::TypeModelScale(kHall));
        EXPECT_EQ(job->newScale, AbilityAUnP::TypeModelScale(keep));
        EXPECT_FALSE(job->ScaleFollowsProgress());
        Real growth = kRealZero;
        EXPECT_FALSE(job->ModelScaleGrowth(growth)) << "equal scales bind nothing";
        Run(100);
        EXPECT_EQ(job->ModelScaleNow(), job->newScale);
        // Scales apart move with the share of the job done.
        const Real scales[] = {job->oldScale, job->newScale};
        job->oldScale = 1.0f;
        job->newScale = 2.0f;
        const Real total = job->progressTotal.Value();
        const Real done = (total - job->progressLeft.GetValue()) / total;
        ASSERT_GT(done, 0.0f);
        EXPECT_TRUE(job->ScaleFollowsProgress());
        EXPECT_FLOAT_EQ(job->ModelScaleNow(), 1.0f + done);
        EXPECT_TRUE(job->ModelScaleGrowth(growth));
        EXPECT_FLOAT_EQ(UnitModelScale(*hall_), 1.0f + done) << "the unit's model follows the job";
        job->oldScale = scales[0];
        job->newScale = scales[1];

        switch (c.end) {
            case End::kComplete:
                job->CompleteConstruction();
                EXPECT_EQ(Owner().Stat(kStatSupplyProvided),
                          provided - GetUnitTypeStat4Value(kHall) + GetUnitTypeStat4Value(keep));
                break;
            case End::kCancel:
                job->CancelConstruction();
                break;
            case End::kChangeHandsThenCancel:
                ChangeUnitOwner(*hall_, 1, true);
                EXPECT_EQ(other.TypeCount1().Get(kHall), halls1 + 1) << "the hall counts for its new owner";
                job->CancelConstruction();
                break;
            case End::kHallGoes:
                KillUnit(*hall_);
                Run(2);
                break;
        }
        EXPECT_EQ(Owner().TypeCount1().Get(kHall), halls0 + c.halls0);
        EXPECT_EQ(Owner().TypeCount1().Get(keep), keeps0 + c.keeps0);
        EXPECT_EQ(other.TypeCount1().Get(kHall), halls1 + c.halls1);
        EXPECT_EQ(other.TypeCount1().Get(keep), c.keeps1);
        EXPECT_EQ(Gold(), gold + (c.refund0 ? refund : 0));
        EXPECT_EQ(other.Stat(kStatGold) / 10, c.refund1 ? refund : 0);
        if (!hall_->IsDead()) KillUnit(*hall_);
        Run(2);
    }
}

// The Footman needs 2 food more than the sparring swordsman: the upgrade books them when it starts,
// a cancel gives them back, and the upgraded unit keeps them until it goes.
TEST_F(ProductionCrossTest, AnUpgradeBooksTheExtraFoodOfTheNewType) {
    const TypeCode from = CodeFromString("kspr");
    const TypeCode to = CodeFromString("kfot");
    const std::int32_t extra = AbilityAUnP::ExtraFood(from, to);
    ASSERT_EQ(extra, GetUnitTypeStat5Value(to) - GetUnitTypeStat5Value(from));
    ASSERT_GT(extra, 0);
    EXPECT_EQ(AbilityAUnP::ExtraFood(to, from), 0) << "never below 0";
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        Unit* const unit = MakeUnit(0, 200.0f, 300.0f, "kspr");
        ASSERT_NE(unit, nullptr);
        const std::int32_t used = Owner().Stat(kStatSupplyUsed);
        auto* const upgrade = dynamic_cast<AbilityAUnP*>(MakeAbilityOfClass(AbilityAUnP::kTypeCode));
        ASSERT_NE(upgrade, nullptr);
        upgrade->BeginUpgrade(*unit, to);
        AddAbilityAndNotify(*unit, *upgrade);
        EXPECT_EQ(Owner().Stat(kStatSupplyUsed), used + extra);
        if (cancel) {
            upgrade->CancelConstruction();
            EXPECT_EQ(Owner().Stat(kStatSupplyUsed), used);
        } else {
            upgrade->CompleteConstruction();
            EXPECT_EQ(Owner().Stat(kStatSupplyUsed), used + extra);
        }
        KillUnit(*unit);
        Run(2);
        EXPECT_EQ(Owner().Stat(kStatSupplyUsed), used) << "the unit's food goes with it";
    }
}

// The Great Hall becomes a Keep from its command button: the player pays at once, the hall takes
// the new type with its old armor while the job runs, the job's cancel button turns it back with
// the refund share, and a job that runs out leaves the Keep's armor and life.
TEST_F(ProductionCrossTest, TheHallUpgradesToAKeepFromItsButtonAndACancelTurnsItBack) {
    SetGameSetting(kSettingFastBuild, true);
    ASSERT_NE(MakeHall(), nullptr);
    const TypeCode keep = CodeFromString("kkep");
    ASSERT_NE(FindAbility(*hall_, AbilityAupg::kTypeCode), nullptr)
        << "a type that upgrades carries the upgrade";
    Select(*hall_);
    const Real armor = hall_->armor.Value();
    const std::int32_t gold = Gold();
    const std::int32_t lumber = Lumber();
    const std::int32_t price = GetUnitTypeGoldCost(keep);
    ASSERT_GT(price, 0);

    ASSERT_TRUE(ClickButtonOf(keep)) << "the upgrade's button";
    EXPECT_EQ(hall_->typeRecord, keep) << "the new type at once";
    EXPECT_EQ(hall_->armor.Value(), armor) << "with the old armor";
    EXPECT_EQ(Gold(), gold - price);
    EXPECT_EQ(Lumber(), lumber - GetUnitTypeLumberCost(keep));
    ASSERT_NE(FindAbility(*hall_, AbilityAUnP::kTypeCode), nullptr);

    ASSERT_TRUE(ClickButtonOf(AbilityAInP::kCancelOrder)) << "the job's cancel button";
    const Real share = GetGameConstReal(AbilityAInP::kRefundSection, AbilityAInP::kRefundKey);
    EXPECT_EQ(hall_->typeRecord, kHall);
    EXPECT_EQ(hall_->armor.Value(), armor);
    EXPECT_EQ(Gold(), gold - price + AbilityABbs::RefundedAmount(price, share));
    EXPECT_EQ(FindAbility(*hall_, AbilityAUnP::kTypeCode), nullptr);
    auto* const upgrade = dynamic_cast<AbilityAupg*>(FindAbility(*hall_, AbilityAupg::kTypeCode));
    ASSERT_NE(upgrade, nullptr) << "the hall may upgrade again";
    EXPECT_EQ(upgrade->CanDoOrder(keep, 0), 0);
    EXPECT_TRUE(upgrade->AbilityIsUsable());

    // Run to its end, the upgrade leaves the Keep's own armor and life.
    const Real life = hall_->GetLifeMaximum();
    ASSERT_TRUE(ClickButtonOf(keep));
    for (int i = 0; i < 400 && FindAbility(*hall_, AbilityAUnP::kTypeCode) != nullptr; ++i) Run(10);
    EXPECT_EQ(FindAbility(*hall_, AbilityAUnP::kTypeCode), nullptr) << "the job ran out";
    EXPECT_EQ(hall_->typeRecord, keep);
    EXPECT_EQ(hall_->armor.Value(), armor + GetUnitTypeArmor(keep) - GetUnitTypeArmor(kHall));
    EXPECT_EQ(hall_->GetLifeMaximum(), life + GetUnitTypeBaseLife(keep) - GetUnitTypeBaseLife(kHall));
    EXPECT_NE(FindAbility(*hall_, AbilityATrn::kTypeCode), nullptr) << "the Keep trains as the hall did";
}

// The Warrior's roar gives the units of its side around it that can fight the damage buff for its
// time; an enemy, a unit out of reach and a structure get none, and a second roar only renews
// the buff that is there.
TEST_F(ProductionCrossTest, TheWarriorsRoarGivesItsSideAroundItTheDamageBuff) {
    constexpr OrderId kRoarOrder = AbilityAroa::kRoarOrderId;
    Unit* const warrior = MakeUnit(0, 0.0f, -200.0f, "kwar");
    Unit* const ally = MakeUnit(0, 150.0f, -200.0f);
    Unit* const enemy = MakeUnit(1, -150.0f, -200.0f);
    Unit* const far = MakeUnit(0, 1500.0f, -200.0f);
    ASSERT_TRUE(warrior && ally && enemy && far);
    auto* const roar = dynamic_cast<AbilityAroa*>(FindAbility(*warrior, AbilityAroa::kTypeCode));
    ASSERT_NE(roar, nullptr) << "the Warrior carries the roar";
    Select(*warrior);
    const auto roarOf = [](const Unit& unit) {
        return dynamic_cast<BuffBroa*>(FindAbility(unit, BuffBroa::kTypeCode, false, false, true, true));
    };
    ASSERT_TRUE(ClickButtonOf(kRoarOrder)) << "the roar's button";
    for (int i = 0; i < 40 && roarOf(*ally) == nullptr; ++i) Run(5);
    BuffBroa* const buff = roarOf(*ally);
    ASSERT_NE(buff, nullptr);
    EXPECT_NE(roarOf(*warrior), nullptr) << "the roaring Warrior too";
    EXPECT_EQ(roarOf(*enemy), nullptr);
    EXPECT_EQ(roarOf(*far), nullptr);
    EXPECT_GT(buff->weaponBonus[0], 0) << "a share of the weapon's damage";

    // A second roar on the buffed ally renews its buff in place.
    const std::int32_t bonus = buff->weaponBonus[0];
    Run(100);
    roar->RoarAt(*ally);
    EXPECT_EQ(roarOf(*ally), buff);
    EXPECT_EQ(buff->weaponBonus[0], bonus);
}

// The second process: trains three Laborers and writes the game's state hash, when asked to.
// A unit that waits to be rescued is found by a unit of a player its mask names coming within its
// radius: the rescue is told and the ability leaves it. Nobody finds it with an empty mask, nor a
// unit of another player, nor a flier unless it is held on the ground.
TEST_F(ProductionCrossTest, ARescuableUnitIsFoundByAGroundUnitOfAPlayerOfItsMask) {
    struct Case {
        const char* what;
        bool maskNamesPlayer0;
        std::int32_t rescuerOwner;
        bool flier;
        bool heldDown;
        bool rescued;
    };
    const Case cases[] = {
        {"a unit of the player", true, 0, false, false, true},
        {"an empty mask", false, 0, false, false, false},
        {"a unit of another player", true, 2, false, false, false},
        {"a flier of the player", true, 0, true, false, false},
        {"a flier held on the ground", true, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const waiting = MakeUnit(1, 0.0f, -600.0f);
        Unit* const rescuer = MakeUnit(c.rescuerOwner, 1500.0f, -600.0f);
        ASSERT_TRUE(waiting != nullptr && rescuer != nullptr);
        SetResourceSource(*waiting, 0, true);
        if (!c.maskNamesPlayer0) SetResourceSource(*waiting, 0, false);
        auto* const rescue = dynamic_cast<AbilityArsc*>(FindAbility(*waiting, AbilityArsc::kTypeCode));
        ASSERT_NE(rescue, nullptr);
        EXPECT_EQ(rescue->RescuedBy(0), c.maskNamesPlayer0);
        if (c.flier) rescuer->unitFlags |= kUnitFlagAir;
        if (c.heldDown) rescuer->heightLockCount = 1;
        Run(5);
        ASSERT_NE(FindAbility(*waiting, AbilityArsc::kTypeCode), nullptr) << "nobody near yet";
        Real x = waiting->position.GetPosition().x + 150.0f;
        Real y = waiting->position.GetPosition().y;
        PlaceUnitAtPoint(*rescuer, x, y, 0, true, -1);
        Run(10);
        EXPECT_EQ(FindAbility(*waiting, AbilityArsc::kTypeCode) == nullptr, c.rescued);
        EXPECT_EQ(waiting->ownerIndex, c.rescued ? c.rescuerOwner : 1) << "a rescued unit joins its rescuer";
        rescuer->unitFlags &= ~kUnitFlagAir;
        rescuer->heightLockCount = 0;
        KillUnit(*waiting);
        KillUnit(*rescuer);
        Run(2);
    }
}

// The same hall in a game saved through the program's road, which keeps the map's path relative
// to the working folder.
class ProductionSavedGameTest : public ProductionCrossTest {
  protected:
    void BeforeGameStarts() override {
        ProductionCrossTest::BeforeGameStarts();
        std::filesystem::current_path(testing::SourcePath("."));
        map_ = "data\\maps\\demo.tmap";
    }
    void TearDown() override {
        ProductionCrossTest::TearDown();
        std::filesystem::current_path(oldDir_);
    }
    static std::int32_t StepNow() { return static_cast<std::int32_t>(NetGetGameTime() / kStepMs); }
    // The steps at which the hall's entries come out, until its queue is empty.
    std::vector<std::int32_t> StepsEachComesOut(const ObjectHandle hall) {
        std::vector<std::int32_t> steps;
        std::vector<Unit*> seen = LiveUnitsOfType(kLaborer);
        for (int frame = 0; frame < 6000; ++frame) {
            const auto* const unit = dynamic_cast<const Unit*>(ResolveHandle(hall));
            const auto* const queue =
                unit != nullptr ? dynamic_cast<const AbilityATrn*>(FindAbility(*unit, AbilityATrn::kTypeCode))
                                : nullptr;
            if (queue == nullptr) break;
            for (Unit* const laborer : LiveUnitsOfType(kLaborer)) {
                if (std::find(seen.begin(), seen.end(), laborer) != seen.end()) continue;
                seen.push_back(laborer);
                steps.push_back(StepNow());
            }
            if (queue->OccupiedSlots() == 0) break;
            Run(1);
        }
        return steps;
    }

    platform::support::TestTempDir folder_;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

TEST_F(ProductionSavedGameTest, ThreeEntriesSavedInTheQueueComeOutAtTheSameStepsAfterALoad) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    Select(*hall_);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ClickButtonOf(kLaborer)) << i;
    ASSERT_EQ(queue->OccupiedSlots(), 3);
    Run(100);
    ASSERT_EQ(queue->OccupiedSlots(), 3) << "the first is still in training";
    const std::string save = folder_.path() + "/queue.tsav";
    ASSERT_TRUE(frontend::SaveRunningGame(save.c_str(), "queue"));
    const std::int32_t savedAt = StepNow();
    const std::int32_t gold = Gold();
    const ObjectHandle hall = hall_->Handle();

    const std::vector<std::int32_t> played = StepsEachComesOut(hall);
    ASSERT_EQ(played.size(), 3u) << "all three came out";
    const std::uint32_t playedHash = GetGame()->StateHash();

    ASSERT_TRUE(LoadSavedGame(save));
    EXPECT_EQ(StepNow(), savedAt);
    EXPECT_EQ(Gold(), gold);
    const auto* const loaded = dynamic_cast<const Unit*>(ResolveHandle(hall));
    ASSERT_NE(loaded, nullptr) << "the hall keeps its handle";
    const auto* const loadedQueue =
        dynamic_cast<const AbilityATrn*>(FindAbility(*loaded, AbilityATrn::kTypeCode));
    ASSERT_NE(loadedQueue, nullptr);
    EXPECT_EQ(loadedQueue->OccupiedSlots(), 3) << "the three entries are queued again";
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(loadedQueue->SlotType(slot), kLaborer) << slot;
    EXPECT_EQ(StepsEachComesOut(hall), played);
    EXPECT_EQ(GetGame()->StateHash(), playedHash);
}

// Saved while its entry waits for food and loaded through the program's road, the hall still
// waits (nothing polls: without its listener it would wait for good), and starts in the step a
// farm's food comes: the laborer comes out at the same step as in the game that was not saved.
TEST_F(ProductionSavedGameTest, AnEntrySavedWhileItWaitsForFoodStartsWhenFoodFreesAfterALoad) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    Owner().SetStat(kStatSupplyUsed, Owner().Stat(kStatSupplyProvided));
    Select(*hall_);
    ASSERT_TRUE(ClickButtonOf(kLaborer));
    Run(20);
    ASSERT_TRUE(queue->WaitsForFood());
    const std::string save = folder_.path() + "/waiting.tsav";
    ASSERT_TRUE(frontend::SaveRunningGame(save.c_str(), "waiting"));
    const ObjectHandle hall = hall_->Handle();
    const std::int32_t savedAt = StepNow();
    const auto freeFood = [&] {
        Owner().AddResource(kStatSupplyProvided, GetUnitTypeStat5Value(kLaborer));
        return StepNow();
    };
    const std::int32_t freedAt = freeFood();
    const std::vector<std::int32_t> played = StepsEachComesOut(hall);
    ASSERT_EQ(played.size(), 1u);
    const std::uint32_t playedHash = GetGame()->StateHash();

    ASSERT_TRUE(LoadSavedGame(save));
    const auto* const loaded = dynamic_cast<const Unit*>(ResolveHandle(hall));
    ASSERT_NE(loaded, nullptr);
    const auto* const loadedQueue =
        dynamic_cast<const AbilityATrn*>(FindAbility(*loaded, AbilityATrn::kTypeCode));
    ASSERT_NE(loadedQueue, nullptr);
    EXPECT_TRUE(loadedQueue->WaitsForFood()) << "the player's food listener came back with the game";
    EXPECT_EQ(StepNow(), savedAt);
    EXPECT_EQ(freeFood(), freedAt);
    EXPECT_FALSE(loadedQueue->WaitsForFood());
    EXPECT_EQ(StepsEachComesOut(hall), played);
    EXPECT_EQ(GetGame()->StateHash(), playedHash);
}

TEST_F(ProductionCrossTest, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the production test";
    std::ofstream(output) << TrainThreeByCommand();
}

TEST_F(ProductionCrossTest, ThreeLaborersTrainAlikeInTwoProcesses) {
    testing::SecondProcess second("ProductionCrossTest.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "production_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    const std::uint32_t hash = TrainThreeByCommand();
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_EQ(second.Output(), std::to_string(hash));
}

}  // namespace
}  // namespace tessera
