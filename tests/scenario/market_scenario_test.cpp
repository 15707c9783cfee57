// The neutral Market sells its draughts and amulets to the heroes that stand by it: a player whose
// hero is away is refused (nothing paid), the Warden walks up, is taken by the market's hero
// registry and buys two healing draughts and a clarity draught into his pack; the amulet comes
// first 20 seconds into the game, one piece only, and a draught sold comes back 30 seconds later.
// A hero whose pack is full is refused, and a hero who leaves the market's reach leaves his player
// without a way to buy.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "base/type_code.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/shops/ability_aneu_hero_registry.h"
#include "sim/abilities/classes/shops/ability_asei_sell_items.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

using MarketScenarioTest = testing::ScenarioTest;

constexpr OrderId kHealing = CodeFromString("ihpt");
constexpr OrderId kClarity = CodeFromString("imnp");
constexpr OrderId kAmulet = CodeFromString("iamu");
constexpr OrderId kMove = move_plan::kMove;
// The market's neutral owner.
constexpr std::int32_t kNeutral = 15;

// The Warden starts 900 from the market (its reach is 400), tries to buy from there, walks up and
// buys two healing draughts, a clarity draught and, during its delay, the amulet; once the amulet
// has come he buys it too.
Scenario AMarket() {
    const std::vector<std::string> market = {"market"};
    return Scenario{
        .name = "a market sells to the heroes by it",
        .units = {{.name = "market", .type = "nmkt", .owner = kNeutral, .at = {500, 0}},
                  {.name = "warden", .type = "Kpal", .at = {-400, 0}}},
        .resources = {{.player = 0, .gold = 1000, .lumber = 100}},
        .commands = {{.step = Seconds(0.5), .select = market, .order = kHealing},
                     {.step = Seconds(1), .select = {"warden"}, .order = kMove, .point = Point{250, 0}},
                     {.step = Seconds(8), .select = market, .order = kHealing},
                     {.step = Seconds(8.3), .select = market, .order = kHealing},
                     {.step = Seconds(8.6), .select = market, .order = kClarity},
                     {.step = Seconds(8.9), .select = market, .order = kAmulet},
                     {.step = Seconds(21), .select = market, .order = kAmulet}},
        .steps = Seconds(24),
    };
}

TEST_F(MarketScenarioTest, TheWardenBuysIntoHisPackOnceTheMarketHoldsHimThroughASave) {
    Scenario scenario = AMarket();
    scenario.expectations = {
        // Away from the market nothing is sold.
        {.step = Seconds(0.9), .player = 0, .gold = Exactly(1000), .lumber = Exactly(100)},
        {.step = Seconds(0.9), .unit = "warden", .lacks = {"Aipt"}},
        // 2 x 50 + 70; the amulet asked for during its delay costs nothing.
        {.step = Seconds(10), .player = 0, .gold = Exactly(830), .lumber = Exactly(100)},
        {.step = Seconds(10), .unit = "warden", .carries = {"Aipt", "Aimp"}, .lacks = {"Aiar"}},
        {.step = Seconds(22), .player = 0, .gold = Exactly(680), .lumber = Exactly(75)},
        {.step = Seconds(22), .unit = "warden", .carries = {"Aipt", "Aimp", "Aiar"}},
    };
    scenario.saveAt = Seconds(9.5);
    scenario.compareEvery = Seconds(2);
    Run(scenario);
}

AbilityAsei* MarketOf(Unit& market) {
    return dynamic_cast<AbilityAsei*>(FindAbility(market, AbilityAsei::kTypeCode, true, false, true, false));
}

TEST_F(MarketScenarioTest, TheMarketSellsOnlyToPlayersWithAHeroByItAndWithRoomInHisPack) {
    Scenario scenario = AMarket();
    scenario.commands = {
        {.step = Seconds(1), .select = {"warden"}, .order = kMove, .point = Point{250, 0}},
        {.step = Seconds(10), .select = {"warden"}, .order = kMove, .point = Point{-600, 0}}};
    ScenarioGame game(scenario);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.5)));
    Unit* const market = game.FindUnit("market");
    Unit* const warden = game.FindUnit("warden");
    ASSERT_NE(market, nullptr);
    ASSERT_NE(warden, nullptr);
    AbilityAsei* const shop = MarketOf(*market);
    const AbilityAneu* const registry = FindHeroRegistry(*market);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(FindAbility(*market, CodeFromString("Asel")), nullptr) << "it sells no units";

    // The stock from the items' columns: draughts at hand, the amulet after its delay.
    EXPECT_EQ(shop->StockCount(kHealing), 3);
    EXPECT_EQ(shop->StockCount(kClarity), 2);
    EXPECT_EQ(shop->StockCount(kAmulet), 0);
    EXPECT_EQ(shop->GoldCost(kAmulet), 150);
    EXPECT_EQ(shop->LumberCost(kAmulet), 25);
    EXPECT_EQ(shop->CheckPurchase(CodeFromString("iswd"), 0), AbilityASbs::kStatusNotSold);

    // Far from the market: no hero held, so no sale.
    EXPECT_EQ(registry->GetPlayerHero(0), nullptr);
    EXPECT_FALSE(registry->HasHeroForPlayer(0));
    EXPECT_EQ(shop->CheckPurchase(kHealing, 0), AbilityASbs::kStatusNotSold);

    // By it: the Warden is held for his player, who may buy; a player without a hero there may not.
    ASSERT_TRUE(game.PlayTo(Seconds(7)));
    EXPECT_EQ(registry->GetPlayerHero(0), warden);
    EXPECT_EQ(shop->CheckPurchase(kHealing, 0), 0);
    EXPECT_EQ(shop->CheckPurchase(kHealing, 1), AbilityASbs::kStatusNotSold);
    EXPECT_EQ(shop->CheckPurchase(kAmulet, 0), AbilityASbs::kStatusNotYetAvailable);
    EXPECT_EQ(shop->ReceiverFor(0), warden);

    // A full pack refuses the purchase before anything is paid.
    const Vector3 at = warden->position.GetPosition();
    for (int i = 0; i < 12 && UnitInventoryHasRoom(*warden); ++i) {
        Item* const item = CreateItemAtPoint(kHealing, at.x, at.y);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(GiveItemToUnit(*warden, *item));
    }
    ASSERT_FALSE(UnitInventoryHasRoom(*warden));
    EXPECT_EQ(shop->CheckPurchase(kClarity, 0), AbilityASbs::kStatusReceiverFull);

    // Walked away, he is no longer held: his player cannot buy.
    ASSERT_TRUE(game.PlayTo(Seconds(16)));
    EXPECT_EQ(registry->GetPlayerHero(0), nullptr);
    EXPECT_EQ(shop->CheckPurchase(kClarity, 0), AbilityASbs::kStatusNotSold);
    game.End();
}

// Two heroes of one player by the market: only the first is held; when he walks off, the second,
// still there, is taken at the next look. A held hero handed to another player is let go under
// his old seat and taken again for his new one; a hero of a neutral seat (12) is never held.
TEST_F(MarketScenarioTest, TheRegistryHoldsOneHeroASeatAndTakesTheNextWhenTheFirstGoes) {
    Scenario scenario{
        .name = "the market's registry",
        .units = {{.name = "market", .type = "nmkt", .owner = kNeutral, .at = {500, 0}},
                  {.name = "warden", .type = "Kpal", .at = {300, 0}},
                  {.name = "smith", .type = "Fsmt", .at = {500, 800}},
                  {.name = "stray", .type = "Kpal", .owner = 12, .at = {650, 0}}},
        .commands = {{.step = Seconds(0.5), .select = {"smith"}, .order = kMove, .point = Point{450, 250}},
                     {.step = Seconds(5), .select = {"warden"}, .order = kMove, .point = Point{-600, 0}}},
        .handovers = {{.step = Seconds(10), .unit = "smith", .owner = 1}},
        .steps = Seconds(12),
    };
    ScenarioGame game(scenario);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(4.5)));
    Unit* const market = game.FindUnit("market");
    Unit* const warden = game.FindUnit("warden");
    Unit* const smith = game.FindUnit("smith");
    ASSERT_TRUE(market != nullptr && warden != nullptr && smith != nullptr);
    const AbilityAneu* const registry = FindHeroRegistry(*market);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->GetPlayerHero(0), warden) << "the first there, though the smith has come too";
    for (std::int32_t seat = 1; seat <= 12; ++seat) EXPECT_EQ(registry->GetPlayerHero(seat), nullptr) << seat;
    ASSERT_TRUE(game.PlayTo(Seconds(9.5)));
    EXPECT_EQ(registry->GetPlayerHero(0), smith) << "taken once the warden had gone";
    ASSERT_TRUE(game.PlayTo(Seconds(11)));
    EXPECT_EQ(registry->GetPlayerHero(0), nullptr);
    EXPECT_EQ(registry->GetPlayerHero(1), smith);
    EXPECT_FALSE(registry->HasHeroForPlayer(0));
    EXPECT_TRUE(registry->HasHeroForPlayer(1));
    game.End();
}

}  // namespace
}  // namespace tessera
