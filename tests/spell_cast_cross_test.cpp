// A spell cast through the program's own road in a single-player game on the demo map: the
// player's selection and an immediate order go out as commands, the session's turns carry them to
// the simulation, and the spell takes its cost in its effect step and cools down.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <vector>

#include "object/object_creation.h"
#include "sim/abilities/classes/abilities/ability_aasp_plain_spell.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"

namespace tessera {
namespace {

constexpr std::uint32_t kCastOrder = 0xD0000 + 700;
constexpr std::int32_t kCost = 30;
constexpr Real kCooldown = 5.0f;

using SpellCastCrossTest = testing::SinglePlayerGameTest;

TEST_F(SpellCastCrossTest, APlayersUnitCastsItsSpellByCommandAndCoolsDown) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const caster = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    ASSERT_NE(caster, nullptr);
    caster->SetFlags(caster->Flags() | 0x2);
    ASSERT_TRUE(caster->mana.Create(caster, 100.0f, 0.0f, 0.0f, 200.0f));
    auto* const spell = static_cast<PlainSpell*>(CreateAgent(PlainSpell::kTypeCode));
    ASSERT_NE(spell, nullptr);
    spell->orderId = kCastOrder;
    for (std::int32_t i = 0; i < 3; ++i) {
        spell->cost[i] = kCost;
        spell->cooldown[i].SetValue(kCooldown);
    }
    spell->AttachAbilityToOwner(*caster);
    AddAbility(*caster, *spell);
    EXPECT_EQ(CheckOrderWithAbilities(*caster, kCastOrder, 0), 0);

    std::vector<Unit*> selection{caster};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendImmediateOrder(kCastOrder, command_flags::kWholeSelection));
    Frames(25);
    EXPECT_EQ(caster->mana.GetValue(), 100.0f - kCost);
    EXPECT_EQ(CheckOrderWithAbilities(*caster, kCastOrder, 0), AbilityAAsp::kStatusCoolingDown);

    ASSERT_TRUE(SendImmediateOrder(kCastOrder, command_flags::kWholeSelection));
    Frames(25);
    EXPECT_EQ(caster->mana.GetValue(), 100.0f - kCost) << "the recast is refused while cooling";

    // The game's clock runs behind the frames' real time (the session's turns and game speed).
    Frames(150);
    EXPECT_EQ(CheckOrderWithAbilities(*caster, kCastOrder, 0), AbilityAAsp::kStatusCoolingDown);
    Frames(300);
    EXPECT_EQ(CheckOrderWithAbilities(*caster, kCastOrder, 0), 0) << "ready again after the cooldown";
    ASSERT_TRUE(SendImmediateOrder(kCastOrder, command_flags::kWholeSelection));
    Frames(25);
    EXPECT_EQ(caster->mana.GetValue(), 100.0f - 2 * kCost);
    RemoveAllAbilities(*caster);
    EndSinglePlayerGame();
}

}  // namespace
}  // namespace tessera
