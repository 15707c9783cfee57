// A rooting building's card in a game started as the program starts one, with its interface: the
// sylvan Grove offers to pull up its roots, but not while it trains a unit; once the unit is out,
// the button is back.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

// Drives one building through the command card and reads the card back after each change. Select
// puts the unit in the local selection, and Offers looks for an order's button on the shown card;
// the test calls Select first, since the card follows the selection. Selection and card may lag
// behind the call that changes them, so Run comes between a change and the look at the card.
class RootingCommandCardCrossTest : public testing::GameInterfaceTest {
  protected:
    void Select(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        // A failed assert leaves only Select, not the test that called it.
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
    bool Offers(const OrderId order) {
        const CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        return card != nullptr && testing::ShownCommandButton(*card, order) != nullptr;
    }
};

TEST_F(RootingCommandCardCrossTest, TheGroveOffersToUprootOnlyWhileItTrainsNothing) {
    const TypeCode vinekeeper = CodeFromString("svin");
    SetGameSetting(kSettingFastBuild, true);
    Player& player = *GetGame()->GetPlayer(0);
    player.SetStat(kStatGold, 10 * 10000);
    player.SetStat(kStatLumber, 10 * 10000);
    Real x = centre_.x + 400.0f;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const grove = CreateUnit(0, CodeFromString("sgro"), x, y, facing,
                                   kCreateCountFinished | kCreateProvideSupply, 0, 0);
    ASSERT_NE(grove, nullptr);
    auto* const training = dynamic_cast<AbilityATrn*>(FindAbility(*grove, AbilityATrn::kTypeCode));
    ASSERT_NE(training, nullptr);
    Run(10);
    Select(*grove);
    ASSERT_TRUE(Offers(AbilityAroo::kOrderUproot)) << "a grove at rest may pull up its roots";

    ASSERT_TRUE(ClickButtonOf(vinekeeper)) << "the grove's card offers the vinekeeper";
    ASSERT_TRUE(training->IsSlotOccupied(0));
    Run(5);
    EXPECT_FALSE(Offers(AbilityAroo::kOrderUproot)) << "not while it trains";
    // Pairs with the check above: without it, a card gone altogether would pass as one without the
    // uproot button.
    EXPECT_TRUE(Offers(vinekeeper)) << "the card is shown";

    // Bounded at 400 rounds of Run(10); the assert after it tells a unit that came out from a wait
    // that ran out.
    for (int i = 0; i < 400 && training->IsSlotOccupied(0); ++i) Run(10);
    ASSERT_FALSE(training->IsSlotOccupied(0));
    Run(15);
    EXPECT_TRUE(Offers(AbilityAroo::kOrderUproot)) << "back once the vinekeeper is out";
}

}  // namespace
}  // namespace tessera
