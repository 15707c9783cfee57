// The Great Hall's call to arms from its command card, in a single-player game on the demo map:
// the card shows the call and the release (back to work) as two buttons in their own places, with
// their own icons and tooltips; the release is greyed while nobody is armed. A click on the call
// brings the Laborers around the hall to arms; a click on the release sends them back to work.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"
#include "sim/abilities/classes/construction/ability_aunp_upgrade_in_progress.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/types/unit_type_cache.h"
#include "ui/game/command/command_button.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/command_entry.h"

namespace tessera {
namespace {

const TypeCode kHall = CodeFromString("khal");
const TypeCode kLaborer = CodeFromString("kwkr");
const TypeCode kMilitia = CodeFromString("kmil");
const TypeCode kCallCode = CodeFromString("Amic");

class CallToArmsCardCrossTest : public testing::GameInterfaceTest {
  protected:
    void Select(Unit& unit) {
        std::vector<Unit*> selection{&unit};
        ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
    }
    const CommandButton* Shown(const OrderId order) const {
        const CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        return card != nullptr ? testing::ShownCommandButton(*card, order) : nullptr;
    }
    // Runs until every laborer has the type, or a game minute went by.
    bool AwaitTypes(const std::vector<Unit*>& laborers, const TypeCode type) {
        for (int frame = 0; frame < 3000; ++frame) {
            bool all = true;
            for (const Unit* const laborer : laborers) all = all && laborer->typeRecord == type;
            if (all) return true;
            Run(1);
        }
        return false;
    }
};

TEST_F(CallToArmsCardCrossTest, TheHallsCardCallsItsLaborersToArmsAndSendsThemBackToWork) {
    Real x = centre_.x;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const hall = CreateUnit(0, kHall, x, y, facing, kCreateCountFinished | kCreateProvideSupply, 0, 0);
    ASSERT_NE(hall, nullptr);
    const auto* const call = dynamic_cast<const AbilityAmic*>(FindAbility(*hall, AbilityAmic::kTypeCode));
    ASSERT_NE(call, nullptr) << "the demo hall carries the call to arms";
    std::vector<Unit*> laborers;
    for (int i = 0; i < 2; ++i) {
        laborers.push_back(MakeUnit(0, 350.0f, -100.0f + 200.0f * static_cast<float>(i), "kwkr"));
        ASSERT_NE(laborers.back(), nullptr);
    }
    Select(*hall);

    const CommandButton* const callButton = Shown(call->GetOrderId());
    const CommandButton* const releaseButton = Shown(call->GetSecondOrderId());
    ASSERT_NE(callButton, nullptr) << "the call has its button";
    ASSERT_NE(releaseButton, nullptr) << "and so has the release";
    const AbilityUIRecord* const ui = GetAbilityUIRecord(kCallCode);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(callButton->entry()->column, ui->buttonPos[0]);
    EXPECT_EQ(callButton->entry()->row, ui->buttonPos[1]);
    EXPECT_EQ(releaseButton->entry()->column, ui->offButtonPos[0])
        << "the release stands at its second place";
    EXPECT_EQ(releaseButton->entry()->row, ui->offButtonPos[1]);
    EXPECT_NE(callButton->entry()->title, releaseButton->entry()->title) << "each button says what it does";
    EXPECT_TRUE(callButton->usable()) << "Laborers stand within the call's reach";
    EXPECT_FALSE(releaseButton->usable()) << "nobody is armed to send back";

    ASSERT_TRUE(ClickButtonOf(call->GetOrderId()));
    ASSERT_TRUE(AwaitTypes(laborers, kMilitia)) << "the called Laborers took up arms";
    Select(*hall);
    const CommandButton* const armed = Shown(call->GetSecondOrderId());
    ASSERT_NE(armed, nullptr);
    EXPECT_TRUE(armed->usable()) << "the release is there to be given";

    ASSERT_TRUE(ClickButtonOf(call->GetSecondOrderId()));
    EXPECT_TRUE(AwaitTypes(laborers, kLaborer)) << "the release turned them back into Laborers";
}

// While the hall upgrades to a Keep its call is held with its other abilities: the order is refused;
// a cancelled upgrade gives the call back.
TEST_F(CallToArmsCardCrossTest, TheCallIsHeldWhileTheHallUpgradesAndComesBackWithTheCancel) {
    Real x = centre_.x;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const hall = CreateUnit(0, kHall, x, y, facing, kCreateCountFinished | kCreateProvideSupply, 0, 0);
    ASSERT_NE(hall, nullptr);
    const auto* const call = dynamic_cast<const AbilityAmic*>(FindAbility(*hall, AbilityAmic::kTypeCode));
    ASSERT_NE(call, nullptr);
    ASSERT_NE(MakeUnit(0, 350.0f, 0.0f, "kwkr"), nullptr);
    Player& owner = *GetGame()->GetPlayer(0);
    owner.SetStat(kStatGold, 10 * 5000);
    owner.SetStat(kStatLumber, 10 * 5000);
    Select(*hall);
    ASSERT_NE(Shown(call->GetOrderId()), nullptr);
    ASSERT_TRUE(Shown(call->GetOrderId())->usable());

    ASSERT_TRUE(SendImmediateOrder(CodeFromString("kkep"), command_flags::kWholeSelection));
    Run(10);
    ASSERT_NE(FindAbility(*hall, AbilityAUnP::kTypeCode), nullptr) << "the hall upgrades";
    EXPECT_NE(CheckOrderWithAbilities(*hall, call->GetOrderId(), 0), order_status::kAccepted);
    ASSERT_TRUE(SendImmediateOrder(AbilityAInP::kCancelOrder, command_flags::kWholeSelection));
    Run(10);
    ASSERT_EQ(FindAbility(*hall, AbilityAUnP::kTypeCode), nullptr) << "the upgrade was cancelled";
    EXPECT_EQ(CheckOrderWithAbilities(*hall, call->GetOrderId(), 0), order_status::kAccepted);
    Select(*hall);
    ASSERT_NE(Shown(call->GetOrderId()), nullptr);
    EXPECT_TRUE(Shown(call->GetOrderId())->usable()) << "the call is given again";
}

}  // namespace
}  // namespace tessera
