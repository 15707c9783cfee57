// The move, morph and revive abilities.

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

// The Amov block: the ability block's 42 items, then followTarget ahead of the members declared
// before it.
TEST_F(AbilityClassTest, MoveAbilityBlockLeadsWithItsLastMember) {
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    ASSERT_NE(move, nullptr);
    // Nearly every word gets a value of its own, so two members written in the wrong order show up
    // as a difference in the list below.
    move->followTarget = {7, 8, 9};
    move->baseSpeed.SetValue(270.0f);
    move->speedFactor.SetValue(1.5f);
    move->stopCount = 2;
    move->moveHoldCount = 3;
    move->transportTarget = {4, 5, 6};
    move->watchX.SetValue(-1.0f);
    move->watchY.SetValue(0.25f);

    // Saving the ability part alone gives its length, and the words of the full block are read
    // from there on. The expected list thus holds only the move ability's own members and needs no
    // change if the ability part grows.
    MemoryStream base;
    AbilityBaseSave(*move, base);
    MemoryStream block;
    move->SaveFields(block);
    const std::vector<std::uint32_t> own = WordsFrom(block, base.Length());
    const std::vector<std::uint32_t> expected = {
        7,
        8,
        9,  // followTarget
        RealBits(270.0f),
        RealBits(1.5f),
        2,
        3,
        4,
        5,
        6,  // transportTarget
        RealBits(-1.0f),
        RealBits(0.25f),
    };
    EXPECT_EQ(own, expected);

    struct LabelCase {
        std::size_t item;
        const char* label;
    };
    // Labels count items, not words: a handle such as followTarget is one item but three words.
    // The ability part fills items 0 to 41, followTarget is 42 and baseSpeed 43; three single
    // values follow, which puts transportTarget at 47 and watchY at 49.
    const std::vector<std::string> labels = testing::DumpLabels(*move);
    for (const LabelCase& c :
         {LabelCase{41, "cooldown[2]"}, LabelCase{42, "followTarget"}, LabelCase{43, "baseSpeed"},
          LabelCase{47, "transportTarget"}, LabelCase{49, "watchY"}}) {
        // An assert guards the index, since reading past the end of a short label list would be
        // undefined behaviour instead of a failed test.
        ASSERT_LT(c.item, labels.size());
        EXPECT_EQ(labels[c.item], c.label) << c.item;
    }
}

// The whole state of an Amor: where its pair list's count sits in it.
struct MorphState {
    std::vector<std::uint32_t> words;
    std::size_t countWord = 0;
};

// The count is found from the end of the state, so nothing has to be known about the members ahead
// of it. Behind it lie two words for each entry and two closing words. For an empty list in a
// state of N words it sits at N - 3, and for two entries at N - 7.
MorphState SaveMorph(AbilityAmor& morph) {
    MemoryStream stream;
    morph.SaveState(stream);
    MorphState state;
    state.words = WordsFrom(stream, 0);
    // snapshotMaxLife and snapshotMaxMana follow the entries.
    state.countWord = state.words.size() - 2 - 2 * morph.snapshotSkills.size() - 1;
    return state;
}

void WriteWords(MemoryStream& stream, const std::vector<std::uint32_t>& words) {
    for (const std::uint32_t word : words) stream.WriteUInt32(word);
}

TEST_F(AbilityClassTest, MorphLearnedSkillCountIsChecked) {
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    ASSERT_NE(morph, nullptr);
    // The two closing values differ from each other and from zero, so they can be recognised right
    // behind the count.
    morph->snapshotMaxLife = 1.0f;
    morph->snapshotMaxMana = 2.0f;

    // An empty list saves the count 0 and no entries: snapshotMaxLife and snapshotMaxMana follow at once.
    MorphState empty = SaveMorph(*morph);
    EXPECT_EQ(empty.words[empty.countWord], 0u);
    EXPECT_EQ(empty.words[empty.countWord + 1], RealBits(1.0f));
    EXPECT_EQ(empty.words[empty.countWord + 2], RealBits(2.0f));

    struct CountCase {
        const char* what;
        std::uint32_t count;
        std::size_t entries;
        std::size_t targetLength;
        bool fails;
    };
    // The cases set out two limits. A list that already has entries takes no more than its current
    // length, so 3 is refused for a list of 2 even though the data holds all three. An empty list
    // has a fixed upper bound instead: 0xFFFF1 is over it, while 0xFFFF0 passes it and fails only
    // because the data runs out.
    const CountCase cases[] = {
        {"one entry into an empty list", 1, 1, 0, false},
        {"the current length", 2, 2, 2, false},
        {"above the current length", 3, 3, 2, true},
        {"above the bound of an empty list", 0xFFFF1, 0, 0, true},
        {"more entries than the data holds", 0xFFFF0, 1, 0, true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All words ahead of the count come from a real save, so loading reaches the count in the
        // normal way and the cases differ only from there on.
        std::vector<std::uint32_t> words(empty.words.begin(), empty.words.begin() + empty.countWord);
        words.push_back(c.count);
        for (std::size_t i = 0; i < c.entries; ++i) {
            // Each entry is a pair, with values from 10 up first and levels from 20 up second. Two
            // entries give 10, 20, 11, 21, so the last level expected below is 20 + 2 - 1 = 21.
            words.push_back(static_cast<std::uint32_t>(10 + i));
            words.push_back(static_cast<std::uint32_t>(20 + i));
        }
        words.push_back(RealBits(1.0f));
        words.push_back(RealBits(2.0f));
        MemoryStream stored;
        WriteWords(stored, words);

        auto* const target = Make<AbilityAmor>(CodeFromString("Amor"));
        ASSERT_NE(target, nullptr);
        // The old entries hold 5, which no stored entry uses, so a list that was partly
        // overwritten before the load failed would not compare equal to the copy taken here.
        target->snapshotSkills.assign(c.targetLength, AbilityAmor::LearnedSkill{5, 5});
        const std::vector<AbilityAmor::LearnedSkill> before = target->snapshotSkills;
        MemoryStream reader(stored.Data(), stored.Length());
        target->LoadState(reader);
        EXPECT_EQ(reader.Failed(), c.fails);
        if (c.fails) {
            EXPECT_EQ(target->snapshotSkills, before) << "a refused count changes the list";
            // After a failed load only the list is promised to be unchanged, so the values behind
            // it are not looked at.
            continue;
        }
        ASSERT_EQ(target->snapshotSkills.size(), c.count);
        EXPECT_EQ(target->snapshotSkills.back().level, static_cast<std::uint32_t>(20 + c.entries - 1));
        // This value lies behind the entries, so it comes out right only if the load used exactly
        // two words for each of them.
        EXPECT_EQ(target->snapshotMaxMana, 2.0f);
    }
}

// An Amor-like class with order ids shows its alternate order while flag 0x80 is set.
class MorphWithOrders : public AbilityAmor {
  public:
    std::uint32_t GetOrderId() const override { return 0xD0050; }
    std::uint32_t GetAlternateOrderId() const override { return 0xD0051; }
};

TEST(AbilityMorph, DisplayedOrderFollowsTheAlternateFlag) {
    MorphWithOrders morph;
    // The values test the one bit from both sides: 0x7F and 0xFFFFFF7F set other bits but not
    // 0x80, and 0x81 sets it along with another. A test for any flag at all, or for the exact
    // value 0x80, would fail here.
    for (const std::uint32_t flags : {0u, 0x80u, 0x7Fu, 0xFFFFFF7Fu, 0x81u}) {
        morph.flags = flags;
        EXPECT_EQ(morph.GetDisplayedOrderId(), (flags & 0x80) != 0 ? 0xD0051u : 0xD0050u)
            << std::hex << flags;
    }
}

TEST_F(AbilityClassTest, ReviveTargetTestResolvesOnlyRealHandles) {
    auto* const revive = Make<AbilityArev>(CodeFromString("Arev"));
    auto* const other = Make<AbilityAlit>(CodeFromString("Alit"));
    ASSERT_TRUE(revive && other);
    // A new revive ability starts with seven empty targets and seven zero values, so an unused
    // entry can be told from a used one.
    EXPECT_EQ(revive->targets.count, 7);
    EXPECT_EQ(revive->values.count, 7);
    for (std::int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(revive->targets[i], AgentHandleField{}) << i;
        EXPECT_EQ(revive->values[i], 0u) << i;
    }

    // Any live agent will do as a target here, because the test is about the handle and not about
    // what it names.
    const ObjectHandle live = other->Handle();
    // Entry 1 is the true handle. Entry 2 has the right index but a serial one too high, as a
    // handle to an earlier or later object in the same place would, and entry 3 has the right
    // serial but the index -1. Both parts must match for a target to count as live.
    revive->targets[1] = {live.index, live.serial, 0};
    revive->targets[2] = {live.index, live.serial + 1, 0};
    revive->targets[3] = {-1, live.serial, 0};
    struct Case {
        std::int32_t entry;
        bool live;
    };
    for (const Case& c :
         {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}, Case{-1, false}, Case{7, false}}) {
        // Entries -1 and 7 lie just outside the seven slots. IsTargetLive has to answer false for
        // them without reading the array, so callers may pass an index they have not checked.
        EXPECT_EQ(revive->IsTargetLive(c.entry), c.live) << c.entry;
    }
    // The queue's slots and their words travel in the field block.
    EXPECT_EQ(revive->CountFields(0), 58);
}

}  // namespace
}  // namespace tessera
