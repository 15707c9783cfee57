// In a single-player game on the demo map: the Warrior's telling blow floats its doubled amount
// over him in the world's floating texts, and a right click on the Warden's blessing switches its
// autocast through the command card.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"

#include <string>

#include "entry/floating_text_view.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_commands.h"
#include "ui/game/game_ui.h"
#include "world/effects/textured_effects.h"

namespace tessera {
namespace {

class AutocastAndCriticalCrossTest : public testing::GameInterfaceTest {
  protected:
    // The program's own floating texts, so that what the game floats can be read back.
    void BeforeGameStarts() override { InstallFloatingTextView(); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        RemoveFloatingTextView();
    }
};

TEST_F(AutocastAndCriticalCrossTest, ATellingBlowFloatsItsDoubledAmountOverTheWarrior) {
    Unit* const warrior = MakeUnit(0, 0.0f, 0.0f, "kwar");
    for (const float y : {-70.0f, 0.0f, 70.0f}) MakeUnit(1, 110.0f, y, "kspr");
    ASSERT_NE(warrior, nullptr);
    const auto* const view = dynamic_cast<const FloatingTextView*>(GetWorldTextManager());
    ASSERT_NE(view, nullptr);
    bool floated = false;
    for (int frame = 0; frame < 1500 && !floated; ++frame) {
        Run(1);
        for (const FloatingTextView::Shown& shown : view->Texts()) {
            const std::string& text = shown.text.text;
            if (!text.empty() && text.back() == '!') floated = true;
        }
    }
    EXPECT_TRUE(floated) << "no telling blow's amount floated in thirty seconds of fighting";
}

// A Warden just made has too little mana to cast: his blessing's button is greyed, yet its right
// button switches autocast on, and a second right click switches it off.
TEST_F(AutocastAndCriticalCrossTest, ARightClickOnTheBlessingsButtonSwitchesItsAutocastWithoutMana) {
    Unit* const warden = MakeUnit(0, 0.0f, 0.0f, "Kpal");
    ASSERT_NE(warden, nullptr);
    Unit* const selected[] = {warden};
    ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
    Run(15);
    const auto* const blessing = dynamic_cast<const AbilityAAbt*>(
        FindAbility(*warden, CodeFromString("Awbl"), false, true, true, false));
    ASSERT_NE(blessing, nullptr);
    const CommandCardPanel* const panel = testing::FindCommandCardPanel(*root_);
    ASSERT_NE(panel, nullptr);
    const CommandButton* const button = panel->ButtonAt(3, 2);
    ASSERT_TRUE(button->IsVisible());
    ASSERT_NE(button->entry(), nullptr);
    EXPECT_EQ(button->entry()->FindSlot(kLeftButtonKind), -1) << "the cast is not usable yet";
    for (const bool on : {true, false}) {
        ASSERT_GE(button->entry()->FindSlot(kRightButtonKind), 0);
        ASSERT_TRUE(ClickMiddleOf(*button, 2));
        Run(20);
        EXPECT_EQ(blessing->AutocastOn(), on);
    }
}

}  // namespace
}  // namespace tessera
