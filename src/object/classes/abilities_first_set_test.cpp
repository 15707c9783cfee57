/*
 * Tests the first set's abilities and buffs, and some of their bases, through their field blocks,
 * saved states, order answers and effects on an owner. Many cases create objects by type code with
 * the fixture's Make; a few construct an ability directly. Saved data is compared as 32-bit words,
 * so a value is found by its position from the start or the end of the stream. Where an operation
 * calls the ability framework, a FakeAbilityServices made at the top of the test records the
 * calls, and the test reads its lists afterwards.
 */
#include "object/classes/abilities_first_set.h"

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
#include "object/classes/ability_bases.h"
#include "object/classes/ability_services_fake.h"
#include "object/classes/buffs_first_set.h"
#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "object/classes/unit.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::RealBits;
using testing::WordsFrom;

using FirstSetTest = testing::ClassRegistryTest;

// What an empty pointer is saved as, in each of its words. An unset handle field writes it for
// index and serial and then a 0.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

using testing::ClassLayoutCase;

// A row holds the type code, the number of items in the field block and the labels at its end. The
// labels start with the last inherited item: Amov has 42 inherited items and 8 of its own, so its
// nine labels are items 41 to 49. A class without fields of its own, such as Abou, lists just the
// last item of its base.
TEST_F(FirstSetTest, FieldCountsAndOwnItemsFollowTheirBases) {
    // An item added to a base raises the count of each class built on it, so those rows have to
    // change together. Arep's 62, for example, is repeated by Aren and Arst.
    const ClassLayoutCase cases[] = {
        // Bases.
        {"AAms", 58, {"targetValueD"}},
        {"AAat", 58, {"targetValueD"}},
        {"Arep", 62, {"targetValueD", "repHandle", "repValueA", "repValueB", "repValueC"}},
        {"ABbs", 44, {"levelRanged[2]", "buildValueA", "buildValueB"}},
        {"ABqu", 44, {"buildValueB"}},
        {"BINV", 44, {"bonusWord", "buffValue"}},
        {"BSPD", 46, {"buffValue", "speedValueA", "speedValueB"}},
        {"BBAR", 45, {"buffValue", "barValue"}},
        // Abilities.
        {"Amov",
         50,
         {"levelRanged[2]", "handleB", "baseSpeed", "speedFactor", "stopCount", "holdCount", "handleA",
          "realA", "realB"}},
        {"Abou", 48, {"spellWord"}},
        {"AIvu", 58, {"targetValueD"}},
        {"Alit", 44, {"levelRanged[2]", "realA", "handleA"}},
        {"Amor", 52, {"spellWord", "valueA", "valueB", "wordH", "wordI"}},
        {"Afbs", 43, {"bonusWord"}},
        {"Aren", 62, {"repValueC"}},
        {"Arst", 62, {"repValueC"}},
        {"Arng", 48, {"spellWord"}},
        {"Arev", 44, {"buildValueB"}},
        {"AIsp", 58, {"targetValueD"}},
        {"Aupg", 44, {"buildValueB"}},
        {"Afla", 59, {"targetValueD", "wordA"}},
        {"Arej", 58, {"targetValueD"}},
        {"Acal", 42, {"levelRanged[2]"}},
        {"Amil", 44, {"levelRanged[2]", "typeA", "typeB"}},
        {"Amic", 42, {"levelRanged[2]"}},
        // Buffs.
        {"Bvul", 44, {"buffValue"}},
        {"Bspe", 46, {"speedValueB"}},
        {"Bmil", 46, {"barValue", "handleA"}},
        {"BHav", 48, {"barValue", "realA", "realB", "wordA"}},
    };
    for (const ClassLayoutCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A fatal failure inside a helper returns only from that helper; this wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectClassLayout(c));
    }
}

// The Amov block: the ability block's 42 items, then handleB ahead of the members declared
// before it.
TEST_F(FirstSetTest, MoveAbilityBlockLeadsWithItsLastMember) {
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    ASSERT_NE(move, nullptr);
    // The words set from here on all differ, so two members written in the wrong order cannot pass
    // unnoticed.
    move->handleB = {7, 8, 9};
    move->baseSpeed.SetValue(270.0f);
    move->speedFactor.SetValue(1.5f);
    move->stopCount = 2;
    move->holdCount = 3;
    move->handleA = {4, 5, 6};
    move->realA.SetValue(-1.0f);
    move->realB.SetValue(0.25f);

    // The ability part is saved alone to learn its length. What follows that length in the full
    // block is Amov's own part.
    MemoryStream base;
    AbilityBaseSave(*move, base);
    MemoryStream block;
    move->SaveFields(block);
    const std::vector<std::uint32_t> own = WordsFrom(block, base.Length());
    // A handle takes three words and each other member one, so the 8 own items make 12 words.
    const std::vector<std::uint32_t> expected = {
        7,
        8,
        9,  // handleB
        RealBits(270.0f),
        RealBits(1.5f),
        2,
        3,
        4,
        5,
        6,  // handleA
        RealBits(-1.0f),
        RealBits(0.25f),
    };
    EXPECT_EQ(own, expected);

    struct LabelCase {
        std::size_t item;
        const char* label;
    };
    // Items are counted differently from words: a handle is one item. handleB is item 42, the next
    // four members are 43 to 46, and handleA is 47.
    const std::vector<std::string> labels = testing::DumpLabels(*move);
    for (const LabelCase& c :
         {LabelCase{41, "levelRanged[2]"}, LabelCase{42, "handleB"}, LabelCase{43, "baseSpeed"},
          LabelCase{47, "handleA"}, LabelCase{49, "realB"}}) {
        // Must be fatal, since the next line indexes the list with this item.
        ASSERT_LT(c.item, labels.size());
        EXPECT_EQ(labels[c.item], c.label) << c.item;
    }
}

// Objects with their own state filled in: the state and the field block come back alike.
TEST_F(FirstSetTest, FilledObjectsRoundTrip) {
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    auto* const light = Make<AbilityAlit>(CodeFromString("Alit"));
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    auto* const repair = Make<AbilityAren>(CodeFromString("Aren"));
    auto* const queue = Make<AbilityArev>(CodeFromString("Arev"));
    auto* const bar = Make<BuffBHav>(CodeFromString("BHav"));
    auto* const speed = Make<BuffBspe>(CodeFromString("Bspe"));
    ASSERT_TRUE(move && light && morph && repair && queue && bar && speed);

    move->baseSpeed.SetValue(300.0f);
    move->handleB = {1, 2, 3};
    move->levelIndex = 2;
    light->wordA = 0xABCD;
    light->realA.SetValue(5.5f);
    morph->wordC = 33;
    morph->realD = 4.0f;
    morph->realF = -2.0f;
    morph->realG = 8.0f;
    // The last pair holds the largest word and a zero, to show that no value inside an entry is
    // taken for an end mark.
    morph->pairList = {{1, 2}, {3, 4}, {0xFFFFFFFF, 0}};
    morph->valueB.SetValue(12.0f);
    morph->wordI = 9;
    repair->repHandle = {11, 12, 13};
    repair->repValueC.SetValue(0.5f);
    repair->targetWords[2] = 77;
    queue->buildValueA.SetValue(3.0f);
    bar->barValue.SetValue(6.0f);
    bar->wordA = 5;
    speed->speedValueA.SetValue(-7.0f);
    speed->buffValue.SetValue(1.0f);

    const std::vector<Agent*> agents = {move, light, morph, repair, queue, bar, speed};
    // Each object is copied twice into new objects, once through the field block and once through
    // the state. With separate targets, a value missing from one form cannot be hidden by the
    // other having set it.
    for (Agent* const from : agents) {
        SCOPED_TRACE(from->GetClassName());
        Agent* const to = CreateAgent(from->GetTypeCode());
        ASSERT_NE(to, nullptr);
        testing::ExpectFieldBlockRoundTrip(*from, *to);
        Agent* const again = CreateAgent(from->GetTypeCode());
        ASSERT_NE(again, nullptr);
        testing::ExpectStateRoundTrip(*from, *again);
    }
    // pairList, realF and wordC belong to the state and not to Amor's field block, so they are
    // compared member by member after a plain save and load.
    auto* const loaded = static_cast<AbilityAmor*>(CreateAgent(morph->GetTypeCode()));
    MemoryStream stream;
    morph->SaveState(stream);
    // Reads from the bytes of the first stream, which therefore has to stay alive until the load
    // is done.
    MemoryStream reader(stream.Data(), stream.Length());
    loaded->LoadState(reader);
    EXPECT_EQ(loaded->pairList, morph->pairList);
    EXPECT_EQ(loaded->realF, -2.0f);
    EXPECT_EQ(loaded->wordC, 33u);
}

// The whole state of an Amor: where its pair list's count sits in it.
struct MorphState {
    std::vector<std::uint32_t> words;
    // Index into words, not a byte offset.
    std::size_t countWord = 0;
};

// The count is located from the end, so the size of the state ahead of it does not matter. Two
// words for realF and realG, two for each pair and one for the count are stepped back: with 2
// pairs it is at size - 7, with none at size - 3.
MorphState SaveMorph(AbilityAmor& morph) {
    MemoryStream stream;
    morph.SaveState(stream);
    MorphState state;
    state.words = WordsFrom(stream, 0);
    // realF and realG follow the entries.
    state.countWord = state.words.size() - 2 - 2 * morph.pairList.size() - 1;
    return state;
}

void WriteWords(MemoryStream& stream, const std::vector<std::uint32_t>& words) {
    for (const std::uint32_t word : words) stream.WriteUInt32(word);
}

// Builds states by hand to try counts that SaveState would not write. The words ahead of the count
// are taken from a real save of an empty list; the count, the entries and the two closing Reals
// are then added for each row.
TEST_F(FirstSetTest, MorphPairListCountIsChecked) {
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    ASSERT_NE(morph, nullptr);
    morph->realF = 1.0f;
    morph->realG = 2.0f;

    // An empty list saves the count 0 and no entries: realF and realG follow at once.
    MorphState empty = SaveMorph(*morph);
    EXPECT_EQ(empty.words[empty.countWord], 0u);
    EXPECT_EQ(empty.words[empty.countWord + 1], RealBits(1.0f));
    EXPECT_EQ(empty.words[empty.countWord + 2], RealBits(2.0f));

    struct CountCase {
        const char* what;
        // The count written to the stream, which need not match the entries that follow it.
        std::uint32_t count;
        // How many pairs are really written after the count.
        std::size_t entries;
        // Length of the target's list before the load, which decides the bound that applies.
        std::size_t targetLength;
        bool fails;
    };
    // The three refusals have different causes. 3 is more than the 2 entries already there.
    // 0xFFFF1 is one above kMaxPairsOnLoad. 0xFFFF0 is within that bound, but one pair and two
    // Reals leave 16 bytes, room for 2 pairs at most.
    const CountCase cases[] = {
        {"one entry into an empty list", 1, 1, 0, false},
        {"the current length", 2, 2, 2, false},
        {"above the current length", 3, 3, 2, true},
        {"above the bound of an empty list", 0xFFFF1, 0, 0, true},
        {"more entries than the data holds", 0xFFFF0, 1, 0, true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops just before the count, which the next line replaces with the row's own.
        std::vector<std::uint32_t> words(empty.words.begin(), empty.words.begin() + empty.countWord);
        words.push_back(c.count);
        for (std::size_t i = 0; i < c.entries; ++i) {
            // Firsts count up from 10 and seconds from 20, so an entry shows its position and
            // which half it is.
            words.push_back(static_cast<std::uint32_t>(10 + i));
            words.push_back(static_cast<std::uint32_t>(20 + i));
        }
        words.push_back(RealBits(1.0f));
        words.push_back(RealBits(2.0f));
        MemoryStream stored;
        WriteWords(stored, words);

        auto* const target = Make<AbilityAmor>(CodeFromString("Amor"));
        ASSERT_NE(target, nullptr);
        // The filler pair {5, 5} differs from all stored pairs, so a list that was partly
        // overwritten would not equal the copy taken next.
        target->pairList.assign(c.targetLength, AbilityAmor::Pair{5, 5});
        const std::vector<AbilityAmor::Pair> before = target->pairList;
        MemoryStream reader(stored.Data(), stored.Length());
        target->LoadState(reader);
        EXPECT_EQ(reader.Failed(), c.fails);
        if (c.fails) {
            EXPECT_EQ(target->pairList, before) << "a refused count changes the list";
            continue;
        }
        ASSERT_EQ(target->pairList.size(), c.count);
        // With two entries the last second word is 21.
        EXPECT_EQ(target->pairList.back().second, static_cast<std::uint32_t>(20 + c.entries - 1));
        // realG is the last value of the state, so a right value here shows that the entries were
        // read at their exact length.
        EXPECT_EQ(target->realG, 2.0f);
    }
}

TEST_F(FirstSetTest, DefaultStatesWriteEmptyPointersAndLoadLeavesThemEmpty) {
    auto* const repair = Make<AbilityArst>(CodeFromString("Arst"));
    auto* const queue = Make<AbilityArev>(CodeFromString("Arev"));
    ASSERT_TRUE(repair && queue);

    // Arep ends with its threshold pointer; ABqu with its two ability pointers.
    MemoryStream repairState;
    repair->SaveState(repairState);
    EXPECT_EQ(testing::LastWords(repairState, 2), (std::vector<std::uint32_t>{kNone, kNone}));
    MemoryStream queueState;
    queue->SaveState(queueState);
    EXPECT_EQ(testing::LastWords(queueState, 6), std::vector<std::uint32_t>(6, kNone));

    auto* const loaded = Make<AbilityArev>(CodeFromString("Arev"));
    ASSERT_NE(loaded, nullptr);
    MemoryStream reader(queueState.Data(), queueState.Length());
    loaded->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // Together with the check above, this shows that LoadState consumes exactly what SaveState
    // wrote, neither less nor more.
    EXPECT_TRUE(reader.AtEnd());
    // The saved empty marks must come back as null and not be looked up as if they named an
    // object.
    EXPECT_EQ(loaded->listenerRef, nullptr);
    EXPECT_EQ(loaded->thresholdRef, nullptr);
    EXPECT_EQ(loaded->queueRefA, nullptr);
    EXPECT_EQ(loaded->queueRefB, nullptr);
}

// The default angle comes from a game constant: a folder of constant files mounted as an archive.
class DefaultAngleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-h18-angle-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in the buffer, which is why the
        // pattern is a modifiable string. The folder is new for each run, so parallel runs do not
        // share files.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Kept only once the folder exists; TearDown deletes whatever dir_ names.
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "constants");
        ASSERT_NE(CreateGameContext(), nullptr);
    }
    // Undoes the set-up from the inside out: the constants go before the context, and the archive
    // is closed before its folder is deleted.
    void TearDown() override {
        ReleaseGameConstants();
        DestroyGameContext();
        if (archive_ != 0) platform::support::CloseArchive(archive_);
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // Writes the constant files anew with the given value and loads them. It can be called
    // repeatedly: the files change on disk while the folder stays mounted.
    void LoadFacing(const std::string& value) {
        // Drops the constants of the previous call, so that the load below takes its values from
        // the new files.
        ReleaseGameConstants();
        for (int file = 0; file < fixed_names::kGameConstantFileCount; ++file) {
            std::string name = fixed_names::kGameConstantFiles[file];
            for (char& c : name) {
                // The fixed names separate folders with a backslash, which is an ordinary
                // character in a POSIX file name.
                if (c == '\\') c = '/';
            }
            // The first file alone carries the constant. The others are written empty because the
            // load is expected to report the full number of files.
            const std::string text = file == 0 ? "[" + std::string(kDefaultAngleSection) + "]\n" +
                                                     kDefaultAngleKey + "=" + value + "\n"
                                               : "";
            std::ofstream(dir_ / name, std::ios::binary) << text;
        }
        // The folder is mounted on the first call, after its files have been written; later calls
        // reuse the handle.
        if (archive_ == 0) {
            ASSERT_TRUE(platform::support::OpenArchive(dir_.c_str(), 0, 2, &archive_));
        }
        ASSERT_EQ(LoadGameConstants(), fixed_names::kGameConstantFileCount);
    }

    std::filesystem::path dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

TEST_F(DefaultAngleTest, QuarterOfTheConstant) {
    struct Case {
        const char* constant;
        Real angle;
    };
    // Apart from 1e12, the rows follow whole quarter turns cut toward zero and then wrapped into 0
    // to 270. 359 holds 3 quarters and gives 270; -45 holds none and gives 0; -135 is -1 quarter,
    // which wraps to 270; -270.5 is -3 quarters, which wraps to 90. For 1e12 the expected angle is
    // simply 0.
    const Case cases[] = {
        {"450", 90.0f}, {"-45", 0.0f},   {"-135", 270.0f},  {"359", 270.0f},
        {"0", 0.0f},    {"180", 180.0f}, {"-270.5", 90.0f}, {"1e12", 0.0f},
    };
    AbilityPowr ability;
    for (const Case& c : cases) {
        LoadFacing(c.constant);
        EXPECT_EQ(ability.GetDefaultAngle(), c.angle) << c.constant;
    }
    // Without the constant the angle is 0.
    ReleaseGameConstants();
    EXPECT_EQ(ability.GetDefaultAngle(), 0.0f);
}

// An ability whose order-id operations the test sets.
class OrderAbility : public AbilityAAbt {
  public:
    std::int32_t GetRunningInstance() const override { return running; }
    std::uint32_t GetOrderId() const override { return base; }
    std::uint32_t GetAlternateOrderId() const override { return alternate; }
    // The case names below write P, Q and R for the answers of GetCurrentOrderId, GetThirdOrderId
    // and GetFourthOrderId.
    std::uint32_t GetCurrentOrderId() const override { return p; }
    std::uint32_t GetThirdOrderId() const override { return q; }
    std::uint32_t GetFourthOrderId() const override { return r; }
    std::uint32_t GetInstanceOrderId() const override { return s; }

    std::int32_t running = 0;
    // The four ids set by default are all different, so a match can come from just one of the
    // operations.
    std::uint32_t base = 0xD0010;
    std::uint32_t alternate = 0xD0020;
    std::uint32_t p = kNoOrderId;
    std::uint32_t q = 0xD0030;
    std::uint32_t r = 0xD0040;
    std::uint32_t s = kNoOrderId;
};

TEST(AbilityOrderState, TestsOverTheOrderIdFamily) {
    struct Case {
        const char* what;
        std::int32_t running;
        std::uint32_t p;
        std::uint32_t s;
        std::int32_t own;
        std::int32_t alternate;
    };
    // In these rows the own order counts as running in two ways: an instance runs and s is a real
    // order id, or p equals base or q. The alternate test depends on p alone, compared with
    // alternate and r. The last row meets both conditions at once, so the two answers do not
    // exclude each other.
    const Case cases[] = {
        {"idle, no order", 0, kNoOrderId, kNoOrderId, 0, 0},
        {"running with an order", 1, kNoOrderId, 0xD0099, 1, 0},
        {"running without an order falls to P", 1, kNoOrderId, kNoOrderId, 0, 0},
        {"an order but not running", 0, kNoOrderId, 0xD0099, 0, 0},
        {"P is the base order", 0, 0xD0010, kNoOrderId, 1, 0},
        {"P is Q", 0, 0xD0030, kNoOrderId, 1, 0},
        {"P is the alternate order", 0, 0xD0020, kNoOrderId, 0, 1},
        {"P is R", 0, 0xD0040, kNoOrderId, 0, 1},
        {"P is R while running with an order", 1, 0xD0040, 0xD0099, 1, 1},
    };
    // One object serves all rows, so each round sets running, p and s again; the other ids keep
    // their defaults.
    OrderAbility ability;
    for (const Case& c : cases) {
        ability.running = c.running;
        ability.p = c.p;
        ability.s = c.s;
        EXPECT_EQ(ability.IsRunningOwnOrder(), c.own) << c.what;
        EXPECT_EQ(ability.IsRunningAlternateOrder(), c.alternate) << c.what;
    }

    EXPECT_EQ(ability.IsOwnOrderId(0xD0010), 1);
    EXPECT_EQ(ability.IsOwnOrderId(0xD0020), 0);
    ability.flags = kAbilityFlagItem;
    EXPECT_EQ(ability.IsItemAbility(), 1);
    // Sets all bits except the item flag, to show that no other bit is taken for it.
    ability.flags = ~kAbilityFlagItem;
    EXPECT_EQ(ability.IsItemAbility(), 0);
    // Without the framework no order form is accepted.
    EXPECT_EQ(ability.CheckOrderForm(0xD0010), kStatusRefused);
}

TEST_F(FirstSetTest, SmallAnswers) {
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    auto* const attack = Make<AbilityAAat>(CodeFromString("AAat"));
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    ASSERT_TRUE(move && attack && morph);

    struct RankCase {
        std::uint32_t order;
        std::int32_t move;
        std::int32_t attack;
    };
    // Both classes are asked about the same ids. 0xD0003 is the one id that both rank, with 14 and
    // 10; the last three rows have no rank in either class and give 0.
    const RankCase ranks[] = {
        {0xD0002, 3, 0},  {0xD0003, 14, 10}, {0xD000F, 1, 0}, {0xD0012, 1, 0},
        {0xD00BD, 12, 0}, {0xD0004, 0, 0},   {0xD0001, 0, 0}, {kNoOrderId, 0, 0},
    };
    for (const RankCase& c : ranks) {
        EXPECT_EQ(move->GetOrderRank(c.order), c.move) << std::hex << c.order;
        EXPECT_EQ(attack->GetOrderRank(c.order), c.attack) << std::hex << c.order;
    }

    // Slot 8 of the current level.
    for (std::int32_t level = 0; level < 3; ++level) attack->levelValues[8][level].SetValue(100.0f + level);
    // A value in the neighbouring slot, so that a read one slot too low would give -1 at level 1.
    attack->levelValues[7][1].SetValue(-1.0f);
    for (std::int32_t level = 0; level < 3; ++level) {
        attack->levelIndex = level;
        EXPECT_EQ(attack->GetLevelSlot8(), 100.0f + level) << level;
    }
    // The root's level-up raises the index the per-level reads use.
    attack->levelIndex = 0;
    attack->AbilityLevelUp();
    // The slot value read next moves with the index, from 100 at level 0 to 101 at level 1.
    EXPECT_EQ(attack->levelIndex, 1);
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
    // kNoOrderId marks an operation that the class leaves unanswered: Amic names two orders and
    // has no third, although Amil, built on the same base Acal, names three. Afla states its own
    // target kinds, so its value differs from that of AIvu, AIsp and Arej, which share its base.
    const OrderCase orders[] = {
        {"Aren", 0xD00C2, 0xD00C3, 0xD00C1, 0x2000008},
        {"Arst", 0xD00EB, 0xD00EC, 0xD00EA, 0x2000008},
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
        // The object is made by code and held as a plain Ability, so the answers come through the
        // virtual calls of the registered class.
        auto* const ability = Make<Ability>(CodeFromString(c.code));
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->GetOrderId(), c.order);
        EXPECT_EQ(ability->GetSecondOrderId(), c.second);
        EXPECT_EQ(ability->GetThirdOrderId(), c.third);
        EXPECT_EQ(ability->GetOrderTargetKinds(), c.targetKinds);
    }
}

// An Amor-like class with order ids shows its alternate order while flag 0x80 is set.
class MorphWithOrders : public AbilityAmor {
  public:
    // The two ids must differ, since with Amor's own answers both choices give kNoOrderId and the
    // flag would make no visible difference.
    std::uint32_t GetOrderId() const override { return 0xD0050; }
    std::uint32_t GetAlternateOrderId() const override { return 0xD0051; }
};

TEST(AbilityMorph, DisplayedOrderFollowsTheAlternateFlag) {
    MorphWithOrders morph;
    // 0x7F and 0xFFFFFF7F set the bits around 0x80 but not that bit, and 0x81 sets it along with
    // another. The choice must rest on this one bit and not on the whole word.
    for (const std::uint32_t flags : {0u, 0x80u, 0x7Fu, 0xFFFFFF7Fu, 0x81u}) {
        morph.flags = flags;
        EXPECT_EQ(morph.GetDisplayedOrderId(), (flags & 0x80) != 0 ? 0xD0051u : 0xD0050u)
            << std::hex << flags;
    }
}

TEST_F(FirstSetTest, ReviveTargetTestResolvesOnlyRealHandles) {
    auto* const revive = Make<AbilityArev>(CodeFromString("Arev"));
    auto* const other = Make<AbilityAlit>(CodeFromString("Alit"));
    ASSERT_TRUE(revive && other);
    // The arrays have their full length from construction; entries are never appended.
    EXPECT_EQ(revive->targets.count, 7);
    EXPECT_EQ(revive->values.count, 7);
    for (std::int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(revive->targets[i], AgentHandleField{}) << i;
        EXPECT_EQ(revive->values[i], 0u) << i;
    }

    // The handle of an object that stays alive for the whole test, used to build one good entry
    // and two bad ones.
    const ObjectHandle live = other->Handle();
    revive->targets[1] = {live.index, live.serial, 0};
    // The index is right but the serial is one too high, so the entry names no object that lives
    // in that place.
    revive->targets[2] = {live.index, live.serial + 1, 0};
    // Only the index is -1, so this is not the empty pair: the entry passes the early exit in
    // IsTargetLive and the handle table has to turn it down.
    revive->targets[3] = {-1, live.serial, 0};
    struct Case {
        std::int32_t entry;
        bool live;
    };
    // Entry 0 keeps its default and is empty. -1 and 7 lie just outside the seven slots and must
    // be answered without reading the array.
    for (const Case& c :
         {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}, Case{-1, false}, Case{7, false}}) {
        EXPECT_EQ(revive->IsTargetLive(c.entry), c.live) << c.entry;
    }
    // The arrays are not part of the saved state or the block.
    EXPECT_EQ(revive->CountFields(0), 44);
}

TEST_F(FirstSetTest, ValueBuffsKeepTheAttachValueInTheirBlock) {
    auto* const mil = Make<BuffBmil>(CodeFromString("Bmil"));
    auto* const hav = Make<BuffBHav>(CodeFromString("BHav"));
    // An attach takes any Agent as its target, so a simple ability object stands in for the unit.
    auto* const unit = Make<Agent>(CodeFromString("Alit"));
    ASSERT_TRUE(mil && hav && unit);
    mil->BuffAttachTo(*unit, 2.5f);
    hav->BuffAttachTo(*unit, -4.0f);
    EXPECT_EQ(mil->barValue.Value(), 2.5f);
    EXPECT_EQ(hav->barValue.Value(), -4.0f);

    // barValue is the BBAR item: after buffValue, ahead of the class's own items.
    MemoryStream milBlock;
    mil->SaveFields(milBlock);
    // The last four words are barValue and then the unset handleA: index, serial and a third word
    // of 0.
    EXPECT_EQ(testing::LastWords(milBlock, 4), (std::vector<std::uint32_t>{RealBits(2.5f), kNone, kNone, 0}));
    MemoryStream havBlock;
    hav->SaveFields(havBlock);
    // Here barValue is followed by realA, realB and wordA, all still zero.
    EXPECT_EQ(testing::LastWords(havBlock, 4), (std::vector<std::uint32_t>{RealBits(-4.0f), 0, 0, 0}));
}

TEST_F(FirstSetTest, SpeedOfTheLevelAddsSpellValueD) {
    auto* const speed = Make<AbilityAIsp>(CodeFromString("AIsp"));
    ASSERT_NE(speed, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) {
        // Slot 5 holds 10, 20 and 30 for the three levels and slot 1 holds 1, 2 and 3, so a wrong
        // slot or level gives a different number.
        speed->levelValues[5][level].SetValue(10.0f * (level + 1));
        speed->levelValues[1][level].SetValue(1.0f + level);
    }
    speed->spellValueD.SetValue(0.5f);
    speed->levelIndex = 1;
    // Level index 1 gives 20 plus the 0.5 of spellValueD. The duration below is the bare slot
    // value, without that addition.
    EXPECT_EQ(speed->GetLevelSpeed(), 20.5f);
    EXPECT_EQ(speed->GetLevelDuration(), 2.0f);
    // Without an owner nothing is made or attached.
    speed->ApplySpeedToOwner();
}

// A new "Bspe" is attached to the owner (as its own source) and added to its abilities; one the
// owner already has is changed instead.
TEST_F(FirstSetTest, SpeedGoesToTheOwnersSpeedBuff) {
    testing::FakeAbilityServices services;
    auto* const owner = Make<Unit>(kUnitCode);
    auto* const speed = Make<AbilityAIsp>(CodeFromString("AIsp"));
    ASSERT_TRUE(owner && speed);
    // ApplySpeedToOwner returns at once without an owner, so the fake would record nothing if this
    // were left out.
    speed->SetOwnerUnit(owner, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) {
        speed->levelValues[5][level].SetValue(10.0f * (level + 1));
        speed->levelValues[1][level].SetValue(1.0f + level);
    }
    speed->spellValueD.SetValue(0.5f);
    speed->levelIndex = 1;

    speed->ApplySpeedToOwner();
    // Must be fatal, since the next line takes a reference to the first element.
    ASSERT_EQ(services.speedAttaches.size(), 1u);
    const auto& attach = services.speedAttaches[0];
    EXPECT_EQ(attach.buffCode, AbilityAIsp::kSpeedBuffCode);
    EXPECT_EQ(attach.target, owner);
    EXPECT_EQ(attach.source, owner);
    EXPECT_EQ(attach.speed, 20.5f);
    EXPECT_EQ(attach.duration, 2.0f);
    EXPECT_EQ(attach.extra, 0.0f);
    // The buff added to the owner has to be the very object that was attached, not a second one.
    EXPECT_EQ(services.added, (std::vector<std::pair<Agent*, Agent*>>{{owner, attach.buff}}));
    EXPECT_TRUE(services.speedChanges.empty());

    auto* const existing = Make<BuffBspe>(AbilityAIsp::kSpeedBuffCode);
    ASSERT_NE(existing, nullptr);
    // Makes the next lookup find a buff on the owner, which sends ApplySpeedToOwner down its other
    // path.
    services.abilities[{owner, AbilityAIsp::kSpeedBuffCode}] = existing;
    // Clears the records of the first call, so that the checks for empty lists below speak of the
    // second call alone.
    services.speedAttaches.clear();
    services.added.clear();
    speed->ApplySpeedToOwner();
    ASSERT_EQ(services.speedChanges.size(), 1u);
    EXPECT_EQ(services.speedChanges[0].buff, existing);
    EXPECT_EQ(services.speedChanges[0].speed, 20.5f);
    EXPECT_EQ(services.speedChanges[0].duration, 2.0f);
    EXPECT_EQ(services.speedChanges[0].extra, 0.0f);
    // Changing the existing buff must replace making one: no attach and no addition may happen
    // beside it.
    EXPECT_TRUE(services.speedAttaches.empty());
    EXPECT_TRUE(services.added.empty());
}

// Each attach raises the target's hide counter; the detach lowers the owner's, and does nothing
// without one.
TEST_F(FirstSetTest, InvisibilityHidesItsUnitWhileAttached) {
    testing::FakeAbilityServices services;
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const invisibility = Make<BuffBINV>(CodeFromString("BINV"));
    ASSERT_TRUE(unit && invisibility);
    invisibility->BuffAttachTo(*unit, 3.0f);
    ASSERT_EQ(services.attaches.size(), 1u);
    EXPECT_EQ(services.attaches[0].target, unit);
    EXPECT_EQ(services.attaches[0].time, 3.0f);
    EXPECT_EQ(services.attaches[0].flag, 1);
    EXPECT_EQ(services.hideCounts[unit], 1);
    // The second way to attach raises the same counter, from 1 to 2.
    invisibility->BuffAttachWithLevelTo(*unit);
    EXPECT_EQ(services.hideCounts[unit], 2);
    // The attaches above have left the buff without an owner, so this detach finds no unit and the
    // counter stays at 2.
    invisibility->BuffDetach();
    EXPECT_EQ(services.hideCounts[unit], 2);
    // The owner is set by hand so that the next detach has a unit to work on, and the counter
    // falls to 1.
    invisibility->SetOwnerUnit(unit, nullptr);
    invisibility->BuffDetach();
    EXPECT_EQ(services.hideCounts[unit], 1);
}

TEST_F(FirstSetTest, BuildBaseSubscribesToItsOwner) {
    auto* const build = Make<AbilityABbs>(CodeFromString("ABbs"));
    auto* const owner = Make<Agent>(CodeFromString("Alit"));
    ASSERT_TRUE(build && owner);
    // Without an owner nothing is registered.
    build->SetOwnerSubscription(1);
    build->SetOwnerUnit(owner, nullptr);
    // Confirms that the owner is in place, since the subscription below is looked up under that
    // object.
    ASSERT_EQ(GetOwnerAgent(build), owner);

    auto& table = platform::objects::GetSubscriptionTable();
    build->SetOwnerSubscription(1);
    const platform::objects::DispatchRecord* const record = table.Find(owner, AbilityABbs::kOwnerEventCode);
    ASSERT_NE(record, nullptr);
    // Exactly one subscription also shows that the earlier call, made without an owner, has not
    // added one here.
    EXPECT_EQ(record->SubscriptionCount(), 1u);
    build->SetOwnerSubscription(0);
    const platform::objects::DispatchRecord* const after = table.Find(owner, AbilityABbs::kOwnerEventCode);
    // The table may drop the record or keep it with no subscriptions; either counts as
    // unsubscribed. The null test has to come first.
    EXPECT_TRUE(after == nullptr || after->SubscriptionCount() == 0u);
}

TEST_F(FirstSetTest, BuildBaseNumbersItsLinearValue) {
    testing::RefMemberRecorder recorder;
    auto* const upgrade = Make<AbilityAupg>(CodeFromString("Aupg"));
    ASSERT_NE(upgrade, nullptr);
    // Discards anything recorded while the object was being made, so that the list below holds
    // just the requests of the two calls that follow.
    recorder.Clear();
    // The qualified name runs the parent's version alone and gives the first number it leaves
    // free.
    const std::int32_t parentNext = upgrade->AbilityAAin::ListRefMembers(nullptr);
    // If the parent leaves n free, linearValue takes n and the whole class returns n + 1.
    EXPECT_EQ(upgrade->ListRefMembers(nullptr), parentNext + 1);

    // Both calls together record one request, so it comes from the class's own member and not from
    // the parent's part.
    ASSERT_EQ(recorder.registered.size(), 1u);
    const testing::RecordedRefMember& request = recorder.registered[0];
    EXPECT_EQ(request.kind, RefMemberKind::kLinearValue);
    EXPECT_EQ(request.member, &upgrade->linearValue);
    EXPECT_EQ(request.number, parentNext);
    // The parameters are a zero followed by the lowest and the highest Real, so the limits do not
    // narrow the value.
    EXPECT_EQ(request.parameters[0], kRealZero);
    EXPECT_EQ(request.parameters[1], kRealLowest);
    EXPECT_EQ(request.parameters[2], kRealHighest);
    EXPECT_EQ(request.extra, 0);
}

}  // namespace
}  // namespace tessera
