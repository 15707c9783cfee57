// Spells cast from the command card in a single-player game on the demo map, as the player's
// clicks send them through the session: the Ember Adept's veil button switches the veil on and
// then sends its off order from the same place, and his smoulder's button aims, so that a click
// on a foe sets it smouldering; the Commander's hailstorm aims at the ground and his arc bolt at a
// foe; the Feeding Ghast's feast aims, and a click on a corpse feeds it on the corpse.

#include <gtest/gtest.h>

#include <vector>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"
#include "regeneration_off.h"

#include "object/command_message.h"
#include "sim/abilities/classes/auras/ability_alsh_area_damage_spell.h"
#include "sim/abilities/classes/corpses/ability_aacs_corpse_target_spell.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"
#include "sim/abilities/classes/rains/ability_ahbz_wave_rain_spell.h"
#include "sim/abilities/classes/strikes/ability_aocl_chain_bolt_spell.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/command/command_button.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

class DemoSpellButtonsCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void SetUp() override {
        GameInterfaceTest::SetUp();
        panel_ = testing::FindCommandCardPanel(*root_);
        ASSERT_NE(panel_, nullptr);
    }
    // The caster of the type at the centre, selected, his mana kept from growing back.
    Unit* Caster(const char* type) {
        Unit* const caster = MakeUnit(0, 0.0f, 0.0f, type);
        EXPECT_NE(caster, nullptr) << type;
        if (caster == nullptr) return nullptr;
        testing::StopRegeneration(*caster);
        std::vector<Unit*> selection{caster};
        EXPECT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
        return caster;
    }
    Vector3 ScreenOf(const Unit& unit) const {
        const Vector3 feet = GetUnitViewPosition(unit).point;
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_TRUE(root_->worldView()->ProjectToScreen(feet, x, y));
        return {x, y, 0.0f};
    }
    void Press(const Vector3& at, const std::uint32_t mouse) {
        testing::SendMouseEvent(kMouseMoveEvent, at.x, at.y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, at.x, at.y, mouse);
        testing::SendMouseEvent(kMouseUpEvent, at.x, at.y, mouse);
    }
    // Clicks the button of the order, which must stand at the place given.
    void PressButton(const OrderId order, const int column, const int row) {
        const CommandButton* const button = testing::ShownCommandButton(*panel_, order);
        ASSERT_NE(button, nullptr) << "no button sends " << order;
        EXPECT_EQ(button, panel_->ButtonAt(column, row));
        UIRect rect;
        ASSERT_TRUE(button->GetRect(rect));
        Press({0.5f * (rect.left + rect.right), 0.5f * (rect.bottom + rect.top), 0.0f}, kLeftMouseButton);
        Run(12);
    }
    bool Carries(const Unit& unit, const char* code) const {
        return FindAbility(unit, CodeFromString(code)) != nullptr;
    }

    CommandCardPanel* panel_ = nullptr;
};

TEST_F(DemoSpellButtonsCrossTest, TheVeilsButtonSwitchesItOnAndThenOffFromTheSamePlace) {
    Unit* const adept = Caster("kemb");
    ASSERT_NE(adept, nullptr);
    const Real manaBefore = adept->mana.GetValue();
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAEim::kOnOrderId, 0, 2));
    EXPECT_TRUE(Carries(*adept, "BEim"));
    EXPECT_NEAR(manaBefore - adept->mana.GetValue(), 20.0f, 2.0f) << "its cost and a little of the drain";
    EXPECT_EQ(testing::ShownCommandButton(*panel_, AbilityAEim::kOnOrderId), nullptr);

    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAEim::kOffOrderId, 0, 2));
    EXPECT_FALSE(Carries(*adept, "BEim"));
    EXPECT_NE(testing::ShownCommandButton(*panel_, AbilityAEim::kOnOrderId), nullptr)
        << "it can be switched on again";
}

TEST_F(DemoSpellButtonsCrossTest, TheSmouldersButtonAimsAndAClickOnAFoeSetsItSmouldering) {
    ASSERT_NE(Caster("kemb"), nullptr);
    Unit* const foe = MakeUnit(1, 300.0f, 0.0f, "kspr");
    ASSERT_NE(foe, nullptr);
    Run(5);
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAlsh::kOrderId, 1, 2));
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->targetingMode().order(), AbilityAlsh::kOrderId);
    Press(ScreenOf(*foe), kLeftMouseButton);
    Run(50);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_TRUE(Carries(*foe, "Blsh"));
}

// The hailstorm's button aims; a click on the ground where a foe stands rains on him while the
// Commander channels. The arc bolt's button aims; a click on a foe strikes him for its 100, less
// his armor.
TEST_F(DemoSpellButtonsCrossTest, TheCommandersHailstormAimsAtTheGroundAndHisArcBoltAtAFoe) {
    struct Case {
        const char* what;
        OrderId order;
        int column;
        Real manaCost;
        Real leastHurt;
    };
    const Case cases[] = {{"hailstorm", AbilityAHbz::kOrderId, 2, 75, 10},
                          {"arc bolt", AbilityAOcl::kOrderId, 1, 60, 80}};
    Unit* const commander = Caster("Kcmd");
    ASSERT_NE(commander, nullptr);
    Real y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const foe = MakeUnit(1, 400.0f, y, "kwar");
        ASSERT_NE(foe, nullptr);
        y -= 200;
        Run(5);
        const Real manaBefore = commander->mana.GetValue();
        const Real lifeBefore = foe->GetLife();
        ASSERT_NO_FATAL_FAILURE(PressButton(c.order, c.column, 2));
        ASSERT_TRUE(root_->IsTargetingModeCurrent());
        EXPECT_EQ(root_->targetingMode().order(), c.order);
        Press(ScreenOf(*foe), kLeftMouseButton);
        Run(50 * 3);
        EXPECT_TRUE(root_->IsStandardModeCurrent());
        EXPECT_NEAR(manaBefore - commander->mana.GetValue(), c.manaCost, 1.0f);
        EXPECT_LE(foe->GetLife(), lifeBefore - c.leastHurt);
    }
}

// The feast's button aims; a click on a fallen foe's corpse sends the wounded ghast to feed on the
// corpse: its life climbs while it channels and the corpse is marked as consumed.
TEST_F(DemoSpellButtonsCrossTest, TheFeastsButtonAimsAndAClickOnACorpseFeedsTheGhast) {
    Unit* const ghast = Caster("hgsf");
    ASSERT_NE(ghast, nullptr);
    ghast->SetLife(250);
    Unit* const meal = MakeUnit(1, 200.0f, 0.0f, "kspr");
    ASSERT_NE(meal, nullptr);
    meal->SetLife(0);
    Run(50);
    ASSERT_TRUE(meal->IsDead());
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAcan::kOrderId, 1, 2));
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->targetingMode().order(), AbilityAcan::kOrderId);
    // On the corpse: the click counts on the ground beneath it, and the feast finds it there.
    Press(ScreenOf(*meal), kLeftMouseButton);
    Run(50 * 3);
    EXPECT_TRUE(root_->IsStandardModeCurrent()) << "error " << root_->lastOrderError();
    EXPECT_GE(ghast->GetLife(), 265.0f) << "a second of feeding at least";
    EXPECT_NE(meal->unitFlags & AbilityAcan::kUnitFlagConsumed, 0u);
}

}  // namespace
}  // namespace tessera
