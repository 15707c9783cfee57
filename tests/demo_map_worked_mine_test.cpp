// A worked mine on the demo map, with the game's constants: each delivery takes its load, and the
// owner is warned of the low amount once, on the delivery that takes the amount across the
// threshold, and told when the mine runs out.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"

#include <cstdint>
#include <variant>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "sim/abilities/classes/economy/ability_abgm_mine_work_places.h"
#include "sim/abilities/classes/economy/economy_names.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"

namespace tessera {
namespace {

// Builds the mine by hand and calls its deliveries directly, so no worker or simulation step takes
// part. The ability is made by class, given its level values, attached to a newly created unit and
// stocked relative to the warning threshold. Each load taken is followed by a drain of the game's
// event queue, which shows which message that delivery caused.
constexpr std::int32_t kPlayer = 1;

using DemoMapWorkedMine = testing::DemoMapGameTest;

TEST_F(DemoMapWorkedMine, TheLowAmountWarningComesOnceOnTheDeliveryThatCrossesTheThreshold) {
    const std::int32_t warning =
        GetGameConstInt(economy_names::kEconomySection, economy_names::kLowGoldWarningKey);
    ASSERT_GT(warning, 10);
    Real x = midX_;
    Real y = midY_;
    Real facing = 0;
    Unit* const unit = CreateUnit(kPlayer, CodeFromString("kbar"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(unit, nullptr);
    auto* const mine = dynamic_cast<AbilityAbgm*>(MakeAbilityOfClass(AbilityAbgm::kTypeCode));
    ASSERT_NE(mine, nullptr);
    mine->LevelTriple(AbilityAbgm::kLoadSlot)[0].SetValue(10.0f);
    mine->LevelTriple(AbilityAbgm::kPlacesSlot)[0].SetValue(4.0f);
    mine->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *mine);
    mine->ApplyLevelValues();
    // The stock runs through warning + 5, warning - 5, warning - 15 and warning - 25, so only the
    // second load of 10 crosses the threshold.
    mine->goldRemaining = warning + 15;
    Player& player = *GetGame()->GetPlayer(kPlayer);
    // Starting from zero makes the final stat the sum of these loads alone: 4 loads of 10, in
    // tenths, give 400.
    player.SetStat(kStatGold, 0);

    std::vector<MineGoldMessageDue> seen;
    // The lambda captures nothing, so the vector reaches it through the context pointer.
    const auto drain = [](const SimulationEvent& event, void* context) {
        if (const auto* const message = std::get_if<MineGoldMessageDue>(&event))
            static_cast<std::vector<MineGoldMessageDue>*>(context)->push_back(*message);
    };
    GetGame()->Events().AddDrain(drain, &seen);
    std::vector<std::int32_t> messagesPerDelivery;
    for (int i = 0; i < 4; ++i) {
        // Clearing first ties a message to its own delivery; 0 then stands for a delivery without
        // one.
        seen.clear();
        EXPECT_EQ(mine->TakeLoad(), 10);
        GetGame()->Events().DrainAll();
        messagesPerDelivery.push_back(seen.empty() ? 0 : seen[0].message);
    }
    // The drain holds a pointer to the local vector, so it must be gone before the test body
    // returns.
    GetGame()->Events().RemoveDrain(drain, &seen);
    EXPECT_EQ(messagesPerDelivery, (std::vector<std::int32_t>{0, AbilityApgm::kMessageMineLow, 0, 0}));
    EXPECT_EQ(mine->goldRemaining, warning - 25);
    EXPECT_EQ(player.Stat(kStatGold), 400) << "each delivery's load, in tenths";
}

}  // namespace
}  // namespace tessera
