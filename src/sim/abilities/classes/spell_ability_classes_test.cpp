
/*
 * Tests spell abilities and buffs in three ways: their saved layout and state, the small values
 * they compute, and what they ask of the game, which a fake of the ability services records. Most
 * tests make an agent by its type code, set its fields directly and then compare a result, the
 * last words of its saved state or the fake's logs. The state tests find words by counting back
 * from the end of the stream, so a change in the order or size of a class's last members moves
 * their offsets. The ward's table test has a fixture of its own, because it needs the object data
 * tables together with the class registry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_ref.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/ability_abrf.h"
#include "sim/abilities/classes/ability_acyc.h"
#include "sim/abilities/classes/ability_aefn.h"
#include "sim/abilities/classes/ability_aesn.h"
#include "sim/abilities/classes/ability_aeye.h"
#include "sim/abilities/classes/ability_ahav.h"
#include "sim/abilities/classes/ability_ahfa.h"
#include "sim/abilities/classes/ability_ahwd.h"
#include "sim/abilities/classes/ability_aiil.h"
#include "sim/abilities/classes/ability_ambt.h"
#include "sim/abilities/classes/ability_aomi.h"
#include "sim/abilities/classes/ability_aosf.h"
#include "sim/abilities/classes/buff_bcyc.h"
#include "sim/abilities/classes/buff_beye.h"
#include "sim/abilities/classes/buff_biil.h"
#include "sim/abilities/classes/buff_bomi.h"
#include "sim/units/damage_info.h"
#include "sim/units/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::LastWords;

using SpellAbilityTest = testing::ClassRegistryTest;

// One word of an empty handle: index and serial are both saved as -1, so an empty handle shows up
// as two of these in a row.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The bytes an idle timer's own record takes.
std::uint32_t IdleTimerBytes() {
    // Measured from a real save instead of written as a number, so the offsets counted back over a
    // timer follow its format.
    TimerMember timer;
    MemoryStream stream;
    timer.Save(stream);
    return stream.Length();
}

using testing::ClassLayoutCase;

TEST_F(SpellAbilityTest, FieldCountsAndOwnItemsFollowTheirBases) {
    // The number counts inherited fields too, and the names are the ones added above the common
    // base. Aeye with one name has 58 and Aeat with two has 59. AOmi counts each of its ten
    // images: 13 names on a base of 47 give 60, and the same base gives AHds its 48.
    const ClassLayoutCase cases[] = {
        {"AHav", 49, {"spellWord", "avatarHandle"}},
        {"AHds", 48, {"spellWord"}},
        {"Btrv", 42, {}},
        {"Aeye", 58, {"targetValueD"}},
        {"Ahwd", 58, {"targetValueD"}},
        {"AOmi",
         60,
         {"spellWord", "imageHandle", "images[0]", "images[1]", "images[2]", "images[3]", "images[4]",
          "images[5]", "images[6]", "images[7]", "images[8]", "images[9]", "imageWord"}},
        {"AIil", 58, {"targetValueD"}},
        {"AOsf", 48, {"spellWord"}},
        {"Acyc", 58, {"targetValueD"}},
        {"Aeat", 59, {"targetValueD", "eatValue"}},
        {"Aroa", 48, {"spellWord"}},
        {"Ashm", 45, {"shadowValueA", "shadowValueB", "shadowValueC"}},
        {"AEfn", 58, {"targetValueD"}},
        {"AEmb", 59, {"targetValueD", "embersHandle"}},
        {"Aesn", 59, {"targetValueD", "sentinelWord"}},
        {"BHds", 44, {"buffValue"}},
        {"Bcyc", 48, {"buffValue", "cycloneHandle", "cycloneValueA", "cycloneValueB", "cycloneValueC"}},
        {"Abrf", 52, {"valueA", "valueB", "wordH", "wordI"}},
        {"Afae", 58, {"targetValueD"}},
        {"Ambt", 60, {"targetValueD", "manaHandle", "manaValue"}},
        {"BTLF", 45, {"buffValue", "barValue"}},
        {"Beye", 45, {"barValue"}},
        {"Bhwd", 45, {"barValue"}},
        {"BOmi", 47, {"barValue", "factor", "secondValue"}},
        {"BIil", 47, {"factor", "secondValue"}},
        {"BOsf", 46, {"barValue", "spiritHandle"}},
        {"Bsha", 45, {"buffValue", "stunWord"}},
        {"Bfae", 46, {"stunWord", "fireValue"}},
    };
    // Whatever the class keeps comes back from its own state.
    testing::ExpectLayoutsAndRoundTrips(cases, testing::RoundTrip::kStateOnly);
}

TEST(SpellAbility, QuarterFacingOfTheEye) {
    struct Case {
        std::int32_t degrees;
        std::int32_t facing;
    };
    // The expected facing is cut toward zero to a whole quarter and then wrapped into 0 to 270. So
    // 179 gives 90, not the nearer 180, and -100 gives -90, which is 270; wrapping first to 260
    // and cutting down would give 180. 1000 holds 11 quarters, 990, which is 270 after two full
    // turns.
    const Case cases[] = {
        {0, 0},     {360, 0},    {450, 90},  {-100, 270}, {90, 90},    {179, 90},
        {-90, 270}, {-180, 180}, {-359, 90}, {720, 0},    {-450, 270}, {1000, 270},
    };
    for (const Case& c : cases) EXPECT_EQ(QuarterFacingDegrees(c.degrees), c.facing) << c.degrees;
}

TEST_F(SpellAbilityTest, SmallAnswers) {
    auto* const avatar = Make<AbilityAHav>(CodeFromString("AHav"));
    ASSERT_NE(avatar, nullptr);
    struct FlagCase {
        std::uint32_t flags;
        Real value;
    };
    // Bit 0x10000 alone decides: 0xFFFEFFFF has every other bit set and still gives 0.5, while
    // 0x10001 gives 0 in spite of its extra bit.
    for (const FlagCase& c :
         {FlagCase{0, 0.5f}, FlagCase{0x10000, 0.0f}, FlagCase{0xFFFEFFFF, 0.5f}, FlagCase{0x10001, 0.0f}}) {
        avatar->flags = c.flags;
        EXPECT_EQ(avatar->GetAvatarValue(), c.value) << std::hex << c.flags;
    }

    // Per-level slot 7 follows the level index.
    auto* const fan = Make<AbilityAEfn>(CodeFromString("AEfn"));
    ASSERT_NE(fan, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) fan->levelValues[7][level].SetValue(10.0f + level);
    // A different value in the neighbouring slot, at a level that is asked for, shows a read from
    // the wrong slot: level 1 must give 11, not 99.
    fan->levelValues[6][1].SetValue(99.0f);
    for (std::int32_t level = 0; level < 3; ++level) {
        fan->levelIndex = level;
        EXPECT_EQ(fan->GetLevelSlot7(), 10.0f + level);
    }

    // Without a path grid no point fails the pathing test; the framework's check refuses nothing.
    auto* const eye = Make<AbilityAeye>(CodeFromString("Aeye"));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->CheckPointTarget(Vector2{100.0f, -40.0f}), 0);
    // Without an owner the effect makes nothing.
    eye->PlaceEye(0.0f, 0.0f);

    auto* const ward = Make<AbilityAhwd>(CodeFromString("Ahwd"));
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->GetWardValue(), 0.0f);  // no ability table
}

// The ward reads the ability table, whose rows are keyed by the code's characters: a registry
// and the object data tables together.
class WardValueTest : public testing::ObjectDataTest {
  protected:
    // The base's data tables come up first, then the classes are bound, the registry is made and
    // the classes are registered in it. A failed ASSERT here makes gtest skip the test body, but
    // TearDown still runs.
    void SetUp() override {
        testing::ObjectDataTest::SetUp();
        ASSERT_TRUE(testing::BindTestClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
    }
    // Undone in the opposite order: the registry and the subscription table go while the data
    // tables are still there.
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        testing::ObjectDataTest::TearDown();
    }
};

TEST_F(WardValueTest, TheWardValueIsTheLevelOneColumnOfItsDataAbility) {
    // The ward's own row is a decoy. The value has to come from the "Aoar" row, 0.25; a 9 would
    // mean the ward read its own row, and 0.5 that it took the level 2 column.
    WriteTable("abilities\\ability_data",
               {{"abilityId", "DataA1", "DataA2"}, {"Ahwd", "9", "9"}, {"Aoar", "0.25", "0.5"}});
    Agent* const agent = CreateAgent(AbilityAhwd::kTypeCode);
    auto* const ward = dynamic_cast<AbilityAhwd*>(agent);
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->GetWardValue(), 0.25f);
}

// The eye is made for the owner's player at the point, then gets a "Beye" buff for the level's
// slot-5 value plus spellValueD, and the owner's unit event names it; without a unit nothing
// follows.
TEST_F(SpellAbilityTest, EyeIsMadeForTheOwnersPlayerAndGetsItsBuff) {
    // The fake is handed to nobody: it receives the calls by being alive, so it is made before the
    // eye acts.
    testing::FakeAbilityServices services;
    auto* const owner = Make<Unit>(kUnitCode);
    auto* const eyeUnit = Make<Unit>(kUnitCode);
    auto* const eye = Make<AbilityAeye>(CodeFromString("Aeye"));
    ASSERT_TRUE(owner && eyeUnit && eye);
    owner->ownerIndex = 3;
    eye->SetOwnerUnit(owner, nullptr);
    // Slot 5 holds 10, 20 and 30. Level index 1 picks 20, and with spellValueD's 0.5 the buff must
    // last 20.5.
    for (std::int32_t level = 0; level < 3; ++level) eye->levelValues[5][level].SetValue(10.0f * (level + 1));
    eye->spellValueD.SetValue(0.5f);
    eye->levelIndex = 1;

    // The fake has no unit to give yet, so this call shows the request alone: it is recorded with
    // its arguments, and no buff, attachment or event may follow.
    eye->PlaceEye(12.0f, -8.0f);
    ASSERT_EQ(services.unitsCreated.size(), 1u);
    const auto& made = services.unitsCreated[0];
    EXPECT_EQ(made.player, 3);
    EXPECT_EQ(made.unitType, AbilityAeye::kEyeUnitCode);
    EXPECT_EQ(made.x, 12.0f);
    EXPECT_EQ(made.y, -8.0f);
    EXPECT_EQ(made.facing, 0.0f);
    EXPECT_EQ(made.options, 0x502u);
    EXPECT_EQ(made.argument, 1);
    EXPECT_EQ(made.extra, -1);
    EXPECT_TRUE(services.buffsApplied.empty()) << "no unit was made";
    EXPECT_TRUE(services.added.empty());
    EXPECT_TRUE(services.posted.empty());

    // The same call again, now with a unit coming back. The buff is added to the new unit, while
    // the event is posted on the owner with the new unit as its subject.
    services.unitToCreate = eyeUnit;
    eye->PlaceEye(12.0f, -8.0f);
    ASSERT_EQ(services.buffsApplied.size(), 1u);
    Agent* const buff = services.buffsApplied[0].buff;
    EXPECT_EQ(services.buffsApplied[0].buffCode, AbilityAeye::kEyeBuffCode);
    EXPECT_EQ(services.buffsApplied[0].unit, eyeUnit);
    EXPECT_EQ(services.buffsApplied[0].duration, 20.5f);
    EXPECT_EQ(services.added, (std::vector<std::pair<Agent*, Agent*>>{{eyeUnit, buff}}));
    EXPECT_EQ(services.posted, (std::vector<std::pair<Agent*, Agent*>>{{owner, eyeUnit}}));
}

TEST_F(SpellAbilityTest, ImageArrayStartsFullAndRefusesMoreThanItHolds) {
    auto* const images = Make<AbilityAOmi>(CodeFromString("AOmi"));
    ASSERT_NE(images, nullptr);
    // The array has its ten entries from the start, each an empty handle, so ten is also the size
    // a later load is measured against.
    EXPECT_EQ(images->images.count, 10);
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(images->images[i], AgentHandleField{}) << i;

    // The block with the images' count raised to 11 and an eleventh handle after the tenth.
    images->images[9] = {90, 91, 92};
    MemoryStream block;
    images->SaveFields(block);
    // Counted back from the end: 4 bytes of imageWord, ten handles of three words (12 bytes) each,
    // and the 4 bytes of the count itself.
    const std::uint32_t countAt = block.Length() - 4 - 10 * 12 - 4;
    ASSERT_TRUE(block.PatchUInt32(countAt, 11));

    auto* const target = Make<AbilityAOmi>(CodeFromString("AOmi"));
    ASSERT_NE(target, nullptr);
    // Values that neither a new ability nor the block holds. If the load wrote even one handle
    // before refusing the count, the comparison below would show it.
    const AgentHandleField sentinel{-5, -6, -7};
    for (std::int32_t i = 0; i < 10; ++i) target->images[i] = sentinel;
    MemoryStream reader(block.Data(), block.Length());
    target->LoadFields(reader);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(target->images.count, 10);
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(target->images[i], sentinel) << i;

    // A smaller count loads, and later loads are held to it.
    ASSERT_TRUE(block.PatchUInt32(countAt, 2));
    MemoryStream shorter;
    // Keeps everything up to and including the count, then two handles of 12 bytes; the image word
    // is written straight after them. Reaching the end with imageWord 7 proves that the load read
    // exactly two handles.
    shorter.WriteBytes(block.Data(), countAt + 4 + 2 * 12);
    shorter.WriteUInt32(7);  // imageWord
    MemoryStream again(shorter.Data(), shorter.Length());
    target->LoadFields(again);
    EXPECT_FALSE(again.Failed());
    EXPECT_TRUE(again.AtEnd());
    EXPECT_EQ(target->images.count, 2);
    EXPECT_EQ(target->imageWord, 7u);
}

TEST_F(SpellAbilityTest, SpiritWordsTravelInTheStateEvenWhenZero) {
    auto* const spirits = Make<AbilityAOsf>(CodeFromString("AOsf"));
    ASSERT_NE(spirits, nullptr);
    MemoryStream fresh;
    spirits->SaveState(fresh);
    // The state ends with the count, 3, and then its three words, written even though they are
    // zero. These 16 bytes are why the count is patched at Length - 16 further down.
    EXPECT_EQ(LastWords(fresh, 4), (std::vector<std::uint32_t>{3, 0, 0, 0}));

    spirits->spiritWords[1] = 0xABCD;
    auto* const copy = Make<AbilityAOsf>(CodeFromString("AOsf"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*spirits, *copy);
    EXPECT_EQ(copy->spiritWords[1], 0xABCDu);

    // A count of 4 fails the load and leaves the words as they were.
    MemoryStream state;
    spirits->SaveState(state);
    ASSERT_TRUE(state.PatchUInt32(state.Length() - 16, 4));
    // A fourth word goes with the count of 4, so the load fails because of the count and not
    // because the bytes run out.
    state.WriteUInt32(0x5555);
    // The stream holds 0 for this word, so a load that wrote any words before failing would wipe
    // the 0x77.
    copy->spiritWords[2] = 0x77;
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(copy->spiritWords.count, 3);
    EXPECT_EQ(copy->spiritWords[2], 0x77u);
}

TEST_F(SpellAbilityTest, WatchPointersAreSavedAsHandlesBeforeTheTimers) {
    // LastWords counts in 32-bit words, so the timer's bytes are turned into words once here.
    const std::uint32_t timerWords = IdleTimerBytes() / 4;
    auto* const cyclone = Make<AbilityAcyc>(CodeFromString("Acyc"));
    auto* const sentinel = Make<AbilityAesn>(CodeFromString("Aesn"));
    auto* const illusion = Make<AbilityAIil>(CodeFromString("AIil"));
    ASSERT_TRUE(cyclone && sentinel && illusion);

    MemoryStream empty;
    sentinel->SaveState(empty);
    // Two handle words followed by one idle timer: the first two entries are the watch pointer,
    // which proves that it is written ahead of the timer.
    const std::vector<std::uint32_t> tail = LastWords(empty, 2 + timerWords);
    EXPECT_EQ(tail[0], kNone);
    EXPECT_EQ(tail[1], kNone);

    // A stored handle that names nothing live still gives a (new, empty) reference on load.
    auto* const watch = new PositionListenerRef();
    watch->SetHandle(ObjectHandle{12345, 6});
    cyclone->watchRef = platform::objects::RefPtr<PositionListenerRef>(watch);
    MemoryStream state;
    cyclone->SaveState(state);
    // The cyclone ability has no timer after its pointer, so the handle is the very end of its
    // state.
    EXPECT_EQ(LastWords(state, 2), (std::vector<std::uint32_t>{12345, 6}));
    auto* const copy = Make<AbilityAcyc>(CodeFromString("Acyc"));
    ASSERT_NE(copy, nullptr);
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    ASSERT_NE(copy->watchRef, nullptr);
    // The load must make a reference of its own, not share the saved ability's, and its handle is
    // empty because 12345, 6 names nothing that lives.
    EXPECT_NE(copy->watchRef.Get(), watch);
    EXPECT_EQ(copy->watchRef->Handle(), kNoHandle);

    // A stored (-1, -1) keeps what the loading ability holds.
    MemoryStream none;
    illusion->SaveState(none);
    auto* const holder = Make<AbilityAIil>(CodeFromString("AIil"));
    ASSERT_NE(holder, nullptr);
    // On a new ability an empty reference would look the same whether the load kept it or cleared
    // it, so the holder is given one first.
    holder->watchRef = platform::objects::RefPtr<PositionListenerRef>(new PositionListenerRef());
    const PositionListenerRef* const kept = holder->watchRef.Get();
    MemoryStream noneReader(none.Data(), none.Length());
    holder->LoadState(noneReader);
    EXPECT_FALSE(noneReader.Failed());
    EXPECT_EQ(holder->watchRef.Get(), kept);
}

TEST_F(SpellAbilityTest, CycloneBuffSavesItsTwoEffectsThenItsTimer) {
    const std::uint32_t timerWords = IdleTimerBytes() / 4;
    auto* const buff = Make<BuffBcyc>(CodeFromString("Bcyc"));
    ASSERT_NE(buff, nullptr);
    MemoryStream empty;
    buff->SaveState(empty);
    // Four words for the two effects, index and serial each, and then the timer.
    const std::vector<std::uint32_t> tail = LastWords(empty, 4 + timerWords);
    EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 4),
              (std::vector<std::uint32_t>{kNone, kNone, kNone, kNone}));

    Agent* const effect = CreateAgent(CodeFromString("+EIm"));
    Agent* const notEffect = CreateAgent(CodeFromString("MOcl"));
    ASSERT_TRUE(effect && notEffect);
    // Just the second effect is filled, so a save or load that swapped the two would show up in
    // the copy.
    buff->effectB.Assign(effect);
    ASSERT_TRUE(buff->effectB);
    auto* const copy = Make<BuffBcyc>(CodeFromString("Bcyc"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*buff, *copy);
    EXPECT_FALSE(copy->effectA);
    EXPECT_EQ(copy->effectB.Get(), effect);

    // A stored handle of an agent that is no effect object loads as empty.
    MemoryStream state;
    buff->SaveState(state);
    const ObjectHandle other = notEffect->Handle();
    // Back over the timer's bytes and then the 8 bytes of the second effect's handle. The index is
    // patched here and the serial 4 bytes later; both must change for the handle to name the other
    // agent.
    const std::uint32_t effectBAt = state.Length() - 4 * timerWords - 8;
    ASSERT_TRUE(state.PatchUInt32(effectBAt, static_cast<std::uint32_t>(other.index)));
    ASSERT_TRUE(state.PatchUInt32(effectBAt + 4, static_cast<std::uint32_t>(other.serial)));
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // The copy held the effect from the round trip above, so empty here also means that the load
    // replaced the old value. A wrong kind of agent is no failure of the stream.
    EXPECT_FALSE(copy->effectB);
    copy->effectB.Release();
    buff->effectB.Release();
}

// Ambt's state ends with its effect (index, serial), its timer, then its watch pointer.
TEST_F(SpellAbilityTest, ManaAbilitySavesEffectTimerThenPointerAndAnswersItsCastOrder) {
    const std::uint32_t timerWords = IdleTimerBytes() / 4;
    auto* const mana = Make<AbilityAmbt>(CodeFromString("Ambt"));
    ASSERT_NE(mana, nullptr);
    MemoryStream fresh;
    mana->SaveState(fresh);
    // The four extra words are two handle pairs with the timer between them: the effect in front
    // and the watch pointer behind, which is why the checks look at both ends.
    const std::vector<std::uint32_t> tail = LastWords(fresh, 4 + timerWords);
    EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 2),
              (std::vector<std::uint32_t>{kNone, kNone}));
    EXPECT_EQ(std::vector<std::uint32_t>(tail.end() - 2, tail.end()),
              (std::vector<std::uint32_t>{kNone, kNone}));

    Agent* const effect = CreateAgent(CodeFromString("+EIm"));
    ASSERT_NE(effect, nullptr);
    mana->manaEffect.Assign(effect);
    mana->manaValue.SetValue(7.5f);
    auto* const copy = Make<AbilityAmbt>(CodeFromString("Ambt"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*mana, *copy);
    EXPECT_EQ(copy->manaEffect.Get(), effect);
    copy->manaEffect.Release();
    mana->manaEffect.Release();

    // A state cut inside the effect fails the load rather than reading past the end.
    MemoryStream state;
    mana->SaveState(state);
    // The tail from the effect on is 4 + timerWords words long. Cutting 3 + timerWords of them
    // leaves one, the effect's index without its serial.
    MemoryStream cut(state.Data(), state.Length() - 4 * (3 + timerWords));
    copy->LoadState(cut);
    EXPECT_TRUE(cut.Failed());

    struct StatusCase {
        std::uint32_t orderId;
        std::int32_t status;
    };
    // Of the four ids asked, 0xD00BD alone gets a status, 12. The two ids right after it show that
    // the answer belongs to one order and not to a range.
    for (const StatusCase& c :
         {StatusCase{0xD00BD, 12}, StatusCase{0xD00BE, 0}, StatusCase{0xD00BF, 0}, StatusCase{0, 0}}) {
        EXPECT_EQ(mana->GetOrderStatus(c.orderId), c.status) << std::hex << c.orderId;
    }
    for (std::int32_t level = 0; level < 3; ++level) mana->levelValues[7][level].SetValue(2.0f * level);
    // Again a decoy in the next slot at the level being asked: level 1 must give 2, not 99.
    mana->levelValues[8][1].SetValue(99.0f);
    mana->levelIndex = 1;
    EXPECT_EQ(mana->GetLevelSlot7(), 2.0f);
}

// Abrf writes every item of its base's state before its own timer.
TEST_F(SpellAbilityTest, BearFormTimerFollowsTheWholeMorphState) {
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    auto* const form = Make<AbilityAbrf>(CodeFromString("Abrf"));
    ASSERT_TRUE(morph && form);
    // Two pairs make the list part of the state non-empty. With an empty list, a form that left
    // the pairs out of its state could still pass the length check.
    morph->pairList.assign(2, AbilityAmor::Pair{1, 2});
    form->pairList = morph->pairList;
    MemoryStream base;
    morph->SaveState(base);
    MemoryStream full;
    form->SaveState(full);
    // Both abilities hold the same list, so any difference in length beyond one idle timer means
    // that the form skips or adds something in its base's state.
    ASSERT_EQ(full.Length(), base.Length() + IdleTimerBytes());

    auto* const copy = Make<AbilityAbrf>(CodeFromString("Abrf"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*form, *copy);
    EXPECT_EQ(copy->pairList, form->pairList);
}

// BOmi's setters own one flag each; its damage pre-pass scales the hit's two amounts only.
TEST_F(SpellAbilityTest, ImageBuffFlagsAndDamageScaling) {
    auto* const image = Make<BuffBOmi>(CodeFromString("BOmi"));
    ASSERT_NE(image, nullptr);
    using Setter = std::uint32_t (BuffBOmi::*)(bool);
    struct FlagCase {
        Setter set;
        std::uint32_t flag;
    };
    for (const FlagCase& c : {FlagCase{&BuffBOmi::SetFlagA, 0x2}, FlagCase{&BuffBOmi::SetFlagB, 0x4},
                              FlagCase{&BuffBOmi::SetFlagC, 0x8}}) {
        // 0xF0F0F0F1 has the bits 0x2, 0x4 and 0x8 clear, so setting one must add exactly that
        // bit. The clearing half starts from all ones for the same reason. Each setter also
        // returns the new flags word.
        image->flags = 0xF0F0F0F1;
        EXPECT_EQ((image->*c.set)(true), 0xF0F0F0F1 | c.flag);
        EXPECT_EQ(image->flags, 0xF0F0F0F1 | c.flag);
        image->flags = 0xFFFFFFFF;
        EXPECT_EQ((image->*c.set)(false), 0xFFFFFFFF & ~c.flag);
    }

    image->factor.SetValue(0.5f);
    DamageInfo damage;
    // The flags, the kind and the extra word get values of their own, so a pre-pass that touched
    // more than the two amounts would be noticed.
    damage.flags = 0x12;
    damage.amount = 40.0f;
    damage.kind = 0x10000;
    damage.extraAmount = 6.0f;
    damage.extraWord = 9;
    EXPECT_EQ(image->PreDamage(damage), 0);
    // Half of 40 and half of 6: both amounts are scaled by the same factor, in place.
    EXPECT_EQ(damage.amount, 20.0f);
    EXPECT_EQ(damage.extraAmount, 3.0f);
    EXPECT_EQ(damage.flags, 0x12u);
    EXPECT_EQ(damage.kind, 0x10000u);
    EXPECT_EQ(damage.extraWord, 9u);

    // The illusion buff keeps its base's behaviour.
    auto* const illusion = Make<BuffBIil>(CodeFromString("BIil"));
    ASSERT_NE(illusion, nullptr);
    // A factor above 1 enlarges the hit, 5 to 10, so the factor isn't held to a reduction.
    illusion->factor.SetValue(2.0f);
    damage.amount = 5.0f;
    illusion->PreDamage(damage);
    EXPECT_EQ(damage.amount, 10.0f);
}

// The eye's buff holds its unit in the timed state from its apply to its removal, and asks for the
// owner's refresh when it goes.
TEST_F(SpellAbilityTest, EyeBuffHoldsItsUnitsTimedState) {
    testing::FakeAbilityServices services;
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const buff = Make<BuffBeye>(CodeFromString("Beye"));
    ASSERT_TRUE(unit && buff);
    Buff& asBuff = *buff;
    asBuff.ApplyToUnit(*unit, 4.0f);
    ASSERT_EQ(services.buffsApplied.size(), 1u);
    EXPECT_EQ(services.buffsApplied[0].unit, unit);
    EXPECT_EQ(services.buffsApplied[0].duration, 4.0f);
    // The state is a count with a flag beside it: the first holder brings the count to 1 and sets
    // the flag, and when the count is back at 0 the flag must be clear too.
    EXPECT_EQ(unit->timedStateCount, 1u);
    EXPECT_NE(unit->unitFlags & Unit::kFlagTimedState, 0u);

    // RemoveBuff takes no unit, so the buff must know its owner by then to give the count back to
    // the right one.
    buff->SetOwnerUnit(unit, nullptr);
    asBuff.RemoveBuff();
    EXPECT_EQ(unit->timedStateCount, 0u);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagTimedState, 0u);
    EXPECT_EQ(services.abilityCalls, (std::vector<std::string>{"refreshAfterBuff"}));
    EXPECT_EQ(services.removals, 0) << "the eye's removal is its own";
}

// "AHfa" takes a shot over only when it is ready and takes the record's kind; a live target whose
// abilities accept the offered order keeps the shot's value, others get the level's slot-1 value.
TEST_F(SpellAbilityTest, ArrowAbilityTakesShotsOverAsItsChecksAllow) {
    testing::FakeAbilityServices services;
    services.uiString = "arrow art";
    auto* const arrows = Make<AbilityAHfa>(CodeFromString("AHfa"));
    auto* const target = Make<Unit>(kUnitCode);
    ASSERT_TRUE(arrows && target);
    // Slot 1 holds 5, 6 and 7, and level index 2 picks the 7 expected at the end.
    for (std::int32_t level = 0; level < 3; ++level) arrows->levelValues[1][level].SetValue(5.0f + level);
    arrows->levelIndex = 2;
    HandleRef none;
    HandleRef live;
    live.SetHandle(target->Handle());

    AttackLaunchRecord record;
    record.flags = AttackLaunchRecord::kFlagAutomatic;
    // TakeOverShot answers 0 at every stage of this test, taken over or not, so what it did is
    // read from the record's art and the fake's logs.
    EXPECT_EQ(arrows->TakeOverShot(live, record), 0);
    EXPECT_TRUE(services.shotKinds.empty()) << "not ready: nothing more is asked";
    EXPECT_EQ(record.missileArt, nullptr);

    services.autoCastReady = 1;
    EXPECT_EQ(arrows->TakeOverShot(live, record), 0);
    // The kind asked about comes from the record: true for the automatic flag here, false once the
    // flags are cleared below.
    EXPECT_EQ(services.shotKinds, std::vector<bool>{true});
    EXPECT_EQ(record.missileArt, nullptr) << "a shot it does not take keeps its art";

    services.takesShot = true;
    // From here the ability takes the shot and the target's abilities accept the offered order, so
    // the art changes but no value is recorded.
    services.dispatchAnswer = 1;
    EXPECT_EQ(arrows->TakeOverShot(live, record), 0);
    EXPECT_STREQ(record.missileArt, "arrow art");
    EXPECT_EQ(services.dispatchedOrders, std::vector<std::uint32_t>{AbilityAHfa::kOfferedOrderId});
    EXPECT_TRUE(services.shotValues.empty()) << "the target's ability accepted";

    record.flags = 0;
    // The fake would still accept the order, but an empty handle leaves no target to offer it to,
    // so the level's value, 7, is used.
    EXPECT_EQ(arrows->TakeOverShot(none, record), 0);
    EXPECT_EQ(services.shotKinds.back(), false);
    ASSERT_EQ(services.shotValues.size(), 1u);
    EXPECT_EQ(services.shotValues[0].first, 7.0f);
    EXPECT_EQ(services.shotValues[0].second, AbilityAHfa::kShotValueKind);
}

}  // namespace
}  // namespace tessera
