/*
 * Runs the mana drain against the game clock and checks the mana left, the buff's place in the
 * ability list and the saved bytes. The fixture puts the buff on the unit's list without starting
 * it, so each test that needs a drain calls DrainBuffAttach with its own rate. The unit's mana has
 * no rate of its own unless a test sets one, so a change in mana comes from the drain alone.
 */
#include "sim/abilities/base/buff_bmdr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "object/classes/class_test_fixture.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// A unit with 50 of 100 mana in a running game, and a drain buff on its ability list.
struct DrainBuffTest : testing::ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        ASSERT_NE(StartGame(), nullptr);
        unit = Make<Unit>(kUnitCode);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->mana.Create(unit, 50.0f, 0.0f, 0.0f, 100.0f));
        drain = Make<BuffBMDR>(BuffBMDR::kTypeCode);
        ASSERT_NE(drain, nullptr);
        drain->SetOwner(unit);
        AddAbility(*unit, *drain);
        ASSERT_EQ(OwnerUnit(*drain), unit);
    }
    // The game ends before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        EndGame();
        ClassRegistryTest::TearDown();
    }
    // Compares with this very buff, so another buff of the same type on the unit would not pass.
    bool DrainInList() const { return FindAbility(*unit, BuffBMDR::kTypeCode) == drain; }

    testing::FakeAbilityServices services;
    Unit* unit = nullptr;
    BuffBMDR* drain = nullptr;
};

TEST_F(DrainBuffTest, DrainsTheManaUntilItRunsLowThenEndsAndGivesTheRateBack) {
    // From 50 mana at 10 per second, 2 seconds leave 30, and the watch level of 0.1 is reached
    // after 4.99 seconds, within the 5.5 seconds run in all.
    drain->DrainBuffAttach(*unit, 10.0f);
    EXPECT_EQ(drain->drainRate.Value(), -10.0f);
    AdvanceFirstClock(2.0f);
    EXPECT_NEAR(unit->mana.GetValue(), 30.0f, 0.01f);
    EXPECT_TRUE(DrainInList());

    // The low watch reports at 0.1 mana, some 3 seconds on.
    AdvanceFirstClock(3.5f);
    EXPECT_FALSE(DrainInList()) << "ended when the mana fell to the low mark";
    EXPECT_EQ(services.removals, 1);
    // The exact remainder is left open: it has to be below 1 and then stay the same for another
    // second.
    const Real left = unit->mana.GetValue();
    EXPECT_LT(left, BuffBMDR::kEndBelow);
    AdvanceFirstClock(1.0f);
    EXPECT_EQ(unit->mana.GetValue(), left) << "no drain left on the mana";
}

TEST_F(DrainBuffTest, LowReportWithManaAboveOneKeepsTheBuff) {
    drain->DrainBuffAttach(*unit, 10.0f);
    // Sent by hand at 50 mana, far above the end mark of 1.
    platform::objects::Event low(BuffBMDR::kEventPoolLow);
    drain->DeliverEvent(low);
    EXPECT_TRUE(DrainInList());
}

TEST_F(DrainBuffTest, NoDrainWhileTheNoEnergyCostSettingIsOnAndSuspensionStopsIt) {
    SetGameSetting(kSettingNoEnergyCost, true);
    drain->DrainBuffAttach(*unit, 10.0f);
    EXPECT_FALSE(drain->drainRef);
    EXPECT_TRUE(drain->emptyRef) << "the low watch runs anyway";
    AdvanceFirstClock(3.0f);
    EXPECT_NEAR(unit->mana.GetValue(), 50.0f, 0.01f);

    // The argument means suspended, so false starts the drain. This path does not ask the setting
    // again, and one second takes 50 down to 40 although the setting is still on.
    drain->DrainBuffSetDrainActive(false);
    AdvanceFirstClock(1.0f);
    EXPECT_NEAR(unit->mana.GetValue(), 40.0f, 0.01f);
    drain->DrainBuffSetDrainActive(true);
    AdvanceFirstClock(1.0f);
    EXPECT_NEAR(unit->mana.GetValue(), 40.0f, 0.01f);
    EXPECT_FALSE(drain->drainRef);
}

TEST_F(DrainBuffTest, RemovalTakesTheDrainAndTheWatchOff) {
    unit->mana.SetRate(1.0f);  // the unit's own regeneration
    drain->DrainBuffAttach(*unit, 3.0f);
    RemoveAbility(*unit, drain);
    AdvanceFirstClock(2.0f);
    // While the buff was on, the rate was 1 - 3 = -2. Removal restores it to 1, so two seconds add
    // 2 to the 50.
    EXPECT_NEAR(unit->mana.GetValue(), 52.0f, 0.01f);
}

TEST_F(DrainBuffTest, SavedPartAndStateComeBackAndEveryCutFails) {
    drain->effectContext = 7;
    drain->remaining.SetValue(2.5f);
    drain->DrainBuffAttach(*unit, 4.0f);
    EXPECT_EQ(drain->CountFields(0), Ability::kBaseFieldCount + 3);

    // The field block ends with the effect context, the time left and the rate.
    MemoryStream fields;
    drain->SaveFields(fields);
    // Three values of 4 bytes each make the last 12 bytes, read in the order in which they were
    // saved.
    MemoryStream tail(fields.Data() + fields.Length() - 12, 12);
    EXPECT_EQ(tail.ReadUInt32(), 7u);
    EXPECT_EQ(tail.ReadFloat(), 2.5f);
    EXPECT_EQ(tail.ReadFloat(), -4.0f);

    MemoryStream saved;
    // This copy of the state serves the cuts below; the round trip makes its own check of the two
    // buffs.
    drain->SaveState(saved);
    auto* const back = Make<BuffBMDR>(BuffBMDR::kTypeCode);
    testing::ExpectStateRoundTrip(*drain, *back);
    ASSERT_TRUE(back->drainRef && back->emptyRef);
    EXPECT_EQ(back->drainRef->Handle(), drain->drainRef->Handle());
    EXPECT_EQ(back->emptyRef->Handle(), drain->emptyRef->Handle());

    // The cuts cover an empty stream, one a little shorter than the field block, one without its
    // last 12 bytes and one that lacks a single byte. Each load has to report failure.
    for (const std::uint32_t cut : {0u, fields.Length() - 2, saved.Length() - 12, saved.Length() - 1}) {
        auto* const target = Make<BuffBMDR>(BuffBMDR::kTypeCode);
        MemoryStream partial(saved.Data(), cut);
        target->LoadState(partial);
        EXPECT_TRUE(partial.Failed()) << "cut at " << cut << " of " << saved.Length();
    }
}

TEST_F(DrainBuffTest, NoWatchersSaveAsNone) {
    MemoryStream saved;
    drain->SaveState(saved);
    // Two watcher handles of two 32-bit numbers each fill the last 16 bytes. DrainBuffAttach was
    // not called here, so both are none and all four numbers read -1.
    MemoryStream tail(saved.Data() + saved.Length() - 16, 16);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tail.ReadInt32(), -1);
}

}  // namespace
}  // namespace tessera
