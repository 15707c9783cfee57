// The destructable group search of the trees-into-units rule: the hundredth place that could be
// the best ends the search untaken, and a wanted count of one takes the destructable nearest the
// attacker.

#include "sim/abilities/autouse/destructable_group_rule.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

std::map<const Widget*, std::int32_t> gAround;

std::int32_t CountFromTable(const Widget& widget, Real /*radius*/) {
    return gAround.at(&widget);
}

struct DestructableGroupTest : testing::AbilityWorldTest {
    void TearDown() override {
        gAround.clear();
        AbilityWorldTest::TearDown();
    }
    // Widgets standing for destructables, each with the count round it, in search order.
    std::vector<Widget*> Places(const std::vector<std::pair<Vector2, std::int32_t>>& places) {
        std::vector<Widget*> widgets;
        for (const auto& [at, around] : places) {
            Unit* const unit = PlacedUnit(at, 0);
            gAround[unit] = around;
            widgets.push_back(unit);
        }
        return widgets;
    }
    // The search as the game's walk runs it: until a place ends it; how many were looked at.
    static std::size_t Run(const std::vector<Widget*>& widgets, DestructableGroupSearch& search) {
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (ConsiderDestructableGroup(*widgets[i], search, &CountFromTable) == 0) return i + 1;
        return widgets.size();
    }
};

TEST_F(DestructableGroupTest, TheHundredthAcceptedPlaceEndsTheSearchWithoutBeingTaken) {
    std::vector<std::pair<Vector2, std::int32_t>> places;
    for (int i = 0; i < 120; ++i)
        places.push_back({{static_cast<Real>(20 + 15 * (i % 12)), static_cast<Real>(20 + 15 * (i / 12))}, 2});
    const std::vector<Widget*> widgets = Places(places);
    DestructableGroupSearch search{.groupRadius = 200, .wanted = 3, .attackerAt = {1800, 1800, 0}};
    EXPECT_EQ(Run(widgets, search), 100u) << "the search ends at the hundredth";
    EXPECT_EQ(search.acceptedTries, kDestructableTriesLimit);
    EXPECT_EQ(search.best, widgets[98]) << "the hundredth is not taken";
    EXPECT_EQ(search.bestCount, 2);
}

TEST_F(DestructableGroupTest, AWantedCountOfOneTakesTheNearestAndAFullGroupOnlyANearerOne) {
    const std::vector<Widget*> single = Places({{{500, 100}, 1}, {{300, 100}, 1}, {{400, 100}, 1}});
    DestructableGroupSearch one{.groupRadius = 200, .wanted = 1, .attackerAt = {0, 100, 0}};
    Run(single, one);
    EXPECT_EQ(one.best, single[1]);
    EXPECT_EQ(one.acceptedTries, 0) << "no groups are counted for one";

    // A full group is given up only for a nearer full group; fewer round it never win.
    const std::vector<Widget*> groups =
        Places({{{900, 600}, 3}, {{1200, 600}, 5}, {{700, 600}, 2}, {{800, 600}, 4}});
    DestructableGroupSearch three{.groupRadius = 200, .wanted = 3, .attackerAt = {600, 600, 0}};
    Run(groups, three);
    EXPECT_EQ(three.best, groups[3]);
    EXPECT_EQ(three.bestCount, 3) << "counted up to the wanted number";
}

}  // namespace
}  // namespace tessera
