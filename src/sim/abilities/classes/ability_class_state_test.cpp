// The ability classes' field blocks, filled and default states, and small answers.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/abilities/classes/abilities/ability_alit_beam_bolt.h"
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/ability_aren_repair_variant.h"
#include "sim/abilities/classes/abilities/ability_arst_repair_variant.h"
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"
#include "sim/abilities/classes/buffs/buff_bspe_speed.h"
#include "sim/abilities/classes/call_to_arms/buff_bmil_armed_form.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/abilities/classes/items/ability_aisp_item_speed.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::RealBits;
using testing::WordsFrom;

using AbilityClassTest = testing::ClassRegistryTest;

using testing::kNone;

using testing::ClassLayoutCase;

// The counts build on each other. "AAat" has 58 items and "Arep" adds four for 62, which "Aren"
// and "Arst" keep. "BINV" has 44, "BBAR" adds one for 45, and "BHav" adds three more for 48. A
// field added to a base therefore changes the expected count of each class below it.
TEST_F(AbilityClassTest, FieldCountsAndOwnItemsFollowTheirBases) {
    const ClassLayoutCase cases[] = {
        // Bases.
        {"AAms", 58, {"orderTargetY"}},
        {"AAat", 58, {"orderTargetY"}},
        {"Arep",
         62,
         {"orderTargetY", "repairTarget", "constructionTime", "constructionGold", "constructionLumber"}},
        {"ABbs", 44, {"cooldown[2]", "progressRate", "progressTotal"}},
        {"ABqu", 44, {"progressTotal"}},
        {"BINV", 44, {"effectContext", "remaining"}},
        {"BSPD", 46, {"remaining", "moveDelta", "rateDelta"}},
        {"BBAR", 45, {"remaining", "barValue"}},
        // Abilities.
        {"Amov",
         50,
         {"cooldown[2]", "followTarget", "baseSpeed", "speedFactor", "stopCount", "moveHoldCount",
          "transportTarget", "watchX", "watchY"}},
        {"Abou", 48, {"itemSlot"}},
        {"AIvu", 58, {"orderTargetY"}},
        {"Alit", 44, {"cooldown[2]", "beamValue", "currentBeam"}},
        {"Amor", 52, {"itemSlot", "reservedValueA", "reservedValueB", "formA", "formB"}},
        {"Afbs", 43, {"effectContext"}},
        {"Aren", 62, {"constructionLumber"}},
        {"Arst", 62, {"constructionLumber"}},
        {"Arng", 48, {"itemSlot"}},
        {"Arev", 58, {"values[5]", "values[6]"}},
        {"AIsp", 58, {"orderTargetY"}},
        {"Aupg", 44, {"progressTotal"}},
        {"Afla", 59, {"orderTargetY", "flareCharges"}},
        {"Arej", 58, {"orderTargetY"}},
        {"Acal", 42, {"cooldown[2]"}},
        {"Amil", 44, {"cooldown[2]", "workerType", "armedType"}},
        {"Amic", 42, {"cooldown[2]"}},
        // Buffs.
        {"Bvul", 44, {"remaining"}},
        {"Bspe", 46, {"rateDelta"}},
        {"Bmil", 46, {"barValue", "sourceAbility"}},
        {"BHav", 48, {"barValue", "armorBonus", "lifeBonus", "damageBonus"}},
    };
    for (const ClassLayoutCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A fatal failure inside the helper only returns from the helper; this macro passes it on
        // and ends the test at that class.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectClassLayout(c));
    }
}

// Objects with their own state filled in: the state and the field block come back alike.
TEST_F(AbilityClassTest, FilledObjectsRoundTrip) {
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    auto* const light = Make<AbilityAlit>(CodeFromString("Alit"));
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    auto* const repair = Make<AbilityAren>(CodeFromString("Aren"));
    auto* const queue = Make<AbilityArev>(CodeFromString("Arev"));
    auto* const bar = Make<BuffBHav>(CodeFromString("BHav"));
    auto* const speed = Make<BuffBspe>(CodeFromString("Bspe"));
    // All seven objects are checked together before a field is touched, since the lines below
    // dereference them without further tests.
    ASSERT_TRUE(move && light && morph && repair && queue && bar && speed);

    move->baseSpeed.SetValue(300.0f);
    // Three different values, so that words swapped on the way through the stream would show.
    move->followTarget = {1, 2, 3};
    move->level = 2;
    light->reservedWord = 0xABCD;
    light->beamValue.SetValue(5.5f);
    morph->snapshotSkillPoints = 33;
    morph->snapshotSpeedPerLevel = 4.0f;
    morph->snapshotMaxLife = -2.0f;
    morph->snapshotMaxMana = 8.0f;
    // Three pairs give the list a length of its own to carry through the stream, and the last pair
    // holds the largest 32-bit value beside a zero.
    morph->snapshotSkills = {{1, 2}, {3, 4}, {0xFFFFFFFF, 0}};
    morph->reservedValueB.SetValue(12.0f);
    morph->formB = 9;
    repair->repairTarget = {11, 12, 13};
    repair->constructionLumber.SetValue(0.5f);
    // Only the third word is set, so a shift by one word would move the 77 to a place where it is
    // not expected.
    repair->orderTargetWords[2] = 77;
    queue->progressRate.SetValue(3.0f);
    bar->barValue.SetValue(6.0f);
    bar->damageBonus = 5;
    speed->moveDelta.SetValue(-7.0f);
    speed->remaining.SetValue(1.0f);

    const std::vector<Agent*> agents = {move, light, morph, repair, queue, bar, speed};
    // Each object is copied into two new ones, one for the field block and one for the state. With
    // a single target, values brought in by the first pass could hide a member that the second one
    // leaves out.
    for (Agent* const from : agents) {
        SCOPED_TRACE(from->GetClassName());
        Agent* const to = CreateAgent(from->GetTypeCode());
        ASSERT_NE(to, nullptr);
        testing::ExpectFieldBlockRoundTrip(*from, *to);
        Agent* const again = CreateAgent(from->GetTypeCode());
        ASSERT_NE(again, nullptr);
        testing::ExpectStateRoundTrip(*from, *again);
    }
    // The morph's snapshot is loaded once more by hand, so that its members are compared by value
    // and not only through the shared helper.
    auto* const loaded = static_cast<AbilityAmor*>(CreateAgent(morph->GetTypeCode()));
    MemoryStream stream;
    morph->SaveState(stream);
    // Reading goes through a second stream over the bytes just written, separate from the one that
    // wrote them.
    MemoryStream reader(stream.Data(), stream.Length());
    loaded->LoadState(reader);
    EXPECT_EQ(loaded->snapshotSkills, morph->snapshotSkills);
    EXPECT_EQ(loaded->snapshotMaxLife, -2.0f);
    EXPECT_EQ(loaded->snapshotSkillPoints, 33u);
}

TEST_F(AbilityClassTest, DefaultStatesWriteEmptyPointersAndLoadLeavesThemEmpty) {
    auto* const repair = Make<AbilityArst>(CodeFromString("Arst"));
    auto* const queue = Make<AbilityArev>(CodeFromString("Arev"));
    ASSERT_TRUE(repair && queue);

    // Arep ends with its threshold pointer; ABqu with its two ability pointers.
    MemoryStream repairState;
    repair->SaveState(repairState);
    // An empty reference is written as two words, index and serial, both kNone; the one pointer at
    // the end of the repair's state thus gives two words.
    EXPECT_EQ(testing::LastWords(repairState, 2), (std::vector<std::uint32_t>{kNone, kNone}));
    MemoryStream queueState;
    queue->SaveState(queueState);
    // Six words are three empty references: thresholdRef, which ABbs writes last, then queueRefA
    // and queueRefB from ABqu.
    EXPECT_EQ(testing::LastWords(queueState, 6), std::vector<std::uint32_t>(6, kNone));

    auto* const loaded = Make<AbilityArev>(CodeFromString("Arev"));
    ASSERT_NE(loaded, nullptr);
    MemoryStream reader(queueState.Data(), queueState.Length());
    loaded->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // Failed would show a load that reads more than was saved, AtEnd one that reads less; together
    // they tie LoadState to the exact length SaveState wrote.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(loaded->listenerRef, nullptr);
    EXPECT_EQ(loaded->thresholdRef, nullptr);
    EXPECT_EQ(loaded->queueRefA, nullptr);
    EXPECT_EQ(loaded->queueRefB, nullptr);
}

TEST_F(AbilityClassTest, SmallAnswers) {
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    auto* const attack = Make<AbilityAAat>(CodeFromString("AAat"));
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    ASSERT_TRUE(move && attack && morph);

    struct RankCase {
        std::uint32_t order;
        std::int32_t move;
        std::int32_t attack;
    };
    // 0xD0003 is the one order in this table that both classes rank, with 14 for the move and 10
    // for the attack. The last three rows are orders that neither knows, kNoOrderId among them,
    // and must give 0.
    const RankCase ranks[] = {
        {0xD0002, 3, 0},  {0xD0003, 14, 10}, {0xD000F, 1, 0}, {0xD0012, 1, 0},
        {0xD00BD, 12, 0}, {0xD0004, 0, 0},   {0xD0001, 0, 0}, {kNoOrderId, 0, 0},
    };
    for (const RankCase& c : ranks) {
        EXPECT_EQ(move->GetOrderRank(c.order), c.move) << std::hex << c.order;
        EXPECT_EQ(attack->GetOrderRank(c.order), c.attack) << std::hex << c.order;
    }

    // Slot 8 of the current level.
    for (std::int32_t level = 0; level < 3; ++level) attack->castRange[level].SetValue(100.0f + level);
    // A value in a neighbouring per-level member at level 1: reading area instead of castRange
    // there would give -1 and not 101.
    attack->area[1].SetValue(-1.0f);
    for (std::int32_t level = 0; level < 3; ++level) {
        attack->level = level;
        // The three levels hold 100, 101 and 102, so each level has an answer of its own and a
        // level index that is off by one shows up.
        EXPECT_EQ(attack->GetLevelSlot8(), 100.0f + level) << level;
    }
    // The root's level-up raises the index the per-level reads use.
    attack->level = 0;
    // The level goes from 0 to 1, so the same query moves from 100 to 101 without any range being
    // written again.
    attack->AbilityLevelUp();
    EXPECT_EQ(attack->level, 1);
    EXPECT_EQ(attack->GetLevelSlot8(), 101.0f);

    // The displayed order follows flag 0x80; without order ids of its own both are "no order".
    EXPECT_EQ(morph->GetDisplayedOrderId(), kNoOrderId);

    struct OrderCase {
        const char* code;
        std::uint32_t order;
        std::uint32_t second;
        std::uint32_t third;
        std::uint32_t targetKinds;
    };
    // Order ids and target kinds are independent answers: "AAms" has no order in any of the three
    // places but still names target kinds, while "Amil" has all three orders and names none.
    const OrderCase orders[] = {
        {"Amil", 0xD0068, 0xD0069, 0xD0067, 0},
        {"Amic", 0xD0072, 0xD0073, kNoOrderId, 0},
        {"AIvu", 0xD0140, kNoOrderId, kNoOrderId, 0x2100008},
        {"AIsp", 0xD013D, kNoOrderId, kNoOrderId, 0x2100008},
        {"Arng", 0xD0111, kNoOrderId, kNoOrderId, 0},
        {"Afla", 0xD005C, kNoOrderId, kNoOrderId, 0x4100004},
        {"Arej", 0xD00C0, kNoOrderId, kNoOrderId, 0x2100008},
        {"AAms", kNoOrderId, kNoOrderId, kNoOrderId, 0x2100008},
        {"Acal", kNoOrderId, kNoOrderId, kNoOrderId, 0},
    };
    for (const OrderCase& c : orders) {
        SCOPED_TRACE(c.code);
        // The object is made from its own code but held as an Ability, so the queries below go
        // through the common base type, the way a caller that does not know the class would ask.
        auto* const ability = Make<Ability>(CodeFromString(c.code));
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->GetOrderId(), c.order);
        EXPECT_EQ(ability->GetSecondOrderId(), c.second);
        EXPECT_EQ(ability->GetThirdOrderId(), c.third);
        EXPECT_EQ(ability->GetOrderTargetKinds(), c.targetKinds);
    }

    // The constants the classes are known by only through what they answer: the root's first
    // further query, which the root answers 8.
    const struct {
        const char* code;
        std::int32_t answer;
    } constants[] = {{"Amov", 8}, {"AHbh", 0x80}, {"Atol", 3}, {"Awrp", 3}, {"Abun", 1}};
    // "Amov" keeps the root's 8; the other four classes must each give their own value.
    for (const auto& c : constants) {
        auto* const ability = Make<Ability>(CodeFromString(c.code));
        ASSERT_NE(ability, nullptr) << c.code;
        EXPECT_EQ(ability->QueryEight(), c.answer) << c.code;
    }

    // The repair's variants answer their three orders in the repair's roles: the cast, then the
    // two autocast switches.
    struct RepairOrders {
        const char* code;
        std::uint32_t cast;
        std::uint32_t on;
        std::uint32_t off;
    };
    for (const RepairOrders& c :
         {RepairOrders{"Arep", 0xD0039, 0xD003A, 0xD0038}, RepairOrders{"Aren", 0xD00C2, 0xD00C3, 0xD00C1},
          RepairOrders{"Arst", 0xD00EB, 0xD00EC, 0xD00EA}}) {
        SCOPED_TRACE(c.code);
        // The variants are held as AbilityArep, so one loop can ask all three the same questions.
        auto* const repair = Make<AbilityArep>(CodeFromString(c.code));
        ASSERT_NE(repair, nullptr);
        // The cast is not what GetOrderId answers; that gives the switch to on. Within each row
        // the codes are neighbours, for "Arep" 0xD0038 off, 0xD0039 cast and 0xD003A on, so two
        // roles exchanged by mistake would differ by only one or two and are easy to overlook
        // without this test.
        EXPECT_EQ(repair->GetCastOrderId(), c.cast);
        EXPECT_EQ(repair->GetOrderId(), c.on);
        EXPECT_EQ(repair->GetSecondOrderId(), c.off);
        // The target kinds do not vary with the variant, so the value stands here once instead of
        // in the table.
        EXPECT_EQ(repair->GetOrderTargetKinds(), 0x2000008u);
    }
}

}  // namespace
}  // namespace tessera
