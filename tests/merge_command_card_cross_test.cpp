// A merge from the card in a game started as the program starts one, with its interface: the Twin
// Archer's card offers its merge, aimed at one unit; clicked at a Twin Hunter, the two walk together,
// and the Twinned Light they become is what the player then has selected. Without a Twin Hunter of
// its side the button says what the merge waits for.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"

#include <string>

#include "game/game.h"
#include "game/selection.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/merge/ability_acou_merge.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

class MergeCommandCardCrossTest : public testing::GameInterfaceTest {
  protected:
    Unit* Made(const char* type, const Real dx) {
        Real x = centre_.x + dx;
        Real y = centre_.y;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, kCreateCountFinished, 0, 0);
    }
    bool Offers(const OrderId order) {
        const CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
        return card != nullptr && testing::ShownCommandButton(*card, order) != nullptr;
    }
};

TEST_F(MergeCommandCardCrossTest, TheArchersCardMergesItWithTheHunterAndTheMergedUnitIsSelected) {
    Unit* const archer = Made("earc", 300.0f);
    Unit* const hunter = Made("ehip", 500.0f);
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(hunter, nullptr);
    Run(10);
    const ObjectHandle archerHandle = archer->Handle();
    const ObjectHandle hunterHandle = hunter->Handle();
    ClickSelect(*archer);
    ASSERT_TRUE(ClickButtonOf(AbilityAcoa::kOrderId)) << "the archer's card offers the merge";
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    LeftClickOn(*hunter);
    for (int i = 0; i < 500 && ResolveHandle(archerHandle) != nullptr; ++i) Run(1);
    Run(15);
    EXPECT_EQ(ResolveHandle(archerHandle), nullptr) << "the archer merged";
    EXPECT_EQ(ResolveHandle(hunterHandle), nullptr) << "the hunter merged";
    const Selection* const selection = LocalSelection();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->Count(), 1u) << "the Twinned Light alone";
    const auto* const merged = dynamic_cast<const Unit*>(ResolveHandle(selection->FirstUnit()));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->typeRecord, AbilityAcou::kMergedType);
}

// An archer alone: the merge's button is greyed and its words name the Twin Hunter it waits for;
// once a hunter of its side stands, they are the merge's own again.
TEST_F(MergeCommandCardCrossTest, TheMergesButtonNamesThePartnerItWaitsFor) {
    Unit* const archer = Made("earc", 300.0f);
    ASSERT_NE(archer, nullptr);
    Run(10);
    ClickSelect(*archer);
    const CommandCardPanel* const card = testing::FindCommandCardPanel(*root_);
    ASSERT_NE(card, nullptr);
    const CommandButton* button = testing::ShownCommandButton(*card, AbilityAcoa::kOrderId);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->entry()->FindSlot(kLeftButtonKind), -1) << "not usable yet";
    EXPECT_NE(button->entry()->secondLine.find("Twin Hunter"), std::string::npos)
        << button->entry()->secondLine;
    ASSERT_NE(Made("ehip", 500.0f), nullptr);
    Run(30);
    ClickSelect(*archer);
    button = testing::ShownCommandButton(*card, AbilityAcoa::kOrderId);
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->entry()->FindSlot(kLeftButtonKind), 0) << "usable";
    EXPECT_EQ(button->entry()->secondLine.find("Twin Hunter"), std::string::npos)
        << button->entry()->secondLine;
}

}  // namespace
}  // namespace tessera
