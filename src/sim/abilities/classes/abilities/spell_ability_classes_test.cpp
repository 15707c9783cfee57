// The spell abilities: their field blocks, small answers, the eye's facing, and the image and spirit
// states.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_ref.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/abilities/ability_abrf_caster_form_change.h"
#include "sim/abilities/classes/abilities/ability_acyc_lift_out_of_play.h"
#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"
#include "sim/abilities/classes/abilities/ability_aesn_tree_sentry.h"
#include "sim/abilities/classes/abilities/ability_aeye_place_eye.h"
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"
#include "sim/abilities/classes/abilities/ability_ahfa_attack_modifier.h"
#include "sim/abilities/classes/abilities/ability_ahwd_healing_ward.h"
#include "sim/abilities/classes/abilities/ability_ambt_mana_transfer.h"
#include "sim/abilities/classes/abilities/ability_aomi_decoy_images.h"
#include "sim/abilities/classes/abilities/ability_aosf_summon_timed_units.h"
#include "sim/abilities/classes/buffs/buff_bcyc_out_of_play.h"
#include "sim/abilities/classes/buffs/buff_beye_eye_timed_life.h"
#include "sim/abilities/classes/buffs/buff_biil_item_illusion.h"
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"
#include "sim/abilities/classes/items/ability_aiil_item_illusion.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::LastWords;

using SpellAbilityTest = testing::ClassRegistryTest;

using testing::kNone;

using testing::ClassLayoutCase;

// Each row gives a class code, the number of items in its field block and the names that end it.
// The list often starts with the last item of the base, which shows where the own items begin:
// Aeat has the 58 items up to orderTargetY plus three, making 61. In AOmi, 48 items up to
// itemSlot, one marker, ten images and wasSelected make 60.
TEST_F(SpellAbilityTest, FieldCountsAndOwnItemsFollowTheirBases) {
    const ClassLayoutCase cases[] = {
        {"AHav", 49, {"itemSlot", "avatarHandle"}},
        {"AHds", 48, {"itemSlot"}},
        {"Btrv", 42, {}},
        {"Aeye", 58, {"orderTargetY"}},
        {"Ahwd", 58, {"orderTargetY"}},
        {"AOmi",
         60,
         {"itemSlot", "markerObject", "images[0]", "images[1]", "images[2]", "images[3]", "images[4]",
          "images[5]", "images[6]", "images[7]", "images[8]", "images[9]", "wasSelected"}},
        {"AIil", 58, {"orderTargetY"}},
        {"AOsf", 48, {"itemSlot"}},
        {"Acyc", 58, {"orderTargetY"}},
        {"Aeat", 61, {"orderTargetY", "eatValue", "eatCastPoint", "eatChannelTime"}},
        {"Aroa", 48, {"itemSlot"}},
        {"Ashm", 45, {"idleDelay", "nightFadeTime", "fadeTime"}},
        {"AEfn", 58, {"orderTargetY"}},
        {"AEmb", 59, {"orderTargetY", "embersHandle"}},
        {"Aesn", 59, {"orderTargetY", "sentinelWord"}},
        {"BHds", 44, {"remaining"}},
        {"Bcyc", 48, {"remaining", "source", "startX", "startY", "landingRemainder"}},
        {"Abrf", 52, {"reservedValueA", "reservedValueB", "formA", "formB"}},
        {"Afae", 58, {"orderTargetY"}},
        {"Ambt", 60, {"orderTargetY", "manaHandle", "manaValue"}},
        {"BTLF", 45, {"remaining", "barValue"}},
        {"Beye", 45, {"barValue"}},
        {"Bhwd", 45, {"barValue"}},
        {"BOmi", 47, {"barValue", "factor", "secondValue"}},
        {"BIil", 47, {"factor", "secondValue"}},
        {"BOsf", 46, {"barValue", "spiritHandle"}},
        {"Bsha", 45, {"remaining", "stunWord"}},
        {"Bfae", 46, {"stunWord", "fireValue"}},
    };
    // Whatever the class keeps comes back from its own state.
    testing::ExpectLayoutsAndRoundTrips(cases, testing::RoundTrip::kStateOnly);
}

// The angle is cut toward zero to a multiple of 90 and then wrapped into 0 to 270. Thus 179 gives
// 90, and 1000 becomes 990 and then 270. Negative angles are cut toward zero as well: -100 becomes
// -90 and then 270, and -359 becomes -270 and then 90. Wrapping first would turn -359 into 1 and
// answer 0 instead.
TEST(SpellAbility, QuarterFacingOfTheEye) {
    struct Case {
        std::int32_t degrees;
        std::int32_t facing;
    };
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
    // Bit 0x10000 alone decides the answer: set gives 0, clear gives 0.5. The value 0xFFFEFFFF has
    // every other bit set and still answers 0.5, and 0x10001 shows that a further bit does not
    // disturb the zero.
    for (const FlagCase& c :
         {FlagCase{0, 0.5f}, FlagCase{0x10000, 0.0f}, FlagCase{0xFFFEFFFF, 0.5f}, FlagCase{0x10001, 0.0f}}) {
        avatar->flags = c.flags;
        EXPECT_EQ(avatar->GetAvatarValue(), c.value) << std::hex << c.flags;
    }

    // Per-level slot 7 follows the level index.
    auto* const fan = Make<AbilityAEfn>(CodeFromString("AEfn"));
    ASSERT_NE(fan, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) fan->area[level].SetValue(10.0f + level);
    // This odd value in another per-level array would surface at level 1 if slot 7 read
    // heroDuration. The expected answer there is 11, from area.
    fan->heroDuration[1].SetValue(99.0f);
    for (std::int32_t level = 0; level < 3; ++level) {
        fan->level = level;
        EXPECT_EQ(fan->GetLevelSlot7(), 10.0f + level);
    }

    // The framework's check refuses nothing; a point off the (empty) path map is not free ground.
    auto* const eye = Make<AbilityAeye>(CodeFromString("Aeye"));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->CheckPointTarget(Vector2{100.0f, -40.0f}), AbilityAeye::kStatusUnpathable);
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
    // The object data tables are set up first, then the classes are bound, and the registry is
    // created before classes are registered in it. A failed binding leaves SetUp at the ASSERT;
    // googletest then skips the test body but still runs TearDown.
    void SetUp() override {
        testing::ObjectDataTest::SetUp();
        ASSERT_TRUE(testing::BindTestClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
    }
    // Teardown runs in the opposite order: the registry and the subscription table go before the
    // object data base is taken down.
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        testing::ObjectDataTest::TearDown();
    }
};

TEST_F(WardValueTest, TheWardValueIsTheLevelOneColumnOfItsDataAbility) {
    // The ward's own row holds 9 in both columns and the Aoar row holds 0.25 and 0.5. An answer of
    // 0.25 can therefore come only from Aoar's DataA1; reading the ward's own row would give 9,
    // and the second level's column 0.5.
    WriteTable("abilities\\ability_data",
               {{"abilityId", "DataA1", "DataA2"}, {"Ahwd", "9", "9"}, {"Aoar", "0.25", "0.5"}});
    Agent* const agent = CreateAgent(AbilityAhwd::kTypeCode);
    // CreateAgent returns the general agent type, so the cast also checks that the code produced
    // the ward class; a different class would give null.
    auto* const ward = dynamic_cast<AbilityAhwd*>(agent);
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->GetWardValue(), 0.25f);
}

// The image array has room for ten handles, and its saved form is a count followed by that many
// handles. The count is read from the stream, so the load has to compare it with the array before
// storing anything.
TEST_F(SpellAbilityTest, ImageArrayStartsFullAndRefusesMoreThanItHolds) {
    auto* const images = Make<AbilityAOmi>(CodeFromString("AOmi"));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->images.count, 10);
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(images->images[i], AgentHandleField{}) << i;

    // The block with the images' count raised to 11 and an eleventh handle after the tenth.
    images->images[9] = {90, 91, 92};
    MemoryStream block;
    images->SaveFields(block);
    // The block ends with the count (4 bytes), ten handles of 12 bytes each and wasSelected (4
    // bytes). The count thus starts 4 + 120 + 4 = 128 bytes before the end. Any item added behind
    // the images moves this offset.
    const std::uint32_t countAt = block.Length() - 4 - 10 * 12 - 4;
    ASSERT_TRUE(block.PatchUInt32(countAt, 11));

    auto* const target = Make<AbilityAOmi>(CodeFromString("AOmi"));
    ASSERT_NE(target, nullptr);
    const AgentHandleField sentinel{-5, -6, -7};
    // The marker differs from both the default handle and the saved ones. If the load stored
    // handles before refusing the count, some of these ten would change.
    for (std::int32_t i = 0; i < 10; ++i) target->images[i] = sentinel;
    MemoryStream reader(block.Data(), block.Length());
    target->LoadFields(reader);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(target->images.count, 10);
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(target->images[i], sentinel) << i;

    // A smaller count loads, and later loads are held to it.
    ASSERT_TRUE(block.PatchUInt32(countAt, 2));
    MemoryStream shorter;
    // The copy stops after the count and two handles, at countAt + 4 + 24 bytes, because the other
    // eight handles must not be there. With them left in, the load would take the first word of
    // the third handle for wasSelected.
    shorter.WriteBytes(block.Data(), countAt + 4 + 2 * 12);
    shorter.WriteUInt32(7);  // wasSelected
    MemoryStream again(shorter.Data(), shorter.Length());
    target->LoadFields(again);
    EXPECT_FALSE(again.Failed());
    // Reaching the exact end shows that the load consumed two handles and one word, no more.
    EXPECT_TRUE(again.AtEnd());
    EXPECT_EQ(target->images.count, 2);
    EXPECT_EQ(target->wasSelected, 7u);
}

TEST_F(SpellAbilityTest, TheSummonedTypesTravelInTheStateEvenWhenZero) {
    auto* const spirits = Make<AbilityAOsf>(CodeFromString("AOsf"));
    ASSERT_NE(spirits, nullptr);
    MemoryStream fresh;
    spirits->SaveState(fresh);
    // The state ends with the count 3 and three type words, written out even while they are zero.
    // A loader can therefore rely on four words being there.
    EXPECT_EQ(LastWords(fresh, 4), (std::vector<std::uint32_t>{3, 0, 0, 0}));

    spirits->summonedTypes[1] = 0xABCD;
    auto* const copy = Make<AbilityAOsf>(CodeFromString("AOsf"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*spirits, *copy);
    // A value in the middle slot also shows that the words keep their positions.
    EXPECT_EQ(copy->summonedTypes[1], 0xABCDu);

    // A count of 4 fails the load and leaves the words as they were.
    MemoryStream state;
    spirits->SaveState(state);
    // The count is the fourth word from the end, 16 bytes back.
    ASSERT_TRUE(state.PatchUInt32(state.Length() - 16, 4));
    // The extra word supplies the fourth entry that the patched count promises. The load then
    // fails because of the count itself and not because the stream ran out.
    state.WriteUInt32(0x5555);
    // The stored word for this slot is 0, so a load that copied entries before rejecting the count
    // would wipe out 0x77.
    copy->summonedTypes[2] = 0x77;
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(copy->summonedTypes.count, 3);
    EXPECT_EQ(copy->summonedTypes[2], 0x77u);
}

}  // namespace
}  // namespace tessera
