// In a single-player game on the demo map: the Warrior's telling blow and the Raging Warrior's
// heavy blow float their amounts over them in the world's floating texts, and a right click on the Warden's
// blessing switches its autocast through the command card.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "entry/floating_text_view.h"
#include "object/class_pool.h"
#include "object/object_creation.h"
#include "objectdata/profile_store.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_commands.h"
#include "ui/game/command/ability_command_reporter.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_card.h"
#include "world/effects/textured_effects.h"

namespace tessera {
namespace {

// The fighting bonus with a cost check that answers as it is told.
class CheckedBlessing : public AgentClass<CheckedBlessing, AbilityAinf> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Xckb");
    static constexpr const char* kClassName = "Xckb";
    bool AbilityCostCheck(bool* const showAnyway) override {
        if (showAnyway != nullptr) *showAnyway = true;
        return passes;
    }
    bool passes = true;
};

class AutocastAndCriticalCrossTest : public testing::GameInterfaceTest {
  protected:
    // The program's own floating texts, so that what the game floats can be read back.
    void BeforeGameStarts() override { WorldEffectPort::Install(FloatingTextServices()); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        WorldEffectPort::TakeBack();
    }
};

// The Warrior's telling blow and the Raging Warrior's heavy blow (a class of its own below the
// telling blow's, and his only ability that floats a number) each float their amount.
TEST_F(AutocastAndCriticalCrossTest, EachMultipliedBlowFloatsItsAmountOverItsWarrior) {
    const struct {
        const char* unit;
        const char* blow;
        std::uint32_t order;
        float x;
    } cases[] = {{"kwar", "telling blow", 0xD0098, -600.0f}, {"kwrr", "heavy blow", 0xD0078, 600.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blow);
        Unit* const warrior = MakeUnit(0, c.x, 0.0f, c.unit);
        ASSERT_NE(warrior, nullptr);
        bool carries = false;
        ForEachAbility(*warrior, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            const auto* const ability = dynamic_cast<const Ability*>(&agent);
            carries = carries || (ability != nullptr && ability->GetOrderId() == c.order);
            return true;
        });
        EXPECT_TRUE(carries) << c.unit << " carries no ability with the blow's order";
        for (const float y : {-70.0f, 0.0f, 70.0f}) MakeUnit(1, c.x + 110.0f, y, "kspr");
        const auto* const view = dynamic_cast<const FloatingTextView*>(GetWorldTextManager());
        ASSERT_NE(view, nullptr);
        bool floated = false;
        for (int frame = 0; frame < 1500 && !floated; ++frame) {
            Run(1);
            for (const FloatingTextView::Shown& shown : view->Texts()) {
                const std::string& text = shown.text.text;
                const Vector3 at = warrior->position.GetPosition();
                const bool over =
                    std::abs(shown.text.point.x - at.x) < 150 && std::abs(shown.text.point.y - at.y) < 150;
                if (over && !text.empty() && text.back() == '!') floated = true;
            }
        }
        EXPECT_TRUE(floated) << "no " << c.blow << "'s amount floated in thirty seconds of fighting";
    }
}

// A Warden with too little mana to cast: his blessing's button is greyed, yet its right
// button switches autocast on, and a second right click switches it off. The button's tooltip says
// under its text what the right button does now.
TEST_F(AutocastAndCriticalCrossTest, ARightClickOnTheBlessingsButtonSwitchesItsAutocastWithoutMana) {
    Unit* const warden = MakeUnit(0, 0.0f, 0.0f, "Kpal");
    ASSERT_NE(warden, nullptr);
    // His pool starts full enough for one blessing: emptied, he cannot cast it.
    warden->mana.SetValue(0);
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
    const std::string text =
        "Costs 25 mana. A fighting ally deals more damage and has more armor for 30 seconds.|n|n";
    EXPECT_EQ(button->entry()->secondLine, text + "Right-click to cast it by itself.");
    for (const bool on : {true, false}) {
        ASSERT_GE(button->entry()->FindSlot(kRightButtonKind), 0);
        ASSERT_TRUE(ClickMiddleOf(*button, 2));
        Run(20);
        EXPECT_EQ(blessing->AutocastOn(), on);
        ASSERT_NE(button->entry(), nullptr);
        EXPECT_EQ(button->entry()->secondLine, text + (on ? "It casts itself. Right-click to stop that."
                                                          : "Right-click to cast it by itself."));
    }
}

// An autocast spell whose cost check fails shows, under its title, the requirements its player
// still lacks in place of its text (the Promise's own has none); once the check passes the list
// goes. The spell here answers for the Promise, which waits for an Altar of Heroes.
TEST_F(AutocastAndCriticalCrossTest, AnAutocastSpellWhoseCostCheckFailsListsWhatItStillNeeds) {
    RegisterPooledClass<CheckedBlessing, 1>(AbilityAinf::kTypeCode);
    Unit* const footman = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(footman, nullptr);
    auto* const spell = dynamic_cast<CheckedBlessing*>(CreateAgent(CheckedBlessing::kTypeCode));
    ASSERT_NE(spell, nullptr);
    spell->AttachAbilityToOwner(*footman);
    spell->code = CodeFromString("Aprm");
    AddAbility(*footman, *spell);
    char needed[128];
    BuildRequirementsText(needed, sizeof needed, spell->code, spell->level);
    ASSERT_NE(std::string(needed), "");
    const auto shown = [&] {
        CommandCard card;
        AbilityCommandReporter().Report(*footman, false, false, card);
        const CommandRecord* const record = card.FindCommand(spell->GetCastOrderId());
        return record != nullptr ? record->tooltip : std::string("no button");
    };
    spell->passes = false;
    EXPECT_EQ(shown(), needed);
    spell->passes = true;
    EXPECT_NE(shown(), needed);
    RemoveAbility(*footman, spell);
}

}  // namespace
}  // namespace tessera
