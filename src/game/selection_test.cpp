/*
 * Checks Selection through its public methods. Each test builds its own Selection, and most read
 * it back as the index numbers Visited collects, so one expected list states both which units are
 * there and their order. Passing all as false to the same helper shows which subgroup is active.
 */
#include "game/selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

// The second field is the same for every unit, so equal numbers give equal handles. U(0) is a real
// unit, distinct from kNoHandle.
ObjectHandle U(int n) {
    return ObjectHandle{n, 1};
}

std::vector<int> Visited(const Selection& selection, bool all) {
    std::vector<int> units;
    selection.ForEachUnit(all, [&](ObjectHandle unit) {
        units.push_back(unit.index);
        return true;
    });
    return units;
}

TEST(Selection, UnitsStandInSubgroupsByKeyAndByArrival) {
    Selection s;
    EXPECT_TRUE(s.Add(U(1), 5));
    EXPECT_TRUE(s.Add(U(2), 2));
    EXPECT_TRUE(s.Add(U(3), 5));
    EXPECT_TRUE(s.Add(U(4), 2));
    // Key 2 holds units 2 and 4, key 5 holds 1 and 3; within a key the order of adding stays.
    EXPECT_EQ(Visited(s, true), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(s.FirstUnit(), U(2));
    EXPECT_EQ(s.SubgroupCount(), 2u);

    // A different key does not make unit 1 a new entry.
    EXPECT_FALSE(s.Add(U(1), 9)) << "already selected";
    EXPECT_FALSE(s.Add(kNoHandle, 1));
    EXPECT_TRUE(s.Contains(U(3)));
    EXPECT_FALSE(s.Contains(U(9)));
}

TEST(Selection, HoldsAtMostTwelveUnits) {
    Selection s;
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(s.Add(U(i), 0));
    EXPECT_FALSE(s.Add(U(12), 0));
    EXPECT_EQ(s.Count(), 12u);
}

TEST(Selection, TheActiveSubgroupFollowsItsUnits) {
    Selection s;
    s.Add(U(1), 5);
    // activeKey_ starts at 0, yet the first unit's key 5 becomes active without SetActiveSubgroup.
    EXPECT_EQ(Visited(s, false), (std::vector<int>{1}));
    s.Add(U(2), 8);
    ASSERT_TRUE(s.SetActiveSubgroup(1));
    EXPECT_EQ(Visited(s, false), (std::vector<int>{2}));

    // A subgroup added in front moves the index, not the active units.
    s.Add(U(3), 1);
    // The keys are now 1, 5 and 8, so active key 8 moved from index 1 to 2.
    EXPECT_EQ(s.ActiveSubgroup(), 2u);
    EXPECT_EQ(Visited(s, false), (std::vector<int>{2}));

    // The active subgroup's last unit leaves: the first subgroup becomes active.
    s.Remove(U(2));
    EXPECT_EQ(s.ActiveSubgroup(), 0u);
    EXPECT_EQ(Visited(s, false), (std::vector<int>{3}));

    // Keys 1 and 5 remain, so only indices 0 and 1 exist.
    EXPECT_FALSE(s.SetActiveSubgroup(2));
    s.NextSubgroup();
    EXPECT_EQ(Visited(s, false), (std::vector<int>{1}));
    s.NextSubgroup();
    EXPECT_EQ(Visited(s, false), (std::vector<int>{3})) << "after the last the first";
}

TEST(Selection, AWalkStopsWhenAVisitSaysSo) {
    Selection s;
    for (int i = 0; i < 4; ++i) s.Add(U(i), 0);
    int calls = 0;
    // The second call answers false, so units 2 and 3 are not visited.
    EXPECT_FALSE(s.ForEachUnit(true, [&](ObjectHandle) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(Selection, ClearCanKeepOneUnit) {
    Selection s;
    s.Add(U(1), 1);
    s.Add(U(2), 2);
    s.SetActiveSubgroup(1);
    s.Clear(U(2));
    EXPECT_EQ(Visited(s, true), (std::vector<int>{2}));
    EXPECT_EQ(Visited(s, false), (std::vector<int>{2}));
    // Unit 7 was not selected, so there is nothing to keep.
    s.Clear(U(7));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.FirstUnit(), kNoHandle);
    EXPECT_FALSE(s.Remove(U(2)));
}

TEST(Selection, ControlGroupsAndItem) {
    Selection s;
    // Fifteen entries: without the none handle and the second U(1), thirteen remain, and the cut
    // to twelve drops U(13).
    const ObjectHandle list[] = {U(1), kNoHandle, U(2), U(1),  U(3),  U(4),  U(5), U(6),
                                 U(7), U(8),      U(9), U(10), U(11), U(12), U(13)};
    ASSERT_TRUE(s.SetGroup(3, list));
    const auto group = s.GroupUnits(3);
    ASSERT_EQ(group.size(), 12u) << "none and repeats skipped, cut to twelve";
    EXPECT_EQ(group.front(), U(1));
    EXPECT_EQ(group[1], U(2));
    EXPECT_EQ(group.back(), U(12));
    EXPECT_TRUE(s.RemoveFromGroup(3, U(2)));
    EXPECT_FALSE(s.RemoveFromGroup(3, U(2)));
    // Asked for anew, because the span in group still has its old length of 12.
    EXPECT_EQ(s.GroupUnits(3).size(), 11u);

    EXPECT_FALSE(s.SetGroup(Selection::kControlGroupCount, list));
    EXPECT_TRUE(s.GroupUnits(Selection::kControlGroupCount).empty());
    EXPECT_TRUE(s.IsEmpty()) << "groups do not select";

    s.SelectItem(U(40));
    EXPECT_FALSE(s.DeselectItem(U(41)));
    EXPECT_TRUE(s.DeselectItem(U(40)));
    EXPECT_EQ(s.SelectedItem(), kNoHandle);
}

}  // namespace
}  // namespace tessera
