// One unit's dispel: who is spared, who is told of the try with an empty hit, which summoned enemy
// is hurt, and who loses mana.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/areas/ability_adis_dispel.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// Stands in for the unit services: it keeps a copy of each hit and reports the full amount as
// dealt, but takes no life, so the targets stay whole.
struct RecordingHits final : UnitServices {
    Real DamageUnit(Unit& /*unit*/, DamageInfo& damage) override {
        hits.push_back(damage);
        return damage.amount;
    }
    std::vector<DamageInfo> hits;
};

struct DispelTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UnitServicesPort::Install(recording);
    }
    // Undoes SetUp in reverse order, so the port lets go of the recorder, a member of this
    // fixture, before the fixture is destroyed.
    void TearDown() override {
        UnitServicesPort::TakeBack();
        AbilityWorldTest::TearDown();
    }
    RecordingHits recording;
};

TEST_F(DispelTest, TheTargetsKindDecidesItsHitAndWhetherItIsDispelled) {
    constexpr std::uint32_t kArea = 0x40;
    // The caster belongs to player 0, so owner 1 makes an enemy. Classification 0x4 marks a
    // summoned unit. Expected flags join the strike's own 0x40 with 0x20 for the summoned damage
    // or 0x10 for an empty hit, giving 0x60 or 0x50. The image has no 0x4, yet its second-record
    // flag gets it the 200 damage and keeps the life lock from refusing the dispel.
    const struct {
        const char* what;
        std::int32_t owner;
        std::uint32_t classification;
        std::uint32_t agentFlags;
        std::uint32_t unitFlags;
        bool refused;
        bool hit;
        Real amount;
        std::uint32_t flags;
    } cases[] = {
        {"a summoned enemy", 1, 0x4, 0, 0, false, true, 200, kArea | 0x20},
        {"a summoned ally", 0, 0x4, 0, 0, false, false, 0, 0},
        {"an enemy that is no summons", 1, 0, 0, 0, false, true, 0, kArea | 0x10},
        {"an enemy whose life is locked", 1, 0x4, kAgentFlagDamageImmune, 0, true, true, 0, kArea | 0x10},
        {"an ally whose life is locked", 0, 0, kAgentFlagDamageImmune, 0, true, false, 0, 0},
        {"an image with its life locked", 1, 0, kAgentFlagDamageImmune, kUnitFlagSecondRecord, false, true,
         200, kArea | 0x20},
    };
    Unit* const caster = PlacedUnit({1000, 1000}, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the cases, so the hits of the previous one must go before
        // counting.
        recording.hits.clear();
        Unit* const target = PlacedUnit({1100, 1000}, c.owner);
        ASSERT_TRUE(target->mana.Create(target, 100.0f, 0.0f, 0.0f, 100.0f));
        target->interfaceBits = c.classification;
        // The case's flags are added to those the unit was placed with, which stay set.
        target->SetFlags(target->Flags() | c.agentFlags);
        target->unitFlags |= c.unitFlags;
        DispelStrike strike;
        strike.source = caster;
        strike.orderId = AbilityAdis::kOrderId;
        strike.summonedDamage = 200;
        strike.mana = 50;
        strike.damageFlags = kArea;
        EXPECT_EQ(DispelUnit(*target, strike), c.refused);
        // An assertion, since the checks below read the first hit.
        ASSERT_EQ(recording.hits.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(recording.hits[0].amount, c.amount);
            EXPECT_EQ(recording.hits[0].flags, c.flags);
            EXPECT_EQ(recording.hits[0].source, caster);
        }
        // Mana goes whether or not a hit is sent: the summoned ally takes no hit but still drops
        // from 100 to 50. A refused unit keeps its 100.
        EXPECT_EQ(target->mana.GetValue(), c.refused ? 100.0f : 50.0f);
        // Clears the spot where the next case places its target.
        target->position.SetPosition({200, 200});
    }
}

}  // namespace
}  // namespace tessera
