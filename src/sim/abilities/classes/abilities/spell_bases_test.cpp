
/*
 * Makes raise-dead, stun-bolt, area and cargo abilities by their type codes and checks what each
 * adds to its base. Most tests go through a base class pointer, so an answer that differs by code
 * comes from the class made for that code. Saved sizes are compared with a base object plus one
 * timer, which keeps the checks free of fixed lengths. The last two tests drive the block counter,
 * first with fake services that record calls and then with the default ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/abilities/ability_acad_raise_dead_variant.h"
#include "sim/abilities/classes/abilities/ability_actc_ground_slam_variant.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"
#include "sim/abilities/classes/raise/ability_ahre_hero_raise_dead.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::ClassLayoutCase;

using SpellBaseTest = testing::ClassRegistryTest;

// The spells listed here keep the 58 items that end in orderTargetY and add none. The three cargo
// classes append allowedUnitType, which makes 59, so a new field in the shared base would shift
// every row at once.
TEST_F(SpellBaseTest, FieldBlocksFollowTheirBases) {
    const ClassLayoutCase cases[] = {
        {"AHRa", 58, {"orderTargetY"}},
        {"AHfa", 58, {"orderTargetY"}},
        {"AUan", 58, {"orderTargetY"}},
        {"ACad", 58, {"orderTargetY"}},
        {"AIan", 58, {"orderTargetY"}},
        {"AHtb", 58, {"orderTargetY"}},
        {"ACtb", 58, {"orderTargetY"}},
        {"AUfn", 58, {"orderTargetY"}},
        {"AHtc", 58, {"orderTargetY"}},
        {"ACtc", 58, {"orderTargetY"}},
        {"Aloa", 59, {"orderTargetY", "allowedUnitType"}},
        {"Adev", 59, {"orderTargetY", "allowedUnitType"}},
        {"ACdv", 59, {"orderTargetY", "allowedUnitType"}},
    };
    testing::ExpectLayoutsAndRoundTrips(cases);
}

TEST_F(SpellBaseTest, OrderIdsAndOwnAnswers) {
    struct Case {
        const char* code;
        std::uint32_t orderId;
    };
    // A class without an order of its own answers its base's; the automatic attack base has none.
    const Case cases[] = {
        {"AHRa", kNoOrderId}, {"AHfa", kNoOrderId}, {"AUan", 0xD00F9}, {"AHre", 0xD007E}, {"ACad", 0xD0116},
        {"AIan", 0xD0122},    {"AHtb", 0xD007F},    {"ACtb", 0xD011C}, {"AUfn", 0xD0102}, {"AHtc", 0xD0080},
        {"ACtc", 0xD011D},    {"Aloa", 0xD004E},    {"Adev", 0xD0088}, {"ACdv", 0xD0117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The template argument is just the pointer type wanted back; the code decides which class
        // is made. Asking through Ability therefore reaches the most derived GetOrderId.
        auto* const ability = Make<Ability>(CodeFromString(c.code));
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->GetOrderId(), c.orderId);
    }

    // The raise's two choices: the hero's form brings its own player's dead back first, to their
    // own players; the creatures' and the item's raise for their caster.
    struct RaiseCase {
        const char* code;
        std::int32_t prefersOwn;
        std::int32_t forCaster;
    };
    for (const RaiseCase& c : {RaiseCase{"AUan", 0, 0}, RaiseCase{"AHre", 1, 0}, RaiseCase{"ACad", 0, 1},
                               RaiseCase{"AIan", 0, 1}}) {
        SCOPED_TRACE(c.code);
        // All four classes are reached through the AbilityAUan pointer, which relies on each of
        // them deriving from it. AUan itself answers 0 to both questions, and the others each turn
        // one of them to 1.
        auto* const raise = Make<AbilityAUan>(CodeFromString(c.code));
        ASSERT_NE(raise, nullptr);
        EXPECT_EQ(raise->RaisePrefersOwnUnits(), c.prefersOwn);
        EXPECT_EQ(raise->RaiseForCaster(), c.forCaster);
    }
    // The area family answers one fixed kind, 512, whereas the bolt below answers the spell kind
    // although both deal damage to enemies through spells.
    for (const char* code : {"AUfn", "AHtc", "ACtc"}) {
        auto* const area = Make<AbilityAUfn>(CodeFromString(code));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->GetDamageKind(), 512u) << code;
    }
    auto* const bolt = Make<AbilityAHtb>(CodeFromString("ACtb"));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->GetDamageKind(), kDamageKindSpell);

    // Per-level slot 7 follows the level index.
    auto* const dead = Make<AbilityACad>(CodeFromString("ACad"));
    ASSERT_NE(dead, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) dead->area[level].SetValue(4.0f + level);
    // At level 0 the area gives 4.0, so an answer of 99 would mean that slot 7 had read castRange.
    dead->castRange[0].SetValue(99.0f);
    for (std::int32_t level = 0; level < 3; ++level) {
        dead->level = level;
        EXPECT_EQ(dead->GetLevelSlot7(), 4.0f + level);
    }
}

TEST_F(SpellBaseTest, RaiseTimerTravelsAfterTheSpellState) {
    auto* const raise = Make<AbilityAUan>(CodeFromString("AUan"));
    ASSERT_NE(raise, nullptr);
    // AAsm serves as a yardstick: its state is what the raise's state holds before the raise's own
    // timer.
    auto* const plain = Make<AbilityAAsm>(CodeFromString("AAsm"));
    ASSERT_NE(plain, nullptr);
    MemoryStream base;
    plain->SaveState(base);
    MemoryStream idle;
    raise->SaveState(idle);
    TimerMember timer;
    MemoryStream timerBytes;
    timer.Save(timerBytes);
    // The length is compared with a freshly saved idle timer, so a change in the timer's format
    // does not upset the test. One more or one less saved item in the raise does.
    EXPECT_EQ(idle.Length(), base.Length() + timerBytes.Length());

    // A running timer comes back running.
    raise->raiseTimer.Start(2.0f, 0xD01C1, raise, true, false);
    auto* const copy = Make<AbilityAUan>(CodeFromString("AUan"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*raise, *copy);
    EXPECT_TRUE(copy->raiseTimer.IsScheduled());

    // A cut state fails the load.
    MemoryStream state;
    raise->SaveState(state);
    // The timer is the last thing in the state, so dropping a single byte cuts into it. The load
    // must report that instead of accepting a half-read timer.
    MemoryStream cut(state.Data(), state.Length() - 1);
    auto* const other = Make<AbilityAUan>(CodeFromString("AUan"));
    ASSERT_NE(other, nullptr);
    other->LoadState(cut);
    EXPECT_TRUE(cut.Failed());
}

// The hero's raise and its item form keep a second timer after the raise base's: it is saved and
// loaded after the raise timer, and only the item form's stop cancels it.
TEST_F(SpellBaseTest, TheHerosRaiseKeepsASecondTimerThatOnlyItsItemFormStops) {
    // The yardstick here is AUan, whose state already contains the raise timer. The hero's forms
    // may therefore exceed it by exactly one timer.
    auto* const plain = Make<AbilityAUan>(CodeFromString("AUan"));
    ASSERT_NE(plain, nullptr);
    MemoryStream base;
    plain->SaveState(base);
    TimerMember timer;
    MemoryStream timerBytes;
    timer.Save(timerBytes);

    struct Case {
        const char* code;
        std::uint32_t order;
        bool stopCancelsSecond;
    };
    for (const Case& c : {Case{"AHre", 0xD007E, false}, Case{"AIrs", 0xD013B, true}}) {
        SCOPED_TRACE(c.code);
        auto* const raise = Make<AbilityAHre>(CodeFromString(c.code));
        ASSERT_NE(raise, nullptr);
        EXPECT_EQ(raise->GetOrderId(), c.order);
        MemoryStream idle;
        raise->SaveState(idle);
        EXPECT_EQ(idle.Length(), base.Length() + timerBytes.Length());

        raise->raiseTimer.Start(2.0f, 0xD01C1, raise, true, false);
        raise->secondTimer.Start(3.0f, 0xD01C1, raise, false, false);
        auto* const copy = Make<AbilityAHre>(CodeFromString(c.code));
        ASSERT_NE(copy, nullptr);
        // The copy is made before the stop below, while both timers are running, so it must come
        // back with both scheduled.
        testing::ExpectStateRoundTrip(*raise, *copy);
        EXPECT_TRUE(copy->raiseTimer.IsScheduled());
        EXPECT_TRUE(copy->secondTimer.IsScheduled());

        // The stop cancels the raise timer in both forms. The second timer keeps running in AHre
        // and is cancelled in AIrs, which is why the flag is negated in the check below.
        raise->OnDisabled();
        EXPECT_FALSE(raise->raiseTimer.IsScheduled());
        EXPECT_EQ(raise->secondTimer.IsScheduled(), !c.stopCancelsSecond);
    }
}

// The allowed type starts as 0 and is kept as the last word of the field block, stored as the
// plain code. It is set to a non-zero code first, so a load that skipped the word would leave 0 in
// the copy.
TEST_F(SpellBaseTest, LoadAbilityKeepsItsAllowedType) {
    auto* const load = Make<AbilityAloa>(CodeFromString("ACdv"));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->allowedUnitType, 0u);
    load->allowedUnitType = CodeFromString("hfoo");
    MemoryStream block;
    load->SaveFields(block);
    EXPECT_EQ(testing::LastWords(block, 1), (std::vector<std::uint32_t>{CodeFromString("hfoo")}));
    auto* const copy = Make<AbilityAloa>(CodeFromString("ACdv"));
    ASSERT_NE(copy, nullptr);
    MemoryStream reader(block.Data(), block.Length());
    copy->LoadFields(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(copy->allowedUnitType, CodeFromString("hfoo"));
}

TEST_F(SpellBaseTest, AreaAbilityBlocks) {
    testing::FakeAbilityServices services;
    auto* const clap = Make<AbilityACtc>(CodeFromString("ACtc"));
    ASSERT_NE(clap, nullptr);

    // The first raise refreshes the command card and answers what the refresh answered.
    services.refreshAnswer = 7;
    // AddBlock raises the count from 0 to 1 here and returns the refresh's answer, so 7 is neither
    // the old count nor the new one. When the count was not 0, the return value is the count
    // before the raise.
    EXPECT_EQ(clap->AddBlock(), 7);
    EXPECT_EQ(clap->blockCount, 1);
    EXPECT_EQ(services.abilityCalls, (std::vector<std::string>{"refresh"}));
    // Later raises answer the count before them and refresh nothing.
    EXPECT_EQ(clap->AddBlock(), 1);
    EXPECT_EQ(clap->AddBlock(), 2);
    EXPECT_EQ(clap->blockCount, 3);
    EXPECT_EQ(services.abilityCalls.size(), 1u);
    // A count driven negative by others is not 0: no refresh.
    clap->blockCount = -1;
    // The count goes from -1 to 0, and the old value -1 is returned. The refresh depends on the
    // count being 0 before the raise, not after it.
    EXPECT_EQ(clap->AddBlock(), -1);
    EXPECT_EQ(services.abilityCalls.size(), 1u);

    services.abilityCalls.clear();
    clap->RemoveBlock();
    // The order matters: the block is lowered first and the release follows.
    EXPECT_EQ(services.abilityCalls, (std::vector<std::string>{"removeBlock", "release"}));
}

// No fake is created in this test, so the default services do the work and the effect shows in the
// ability's own fields. AddBlock answers 0 here, the default refresh's answer.
TEST_F(SpellBaseTest, DefaultServicesLowerTheBlockAndDropTheItemCharge) {
    auto* const clap = Make<AbilityACtc>(CodeFromString("ACtc"));
    ASSERT_NE(clap, nullptr);
    EXPECT_EQ(clap->AddBlock(), 0);
    // Two unrelated low bits are set beside the item charge flag, to show that RemoveBlock clears
    // that one flag and leaves 0x3. The count returns from 1 to 0 in the same call.
    clap->flags = kAbilityFlagItemCharge | 0x3;
    clap->RemoveBlock();
    EXPECT_EQ(clap->blockCount, 0);
    EXPECT_EQ(clap->flags, 0x3u);
}

}  // namespace
}  // namespace tessera
