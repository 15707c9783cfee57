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
#include <fstream>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit_type_cache.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/text_frame.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/selection/build_queue_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

constexpr const char* kOutputVariable = "TESSERA_PRODUCTION_OUTPUT";
const TypeCode kHall = CodeFromString("khal");
const TypeCode kLaborer = CodeFromString("kwkr");
const TypeCode kWarden = CodeFromString("Kpal");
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
    Player& Owner() const { return *GetGame()->GetPlayer(0); }
    std::int32_t Gold() const { return Owner().Stat(kStatGold) / 10; }
    std::int32_t Lumber() const { return Owner().Stat(kStatLumber) / 10; }
    void Select(Unit& unit) {
        root_->selectionController().ClickSelect(unit, false, true);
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
    bool ClickButtonOf(const OrderId order) {
        CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        const CommandButton* const button =
            card != nullptr ? testing::ShownCommandButton(*card, order) : nullptr;
        if (button == nullptr || !ClickMiddleOf(*button)) return false;
        Run(12);
        return true;
    }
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

TEST_F(ProductionCrossTest, AnEntryWithoutFoodWaitsAndStartsWhenFoodFrees) {
    AbilityATrn* const queue = MakeHall();
    ASSERT_NE(queue, nullptr);
    const std::int32_t provided = Owner().Stat(kStatSupplyProvided);
    ASSERT_GT(provided, 0) << "the hall provides food";
    Owner().SetStat(kStatSupplyUsed, provided);
    QueueDirectly(*queue, kLaborer);
    EXPECT_TRUE(queue->WaitsForFood());
    Run(40);
    EXPECT_TRUE(queue->WaitsForFood()) << "no food came free";
    EXPECT_EQ(queue->progressTotal.Value(), 0.0f);

    Owner().SetStat(kStatSupplyUsed, provided - GetUnitTypeStat5Value(kLaborer));
    Run(20);
    EXPECT_FALSE(queue->WaitsForFood());
    EXPECT_EQ(queue->progressTotal.Value(), static_cast<Real>(GetUnitTypeBuildTime(kLaborer)));
    EXPECT_EQ(Owner().Stat(kStatSupplyUsed), provided) << "the trainee's food is booked while it trains";

    // Cancelled while training, its food goes back.
    queue->CancelSlot(0, true, nullptr);
    EXPECT_EQ(Owner().Stat(kStatSupplyUsed), provided - GetUnitTypeStat5Value(kLaborer));
}

// The second process: trains three Laborers and writes the game's state hash, when asked to.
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
