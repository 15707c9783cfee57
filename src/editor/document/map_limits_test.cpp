/*
 * Tests the limit table and its counting, and then the document's player data: ally priority
 * masks, player names and the lists the dialogs edit. The table tests work on plain values. The
 * others load the demo map through a fixture, except the last, which uses an empty document.
 * Several clear the modified flag just before a setter, so that finding it set afterwards proves
 * the setter did it.
 */
#include "editor/document/map_limits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// The cases sit on the edges of the area rule. 65 x 64 is 4160 cells, just above the first row's
// 4096, and moves to 96; 128 x 64 is 8192 and still fits 96. A map beyond the last row gets that
// row, and an empty one the first.
TEST(MapLimits, TheFirstRowLargeEnoughHoldsTheMap) {
    struct Case {
        std::int32_t width, height, size;
    };
    const std::int32_t last = MapLimitRows().back().size;
    for (const Case& c :
         {Case{96, 96, 96}, Case{64, 64, 64}, Case{65, 64, 96}, Case{128, 64, 96}, Case{last, last, last},
          Case{last + 32, last + 32, last}, Case{0, 0, MapLimitRows().front().size}})
        EXPECT_EQ(SelectLimitRow(c.width, c.height).size, c.size) << c.width << " x " << c.height;
}

// One category at a time is filled to its limit and the others stay at zero, so the mask must be
// exactly that category's bit. A limit of zero is covered too: zero passes and one exceeds it.
TEST(MapLimits, ACountEqualToItsLimitPassesAndOneMoreExceedsIt) {
    const MapLimitRow& row = MapLimitRows().front();
    for (int category = 0; category < kLimitCategoryCount; ++category) {
        ObjectCounts counts{};
        counts[static_cast<std::size_t>(category)] = row.limits[static_cast<std::size_t>(category)];
        EXPECT_EQ(ExceededLimits(counts, row), 0u) << category;
        ++counts[static_cast<std::size_t>(category)];
        EXPECT_EQ(ExceededLimits(counts, row), 1u << category) << category;
    }
}

class MapLimitsDemoTest : public testing_support::DemoDocumentTest {};

// Ties the counts to the loaded data: category 3 must match the number of players in the map
// information. The limit check runs quiet, so a failure shows no message and only returns false.
TEST_F(MapLimitsDemoTest, TheDemoMapStaysWithinItsLimitsAndCountsItsStartLocations) {
    MapDocument document;
    ASSERT_TRUE(document.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    const ObjectCounts counts = CountMapObjects(document);
    EXPECT_EQ(counts[3], static_cast<std::int32_t>(document.Info().players.size()));
    EXPECT_GT(counts[0] + counts[1], 0);
    EXPECT_TRUE(CheckObjectLimits(document, true));
}

// Ally priorities follow where the user players start.
class AllyPriorityTest : public testing_support::DemoDocumentTest {
  protected:
    // The demo's two seats, their start locations moved to (0, 0) and (1000, 0) (its third player,
    // a rescuable one, is no user and plays no part in the priorities).
    void SetUp() override {
        DemoDocumentTest::SetUp();
        ASSERT_TRUE(document_.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        ASSERT_EQ(document_.Info().players.size(), 3u);
        UnitLayer& units = document_.Units();
        for (std::int32_t i = 0; i < units.Count(); ++i) {
            PlacedObject& object = units.At(i);
            // Start locations are ordinary entries of the unit layer, told by their code. Owner 0
            // goes to the origin and any other owner to x = 1000.
            if (object.key.code != kStartLocationCode) continue;
            object.key.x = object.settings.owner == 0 ? 0.0f : 1000.0f;
            object.key.y = 0.0f;
        }
    }
    MapDocument document_;
};

// Each mask has one bit per player, so two users near each other hold the other's bit: 1u << 1 for
// the first, 1u << 0 for the second. With a single user the first player's masks are cleared to 0,
// while the second, no longer a user, keeps its own. Flag 0x2 keeps every mask as it was given.
TEST_F(AllyPriorityTest, MasksByPlayersAndFlags) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        std::int32_t secondType;
        std::uint32_t firstNear, firstRing, secondNear, secondRing;
    };
    // A value the calculation doesn't give in these cases, so a mask that still holds it was left
    // alone.
    constexpr std::uint32_t kPreset = 0xABCD;
    const std::vector<Case> cases = {
        {"two users 1000 apart", 0, 1, 1u << 1, 0, 1u << 0, 0},
        {"a single user", 0, 2, 0, 0, kPreset, kPreset},
        {"priorities set by hand", 0x2, 1, kPreset, kPreset, kPreset, kPreset},
    };
    for (const Case& c : cases) {
        std::vector<MapPlayer> players = document_.Info().players;
        for (MapPlayer& player : players) player.ringPlayerMask = player.nearPlayerMask = kPreset;
        players[1].type = c.secondType;
        // The flags are set before the setter runs because the expected masks depend on them; each
        // case overwrites what the last one left in the shared document.
        document_.Info().flags = c.flags;
        document_.SetModified(false);
        document_.SetPlayers(players);
        const std::vector<MapPlayer>& set = document_.Info().players;
        EXPECT_EQ(set[0].nearPlayerMask, c.firstNear) << c.what;
        EXPECT_EQ(set[0].ringPlayerMask, c.firstRing) << c.what;
        EXPECT_EQ(set[1].nearPlayerMask, c.secondNear) << c.what;
        EXPECT_EQ(set[1].ringPlayerMask, c.secondRing) << c.what;
        // Checked for the hand-set case as well: the map counts as changed even where the masks
        // stay the same.
        EXPECT_TRUE(document_.IsModified()) << c.what;
    }
}

// Of the numbers tried, only 0 has an entry in the map, so it gives the entry's name. The others
// fall back on texts: a slot's label counts from one, which makes number 3 "Player 4", and 12 and
// 15 have names of their own.
TEST_F(AllyPriorityTest, APlayerIsNamedByItsEntryOrByItsSlot) {
    struct Case {
        std::int32_t number;
        std::string name;
    };
    // The editor's texts (base/text/editor.txt).
    Strings(
        "[Strings]\n"
        "EDITOR_PLAYER_NEUTRAL_HOSTILE=Neutral hostile\n"
        "EDITOR_PLAYER_NEUTRAL_PASSIVE=Neutral passive\n"
        "EDITOR_PLAYER_LABEL=Player %d\n");
    const std::string first(document_.Info().players[0].name);
    // An empty name would make the first case below prove little.
    ASSERT_FALSE(first.empty());
    for (const Case& c : {Case{0, first}, Case{3, "Player 4"}, Case{11, "Player 12"},
                          Case{12, "Neutral hostile"}, Case{15, "Neutral passive"}}) {
        EXPECT_EQ(document_.GetPlayerName(c.number), c.name) << c.number;
        EXPECT_EQ(document_.FindPlayer(c.number).has_value(), c.number == 0) << c.number;
    }
}

// The dialogs' copies of the lists: each setter takes its entries and marks the map changed, and
// the map file keeps them (and the random groups) through a save and a load.
TEST_F(AllyPriorityTest, TheForcesAndAvailabilityListsTravelThroughTheSetterAndTheMapFile) {
    std::vector<MapForce> forces = document_.GetForces();
    ASSERT_FALSE(forces.empty());
    // Bits 0 and 1: the first two players belong to this force.
    forces[0].playerMask = 0x3;
    std::snprintf(forces[0].name, sizeof forces[0].name, "Allies");
    const std::vector<MapCodeEntryA> upgrades = {{0x1, 0x52686172, 2, 1}};
    const std::vector<MapCodeEntryB> techs = {{0x2, 0x68666f6f}};
    document_.SetModified(false);
    document_.SetForces(forces);
    EXPECT_TRUE(document_.IsModified());
    document_.SetUpgradeList(upgrades);
    document_.SetTechList(techs);

    const platform::support::TestTempDir folder;
    // Writing an empty file first gives a path inside the temporary folder, which Save then fills.
    const std::string map = folder.Write("lists/map.tmap", "");
    ASSERT_TRUE(document_.Save(map.c_str()));
    // Loading into a second document makes sure the values compared come from the file and not
    // from the memory of the one that saved it.
    MapDocument loaded;
    ASSERT_TRUE(loaded.Load(map.c_str()));
    ASSERT_EQ(loaded.GetForces().size(), forces.size());
    EXPECT_EQ(loaded.GetForces()[0].playerMask, 0x3u);
    EXPECT_STREQ(loaded.GetForces()[0].name, "Allies");
    ASSERT_EQ(loaded.GetUpgradeList().size(), 1u);
    EXPECT_EQ(loaded.GetUpgradeList()[0].code, upgrades[0].code);
    EXPECT_EQ(loaded.GetUpgradeList()[0].level, 2);
    ASSERT_EQ(loaded.GetTechList().size(), 1u);
    EXPECT_EQ(loaded.GetTechList()[0].code, techs[0].code);
    // The demo's random groups, read and written with the lists.
    ASSERT_FALSE(document_.Info().randomGroups.empty());
    // The random groups were never set here, so this shows that saving the edited lists leaves the
    // loaded ones in place. Only the number of groups and the rows of the first are compared.
    ASSERT_EQ(loaded.Info().randomGroups.size(), document_.Info().randomGroups.size());
    EXPECT_EQ(loaded.Info().randomGroups[0].rows.size(), document_.Info().randomGroups[0].rows.size());
}

class PlayerNameTextsTest : public testing_support::DocumentTest {};

// With no string table set up by the test, the lookup yields the key itself. The key has no number
// placeholder, so player 5 gets the bare label key without a 6.
TEST_F(PlayerNameTextsTest, AMissingTextGivesItsKey) {
    const MapDocument document;
    EXPECT_EQ(document.GetPlayerName(5), "EDITOR_PLAYER_LABEL");
    EXPECT_EQ(document.GetPlayerName(12), "EDITOR_PLAYER_NEUTRAL_HOSTILE");
}

}  // namespace
}  // namespace tessera
