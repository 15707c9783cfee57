// Learning a hero's skill through the console as a player does it, in a single-player game on the
// demo map: the hero's card offers the learn menu with its points, the menu shows the skills that
// can be learned (one that needs a higher level greyed) and the close button, and a skill's
// button sends its learn order through the command stream: the skill is made and the point spent.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"

#include "object/handle_table.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frames/file_frame.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/command_entry.h"
#include "ui/game/game_ui_facade.h"

namespace tessera {
namespace {

constexpr TypeCode kQuakeStomp = CodeFromString("AKqs");
constexpr TypeCode kTitanForm = CodeFromString("AKtf");

bool Greyed(const CommandButton& button) {
    return (button.entry()->flags[0] & command_slot_flags::kDisabled) != 0;
}

class HeroLearnSkillCrossTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        panel_ = testing::FindCommandCardPanel(*root_);
        ASSERT_NE(panel_, nullptr);
        commander_ = MakeUnit(0, 0, 0, "Kcmd");
        ASSERT_NE(commander_, nullptr);
        hero_ = dynamic_cast<AbilityAHer*>(ResolveHandle(commander_->heroAbility.Handle()));
        ASSERT_NE(hero_, nullptr);
        Unit* const selected[] = {commander_};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(15);
    }

    const CommandButton* ButtonOf(const OrderId order) const {
        return testing::ShownCommandButton(*panel_, order);
    }
    void ClickButton(const OrderId order) {
        const CommandButton* const button = ButtonOf(order);
        ASSERT_NE(button, nullptr) << std::hex << order;
        UIRect rect;
        ASSERT_TRUE(button->GetRect(rect));
        const float x = 0.5f * (rect.left + rect.right);
        const float y = 0.5f * (rect.bottom + rect.top);
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, x, y, 1);
        testing::SendMouseEvent(kMouseUpEvent, x, y, 1);
        Run(10);
    }

    CommandCardPanel* panel_ = nullptr;
    Unit* commander_ = nullptr;
    AbilityAHer* hero_ = nullptr;
};

TEST_F(HeroLearnSkillCrossTest, TheLearnMenuShowsTheSkillsAndASkillsButtonLearnsIt) {
    const CommandButton* const menu = ButtonOf(AbilityAHer::kOpenSkillMenuOrder);
    ASSERT_NE(menu, nullptr) << "a hero with a point offers the learn menu";
    EXPECT_EQ(menu->icon()->fileName(), "icons\\cmd_learn");
    EXPECT_EQ(ButtonOf(kQuakeStomp), nullptr) << "the skills wait in the menu";

    ClickButton(AbilityAHer::kOpenSkillMenuOrder);
    const CommandButton* const stomp = ButtonOf(kQuakeStomp);
    ASSERT_NE(stomp, nullptr);
    EXPECT_EQ(stomp->icon()->fileName(), "icons\\AKqs");
    const CommandButton* const titan = ButtonOf(kTitanForm);
    ASSERT_NE(titan, nullptr) << "a skill for a higher level is shown";
    EXPECT_TRUE(Greyed(*titan)) << "and greyed";
    EXPECT_FALSE(Greyed(*stomp));
    EXPECT_NE(ButtonOf(AbilityAHer::kCloseSkillMenuOrder), nullptr);
    EXPECT_EQ(ButtonOf(AbilityAHer::kOpenSkillMenuOrder), nullptr);

    ClickButton(kQuakeStomp);
    Run(5);
    EXPECT_NE(FindAbility(*commander_, kQuakeStomp, false, true, true, false), nullptr);
    EXPECT_EQ(hero_->skillPoints, 0);
    ASSERT_NE(ButtonOf(kQuakeStomp), nullptr) << "its next level may still be learned later";
    EXPECT_TRUE(Greyed(*ButtonOf(kQuakeStomp))) << "but not without a point";

    ClickButton(AbilityAHer::kCloseSkillMenuOrder);
    EXPECT_EQ(ButtonOf(kQuakeStomp), nullptr);
    EXPECT_NE(ButtonOf(AbilityAHer::kOpenSkillMenuOrder), nullptr) << "below level 10 the menu stays offered";
}

}  // namespace
}  // namespace tessera
