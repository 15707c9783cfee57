/*
 * Checks the ability bases through objects made by the type registry: field counts, the exact
 * saved layout, loading, level queries and the cooldown of a spell. Most save tests fill an object
 * with distinct values, save it to a memory stream, and compare that with bytes written by hand or
 * with a second object loaded from it. Damaged input is made by patching a word of a good record
 * or by cutting the record short. Cooldown tests move the first clock by hand and read the service
 * calls recorded by a fake, which must exist before the cooldown starts.
 */
#include "sim/abilities/base/ability_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;

using testing::StreamBytes;

// Gives each test a fresh type registry. The registry must exist before the test classes are
// bound, and the binding must succeed before the agent classes are registered, since a failed
// ASSERT_TRUE leaves SetUp at once.
struct AbilityBaseTest : ::testing::Test {
    void SetUp() override {
        CreateTypeRegistry();
        ASSERT_TRUE(testing::BindTestClasses());
        RegisterAgentClasses();
    }
    void TearDown() override {
        // The agents go first, while the registry that they were made under still exists.
        for (Agent* agent : made) RemoveAgent(agent);
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
    template <typename T>
    T* Make(TypeCode code) {
        Agent* const agent = CreateAgent(code);
        // The agent is recorded before the cast, so one that is not a T is still removed in
        // TearDown although the test receives null.
        made.push_back(agent);
        return dynamic_cast<T*>(agent);
    }
    std::vector<Agent*> made;
};

// Gives every field-block item of the ability base its own value.
void FillBase(Ability& a) {
    a.flags = 0x2001;
    a.nextInOwnerList = AgentHandleField{3, 4, 5};
    a.disableCount = -1;
    a.hideCount = 2;
    a.blockCount = 3;
    a.pauseCount = 10;
    a.targetFlags = 11;
    a.code = CodeFromString("Ahea");
    a.level = 2;
    for (int slot = 0; slot < Ability::kLevelValueSlots; ++slot) {
        // Each value names its own place: slot 4 at level 2 holds 4 * 10 + 2 = 42, so a mix-up of
        // slots or levels shows in a comparison.
        for (int level = 0; level < 3; ++level) a.LevelTriple(slot)[level].SetValue(slot * 10.0f + level);
    }
    a.cost[0] = 7;
    a.cost[1] = 8;
    a.cost[2] = 9;
    const Real lo = 0.0f;
    const Real hi = 5.0f;
    for (int level = 0; level < 3; ++level) {
        // The bounds 0 to 5 are set before the values, and the values 1, 2 and 3 lie inside them.
        a.cooldown[level].InitBounds(&lo, &hi);
        a.cooldown[level].SetValue(1.0f + level);
    }
}

TEST_F(AbilityBaseTest, EveryBaseCountsItsItemsAndDumpsAsManyLines) {
    struct Case {
        const char* code;
        std::int32_t fields;
    };
    // The first four bases have the same count because they add no items of their own. The 48 of
    // "AAsp" is six more, which matches the four times, the item handle and the slot that a spell
    // writes after the base.
    const Case cases[] = {{"abil", 42}, {"AAin", 42}, {"powr", 42}, {"AAbt", 42}, {"AAsp", 48},
                          {"AAsm", 58}, {"ABon", 43}, {"buff", 44}, {"uref", 2}};
    for (const Case& c : cases) {
        Agent* const agent = Make<Agent>(CodeFromString(c.code));
        ASSERT_NE(agent, nullptr) << c.code;
        EXPECT_EQ(agent->GetTypeCode(), CodeFromString(c.code));
        EXPECT_EQ(agent->CountFields(0), c.fields) << c.code;
        DumpSink sink;
        agent->DumpFields(sink);
        // Counting and dumping must agree, so an item missed by one of them shows here.
        EXPECT_EQ(sink.ItemCount(), c.fields) << c.code;
    }
}

TEST_F(AbilityBaseTest, NewAbilityHasFullZeroTriplesAtLevelZero) {
    auto* const bonus = Make<AbilityABon>(CodeFromString("ABon"));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->effectContext, 0u);
    EXPECT_TRUE(bonus->effects.IsEmpty());
    EXPECT_EQ(bonus->effects.Capacity(), 0u);
    for (Ability* const a : {Make<Ability>(kAbilityCode), static_cast<Ability*>(bonus)}) {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->level, 0);
        // An index and serial of -1 is how a handle that names no agent looks in a new ability.
        EXPECT_EQ(a->nextInOwnerList, (AgentHandleField{-1, -1, 0}));
        for (int slot = 0; slot < Ability::kLevelValueSlots; ++slot) {
            const RealMemberTriple& triple = a->LevelTriple(slot);
            EXPECT_EQ(triple.count, 3);
            for (int level = 0; level < 3; ++level) EXPECT_EQ(triple[level].Value(), 0.0f);
        }
        EXPECT_EQ(a->cost.count, 3);
        EXPECT_EQ(a->cooldown.count, 3);
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(a->cost[level], 0);
            EXPECT_EQ(a->cooldown[level].Value(), 0.0f);
            EXPECT_EQ(a->cooldown[level].Minimum(), 0.0f) << "a cooldown never runs below zero";
            EXPECT_EQ(a->cooldown[level].Maximum(), std::numeric_limits<Real>::max());
        }
        EXPECT_FALSE(a->abilityTimer.IsScheduled());
    }
}

TEST_F(AbilityBaseTest, FieldBlockWritesTheBaseItemsInOrder) {
    Ability* const a = Make<Ability>(kAbilityCode);
    FillBase(*a);
    MemoryStream saved;
    a->SaveFields(saved);

    // The expected bytes are written out by hand rather than through the ability, so a changed
    // order or width in its field block fails here.
    MemoryStream e;
    e.WriteUInt32(0x2001);
    // The three words of the handle, then the disable, hide, block and pause counts and the target
    // flags.
    for (const std::int32_t v : {3, 4, 5, -1, 2, 3, 10, 11}) e.WriteInt32(v);
    e.WriteUInt32(CodeFromString("Ahea"));
    e.WriteInt32(2);
    for (int slot = 0; slot < 9; ++slot) {
        // Every triple is preceded by its count, so one triple of reals takes 16 bytes.
        e.WriteInt32(3);
        for (int level = 0; level < 3; ++level) e.WriteFloat(slot * 10.0f + level);
    }
    for (const std::int32_t v : {3, 7, 8, 9}) e.WriteInt32(v);
    e.WriteInt32(3);
    for (int level = 0; level < 3; ++level) {
        // A cooldown is saved with its range: the value, the lower bound, then the upper bound.
        e.WriteFloat(1.0f + level);
        e.WriteFloat(0.0f);
        e.WriteFloat(5.0f);
    }
    // The timer writes its own record here, so this test fixes where the record stands but not
    // what is in it.
    a->abilityTimer.Save(e);
    EXPECT_EQ(StreamBytes(saved), StreamBytes(e));
}

TEST_F(AbilityBaseTest, FieldBlockAndStateComeBackWhole) {
    auto* const a = Make<AbilityAAsm>(CodeFromString("AAsm"));
    ASSERT_NE(a, nullptr);
    FillBase(*a);
    a->durationBonus.SetValue(4.0f);
    a->item = AgentHandleField{20, 21, 22};
    a->itemSlot = 23;
    a->targetHandle = AgentHandleField{30, 31, 32};
    a->orderTargetWords = {1, 2, 3, 4};
    a->orderTargetY.SetValue(-2.0f);
    MemoryStream saved;
    a->SaveState(saved);

    auto* const back = Make<AbilityAAsm>(CodeFromString("AAsm"));
    MemoryStream in(saved.Data(), saved.Length());
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    // Nothing may be left over: the load has to read exactly as many bytes as the save wrote.
    EXPECT_EQ(in.Remaining(), 0u);
    DumpSink original;
    DumpSink loaded;
    a->DumpFields(original);
    back->DumpFields(loaded);
    EXPECT_EQ(loaded.Text(), original.Text());
    // FillBase set level 2, so slot 4 gives 4 * 10 + 2 = 42 and the cost is the third entry, 9.
    EXPECT_EQ(back->LevelValue(4), 42.0f);
    EXPECT_EQ(back->LevelCost(), 9);
    // The dumps compare the values as text; saving the loaded object again compares the whole
    // state byte by byte.
    MemoryStream again;
    back->SaveState(again);
    EXPECT_EQ(StreamBytes(again), StreamBytes(saved));
}

TEST_F(AbilityBaseTest, TripleCountAboveThreeFailsTheLoadAndKeepsTheTriple) {
    Ability* const a = Make<Ability>(kAbilityCode);
    FillBase(*a);
    MemoryStream saved;
    a->SaveFields(saved);
    // flags, the handle field, seven words: the first triple's count follows.
    const std::uint32_t firstTriple = 4 * (1 + 3 + 7);
    ASSERT_TRUE(saved.PatchUInt32(firstTriple, 4));
    Ability* const back = Make<Ability>(kAbilityCode);
    MemoryStream in(saved.Data(), saved.Length());
    back->LoadFields(in);
    EXPECT_TRUE(in.Failed());
    // The refused count must not reach the object, which still has the three zeros it was made
    // with.
    EXPECT_EQ(back->castTime.count, 3);
    EXPECT_EQ(back->castTime[0].Value(), 0.0f);
}

TEST_F(AbilityBaseTest, LevelQueriesOutsideTheTriplesAnswerZero) {
    Ability* const a = Make<Ability>(kAbilityCode);
    FillBase(*a);
    // The level is used directly as an index, so only 0, 1 and 2 are in range; the cases lie just
    // below, just above and far beyond that.
    for (const std::int32_t level : {-1, 3, 1 << 20}) {
        a->level = level;
        EXPECT_EQ(a->LevelValue(0), 0.0f) << level;
        EXPECT_EQ(a->LevelCost(), 0) << level;
        EXPECT_EQ(a->LevelCooldown(), 0.0f) << level;
    }
    a->level = 1;
    // Slot 8 is the last one, and 8 * 10 + 1 = 81; slot 9 answers zero like a level out of range.
    EXPECT_EQ(a->LevelValue(8), 81.0f);
    EXPECT_EQ(a->LevelValue(9), 0.0f);
}

TEST_F(AbilityBaseTest, AbsentPoolWatchSavesNoneAndLoadsUnchanged) {
    auto* const a = Make<AbilityAAsp>(CodeFromString("AAsp"));
    MemoryStream saved;
    a->SaveState(saved);
    // GameAgent's record (the field block included), then the pool watch's pair.
    MemoryStream record;
    // The qualified call passes by the spell's own SaveState, so the length of this record is the
    // offset at which the spell's own state begins.
    a->GameAgent::SaveState(record);
    MemoryStream pair(saved.Data() + record.Length(), 8);
    EXPECT_EQ(pair.ReadInt32(), -1);
    EXPECT_EQ(pair.ReadInt32(), -1);

    auto* const back = Make<AbilityAAsp>(CodeFromString("AAsp"));
    RefPtr<ListenerRef> kept(new ListenerRef());
    // The loading object already has a watch. A saved pair of -1 must leave that watch in place
    // rather than clear it.
    back->poolWatch = kept;
    MemoryStream in(saved.Data(), saved.Length());
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(back->poolWatch.Get(), kept.Get());
}

// A class on "AAsm" that adds one saved word.
class OneWordSpell : public AgentClass<OneWordSpell, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tspl");
    static constexpr const char* kClassName = "OneWordSpell";
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        // This one call makes the word part of the class's items, which is why the count in the
        // test below goes up by one.
        v("word", self.word);
    }
    std::uint32_t word = 0;
};

TEST_F(AbilityBaseTest, ClassOnTheCastBaseCountsTheBasePlusSeventeen) {
    OneWordSpell spell;
    // The 17 is made of the 16 items that "AAsm" has beyond the base, 58 - 42, and the one word
    // added here. The spell is a plain local, so the fixture does not remove it.
    EXPECT_EQ(spell.CountFields(0), Ability::kBaseFieldCount + 17);
}

TEST_F(AbilityBaseTest, EffectListKeepsOnlyEffectObjects) {
    auto* const bonus = Make<AbilityABon>(CodeFromString("ABon"));
    Agent* const effect = Make<Agent>(EffectObject::kTypeCode);
    Agent* const notEffect = Make<Agent>(kAbilityCode);
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(bonus->effects.Resize(2));
    // Only the first entry is filled, so the load has to bring back one named effect and one empty
    // entry.
    bonus->effects[0].Assign(effect);
    MemoryStream saved;
    bonus->SaveState(saved);

    auto* const back = Make<AbilityABon>(CodeFromString("ABon"));
    MemoryStream in(saved.Data(), saved.Length());
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    ASSERT_EQ(back->effects.Count(), 2u);
    EXPECT_EQ(back->effects[0].Get(), effect);
    EXPECT_FALSE(back->effects[1]);

    // An entry naming an agent that is not an effect object loads empty.
    const std::uint32_t firstEntry = saved.Length() - 16;
    ASSERT_TRUE(saved.PatchUInt32(firstEntry, static_cast<std::uint32_t>(notEffect->Handle().index)));
    ASSERT_TRUE(saved.PatchUInt32(firstEntry + 4, static_cast<std::uint32_t>(notEffect->Handle().serial)));
    auto* const other = Make<AbilityABon>(CodeFromString("ABon"));
    MemoryStream in2(saved.Data(), saved.Length());
    other->LoadState(in2);
    // A wrong kind of agent is dropped without failing the load, unlike a wrong count.
    ASSERT_FALSE(in2.Failed());
    EXPECT_FALSE(other->effects[0]);
}

TEST_F(AbilityBaseTest, EffectListCountsTheDataCannotHoldFailTheLoad) {
    auto* const bonus = Make<Buff>(CodeFromString("buff"));
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->effects.Resize(1));
    MemoryStream saved;
    bonus->SaveState(saved);
    MemoryStream timer;
    bonus->expiryTimer.Save(timer);
    // The record ends with the count, one entry of eight bytes and the expiry timer. Saving the
    // timer alone gives its length, and stepping back over all three finds the count.
    const std::uint32_t countAt = saved.Length() - timer.Length() - 8 - 4;
    struct Case {
        // The count patched into the record; currentLength is how long the loading buff's list
        // already is before the load.
        std::uint32_t stored;
        std::uint32_t currentLength;
        bool loads;
    };
    const Case cases[] = {
        {1, 0, true},           {1, 1, true}, {2, 1, false},  // longer than the current list
        {0xFFFF0, 0, false},                                  // within the bound but more than the data holds
        {0xFFFFFFFF, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(saved.PatchUInt32(countAt, c.stored));
        auto* const back = Make<Buff>(CodeFromString("buff"));
        ASSERT_TRUE(back->effects.Resize(c.currentLength));
        MemoryStream in(saved.Data(), saved.Length());
        back->LoadState(in);
        EXPECT_EQ(!in.Failed(), c.loads) << c.stored;
        if (!c.loads) {
            // A refused count leaves the list at the length it had.
            EXPECT_EQ(back->effects.Count(), c.currentLength) << c.stored;
        }
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A spell with every saved value of its own set.
void FillSpell(AbilityAAsp& s) {
    FillBase(s);
    s.castTimeMember.SetValue(1.5f);
    s.castPoint.SetValue(0.25f);
    s.castBackswing.SetValue(0.75f);
    s.durationBonus.SetValue(2.0f);
    // The item's words and the slot differ from one another, so a swapped pair would show in the
    // byte comparison.
    s.item = AgentHandleField{7, 8, 9};
    s.itemSlot = 3;
}

TEST_F(AbilityBaseTest, SpellWritesItsFourTimesItemAndSlotAfterTheBase) {
    auto* const s = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    ASSERT_NE(s, nullptr);
    FillSpell(*s);
    MemoryStream saved;
    s->SaveFields(saved);
    MemoryStream base;
    // Only the part shared by all abilities is written here, so whatever follows it in the spell's
    // record must be the spell's own eight words.
    AbilityBaseSave(*s, base);
    MemoryStream own;
    for (const Real v : {1.5f, 0.25f, 0.75f, 2.0f}) own.WriteFloat(v);
    for (const std::int32_t v : {7, 8, 9, 3}) own.WriteInt32(v);
    std::vector<std::uint8_t> expected = StreamBytes(base);
    const std::vector<std::uint8_t> tail = StreamBytes(own);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(StreamBytes(saved), expected);
}

TEST_F(AbilityBaseTest, SpellStateKeepsItsCooldownAndEveryCutFailsTheLoad) {
    testing::FakeAbilityServices services;
    auto* const s = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    FillSpell(*s);
    // Six seconds with one already elapsed leave five, which the loaded spell must report as well;
    // a load that restarted the timer would give six.
    s->AbilityStartCooldown(6.0f);
    AdvanceFirstClock(1.0f);
    MemoryStream saved;
    s->SaveState(saved);

    auto* const back = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    testing::ExpectStateRoundTrip(*s, *back);
    EXPECT_NEAR(back->AbilityCooldownRemaining(), 5.0f, 0.01f);

    // Inside the field block, inside the item, inside each timer record and the last byte.
    MemoryStream fields;
    s->SaveFields(fields);
    // Zero is an empty stream, and 6 falls in the middle of the second word, the first of the
    // owner-list handle.
    for (const std::uint32_t cut : {0u, 6u, fields.Length() - 10, saved.Length() - 30, saved.Length() - 1}) {
        // Each cut gets a new spell, so nothing left from an earlier partial load can affect the
        // result.
        auto* const target = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
        MemoryStream partial(saved.Data(), cut);
        target->LoadState(partial);
        EXPECT_TRUE(partial.Failed()) << "cut at " << cut << " of " << saved.Length();
    }
}

TEST_F(AbilityBaseTest, CooldownRunsOutThroughItsTimerAndCanBeShortened) {
    testing::FakeAbilityServices services;
    auto* const s = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    EXPECT_EQ(s->AbilityCooldownRemaining(), 0.0f);
    s->AbilityStartCooldown(4.0f);
    EXPECT_NE(s->flags & AbilityAAsp::kFlagCoolingDown, 0u);
    EXPECT_EQ(services.abilityCalls, (std::vector<std::string>{"refresh"}));
    AdvanceFirstClock(1.0f);
    EXPECT_NEAR(s->AbilityCooldownRemaining(), 3.0f, 0.01f);
    // The part done is a fraction of the whole: 1 of 4 seconds is 0.25.
    EXPECT_NEAR(s->AbilityCooldownDone(), 0.25f, 0.01f);
    // Hiding makes both queries answer zero but does not stop the timer, which is still running
    // when the flag is cleared again.
    s->flags |= AbilityAAsp::kFlagCooldownHidden;
    EXPECT_EQ(s->AbilityCooldownRemaining(), 0.0f);
    EXPECT_EQ(s->AbilityCooldownDone(), 0.0f);
    s->flags &= ~AbilityAAsp::kFlagCooldownHidden;

    s->ShortenCooldown();
    EXPECT_NEAR(s->AbilityCooldownRemaining(), AbilityAAsp::kShortCooldown, 0.001f);
    AdvanceFirstClock(0.05f);
    EXPECT_EQ(s->flags & AbilityAAsp::kFlagCoolingDown, 0u) << "the end comes through the timer";
    // One refresh came from the start, so the shortening and the end together add only one more.
    EXPECT_EQ(services.abilityCalls, (std::vector<std::string>{"refresh", "refresh"}));
    EXPECT_FALSE(s->cooldownTimer.IsScheduled());
}

TEST_F(AbilityBaseTest, ShorteningLeavesAlmostEndedAndIdleCooldownsAlone) {
    testing::FakeAbilityServices services;
    auto* const nearlyDone = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    nearlyDone->AbilityStartCooldown(1.0f);
    AdvanceFirstClock(0.995f);
    // The node stands for the running timer: if it is still the same one afterwards, the cooldown
    // was not started again.
    const TimerNode* const node = nearlyDone->cooldownTimer.Node();
    nearlyDone->ShortenCooldown();
    EXPECT_EQ(nearlyDone->cooldownTimer.Node(), node) << "0.005 left is not restarted";

    // A timer running without the cooling-down flag is not the spell's cooldown.
    auto* const idle = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    // Starting the timer directly leaves kFlagCoolingDown clear, so ShortenCooldown has to leave
    // all three seconds alone.
    idle->cooldownTimer.Start(3.0f, AbilityAAsp::kEventCooldownEnd, idle, false, false);
    idle->ShortenCooldown();
    EXPECT_NEAR(idle->cooldownTimer.GetRemaining(), 3.0f, 0.001f);
}

}  // namespace
}  // namespace tessera
