#include "ai/ai_region_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_test_fixture.h"
#include "game/game_random.h"
#include "object/map_rect.h"

namespace tessera {
namespace {

// A grid from rows of text: '.' open, '#' blocked, '?' uncertain; one pathing unit per cell.
RegionGridSource GridOf(const std::vector<std::string>& rows) {
    RegionGridSource source;
    source.height = static_cast<std::int32_t>(rows.size());
    source.width = static_cast<std::int32_t>(rows.front().size());
    source.cellSize = 1;
    for (const std::string& row : rows)
        for (const char c : row)
            source.classes.push_back(c == '.'   ? RegionGridSource::kOpen
                                     : c == '#' ? RegionGridSource::kBlocked
                                                : RegionGridSource::kUncertain);
    return source;
}

std::string Picture(const RegionMap& map) {
    std::string picture = "\n";
    for (std::int32_t row = 0; row < map.Height(); ++row) {
        for (std::int32_t column = 0; column < map.Width(); ++column) picture += map.CellAt(column, row);
        picture += '\n';
    }
    return picture;
}

bool IsLineCell(const RegionMap& map, const std::int32_t column, const std::int32_t row) {
    const char c = map.CellAt(column, row);
    return c == '.' || c == '+' || std::isalnum(static_cast<unsigned char>(c)) != 0;
}

TEST(RegionMapTest, AFieldWithOneObstacleThinsToLinesRoundItAndTheJunctionsBecomeLinkedNodes) {
    // The field is entered by a corridor from the west and one from the east.
    const RegionMap map(GridOf({
        "###############",
        "###.........###",
        "###.........###",
        "###.........###",
        "......###......",
        "......###......",
        "......###......",
        "###.........###",
        "###.........###",
        "###.........###",
        "###############",
    }));
    // One cell wide: no square of four line cells anywhere.
    for (std::int32_t row = 0; row + 1 < map.Height(); ++row)
        for (std::int32_t column = 0; column + 1 < map.Width(); ++column)
            EXPECT_FALSE(IsLineCell(map, column, row) && IsLineCell(map, column + 1, row) &&
                         IsLineCell(map, column, row + 1) && IsLineCell(map, column + 1, row + 1))
                << column << "," << row;
    // The obstacle stands inside a ring of lines: a line cell on each side of it.
    auto lineIn = [&](std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1) {
        for (std::int32_t r = r0; r <= r1; ++r)
            for (std::int32_t c = c0; c <= c1; ++c)
                if (IsLineCell(map, c, r)) return true;
        return false;
    };
    EXPECT_TRUE(lineIn(6, 8, 0, 3)) << "above";
    EXPECT_TRUE(lineIn(6, 8, 7, 10)) << "below";
    EXPECT_TRUE(lineIn(0, 0, 4, 6)) << "the west corridor";
    EXPECT_TRUE(lineIn(14, 14, 4, 6)) << "the east corridor";
    // Its junctions are nodes, labelled in the grid and linked to one another both ways.
    // Where each corridor's line meets the ring: two junctions, linked both ways.
    ASSERT_EQ(map.Nodes().size(), 2u) << Picture(map);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(map.Nodes().size()); ++i) {
        const RegionMap::Node& node = map.Nodes()[static_cast<std::size_t>(i)];
        EXPECT_EQ(map.CellAt(node.column, node.row), static_cast<char>('A' + i));
        EXPECT_NE(node.links[0], -1) << "node " << i << " has a link";
        for (std::int32_t slot = 0; slot < RegionMap::kLinks; ++slot) {
            const std::int32_t other = node.links[static_cast<std::size_t>(slot)];
            if (other < 0) continue;
            const auto& back = map.Nodes()[static_cast<std::size_t>(other)].links;
            EXPECT_NE(std::find(back.begin(), back.end(), i), back.end()) << i << " -> " << other;
        }
    }
}

// Nodes by hand, 100 pathing units (3200 world units) apart in a row: base, then the rest.
struct HandMap {
    explicit HandMap(const std::vector<std::int32_t>& costs) : map(GridOf({"#"})) {
        for (std::int32_t i = 0; i <= static_cast<std::int32_t>(costs.size()); ++i)
            map.AddNodeForTest(100 * i, 0);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(costs.size()); ++i) {
            map.SetLinkForTest(i, i + 1, costs[static_cast<std::size_t>(i)]);
            map.SetLinkForTest(i + 1, i, costs[static_cast<std::size_t>(i)]);
        }
    }
    RegionMap map;
};

TEST(RegionMapTest, TheEnemyAreaReachesLinksOfCostUpTo2500AndNoFurther) {
    struct Case {
        std::vector<std::int32_t> costs;
        std::vector<bool> inArea;
    };
    for (const Case& c : {Case{{2500, 1}, {true, true, false}}, Case{{2501, 1}, {true, false, false}},
                          Case{{1200, 1300, 1}, {true, true, true, false}}}) {
        SCOPED_TRACE(c.costs.front());
        HandMap hand(c.costs);
        const Vector2 structures[] = {hand.map.NodePoint(0)};
        hand.map.MarkEnemyArea(structures);
        for (std::size_t i = 0; i < c.inArea.size(); ++i)
            EXPECT_EQ(hand.map.Nodes()[i].enemyArea, c.inArea[i]) << "node " << i;
    }
}

TEST(RegionMapTest, OnlyANodeWithin640OfTheCaptainStartsTheWay) {
    HandMap hand({169});
    const Vector2 node = hand.map.NodePoint(1);
    EXPECT_EQ(hand.map.NearestNode({node.x + 639.0f, node.y}), 1);
    EXPECT_EQ(hand.map.NearestNode({node.x + 641.0f, node.y}), -1);
    hand.map.FindEntries(-1, node);
    EXPECT_TRUE(hand.map.Entries().empty()) << "no way in without a start";
}

struct RegionMapGameTest : testing::ComputerPlayerTest {
    void TearDown() override {
        ForgetRegionMapOfPathing();
        testing::ComputerPlayerTest::TearDown();
    }
};

// The kept map of the game's grid stands while the grid does; once a wall rises it is built anew,
// and answers as a map made afresh from the changed grid.
TEST_F(RegionMapGameTest, TheKeptMapOfTheGamesGridIsBuiltAnewOnceTheGridChanges) {
    ForgetRegionMapOfPathing();
    const RegionMap* const open = &RegionMapOfPathing();
    EXPECT_EQ(&RegionMapOfPathing(), open) << "the same grid";
    for (Real y = -1500.0f; y <= 1500.0f; y += 16.0f)
        for (Real x = -300.0f; x <= 300.0f; x += 16.0f) SetCellFlagsAtPoint(x, y, 0x02, true);
    const RegionMap& walled = RegionMapOfPathing();
    EXPECT_NE(&walled, open) << "the grid changed";
    const RegionMap fresh(RegionGridOfPathing());
    ASSERT_EQ(walled.Width(), fresh.Width());
    ASSERT_EQ(walled.Height(), fresh.Height());
    std::string walledCells;
    std::string freshCells;
    for (std::int32_t row = 0; row < fresh.Height(); ++row)
        for (std::int32_t column = 0; column < fresh.Width(); ++column) {
            walledCells += walled.CellAt(column, row);
            freshCells += fresh.CellAt(column, row);
        }
    EXPECT_EQ(walledCells, freshCells);
    ASSERT_EQ(walled.Nodes().size(), fresh.Nodes().size());
    for (std::size_t i = 0; i < fresh.Nodes().size(); ++i) {
        EXPECT_EQ(walled.Nodes()[i].links, fresh.Nodes()[i].links) << i;
        EXPECT_EQ(walled.Nodes()[i].costs, fresh.Nodes()[i].costs) << i;
    }
    EXPECT_NE(freshCells.find('#'), std::string::npos) << "the wall is in the map";
}

TEST_F(RegionMapGameTest, TheEntryNearTheTargetIsAlwaysChosen) {
    // The enemy area is nodes 1 to 3 (linked cheaply round the base at 2); the captain's node 0
    // reaches node 1 straight and node 3 round by node 4. The target stands by node 1.
    RegionMap two(GridOf({"#"}));
    for (const std::int32_t column : {0, 100, 200, 300, 400}) two.AddNodeForTest(column, 0);
    for (const auto& [a, b, cost] : {std::tuple{0, 1, 3000}, std::tuple{1, 2, 100}, std::tuple{2, 3, 100},
                                     std::tuple{3, 4, 3000}, std::tuple{4, 0, 3000}}) {
        two.SetLinkForTest(a, b, cost);
        two.SetLinkForTest(b, a, cost);
    }
    const Vector2 middle[] = {two.NodePoint(2)};
    two.MarkEnemyArea(middle);
    two.FindEntries(0, two.NodePoint(1));
    ASSERT_EQ(two.Entries(), (std::vector<std::int32_t>{1, 3}));
    ASSERT_EQ(two.NearEntries(), (std::vector<std::int32_t>{1}));
    for (int draw = 0; draw < 20; ++draw) {
        Vector2 chosen;
        ASSERT_TRUE(two.ChooseEntry(chosen));
        EXPECT_FLOAT_EQ(chosen.x, two.NodePoint(1).x);
        RollDice(13, 1, 6, 0, 1.0f);
    }
}

TEST(RegionMapTest, ALineAcrossAWhole256By256MapIsWalkedWithoutDeepRecursion) {
    // A single winding line through every other row, a junction with two short spurs at each end.
    std::vector<std::string> rows(256, std::string(256, '#'));
    const int first = 4;
    int last = first;
    for (int row = first; row <= 250; row += 2) {
        for (int column = 4; column <= 250; ++column)
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '.';
        last = row;
        if (row + 2 > 250) break;
        const int turn = ((row - first) / 2) % 2 == 0 ? 250 : 4;
        rows[static_cast<std::size_t>(row + 1)][static_cast<std::size_t>(turn)] = '.';
    }
    const int lastEnd = ((last - first) / 2) % 2 == 0 ? 250 : 4;
    for (int i = 1; i <= 3; ++i) {
        rows[static_cast<std::size_t>(first - i)][4] = '.';
        rows[static_cast<std::size_t>(first)][static_cast<std::size_t>(4 - i)] = '.';
        rows[static_cast<std::size_t>(last + i)][static_cast<std::size_t>(lastEnd)] = '.';
        rows[static_cast<std::size_t>(last)][static_cast<std::size_t>(lastEnd == 4 ? 4 - i : 250 + i)] = '.';
    }
    const RegionMap map(GridOf(rows));
    ASSERT_EQ(map.Nodes().size(), 2u);
    const RegionMap::Node& start = map.Nodes()[0];
    EXPECT_EQ(start.links[0], 1);
    EXPECT_GT(start.costs[0], 169 * 30000) << "the way runs the whole line";
}

}  // namespace
}  // namespace tessera
