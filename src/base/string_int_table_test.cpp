/*
 * Tests the name table's tokenising and shadowing, then the interned names, whose nodes are shared
 * by holders and disappear with the last one. The interned names live in a global table, so their
 * tests run on a fixture that resets it.
 */
#include "base/string_int_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/interned_name.h"

namespace tessera {
namespace {

// Converts a whole text the way callers do: values until the first miss.
std::vector<int32_t> ReadAll(const StringIntTable& table, const char** cursor) {
    std::vector<int32_t> values;
    // A value that no test table holds, so a Lookup that answered true without writing would show
    // up in the list.
    int32_t value = -99;
    while (table.Lookup(cursor, &value)) values.push_back(value);
    return values;
}

TEST(StringIntTableTest, LookupReadsNamesUntilTheFirstMiss) {
    auto table = CreateStringIntTable(" ,");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RefCount(), 1);
    EXPECT_TRUE(table->IsEmpty());
    ASSERT_TRUE(table->Add("a", 1));
    ASSERT_TRUE(table->Add("b", 2));
    EXPECT_FALSE(table->IsEmpty());

    struct Case {
        const char* text;
        std::vector<int32_t> values;
        const char* rest;  // where the cursor stops
    };
    // Runs of separators count as one, and letter case is ignored. After a miss the cursor stands
    // behind the unknown word, not in front of it.
    const Case cases[] = {
        {"a b a", {1, 2, 1}, ""},
        {"  A,,B  ", {1, 2}, ""},
        {"a c b", {1}, " b"},  // the miss has already been read
        {"", {}, ""},
        {"   ", {}, ""},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(ReadAll(*table, &cursor), c.values) << '"' << c.text << '"';
        EXPECT_STREQ(cursor, c.rest) << '"' << c.text << '"';
    }

    int32_t untouched = 42;
    const char* cursor = "missing";
    EXPECT_FALSE(table->Lookup(&cursor, &untouched));
    // A miss must leave the caller's variable as it was.
    EXPECT_EQ(untouched, 42);
}

TEST(StringIntTableTest, LaterAddShadowsAndFindIsExact) {
    auto table = CreateStringIntTable(" ");
    table->Add("x", 1);
    // The same name in another case: the later value 5 hides the 1.
    table->Add("X", 5);
    table->Add("two words", 7);
    EXPECT_EQ(table->Find("x"), 5);
    EXPECT_EQ(table->Find("missing"), -1);
    EXPECT_EQ(table->Find("two words"), 7);  // no tokenising
    EXPECT_EQ(table->Find("two"), -1);
}

TEST(StringIntTableTest, OverlongTokensAreCut) {
    auto table = CreateStringIntTable(" ");
    // Exactly 255 characters, the longest name a token can match.
    const std::string name(StringIntTable::kMaxToken, 'n');
    table->Add(name.c_str(), 3);
    // The first word is 259 characters long. Its first 255 match the entry, and the surplus four
    // must be skipped with it instead of being read as a word of their own.
    const std::string text = name + "nnnn next";
    const char* cursor = text.c_str();
    int32_t value = 0;
    EXPECT_TRUE(table->Lookup(&cursor, &value));
    EXPECT_EQ(value, 3);
    EXPECT_STREQ(cursor, " next");
}

// Starts and ends each test with no interned names, so that the order of the tests does not
// matter.
class InternedNameTest : public ::testing::Test {
  protected:
    void SetUp() override { DestroyInternedNames(); }
    void TearDown() override { DestroyInternedNames(); }
};

TEST_F(InternedNameTest, EqualNamesShareOneNodeWithTheFirstText) {
    auto first = InternName("Walk");
    auto second = InternName("walk");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    // Two holders give a count of 2, so the table itself holds no counted reference; that is what
    // lets a name vanish with its last holder.
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_STREQ(second->GetText(), "Walk");
    // This compares addresses, not letters: the lookup must answer the very text stored in the
    // node.
    EXPECT_EQ(FindInternedName("WALK"), first->GetText());
    EXPECT_NE(InternName("Run").Get(), first.Get());
}

TEST_F(InternedNameTest, LastReleaseRemovesTheName) {
    {
        auto name = InternName("Attack");
        auto again = name;
        name = nullptr;
        EXPECT_NE(FindInternedName("attack"), nullptr);  // one holder left
    }
    EXPECT_EQ(FindInternedName("attack"), nullptr);
    EXPECT_TRUE(GetInternedNames().IsEmpty());
    auto fresh = InternName("attack");
    // The new node takes its spelling from this call, which shows that nothing of "Attack" was
    // left behind.
    EXPECT_EQ(fresh->RefCount(), 1);
    EXPECT_STREQ(fresh->GetText(), "attack");
}

TEST_F(InternedNameTest, NamesHeldPastTheTableStayUsable) {
    auto kept = InternName("Stand");
    DestroyInternedNames();
    EXPECT_STREQ(kept->GetText(), "Stand");
    EXPECT_EQ(FindInternedName("Stand"), nullptr);  // a new, empty table
    auto other = InternName("Stand");
    // The old node belongs to the destroyed table, so equal text does not join them.
    EXPECT_NE(other.Get(), kept.Get());
    kept = nullptr;  // must not touch either table
    // Releasing the old node must not remove the entry of the same name in the new table.
    EXPECT_EQ(FindInternedName("stand"), other->GetText());
}

}  // namespace
}  // namespace tessera
