
/*
 * Checks the buff classes against a fake of the ability services that records hits, attaches,
 * durations and removals. The tests call the buffs directly, then compare those records and the
 * fields of the unit or buff with the expected values. Most rules are tried through tables of
 * cases, where flag masks show which bits matter and which do not. Saved state is checked by a
 * round trip and by one stream that is spoiled on purpose.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/buffs/buff_bbar_timed_armor.h"
#include "sim/abilities/classes/buffs/buff_bcri_slow.h"
#include "sim/abilities/classes/buffs/buff_bdef_armor_bonus.h"
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::IdleTimerBytes;
using testing::LastWords;

// The fake services belong to the fixture, so each test starts with empty records. Cases looped
// over inside one test share them, and a loop that counts records has to clear them on every pass.
struct BuffClassTest : testing::ClassRegistryTest {
    // A unit with the given life (of 100) and armor, holding the buff.
    Unit* UnitHolding(Agent& buff, Real life, Real armor = 0.0f) {
        auto* const unit = Make<Unit>(kUnitCode);
        if (unit == nullptr) return nullptr;
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, 100.0f));
        unit->armor.SetValue(armor);
        // The owner is set directly and not through an attach, so a test that counts attaches sees
        // only the one it asked for.
        static_cast<UnitOwnedAgent&>(buff).SetOwnerUnit(unit, nullptr);
        return unit;
    }
    testing::FakeAbilityServices services;
};

TEST_F(BuffClassTest, FieldCountsOwnItemsAndStateRoundTrips) {
    // The counts are for the whole object, inherited items included: the 49 of "Buns" are the 46
    // of "BlDT" and its own three members. A new saved field has to raise the number here.
    const testing::ClassLayoutCase cases[] = {
        {"BDoT", 46, {"remaining", "damageRate", "damageSource"}},
        {"BlDT", 46, {"remaining", "damageRate", "damageSource"}},
        {"Bdet", 45, {"remaining", "stunWord"}},
        {"BSTN", 46, {"remaining", "stunWord", "source"}},
        {"BUst", 46, {"stunWord", "source"}},
        {"Bcri", 46, {"moveDelta", "rateDelta"}},
        {"Buns", 49, {"damageRate", "damageSource", "refundFactor", "goldOwed", "lumberOwed"}},
        {"BUsl", 45, {"remaining", "source"}},
        {"Bdef", 45, {"remaining", "armorBonus"}},
        {"Bbar", 45, {"remaining", "armorBonus"}},
        {"BIsv", 44, {"effectContext", "remaining"}},
    };
    testing::ExpectLayoutsAndRoundTrips(cases);
}

// A tick of 50 on a unit with 30 life is lowered to 29 and leaves it 1, unless flag 0x100 allows
// the kill. Then the full 50 goes into the hit, while the damage reported as dealt is the 30 the
// unit had.
TEST_F(BuffClassTest, DamageOverTimeTickNeverKillsUnlessAllowed) {
    struct Case {
        const char* name;
        Real damage;
        Real life;
        std::uint32_t flags;
        bool shielded;
        bool hits;
        Real amount;
        Real dealt;
    };
    // The mask 0xFEFF sets the low sixteen bits except 0x100, showing that none of the others
    // lifts the limit. A damage of 29 sits right on the limit and has to pass unchanged.
    const Case cases[] = {
        {"lowered to life - 1", 50.0f, 30.0f, 0, false, true, 29.0f, 29.0f},
        {"may kill", 50.0f, 30.0f, 0x100, false, true, 50.0f, 30.0f},
        {"below life", 10.0f, 30.0f, 0, false, true, 10.0f, 10.0f},
        {"exactly life - 1", 29.0f, 30.0f, 0, false, true, 29.0f, 29.0f},
        {"other flag bits", 50.0f, 30.0f, 0xFEFF, false, true, 29.0f, 29.0f},
        {"owner shielded", 50.0f, 30.0f, 0, true, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.hits.clear();
        services.dealtReports.clear();
        auto* const tick = Make<BuffBlDT>(CodeFromString("BlDT"));
        ASSERT_NE(tick, nullptr);
        Unit* const unit = UnitHolding(*tick, c.life);
        ASSERT_NE(unit, nullptr);
        Agent* const shield = c.shielded ? CreateAgent(CodeFromString("AUsl")) : nullptr;
        // Put in the fake's table under the unit and the code, which is how the tick finds the
        // shield; it must then make neither a hit nor a report.
        if (shield != nullptr) services.abilities[{unit, CodeFromString("AUsl")}] = shield;
        tick->damageRate.SetValue(c.damage);
        tick->flags = c.flags;

        tick->Tick();
        if (!c.hits) {
            EXPECT_TRUE(services.hits.empty());
            EXPECT_TRUE(services.dealtReports.empty());
            EXPECT_EQ(unit->GetLife(), c.life);
            // The checks below read the first record, so a case without a hit has to leave before
            // them.
            continue;
        }
        ASSERT_EQ(services.hits.size(), 1u);
        EXPECT_EQ(services.hits[0].amount, c.amount);
        EXPECT_EQ(services.hits[0].flags, 2u);
        EXPECT_EQ(services.hits[0].soundWord, 0u);
        EXPECT_EQ(services.hits[0].attackType, 1);
        // No damageSource was set on this buff, so its hit names no source.
        EXPECT_EQ(services.hits[0].source, nullptr);
        ASSERT_EQ(services.dealtReports.size(), 1u);
        EXPECT_EQ(services.dealtReports[0], c.dealt);
    }
}

// Uses BuffBuns, so the base class's credit and its stopping of the timer are reached through the
// derived Tick and RemoveBuff.
TEST_F(BuffClassTest, DamageOverTimeCreditsItsSourceAndStopsTicking) {
    auto* const tick = Make<BuffBuns>(CodeFromString("Buns"));
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(UnitHolding(*tick, 80.0f), nullptr);
    auto* const caster = Make<Unit>(kUnitCode);
    ASSERT_NE(caster, nullptr);
    tick->damageSource.Set(GetAgentLink(caster), 7);
    tick->damageRate.SetValue(5.0f);
    tick->Tick();
    ASSERT_EQ(services.hits.size(), 1u);
    EXPECT_EQ(services.hits[0].source, caster);

    // Started by hand because no attach ran. Without it the timer would be idle anyway, and the
    // check after RemoveBuff would prove nothing.
    tick->tickTimer.Start(1.0f, 0, tick, true, false);
    ASSERT_TRUE(tick->tickTimer.IsScheduled());
    tick->RemoveBuff();
    EXPECT_FALSE(tick->tickTimer.IsScheduled());
    EXPECT_EQ(services.removals, 1);

    // Without an owner a tick does nothing.
    auto* const loose = Make<BuffBlDT>(CodeFromString("BlDT"));
    ASSERT_NE(loose, nullptr);
    loose->damageRate.SetValue(5.0f);
    loose->Tick();
    // Still the one hit of the first buff, so the tick without an owner added none.
    EXPECT_EQ(services.hits.size(), 1u);
}

TEST_F(BuffClassTest, ArmorBuffAppliedAndRemovedRestoresArmor) {
    struct Case {
        Real armor;
        Real bonus;
    };
    // Covers a raise, a fraction, a loss and no change: armor 10 with a bonus of -4 goes to 6 and
    // back to 10. The values and their sums are exact in binary floating point, so they can be
    // compared for equality.
    for (const Case& c : {Case{3.0f, 5.0f}, Case{0.0f, 0.25f}, Case{10.0f, -4.0f}, Case{-2.0f, 0.0f}}) {
        SCOPED_TRACE(c.bonus);
        services.attaches.clear();
        auto* const buff = Make<BuffBdef>(CodeFromString("Bdef"));
        ASSERT_NE(buff, nullptr);
        Unit* const unit = UnitHolding(*buff, 50.0f, c.armor);
        ASSERT_NE(unit, nullptr);
        buff->Apply(*unit, 12.0f, c.bonus);
        EXPECT_EQ(buff->armorBonus.Value(), c.bonus);
        EXPECT_EQ(unit->armor.Value(), c.armor + c.bonus);
        ASSERT_EQ(services.attaches.size(), 1u);
        EXPECT_EQ(services.attaches[0].target, unit);
        EXPECT_EQ(services.attaches[0].time, 12.0f);
        EXPECT_EQ(services.attaches[0].flag, 1);
        buff->RemoveBuff();
        EXPECT_EQ(unit->armor.Value(), c.armor);
    }
}

// Report writes one of its two records, chosen by unit flag 0x40000000: the first when it is
// clear, the second when it is set. The -1 put in beforehand marks a record that was left alone.
TEST_F(BuffClassTest, ArmorReportGoesToTheRecordTheOwnerAsksFor) {
    auto* const buff = Make<BuffBbar>(CodeFromString("Bbar"));
    ASSERT_NE(buff, nullptr);
    Unit* const unit = UnitHolding(*buff, 50.0f);
    ASSERT_NE(unit, nullptr);
    buff->armorBonus.SetValue(6.0f);
    struct Case {
        std::uint32_t unitFlags;
        Real first;
        Real second;
    };
    // The mask 0xBFFFFFFF sets every bit except 0x40000000, so the other flags are shown not to
    // sway the choice.
    for (const Case& c :
         {Case{0, 6.0f, -1.0f}, Case{0x40000000, -1.0f, 6.0f}, Case{0xBFFFFFFF, 6.0f, -1.0f}}) {
        unit->unitFlags = c.unitFlags;
        Real first = -1.0f;
        Real second = -1.0f;
        buff->Report(&first, &second);
        EXPECT_EQ(first, c.first) << std::hex << c.unitFlags;
        EXPECT_EQ(second, c.second) << std::hex << c.unitFlags;
    }
    Real only = -1.0f;
    // The last case left the unit choosing the first record, which this call does supply. It still
    // stays at -1, so a single missing record is enough to keep Report from writing.
    buff->Report(&only, nullptr);
    buff->Report(nullptr, &only);
    EXPECT_EQ(only, -1.0f);
}

TEST_F(BuffClassTest, CritWordsTravelWithTheirCountAndRefuseMoreThanTwo) {
    auto* const crit = Make<BuffBcri>(CodeFromString("Bcri"));
    ASSERT_NE(crit, nullptr);
    crit->damageFraction.SetValue(1.5f);
    crit->takenOff[0] = 0x1111;
    crit->takenOff[1] = 0x2222;
    MemoryStream state;
    crit->SaveState(state);
    const std::uint32_t timerBytes = IdleTimerBytes();
    // The state ends with the fraction, the count, the two words and then the timer, so the four
    // words wanted are those just ahead of the timer.
    const std::vector<std::uint32_t> tail = LastWords(state, 4 + timerBytes / 4);
    EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 4),
              (std::vector<std::uint32_t>{testing::RealBits(1.5f), 2, 0x1111, 0x2222}));

    auto* const copy = Make<BuffBcri>(CodeFromString("Bcri"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*crit, *copy);
    EXPECT_EQ(copy->damageFraction.Value(), 1.5f);
    EXPECT_EQ(copy->takenOff[1], 0x2222u);

    // A stored count of 3 with a third word: the load fails and writes no word.
    const std::uint32_t countAt = state.Length() - timerBytes - 12;
    MemoryStream tooMany;
    tooMany.WriteBytes(state.Data(), countAt);
    tooMany.WriteUInt32(3);
    for (std::uint32_t word : {0xAu, 0xBu, 0xCu}) tooMany.WriteUInt32(word);
    // The timer is copied from behind the two old words, so only the count and its words differ
    // from a stream that loads.
    tooMany.WriteBytes(state.Data() + countAt + 12, timerBytes);
    auto* const target = Make<BuffBcri>(CodeFromString("Bcri"));
    ASSERT_NE(target, nullptr);
    MemoryStream reader(tooMany.Data(), tooMany.Length());
    target->LoadState(reader);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(target->takenOff.count, 2);
    EXPECT_EQ(target->takenOff[0], 0u);
    EXPECT_EQ(target->takenOff[1], 0u);
}

TEST_F(BuffClassTest, SleepBuffTakesALiveSourceAndKeepsItsWord) {
    auto* const sleep = Make<BuffBUsl>(CodeFromString("BUsl"));
    auto* const caster = Make<Unit>(kUnitCode);
    ASSERT_TRUE(sleep && caster);
    // Starting values unlike the caster's handle make the change visible: index and serial must be
    // replaced while the extra 99 stays.
    sleep->source = AgentHandleField{4, 5, 99};
    sleep->ApplyWithSource(7.0f, caster);
    EXPECT_EQ(services.appliedValues, std::vector<Real>{7.0f});
    EXPECT_EQ(sleep->source.Handle(), caster->Handle());
    EXPECT_EQ(sleep->source.extra, 99);

    sleep->ApplyWithSource(2.0f, nullptr);
    EXPECT_EQ(sleep->source, (AgentHandleField{-1, -1, 99}));
}

TEST_F(BuffClassTest, SleepBuffEndsOnARealHitOfAUnitThatCanReact) {
    struct Case {
        const char* name;
        Real amount;
        std::uint32_t unitFlags;
        std::int32_t holdCounter;
        bool blocking;
        bool ends;
    };
    // Flags 0x100000 and 0x200000 each keep the sleeper from reacting, and 0xFFCFFFFF sets every
    // bit but those two to show that the rest do not. A hold counter of 1 blocks as well, while -1
    // does not. Negative zero compares equal to zero, so it counts as no hit.
    const Case cases[] = {
        {"a hit", 5.0f, 0, 0, false, true},
        {"a zero hit", 0.0f, 0, 0, false, false},
        {"a negative zero hit", -0.0f, 0, 0, false, false},
        {"paused", 5.0f, 0x100000, 0, false, false},
        {"being changed", 5.0f, 0x200000, 0, false, false},
        {"busy", 5.0f, 0, 1, false, false},
        {"an unmatched release", 5.0f, 0, -1, false, true},
        {"blocked", 5.0f, 0, 0, true, false},
        {"other flags", 5.0f, 0xFFCFFFFF, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.durations.clear();
        auto* const sleep = Make<BuffBUsl>(CodeFromString("BUsl"));
        ASSERT_NE(sleep, nullptr);
        Unit* const unit = UnitHolding(*sleep, 50.0f);
        ASSERT_NE(unit, nullptr);
        unit->unitFlags = c.unitFlags;
        unit->holdCounter = c.holdCounter;
        // Set on every pass, so the blocked case does not carry over into the one after it.
        services.blocking = c.blocking;
        DamageInfo hit = InitDamageInfo(c.amount, 0, nullptr, 0, 0);
        sleep->OnDamage(hit);
        // Waking shows as a single duration of 0, because OnDamage cuts the buff's time short and
        // does not remove the buff itself.
        EXPECT_EQ(services.durations, c.ends ? std::vector<Real>{0.0f} : std::vector<Real>{});
    }
}

}  // namespace
}  // namespace tessera
