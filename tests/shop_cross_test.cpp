// The hiring post's card through the program: its player selects it and clicks the sellsword's
// button; the sellsword comes out beside the post, the price goes from the purse, and the button
// tells the stock left. Once the stock is sold the button greys and says so; the scout's button
// says it is not available yet while its delay runs.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"

#include <string>

#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "sim/abilities/classes/shops/ability_asel_sell_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/types/unit_type_cache.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

constexpr TypeCode kPost = CodeFromString("khir");
constexpr TypeCode kSellsword = CodeFromString("ksws");
constexpr TypeCode kScout = CodeFromString("kscu");

class ShopCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    // The definitions are cleared only after the base has torn down, so they stay registered for
    // as long as the game interface may need them.
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    // The purse is kept in tenths: a stat of 10000 is 1000 gold.
    std::int32_t Gold() const { return GetGame()->GetPlayer(0)->Stat(kStatGold) / 10; }
    // A click does not select at once, so up to 100 frames are run until the selection holds the
    // unit. The 15 frames after that give the card time to show its buttons.
    void Select(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
    // Null when there is no card or when the card does not show this type, so callers check before
    // they use it.
    const CommandButton* Button(const TypeCode type) const {
        CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        return card != nullptr ? testing::ShownCommandButton(*card, type) : nullptr;
    }
    // The button's title and its second line.
    std::string Shown(const TypeCode type) const {
        const CommandButton* const button = Button(type);
        // The fallback text lets an expectation fail with a readable message instead of following
        // a null pointer.
        return button != nullptr ? button->entry()->title + "|" + button->entry()->secondLine : "no button";
    }
};

TEST_F(ShopCrossTest, ThePostsPlayerBuysASellswordFromItsButtonUntilTheStockIsGone) {
    Real x = centre_.x;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const post = CreateUnit(0, kPost, x, y, facing, kCreateCountFinished | kCreateProvideSupply, 0, 0);
    ASSERT_NE(post, nullptr);
    // Null when the post has no such ability, or when the one found is of another class.
    auto* const shop = dynamic_cast<AbilityAsel*>(FindAbility(*post, AbilityAsel::kTypeCode));
    ASSERT_NE(shop, nullptr) << "a building with a Sells list sells";
    // 1000 gold and 1000 lumber, so that the purchases are limited by the stock and not by the
    // purse.
    GetGame()->GetPlayer(0)->SetStat(kStatGold, 10 * 1000);
    GetGame()->GetPlayer(0)->SetStat(kStatLumber, 10 * 1000);
    Select(*post);
    // The full stock of 3 is where the later counts start: 2 after the first purchase, none after
    // the third.
    EXPECT_NE(Shown(kSellsword).find("(3 in stock)"), std::string::npos) << Shown(kSellsword);
    EXPECT_NE(Shown(kScout).find("Not available yet"), std::string::npos) << Shown(kScout);
    ASSERT_NE(Button(kScout), nullptr);
    EXPECT_FALSE(Button(kScout)->usable());

    const std::int32_t price = GetUnitTypeGoldCost(kSellsword);
    // Read after the purse was filled and before the first click, so every later check measures
    // from the same amount.
    const std::int32_t gold = Gold();
    ASSERT_TRUE(ClickButtonOf(kSellsword)) << "the post's card offers the sellsword";
    EXPECT_EQ(Gold(), gold - price);
    // The ability's own count is checked apart from the button's text, so a failure tells whether
    // the sale or the display went wrong.
    EXPECT_EQ(shop->StockCount(kSellsword), 2);
    // The button's text is read only after some frames have let the card refresh.
    Run(15);
    EXPECT_NE(Shown(kSellsword).find("(2 in stock)"), std::string::npos) << Shown(kSellsword);

    ASSERT_TRUE(ClickButtonOf(kSellsword));
    ASSERT_TRUE(ClickButtonOf(kSellsword));
    // One purchase above and two here: with a price of 100, for example, 1000 gold would be down
    // to 700.
    EXPECT_EQ(Gold(), gold - 3 * price);
    Run(15);
    EXPECT_NE(Shown(kSellsword).find("Sold out"), std::string::npos) << Shown(kSellsword);
    ASSERT_NE(Button(kSellsword), nullptr);
    EXPECT_FALSE(Button(kSellsword)->usable());
    // The click's result is left unchecked on purpose, since only the unchanged purse matters
    // here.
    ClickButtonOf(kSellsword);
    EXPECT_EQ(Gold(), gold - 3 * price) << "a sold-out type costs nothing";
}

}  // namespace
}  // namespace tessera
