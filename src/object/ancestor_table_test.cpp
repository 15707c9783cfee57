/*
 * Checks the ancestor table against chains that are easy to compute, across its growth and the
 * limit of 14 ancestors per entry, and then checks that setting a class again leaves nothing of
 * its old chain.
 */
#include "object/ancestor_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

using Codes = std::vector<TypeCode>;

TEST(AncestorTableTest, AnswersForEveryClassAsTheTableGrows) {
    // Class i has the chain i-1, i-2, ... down to 0 (at most 20 of them): short chains, chains
    // longer than a slot holds, and code 0 both as a class and as an ancestor.
    AncestorTable table;
    const auto chainOf = [](const TypeCode code) {
        Codes chain;
        // chainOf(3) is 2, 1, 0; chainOf(25) runs from 24 down to 5.
        for (TypeCode c = code; c > 0 && chain.size() < 20; --c) chain.push_back(c - 1);
        return chain;
    };
    constexpr TypeCode kClasses = 300;
    for (TypeCode code = 0; code < kClasses; ++code)
        table.Set(code * 7, [&] {
            Codes scaled;
            for (const TypeCode c : chainOf(code)) scaled.push_back(c * 7);
            return scaled;
        }());
    EXPECT_EQ(table.ClassCount(), kClasses);
    // Class 14 just fills an entry; class 15 is the first with a long chain.
    for (const TypeCode code :
         {TypeCode{0}, TypeCode{1}, TypeCode{14}, TypeCode{15}, TypeCode{16}, TypeCode{17}, TypeCode{299}}) {
        const Codes chain = chainOf(code);
        EXPECT_EQ(table.Get(code * 7).size(), chain.size()) << code;
        EXPECT_TRUE(table.Contains(code * 7, code * 7)) << code;
        for (TypeCode base = 0; base < kClasses; ++base) {
            const bool above = base <= code && code - base <= 20;  // the class itself too
            ASSERT_EQ(table.Contains(code * 7, base * 7), above) << code << " " << base;
            ASSERT_FALSE(table.Contains(code * 7, base * 7 + 1)) << code << " " << base;
        }
    }
    EXPECT_FALSE(table.Contains(5, 0));  // never set
    EXPECT_TRUE(table.Get(5).empty());
}

TEST(AncestorTableTest, SettingAgainReplacesTheChain) {
    AncestorTable table;
    Codes deep;
    for (TypeCode c = 100; c < 120; ++c) deep.push_back(c);
    table.Set(1, deep);
    // 119 is the 20th ancestor, beyond what the entry holds.
    EXPECT_TRUE(table.Contains(1, 119));
    EXPECT_EQ(table.Get(1), deep);
    table.Set(1, Codes{2, 3});
    // 119 would reveal a leftover long chain, 100 a leftover in the entry.
    EXPECT_FALSE(table.Contains(1, 119));
    EXPECT_FALSE(table.Contains(1, 100));
    EXPECT_TRUE(table.Contains(1, 3));
    EXPECT_EQ(table.Get(1), (Codes{2, 3}));
    table.Set(1, {});
    EXPECT_FALSE(table.Contains(1, 2));
    EXPECT_TRUE(table.Get(1).empty());
    // A class without ancestors still counts, and setting it three times counts once.
    EXPECT_EQ(table.ClassCount(), 1u);
}

}  // namespace
}  // namespace tessera
