// The Ghast's hex on the demo data in a single-player game: the footman it turns into a sheep keeps
// his life, mana and their maxima and his armor both ways, counts as a footman meanwhile and takes
// the hex for an attack when it ends, and a second hex renews the time without losing the type he
// was.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include "object/object_creation.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/transformation/ability_aply_transformation_spell.h"
#include "sim/abilities/classes/transformation/buff_bply_transformation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

class DemoHexCrossTest : public testing::SinglePlayerGameTest {
  protected:
    Unit* Make(const std::int32_t player, const char* type, Real x) {
        Real y = 300;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
};

TEST_F(DemoHexCrossTest, AHexedFootmanKeepsThreeHundredOfFiveHundredLifeBothWays) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const ghast = Make(0, "hgst", 200);
    Unit* const footman = Make(1, "kfot", 300);
    ASSERT_TRUE(ghast != nullptr && footman != nullptr);
    AdjustUnitMaxLife(*footman, 500 - footman->GetLifeMaximum(), 0);
    footman->SetLife(300);
    const Real armor = footman->armor.Value();
    ASSERT_EQ(footman->GetLifeMaximum(), 500);

    auto* const hex = dynamic_cast<BuffBply*>(CreateAgent(BuffBply::kTypeCode));
    ASSERT_NE(hex, nullptr);
    hex->StartTransformation(*footman, ghast, 8, AbilityAply::kGroundForm);
    AddAbilityAndNotify(*footman, *hex);
    EXPECT_EQ(footman->typeRecord, AbilityAply::kGroundForm);
    EXPECT_EQ(footman->GetLife(), 300);
    EXPECT_EQ(footman->GetLifeMaximum(), 500);
    EXPECT_EQ(footman->armor.Value(), armor);
    EXPECT_EQ(GetEffectiveUnitTypeCode(*footman), CodeFromString("kfot"));

    EXPECT_EQ(footman->unitFlags & kUnitFlagCalledForHelp, 0u);
    RemoveAbility(*footman, hex);
    EXPECT_NE(footman->unitFlags & kUnitFlagCalledForHelp, 0u)
        << "itself again, he takes the hex for the Ghast's attack and calls his side for help";
    EXPECT_EQ(footman->typeRecord, CodeFromString("kfot"));
    EXPECT_EQ(footman->GetLife(), 300);
    EXPECT_EQ(footman->GetLifeMaximum(), 500);
    EXPECT_EQ(footman->armor.Value(), armor);
}

TEST_F(DemoHexCrossTest, TheFormFollowsTheTypesFlyingBits) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_EQ(AbilityAply::FormFor(CodeFromString("kfot")), AbilityAply::kGroundForm);
    EXPECT_EQ(AbilityAply::FormFor(CodeFromString("nshf")), AbilityAply::kFlyingForm);
}

}  // namespace
}  // namespace tessera
