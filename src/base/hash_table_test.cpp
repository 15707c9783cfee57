/*
 * Exercises the chained hash tables through their public calls: insertion, lookup, deletion,
 * iteration, resizing and behaviour when memory runs out. Lookup order and iteration order are
 * checked separately, because a duplicate key may find its newest node while iteration still runs
 * from the oldest. The memory tests work in two ways: live block counts read under a memory tag
 * show what a table holds, and limits set on the test allocator make chosen allocations fail.
 * Those limits are static and shared between tests, so the fixture resets them around each one.
 */
#include "base/hash_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/test_allocator.h"
#include "platform/support/errors.h"
#include "platform/support/memory.h"

namespace tessera {
namespace {

using testing::TestAllocator;

// The allocator's limits and failure count are static, so a test that stops early at an ASSERT
// could leave a limit behind for the next one. Resetting on both sides keeps the tests independent
// of their order.
class HashTableTest : public ::testing::Test {
  protected:
    void SetUp() override { TestAllocator::Reset(); }
    void TearDown() override { TestAllocator::Reset(); }
};

// Collects the values as iteration meets them. The tests number their values by insertion, so
// comparing this list checks order as well as content.
template <typename Table>
std::vector<int> ValuesInOrder(const Table& table) {
    std::vector<int> out;
    for (const auto* node : table) out.push_back(node->value);
    return out;
}

TEST_F(HashTableTest, WalkCounterFollowsTheGrowthRule) {
    // Keys that are multiples of 8192 share chain 0 whatever the bucket count.
    constexpr uint32_t kSame = 8192;
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;
        std::vector<uint32_t> walks;    // walk counter after each insertion
        std::vector<uint32_t> buckets;  // bucket count after each insertion
    };
    // Every row fits one rule. With n nodes already in the chain, the counter becomes the larger
    // of n and counter + n - 3. Sixth key of the first case: n = 5, counter 4, so max(5, 6) = 6.
    // An empty chain lowers the counter by 3, as key 1 does in the second case (3 to 0). A result
    // of 13 leaves the table alone, while 18 (13 + 8 - 3) and 15 (10 + 8 - 3) double the buckets
    // and restart the counter at 0.
    const Case cases[] = {
        {"one chain",
         {0, kSame, 2 * kSame, 3 * kSame, 4 * kSame, 5 * kSame, 6 * kSame, 7 * kSame, 8 * kSame},
         {0, 1, 2, 3, 4, 6, 9, 13, 0},
         {4, 4, 4, 4, 4, 4, 4, 4, 8}},
        {"quiet chains in between",
         {0, 4, 8, 12, 1, 16, 20, 2, 24, 28, 32},
         {0, 1, 2, 3, 0, 4, 6, 3, 6, 10, 0},
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8}},
    };
    for (const Case& c : cases) {
        IntHashTable<int> table;
        EXPECT_EQ(table.BucketCount(), 4u);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            ASSERT_NE(table.Insert(c.keys[i], static_cast<int>(i)), nullptr);
            EXPECT_EQ(table.WalkCounter(), c.walks[i]) << c.name << ", insertion " << i + 1;
            EXPECT_EQ(table.BucketCount(), c.buckets[i]) << c.name << ", insertion " << i + 1;
        }
        // The last insertion of each case doubled the buckets, so this also checks that the nodes
        // linked before the growth are still reachable after it.
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const auto* node = table.Find(c.keys[i]);
            ASSERT_NE(node, nullptr) << c.name;
            EXPECT_EQ(node->value, static_cast<int>(i)) << c.name;
        }
    }
}

// Multiples of 8192 have their low 13 bits clear, so they stay in one chain at each size up to
// 8192 buckets, and growth is forced with few insertions. The bound of 100 ends the loop if the
// growth rule stops firing.
TEST_F(HashTableTest, GrowthStopsAt8192Buckets) {
    IntHashTable<int> table;
    uint32_t last = 0;
    int i = 0;
    for (; table.BucketCount() < 8192; ++i) {
        ASSERT_LT(i, 100);
        ASSERT_NE(table.Insert(static_cast<uint32_t>(i) * 8192u, i), nullptr);
        ASSERT_GE(table.BucketCount(), last);
        last = table.BucketCount();
    }
    // Taken once the cap is reached. The 50 further insertions all lengthen the same long chain,
    // which below the cap would raise the counter.
    const uint32_t frozen = table.WalkCounter();
    for (int more = 0; more < 50; ++more, ++i) {
        ASSERT_NE(table.Insert(static_cast<uint32_t>(i) * 8192u, i), nullptr);
    }
    EXPECT_EQ(table.BucketCount(), 8192u);
    EXPECT_EQ(table.WalkCounter(), frozen);  // at the cap the rule does nothing at all
    // 16384 exceeds the cap and 12 is not a power of two. Both are refused, and the lookups that
    // follow show that the nodes are still in place.
    EXPECT_FALSE(table.Resize(16384));
    EXPECT_FALSE(table.Resize(12));
    for (int k = 0; k < i; ++k) {
        const auto* node = table.Find(static_cast<uint32_t>(k) * 8192u);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->value, k);
    }
}

TEST_F(HashTableTest, DuplicateKeysFindNewestAndIterateOldestFirst) {
    TextHashTable<int> table;
    ASSERT_NE(table.Insert("Alpha", 1), nullptr);
    ASSERT_NE(table.Insert("beta", 2), nullptr);
    ASSERT_NE(table.Insert("ALPHA", 3), nullptr);
    EXPECT_EQ(table.Find("alpha")->value, 3);
    EXPECT_STREQ(table.Find("alpha")->Key(), "ALPHA");
    EXPECT_EQ(ValuesInOrder(table), (std::vector<int>{1, 2, 3}));

    // Both survive growth in their order, and resizing down too.
    for (int i = 0; i < 200; ++i) table.Insert(("k" + std::to_string(i)).c_str(), 100 + i);
    // Makes sure that the 200 insertions really caused growth; otherwise the next lookup would
    // prove nothing about relinking the duplicates.
    EXPECT_GT(table.BucketCount(), 4u);
    EXPECT_EQ(table.Find("alpha")->value, 3);
    ASSERT_TRUE(table.Resize(4));
    EXPECT_EQ(table.Find("alpha")->value, 3);
    EXPECT_EQ(table.Find("k150")->value, 250);

    // Deleting the newest duplicate uncovers the older one, so the same key now finds value 1. The
    // count is 3 + 200 - 1 = 202.
    table.DeleteNode(table.Find("alpha"));
    EXPECT_EQ(table.Find("alpha")->value, 1);
    EXPECT_EQ(table.Count(), 202u);
}

// Integer keys (and borrowed texts) are found through an index of the node each key finds. A
// model of the chains (every node in insertion order; a key finds its newest node, or its oldest
// in an appending table) must agree with the table after every insertion and deletion, with many
// duplicates and keys whose index slots collide.
TEST_F(HashTableTest, IndexedLookupsFollowTheChainOrderThroughInsertionsAndDeletions) {
    for (const ChainOrder order : {ChainOrder::kNewestFirst, ChainOrder::kAppend}) {
        IntHashTable<int> table("indexed", order);
        struct Entry {
            uint32_t key;
            int value;
        };
        std::vector<Entry> model;  // insertion order
        // Fixed seeds, one per chain order, make a failing step repeatable.
        std::mt19937 random(order == ChainOrder::kAppend ? 2 : 1);
        std::uniform_int_distribution<uint32_t> pickKey(0, 40);
        // Scans the model from oldest to newest. For newest first, each match replaces the one
        // before, so the last match wins; for an appending table the first match is kept.
        const auto expected = [&](const uint32_t key) -> const Entry* {
            const Entry* found = nullptr;
            for (const Entry& e : model) {
                if (e.key != key) continue;
                if (found == nullptr || order == ChainOrder::kNewestFirst) found = &e;
            }
            return found;
        };
        for (int step = 0; step < 3000; ++step) {
            const uint32_t key = pickKey(random) * 1024u;  // the same low bits for every key
            if (random() % 3 != 0 || model.empty()) {
                ASSERT_NE(table.Insert(key, step), nullptr);
                model.push_back({key, step});
            } else {
                // A copy, not a reference: std::erase_if below moves later entries over the erased
                // one, which would change the value being compared while the erasure runs.
                const Entry victim = model[random() % model.size()];
                IntHashTable<int>::Node* node = nullptr;
                // Values are step numbers and so are unique, while keys repeat. Searching by value
                // finds exactly the chosen node even when it is neither the newest nor the oldest
                // of its key, which Find could not return.
                for (auto* const n : table) {
                    if (n->value == victim.value) node = n;
                }
                ASSERT_NE(node, nullptr);
                table.DeleteNode(node);
                std::erase_if(model, [&](const Entry& e) { return e.value == victim.value; });
            }
            // Checks all 41 keys after every step, including absent ones, so a deletion that
            // spoils the lookup of another key shows up at the step that caused it.
            for (uint32_t k = 0; k <= 40; ++k) {
                const Entry* const want = expected(k * 1024u);
                const auto* const got = table.Find(k * 1024u);
                ASSERT_EQ(got != nullptr, want != nullptr) << "step " << step << " key " << k;
                if (want != nullptr) {
                    ASSERT_EQ(got->value, want->value) << "step " << step << " key " << k;
                }
            }
            ASSERT_EQ(table.Count(), model.size());
        }
        std::vector<int> values;
        for (const Entry& e : model) values.push_back(e.value);
        EXPECT_EQ(ValuesInOrder(table), values);
    }
}

TEST_F(HashTableTest, IndexedTableAllocatesRarelyAndReturnsItsMemoryWhenEmpty) {
    const char* tag = "HashTableTest.indexed";
    {
        IntHashTable<int> table(tag);
        for (uint32_t i = 0; i < 1000; ++i) ASSERT_NE(table.Insert(i * 7919u, static_cast<int>(i)), nullptr);
        // Nodes come many to a block: far fewer blocks than nodes.
        EXPECT_LT(platform::support::GetMemTagCounts(tag).liveBlocks, 20u);
        for (uint32_t i = 0; i < 1000; ++i) table.DeleteNode(table.Find(i * 7919u));
        EXPECT_TRUE(table.IsEmpty());
        EXPECT_EQ(platform::support::GetMemTagCounts(tag).liveBlocks, 1u);  // the buckets alone
        ASSERT_NE(table.Insert(5u, 5), nullptr);
        EXPECT_EQ(table.Find(5u)->value, 5);
    }
    EXPECT_EQ(platform::support::GetMemTagCounts(tag).liveBlocks, 0u);

    // A refused block (of the index, or of nodes after the index) is reported and changes
    // nothing; what the failed insertion did allocate goes with the table.
    const char* failingTag = "HashTableTest.failing";
    // With 0 grants the first block of the insertion is refused; with 1 the first succeeds and the
    // second is refused, which leaves a partly prepared table to check.
    for (const int grants : {0, 1}) {
        TestAllocator::Reset();
        {
            IntHashTable<int, TestAllocator> failing(failingTag);
            // Set after the table is built, so the limit applies to the insertion alone.
            TestAllocator::grantsLeft = grants;
            EXPECT_EQ(failing.Insert(1u, 1), nullptr) << grants;
            EXPECT_EQ(TestAllocator::failuresReported, 1) << grants;
            EXPECT_TRUE(failing.IsEmpty());
            EXPECT_EQ(failing.Find(1u), nullptr);
            TestAllocator::Reset();
            ASSERT_NE(failing.Insert(1u, 1), nullptr);
            EXPECT_EQ(failing.Find(1u)->value, 1);
            // Empties the table so that the next insertion starts from nothing again. With 1 grant
            // this also shows that the index was given back: had it been kept, the single grant
            // would have gone to the nodes and the insertion would have succeeded.
            failing.DeleteNode(failing.Find(1u));
            TestAllocator::grantsLeft = grants;
            EXPECT_EQ(failing.Insert(2u, 2), nullptr) << grants;
        }
        EXPECT_EQ(platform::support::GetMemTagCounts(failingTag).liveBlocks, 0u) << grants;
    }
}

TEST_F(HashTableTest, TextKeysComparedByTheirKind) {
    CaseTextHashTable<int> exact;
    exact.Insert("Row", 1);
    exact.Insert("row", 2);
    EXPECT_EQ(exact.Find("Row")->value, 1);
    EXPECT_EQ(exact.Find("row")->value, 2);
    EXPECT_EQ(exact.Find("ROW"), nullptr);

    // Own copies: the caller's buffer may change afterwards.
    char buffer[16] = "Walk";
    TextHashTable<int> owned;
    owned.Insert(buffer, 7);
    std::strcpy(buffer, "Run");
    EXPECT_EQ(owned.Find("walk")->value, 7);
    EXPECT_EQ(owned.Find("Run"), nullptr);

    // Borrowed texts are held by address.
    static const char kName[] = "Group";
    HashTable<NoCaseTextRefKey, int> borrowed;
    // Compares addresses, not texts: the key handed back must be the caller's own pointer.
    EXPECT_EQ(borrowed.Insert(kName, 1)->Key(), kName);
    EXPECT_NE(borrowed.Find("GROUP"), nullptr);
}

TEST_F(HashTableTest, ABorrowedKeyThatItsValueOwnsIsNotReadAfterItsNodeGoes) {
    // Named sections are keyed by the name their value holds. Two nodes share a name; the older
    // goes first, and a lookup must compare against the text of a node that is still there.
    using Table = HashTable<NoCaseTextRefKey, std::unique_ptr<std::string>>;
    for (const ChainOrder order : {ChainOrder::kNewestFirst, ChainOrder::kAppend}) {
        Table table("Sections", order);
        const auto add = [&](const char* name) {
            auto text = std::make_unique<std::string>(name);
            // The pointer stays valid when the unique_ptr is moved into the table, because the
            // string object itself stays where it is on the heap. This holds for short strings
            // too, whose characters may lie inside that object.
            const char* const key = text->c_str();
            return table.Insert(key, std::move(text));
        };
        Table::Node* const older = add("section");
        Table::Node* const newer = add("section");
        add("other");
        // Frees the older node's text, and with it the older node's key. If the table still kept
        // that key for lookups, the next Find would read freed memory.
        table.DeleteNode(older);
        EXPECT_EQ(table.Find("SECTION"), newer);
        table.DeleteNode(newer);
        EXPECT_EQ(table.Find("section"), nullptr);
        EXPECT_NE(table.Find("other"), nullptr);
    }
}

TEST_F(HashTableTest, SixtyFourBitKeysHashAsXorAndCompareBothWords) {
    Int64HashTable<int> table;
    const uint64_t a = 0x0000000100000002ull;  // low ^ high = 3
    const uint64_t b = 0x0000000200000001ull;  // the same hash
    table.Insert(a, 1);
    table.Insert(b, 2);
    EXPECT_EQ(table.Find(a)->Hash(), 3u);
    EXPECT_EQ(table.Find(a)->value, 1);
    EXPECT_EQ(table.Find(b)->value, 2);
    // The key 3 has low word 3 and high word 0, so it hashes to 3 like a and b. It reaches the
    // same chain and must be turned down by comparing the keys.
    EXPECT_EQ(table.Find(3), nullptr);

    IntHashTable<int> ints;
    EXPECT_EQ(ints.Insert(0xDEADBEEFu, 1)->Hash(), 0xDEADBEEFu);
    // A caller-supplied hash decides the chain; the key still has to match.
    EXPECT_NE(ints.InsertHashed(5, 77u, 2), nullptr);
    EXPECT_EQ(ints.FindHashed(5, 77u)->value, 2);
    // The integer 77 hashes to itself and so shares its hash with the node inserted under 77, but
    // that node's key is 5.
    EXPECT_EQ(ints.Find(77u), nullptr);
}

TEST_F(HashTableTest, TypeCodesThatShareTheirLastLettersSpreadOverTheChains) {
    // Codes like the game's ('hfoo', 'Ahbz'): a prefix letter and three lowercase letters, many
    // alike in their low bits. Hashed as plain numbers they would fill a few dozen chains.
    TypeCodeHashTable<int> table;
    const char prefixes[] = "AhoueHOUEN";
    int n = 0;
    for (const char prefix : std::string(prefixes)) {
        // Ten prefixes, 26 second letters, 6 third letters (a, f, k, p, u, z) and 4 last letters
        // give 10 x 26 x 6 x 4 = 6240 different codes.
        for (char b = 'a'; b <= 'z'; ++b) {
            for (char c = 'a'; c <= 'z'; c += 5) {
                for (const char d : {'a', 'e', 'o', 's'}) {
                    const char text[] = {prefix, b, c, d, '\0'};
                    ASSERT_NE(table.Insert(CodeFromString(text), n++), nullptr);
                }
            }
        }
    }
    const uint32_t buckets = table.BucketCount();
    std::vector<int> lengths(buckets);
    // The bucket count is a power of two, so masking the hash with buckets - 1 gives the chain
    // number.
    for (const auto* node : table) ++lengths[node->Hash() & (buckets - 1)];
    const auto chains = static_cast<uint32_t>(buckets - std::count(lengths.begin(), lengths.end(), 0));
    // Random hashes would fill buckets * (1 - e^(-n / buckets)) chains, about three quarters here.
    EXPECT_GT(chains, buckets / 2) << n << " codes in " << buckets << " buckets";
    EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), 16);
    EXPECT_EQ(table.Count(), static_cast<uint32_t>(n));
    // The codes are all different, so each key must lead back to its very own node and not merely
    // to an equal one.
    for (const auto* node : table) ASSERT_EQ(table.Find(node->Key()), node);
    // No code ends in z, since the last letter is one of a, e, o and s.
    EXPECT_EQ(table.Find(CodeFromString("Azzz")), nullptr);
}

TEST_F(HashTableTest, AppendingTableFindsOldestFirst) {
    CaseTextHashTable<int> table("names", ChainOrder::kAppend);
    table.Insert("x", 1);
    table.Insert("x", 2);
    for (int i = 0; i < 100; ++i) table.Insert(std::to_string(i).c_str(), i);
    EXPECT_EQ(table.Find("x")->value, 1);
    EXPECT_EQ(ValuesInOrder(table).front(), 1);
}

TEST_F(HashTableTest, NodesMayBeDeletedWhileIterating) {
    IntHashTable<int> table;
    for (int i = 0; i < 40; ++i) table.Insert(static_cast<uint32_t>(i), i);
    // The loop advances after its body has run, when the current node may already be gone. The
    // iterator therefore has to know the next node before the body starts.
    for (auto* node : table) {
        if (node->value % 3 != 0) table.DeleteNode(node);
    }
    std::vector<int> expected;
    for (int i = 0; i < 40; i += 3) expected.push_back(i);
    EXPECT_EQ(ValuesInOrder(table), expected);
    EXPECT_EQ(table.Find(4u), nullptr);
    EXPECT_EQ(table.Find(9u)->value, 9);
    EXPECT_EQ(table.Count(), expected.size());
}

TEST_F(HashTableTest, RemoveAllKeepsBucketsAndClearEndsInsertions) {
    const char* tag = "HashTableTest.clear";
    TextHashTable<std::string> table(tag);
    for (int i = 0; i < 50; ++i) table.Insert(("name" + std::to_string(i)).c_str(), std::string(40, 'v'));
    const uint32_t buckets = table.BucketCount();
    // A new table has 4 buckets, so without growth the later check that RemoveAll keeps the count
    // could not tell keeping from starting again.
    ASSERT_GT(buckets, 4u);
    table.RemoveAll();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.WalkCounter(), 0u);
    EXPECT_EQ(table.BucketCount(), buckets);
    EXPECT_EQ(table.First(), nullptr);
    ASSERT_NE(table.Insert("again", "x"), nullptr);

    // Unlike RemoveAll, this also gives up the buckets. From here on, insertions and lookups must
    // answer null instead of touching a missing bucket array.
    table.Clear();
    EXPECT_EQ(table.BucketCount(), 0u);
    EXPECT_EQ(table.Insert("late", "x"), nullptr);
    EXPECT_EQ(table.Find("late"), nullptr);
    EXPECT_EQ(platform::support::GetMemTagCounts(tag).liveBlocks, 0u);  // keys, nodes, buckets
}

TEST_F(HashTableTest, FailedAllocationIsReportedAndChangesNothing) {
    HashTable<NoCaseTextKey, int, TestAllocator> table("failing");
    ASSERT_NE(table.Insert("kept", 1), nullptr);

    TestAllocator::grantsLeft = 0;
    EXPECT_EQ(table.Insert("lost", 2), nullptr);
    EXPECT_EQ(TestAllocator::failuresReported, 1);
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Find("lost"), nullptr);
    EXPECT_EQ(table.Find("kept")->value, 1);
    EXPECT_EQ(ValuesInOrder(table), std::vector<int>{1});
    TestAllocator::Reset();
    EXPECT_EQ(table.Insert("later", 3)->value, 3);
}

TEST_F(HashTableTest, FailedGrowthStillInserts) {
    IntHashTable<int, TestAllocator> table("failing");
    for (int i = 0; i < 8; ++i) table.Insert(static_cast<uint32_t>(i) * 4u, i);
    // The eight multiples of 4 share chain 0 of the 4 buckets, as in the one-chain case of the
    // walk counter test. The counter stands at 13, so the ninth key is the one that asks for
    // growth.
    ASSERT_EQ(table.WalkCounter(), 13u);
    TestAllocator::inPlaceWorks = false;
    TestAllocator::grantsLeft = 0;  // no new bucket block, but the node
    // The single refusal is used up by the growth. The insertion must then carry on with the old 4
    // buckets, and all nine keys must still be found.
    TestAllocator::refusalsLeft = 1;
    ASSERT_NE(table.Insert(32u, 8), nullptr);
    EXPECT_EQ(TestAllocator::failuresReported, 1);
    EXPECT_EQ(table.BucketCount(), 4u);
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(table.Find(static_cast<uint32_t>(i) * 4u)->value, i);
}

TEST_F(HashTableTest, TaggedAllocatorSetsTheLastError) {
    // Clears the code first, so that an error left over from earlier cannot make the check pass.
    platform::support::SetLastErrorCode(0);
    TaggedAllocator::ReportFailure("tag", 12);
    EXPECT_EQ(platform::support::GetLastErrorCode(), platform::support::kErrorNotEnoughMemory);
}

TEST_F(HashTableTest, ValuesAreDestroyedWithTheirNodes) {
    // Counts constructions from a pointer and every destruction. The implicit copy constructor
    // does not count, so a table that built a temporary and copied it would end below 10 after ten
    // insertions; reaching 10 shows that the values are built in place.
    struct Counted {
        explicit Counted(int* l) : live(l) { ++*live; }
        ~Counted() { --*live; }
        int* live;
    };
    int live = 0;
    {
        TextHashTable<Counted> table;
        for (int i = 0; i < 10; ++i) table.Insert(std::to_string(i).c_str(), &live);
        EXPECT_EQ(live, 10);
        table.DeleteNode(table.Find("3"));
        EXPECT_EQ(live, 9);
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace tessera
