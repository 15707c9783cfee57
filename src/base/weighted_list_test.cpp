#include "base/weighted_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/c_random.h"

namespace tessera {
namespace {

void Fill(WeightedList& list, const std::vector<std::int32_t>& weights) {
    list.RemoveAll();
    std::uint32_t code = 'A';
    for (const std::int32_t weight : weights) ASSERT_TRUE(list.Append(WeightedEntry{code++, weight}));
}

std::vector<std::int32_t> Weights(const WeightedList& list) {
    std::vector<std::int32_t> weights;
    for (const WeightedEntry& entry : list) weights.push_back(entry.weight);
    return weights;
}

TEST(WeightedListTest, RebalancingScalesTheOthersAndSpreadsTheRemainder) {
    struct Case {
        std::vector<std::int32_t> weights;
        std::uint32_t changed;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        // 60/80 of A and B: 45 and 15; the sum is 100 and no point moves.
        {{60, 20, 40}, 2, {45, 15, 40}},
        // At most 100: nothing changes.
        {{30, 30, 40}, 0, {30, 30, 40}},
        {{10, 20}, 1, {10, 20}},
        // Each other rounds 2.33 down to 2: one point is missing and goes to the smallest other
        // weight, the later one of equals.
        {{7, 7, 7, 93}, 3, {2, 2, 3, 93}},
        // Each other rounds 0.67 up to 1: one point too many is taken from the largest, the later
        // one of equals.
        {{1, 1, 1, 98}, 3, {1, 1, 0, 98}},
        // The changed entry in the middle keeps its weight; the others share what is left.
        {{50, 70, 50}, 1, {15, 70, 15}},
        // Nothing to scale: the other weights sum to 0.
        {{0, 120}, 1, {0, 120}},
        // An index past the end changes nothing.
        {{80, 80}, 2, {80, 80}},
    };
    for (const Case& c : cases) {
        WeightedList list;
        Fill(list, c.weights);
        RebalanceWeights(list, c.changed);
        EXPECT_EQ(Weights(list), c.expected) << "changed " << c.changed;
        // The codes stay in place.
        for (std::uint32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i].code, 'A' + i);
    }
}

TEST(WeightedListTest, DefaultWeightIsWhatIsLeftOrAnEqualShare) {
    struct Case {
        std::vector<std::int32_t> weights;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{}, 100}, {{30, 20}, 50}, {{99}, 1}, {{100}, 50}, {{60, 40}, 33}, {{50, 50, 50}, 25},
    };
    for (const Case& c : cases) {
        WeightedList list;
        Fill(list, c.weights);
        EXPECT_EQ(GetDefaultWeight(list), c.expected) << c.weights.size() << " entries";
    }
}

TEST(WeightedListTest, APickFindsTheEntryWhoseRunningSumReachesTheDraw) {
    WeightedList half;
    Fill(half, {50, 50});
    WeightedList partial;
    Fill(partial, {20, 40});
    EXPECT_EQ(WeightedPickRange(half, 0), 100);
    EXPECT_EQ(WeightedPickRange(partial, 0), 60);
    EXPECT_EQ(WeightedPickRange(partial, 1), 100);
    for (int n = 1; n <= 99; ++n) {
        EXPECT_EQ(PickWeightedAt(half, n), n <= 50 ? 'A' : 'B') << n;
        // With fill the unassigned rest of 100 picks nothing.
        const std::uint32_t expected = n <= 20 ? 'A' : n <= 60 ? 'B' : 0;
        EXPECT_EQ(PickWeightedAt(partial, n), expected) << n;
    }
    WeightedList empty;
    EXPECT_EQ(PickWeighted(empty, 1), 0u);
}

TEST(WeightedListTest, PickWeightedDrawsFromOneToBelowTheRange) {
    ResetCRandomGenerator();
    WeightedList list;
    Fill(list, {1, 98, 1});
    int first = 0;
    int last = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::uint32_t code = PickWeighted(list, 0);
        ASSERT_NE(code, 0u);
        first += code == 'A' ? 1 : 0;
        last += code == 'C' ? 1 : 0;
    }
    // n is 1..99: the first entry's single point can be drawn, the last entry's point cannot.
    EXPECT_GT(first, 0);
    EXPECT_EQ(last, 0);
    ResetCRandomGenerator();
}

}  // namespace
}  // namespace tessera
