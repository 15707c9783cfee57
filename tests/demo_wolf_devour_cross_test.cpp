// The wolf's devour on the demo map with the game's hooks: its rule does not cast it but proposes
// it to the owner's computer player (through its port), against a player's attacker only; and a
// unit of the relics, whose type level is above the devour's first value, is refused with 48.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game/computer_players.h"
#include "regeneration_off.h"
#include "sim/abilities/autouse/player_attacker_cast_rule.h"
#include "sim/abilities/classes/abilities/ability_adev_devour.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr std::int32_t kHostileNeutrals = 12;

// What the computer players were asked to cast: caster, order and target.
struct Proposal {
    Agent* caster;
    std::uint32_t orderId;
    Agent* target;
    bool operator==(const Proposal&) const = default;
};

// Installed for its lifetime.
struct RecordingComputerPlayers : ComputerPlayers {
    RecordingComputerPlayers() { SetComputerPlayers(this); }
    ~RecordingComputerPlayers() override { SetComputerPlayers(nullptr); }
    void QueueAbilityOrder(Agent& caster, const std::uint32_t orderId, Agent& target) override {
        proposals.push_back({&caster, orderId, &target});
    }
    std::vector<Proposal> proposals;
};

class DemoWolfDevour : public testing::DemoMapGameTest {
  protected:
    DemoWolfDevour() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx) {
        Unit* const unit = testing::MakeUnitWithoutRegeneration(player, type, midX_ + dx, midY_);
        EXPECT_NE(unit, nullptr) << type;
        return unit;
    }
};

TEST_F(DemoWolfDevour, TheWolfsDevourIsProposedAgainstAPlayersAttackerOnly) {
    RecordingComputerPlayers players;
    Unit* const wolf = MakeUnit(kHostileNeutrals, "nwlf", 0);
    Unit* const footman = MakeUnit(0, "kfot", 100);
    Unit* const neutral = MakeUnit(kHostileNeutrals + 1, "kfot", -100);
    ASSERT_FALSE(HasFailure());
    auto* const devour = dynamic_cast<AbilityAdev*>(FindAbility(*wolf, AbilityAdev::kTypeCode));
    ASSERT_NE(devour, nullptr) << "the wolf carries the devour";

    PlayerAttackerCastHeardAttacker(*devour, *wolf, footman, *wolf);
    EXPECT_TRUE(players.proposals.empty()) << "a wolf no computer controls proposes nothing";

    wolf->unitFlags |= Unit::kFlagComputerControlled;
    PlayerAttackerCastHeardAttacker(*devour, *wolf, neutral, *wolf);
    EXPECT_TRUE(players.proposals.empty()) << "a neutral attacker is left alone";
    PlayerAttackerCastHeardAttacker(*devour, *wolf, footman, *wolf);
    ASSERT_EQ(players.proposals.size(), 1u);
    EXPECT_EQ(players.proposals[0], (Proposal{wolf, devour->GetCastOrderId(), footman}));
}

TEST_F(DemoWolfDevour, ARelicsUnitAboveTheDevoursLevelIsRefused) {
    Unit* const wolf = MakeUnit(kHostileNeutrals, "nwlf", 0);
    Unit* const husk = MakeUnit(0, "ugho", 100);  // of the relics, type level 1
    ASSERT_FALSE(HasFailure());
    auto* const devour = dynamic_cast<AbilityAdev*>(FindAbility(*wolf, AbilityAdev::kTypeCode));
    ASSERT_NE(devour, nullptr);
    const struct {
        Real highestLevel;
        std::int32_t status;
    } cases[] = {
        {0, AbilityAdev::kStatusLevelTooHigh}, {0.9f, AbilityAdev::kStatusLevelTooHigh}, {1, 0}, {4, 0}};
    for (const auto& c : cases) {
        devour->LevelTriple(AbilityAdev::kHighestLevelSlot)[0].SetValue(c.highestLevel);
        EXPECT_EQ(devour->CheckUnitTarget(*husk), c.status) << c.highestLevel;
    }
}

}  // namespace
}  // namespace tessera
