// The frost missiles' hits: a slow with the game's shares, none of them from an attacker under the
// ability lock (the buff still comes), one renewed slow on a second hit, nothing on a unit that
// refuses orders; the stopping missile's hold; both tint their unit while they last.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/debuffs/buff_bfro_bfre_frost.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/abilities/classes/missiles/missile_mfre_stopping_buff.h"
#include "sim/abilities/classes/missiles/missile_mfro_frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct FrostMissileTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    static std::int32_t SlowsOf(Unit& unit) {
        std::int32_t n = 0;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            if (agent.GetTypeCode() == kFrostSlowBuff) ++n;
            return true;
        });
        return n;
    }
};

TEST_F(FrostMissileTest, ALockedAttackersMissileSlowsByNothingButStillPutsTheSlowOn) {
    struct Case {
        const char* what;
        std::uint32_t missileFlags;
        std::uint32_t targetFlags;
        std::int32_t slows;
        Real move;
        Real rate;
    };
    const Case cases[] = {
        {"a free attacker", 0, 0, 1, -0.5f, -0.25f},
        {"a locked attacker", MissileMfro::kFlagLockedSource, 0, 1, 0, 0},
        {"a target refusing orders", 0, Unit::kFlagRefusesOrders, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const target = PlacedUnit({600, 512}, 1);
        target->unitFlags |= c.targetFlags;
        auto* const missile = static_cast<MissileMfro*>(CreateAgent(MissileMfro::kTypeCode));
        missile->buffDuration.SetValue(5.0f);
        missile->buffFlags = c.missileFlags;
        for (std::int32_t hit = 0; hit < 2; ++hit) missile->MfroHit(*target);
        EXPECT_EQ(SlowsOf(*target), c.slows) << "a second hit renews the one slow";
        if (const auto* const slow = dynamic_cast<const BuffBSPD*>(FindAbility(*target, kFrostSlowBuff))) {
            EXPECT_EQ(slow->moveDelta.Value(), c.move);
            EXPECT_EQ(slow->rateDelta.Value(), c.rate);
        }
        EXPECT_EQ(target->tintStateA, static_cast<std::uint32_t>(c.slows))
            << "tinted once, whatever the hits";
        RemoveAgent(missile);
        RemoveAllAbilities(*target);
        EXPECT_EQ(target->tintStateA, 0u) << "the tint goes with the slow";
    }
}

// The stopping missile holds its target (its abilities disabled) and tints it once; a second hit
// renews the one stop, and its end gives everything back.
TEST_F(FrostMissileTest, TheStoppingMissileHoldsItsTargetOnceAndLetsItGoAtItsEnd) {
    Unit* const target = PlacedUnit({600, 512}, 1);
    auto* const missile = static_cast<MissileMfre*>(CreateAgent(MissileMfre::kTypeCode));
    missile->buffDuration.SetValue(2.0f);
    for (std::int32_t hit = 0; hit < 2; ++hit) missile->MfreHit(*target);
    std::int32_t stops = 0;
    ForEachAbility(*target, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        if (agent.GetTypeCode() == BuffBfre::kTypeCode) ++stops;
        return true;
    });
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(target->tintStateA, 1u);
    Seconds(2.5f);
    EXPECT_EQ(FindAbility(*target, BuffBfre::kTypeCode), nullptr);
    EXPECT_EQ(target->tintStateA, 0u);
    RemoveAgent(missile);
}

}  // namespace
}  // namespace tessera
