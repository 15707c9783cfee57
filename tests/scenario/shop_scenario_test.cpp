// The kindred's hiring post sells its player sellswords and scouts, each bought by its player's
// order of the type's code: three sellswords are at hand from the start and a fourth is refused
// until a piece comes back 20 seconds after the first sale; scouts come first after a delay of 10
// seconds, one piece only, then one every 15 seconds up to their two, where the refill stops. A
// unit that would take the buyer's food past 90 is refused before anything is paid.

#include <gtest/gtest.h>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "base/type_code.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/classes/shops/ability_asel_sell_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

using namespace scenario;

using ShopScenarioTest = testing::ScenarioTest;

constexpr OrderId kSellsword = CodeFromString("ksws");
constexpr OrderId kScout = CodeFromString("kscu");

// The purchases: four sellswords at once (the fourth sold out), a scout during its delay, two
// scouts after it (the second sold out: the delay brings one piece), a sellsword again once one
// has come back.
Scenario AHiringPost() {
    const std::vector<std::string> post = {"post"};
    return Scenario{
        .name = "a hiring post sells from its stock",
        .units = {{.name = "post", .type = "khir", .at = {300, 0}}},
        .resources = {{.player = 0, .gold = 2000, .lumber = 500}},
        .commands = {{.step = Seconds(1), .select = post, .order = kSellsword},
                     {.step = Seconds(1.3), .select = post, .order = kSellsword},
                     {.step = Seconds(1.6), .select = post, .order = kSellsword},
                     {.step = Seconds(1.9), .select = post, .order = kSellsword},
                     {.step = Seconds(2.2), .select = post, .order = kScout},
                     {.step = Seconds(11), .select = post, .order = kScout},
                     {.step = Seconds(11.3), .select = post, .order = kScout},
                     {.step = Seconds(22), .select = post, .order = kSellsword}},
        .steps = Seconds(42),
    };
}

TEST_F(ShopScenarioTest, AHiringPostSellsFromItsStockAndRestocksThroughASave) {
    ASSERT_EQ(GetUnitTypeGoldCost(kSellsword), 100);
    ASSERT_EQ(GetUnitTypeGoldCost(kScout), 60);
    ASSERT_EQ(GetUnitTypeLumberCost(kScout), 20);
    const EventKind made = EventOf<UnitMade>();
    Scenario scenario = AHiringPost();
    scenario.expectations = {
        {.step = Seconds(3), .player = 0, .gold = Exactly(1700), .lumber = Exactly(500)},
        {.step = Seconds(3), .events = EventCount{.kind = made, .since = 1, .count = Exactly(3)}},
        {.step = Seconds(12), .player = 0, .gold = Exactly(1640), .lumber = Exactly(480)},
        {.step = Seconds(12), .events = EventCount{.kind = made, .since = 1, .count = Exactly(4)}},
        {.step = Seconds(23), .player = 0, .gold = Exactly(1540), .lumber = Exactly(480)},
        {.step = Seconds(23), .events = EventCount{.kind = made, .since = 1, .count = Exactly(5)}},
    };
    scenario.steps = Seconds(24);
    scenario.saveAt = Seconds(5);
    scenario.compareEvery = Seconds(2);
    Run(scenario);
}

AbilityAsel* ShopOf(Unit& post) {
    return dynamic_cast<AbilityAsel*>(FindAbility(post, AbilityAsel::kTypeCode, true, false, true, false));
}

std::int32_t GoldOf(const std::int32_t player) {
    return GetGame()->GetPlayer(player)->Stat(kStatGold) / 10;
}

TEST_F(ShopScenarioTest, TheStockRunsOutWaitsAndComesBackOnePieceAtATime) {
    const Scenario scenario = AHiringPost();
    ScenarioGame game(scenario);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.5)));
    Unit* const post = game.FindUnit("post");
    ASSERT_NE(post, nullptr);
    AbilityAsel* const shop = ShopOf(*post);
    ASSERT_NE(shop, nullptr);
    Player* const buyer = GetGame()->GetPlayer(0);

    // Sellswords start full; scouts wait for their delay; a type the post does not sell is refused.
    EXPECT_EQ(shop->StockCount(kSellsword), 3);
    EXPECT_EQ(shop->CheckPurchase(kSellsword, 0), 0);
    EXPECT_EQ(shop->CheckPurchase(kScout, 0), AbilityASbs::kStatusNotYetAvailable);
    EXPECT_NEAR(shop->WaitingTime(kScout), 9.5f, 0.1f);
    EXPECT_NEAR(shop->WaitingFraction(kScout), 0.05f, 0.02f);
    EXPECT_EQ(shop->WaitingTime(kSellsword), 0.0f) << "a slot in stock does not wait";
    EXPECT_EQ(shop->CheckPurchase(CodeFromString("kfot"), 0), AbilityASbs::kStatusNotSold);

    // The food cap: 88 + 2 is allowed, 89 + 2 refused; a purse short of gold answers 8 first.
    const std::int32_t food = buyer->Stat(kStatSupplyUsed);
    const std::int32_t gold = buyer->Stat(kStatGold);
    const struct {
        std::int32_t foodUsed;
        std::int32_t goldTenths;
        std::int32_t status;
    } checks[] = {
        {88, gold, 0}, {89, gold, AbilityASbs::kStatusFoodCap}, {89, 990, AbilityASbs::kStatusGoldShort}};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.foodUsed);
        buyer->SetStat(kStatSupplyUsed, c.foodUsed);
        buyer->SetStat(kStatGold, c.goldTenths);
        EXPECT_EQ(shop->CheckPurchase(kSellsword, 0), c.status);
    }
    buyer->SetStat(kStatGold, gold);
    buyer->SetStat(kStatSupplyUsed, 89);
    // The purchase sent at 1 s with the food at 89: nothing is paid, nothing is made.
    ASSERT_TRUE(game.PlayTo(Seconds(1.2)));
    EXPECT_EQ(GoldOf(0), 2000);
    EXPECT_EQ(shop->StockCount(kSellsword), 3);
    buyer->SetStat(kStatSupplyUsed, food);

    // The other three sell; the fourth finds the stock empty.
    ASSERT_TRUE(game.PlayTo(Seconds(2.5)));
    EXPECT_EQ(GoldOf(0), 1700);
    EXPECT_EQ(shop->StockCount(kSellsword), 0);
    EXPECT_EQ(shop->CheckPurchase(kSellsword, 0), AbilityASbs::kStatusSoldOut);
    const ShopSlot& swords = shop->Slot(shop->SlotOf(kSellsword));
    EXPECT_NE(swords.flags & ShopSlot::kFlagWaiting, 0u);
    // Refilling since the first sale at 1.3 s: one piece every 20 s.
    EXPECT_NEAR(shop->WaitingTime(kSellsword), 18.8f, 0.1f);

    // The delay brings one scout, not the two of the maximum.
    ASSERT_TRUE(game.PlayTo(Seconds(10.5)));
    EXPECT_EQ(shop->StockCount(kScout), 1);
    EXPECT_EQ(shop->CheckPurchase(kScout, 0), 0);
    ASSERT_TRUE(game.PlayTo(Seconds(12)));
    EXPECT_EQ(shop->StockCount(kScout), 0);
    EXPECT_EQ(shop->CheckPurchase(kScout, 0), AbilityASbs::kStatusSoldOut);
    EXPECT_EQ(GoldOf(0), 1640);

    // The first sellsword back at 21.3 s is sold at 22 s.
    ASSERT_TRUE(game.PlayTo(Seconds(21.5)));
    EXPECT_EQ(shop->StockCount(kSellsword), 1);
    EXPECT_EQ(swords.flags & ShopSlot::kFlagWaiting, 0u);
    ASSERT_TRUE(game.PlayTo(Seconds(23)));
    EXPECT_EQ(shop->StockCount(kSellsword), 0);
    EXPECT_EQ(GoldOf(0), 1540);

    // Scouts come back at 25 s and 40 s, and the refill stops at their maximum.
    const ShopSlot& scouts = shop->Slot(shop->SlotOf(kScout));
    ASSERT_TRUE(game.PlayTo(Seconds(26)));
    EXPECT_EQ(shop->StockCount(kScout), 1);
    EXPECT_TRUE(scouts.replenishTimer.IsScheduled());
    ASSERT_TRUE(game.PlayTo(Seconds(41)));
    EXPECT_EQ(shop->StockCount(kScout), 2);
    EXPECT_FALSE(scouts.replenishTimer.IsScheduled());
    game.End();
}

}  // namespace
}  // namespace tessera
