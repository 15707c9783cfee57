// The stun bolt of a computer player's unit watches for enemy heroes within 800 and proposes each
// one it could be thrown at to the computer player, only while the computer runs the unit.

#include <gtest/gtest.h>

#include <vector>

#include "game/computer_players.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Stands in for the computer players and only records each proposal, so the test can compare
// caster, order and target.
struct Proposals : ComputerPlayers {
    void QueueAbilityOrder(Agent& caster, const std::uint32_t orderId, Agent& target) override {
        heard.push_back({&caster, orderId, &target});
    }
    struct Proposal {
        Agent* caster;
        std::uint32_t orderId;
        Agent* target;
        friend bool operator==(const Proposal&, const Proposal&) = default;
    };
    std::vector<Proposal> heard;
};

struct HeroWatchTest : testing::AbilityWorldTest {
    Unit* Body(const Vector2 at, const std::int32_t owner, const char* type) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString(type);
        EXPECT_TRUE(unit->life.Create(unit, 500.0f, 0.0f, 0.0f, 500.0f));
        EXPECT_TRUE(unit->mana.Create(unit, 200.0f, 0.0f, 0.0f, 200.0f));
        return unit;
    }
};

// Four units surround the thrower: an enemy Hpal at 700, an enemy hfoo at 300, an own Hpal at 300
// and an enemy Hpal at 900. Only the first is expected. It lies beyond the cast range of 600, so
// the watch reaches farther than the throw.
TEST_F(HeroWatchTest, AnEnemyHeroWithin800IsProposedOnceAndNothingElseOrOnceTheWatchEnds) {
    Proposals computers;
    SetComputerPlayers(&computers);
    Unit* const thrower = Body({500, 500}, 0, "nbld");
    AbilityAHtb& bolt = Give<AbilityAHtb>(*thrower);
    bolt.castRange[0].SetValue(600);
    Unit* const hero = Body({500 + 700, 500}, 1, "Hpal");
    Body({500, 500 + 300}, 1, "hfoo");
    Body({500 - 300, 500}, 0, "Hpal");
    Body({500, 500 - 900}, 1, "Hpal");
    bolt.Activate();
    // A single entry after two seconds shows that the hero is not proposed again while it stays
    // near.
    Seconds(2);
    ASSERT_EQ(computers.heard.size(), 1u) << "an enemy hero within 800 only";
    EXPECT_EQ(computers.heard[0], (Proposals::Proposal{thrower, bolt.GetCastOrderId(), hero}));
    bolt.Deactivate();
    // About 141 away, well inside the watch, so only the deactivation can keep it unheard.
    Body({500 + 100, 500 + 100}, 1, "Hpal");
    Seconds(2);
    EXPECT_EQ(computers.heard.size(), 1u) << "no watch once the computer lets the unit go";
    // The recorder is a local of this test, so its pointer must be cleared before it goes out of
    // scope.
    SetComputerPlayers(nullptr);
}

}  // namespace
}  // namespace tessera
