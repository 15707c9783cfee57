#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "world/map/map_info.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"

namespace tessera {
namespace {

namespace doc = document_names;
using testing_support::MessageAnswers;

// The texts the checks show, each naming its key so a test can tell them apart.
constexpr const char* kCheckTexts = R"(
[Strings]
EDITOR_START_LOCATIONS_MISSING=no start location
EDITOR_DEFAULT_MAP_NAME=default name %s
EDITOR_NO_LONGER_MELEE=no longer melee:|n%s
MELEE_CHECK_0=check 0
MELEE_CHECK_1=check 1
MELEE_CHECK_2=check 2
MELEE_CHECK_3=check 3
MELEE_CHECK_4=check 4
MELEE_CHECK_5=check 5
MELEE_CHECK_6=check 6
MELEE_CHECK_7=check 7
MELEE_CHECK_8=check 8
MELEE_CHECK_9=check 9
)";

// A change file with one custom object derived from a footman and nothing else.
std::string OneCustomObject() {
    std::string bytes;
    const auto put = [&bytes](const std::int32_t value) {
        char word[4];
        std::memcpy(word, &value, 4);
        bytes.append(word, 4);
    };
    put(1);  // version
    put(0);  // changed standard objects
    put(1);  // custom objects
    bytes += "hfoo";
    bytes += "h000";
    put(0);  // field changes
    return bytes;
}

class MapChecksTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        DemoDocumentTest::SetUp();
        Strings(kCheckTexts);
    }
};

// A new map passes every check; each change below fails its own check and no other.
TEST_F(MapChecksTest, EachChangeFailsItsOwnCheckAndANewMapPassesThemAll) {
    struct Case {
        const char* what;
        std::function<void(MapDocument&)> change;
        int fails;  // -1: none
    };
    const Case cases[] = {
        {"nothing changed", [](MapDocument&) {}, -1},
        {"a footman of player 0",
         [](MapDocument& d) {
             PlacementKey key;
             key.code = CodeFromString("hfoo");
             PlacedObjectSettings settings;
             settings.owner = 0;
             d.Units().AddObject(key, nullptr, false, &settings, 0);
         },
         1},
        {"a neutral creature",
         [](MapDocument& d) {
             PlacementKey key;
             key.code = CodeFromString("nwlf");
             PlacedObjectSettings settings;
             settings.owner = 12;
             d.Units().AddObject(key, nullptr, false, &settings, 0);
         },
         -1},
        // The view marks what it drew in the record's flags; drawing never changes the answer.
        {"a start location drawn in the view",
         [](MapDocument& d) {
             PlacementKey key;
             key.code = kStartLocationCode;
             PlacedObject* const added = d.Units().AddObject(key, nullptr, false, nullptr, 0);
             if (added != nullptr) added->flags |= kPlacedStartLocation | kPlacedDrawn;
         },
         -1},
        {"custom forces", [](MapDocument& d) { d.Info().flags |= 0x40; }, 3},
        {"a tech availability entry", [](MapDocument& d) { d.Info().codeListB.push_back({}); }, 4},
        {"an upgrade availability entry", [](MapDocument& d) { d.Info().codeListA.push_back({}); }, 5},
        {"information flag 0x1", [](MapDocument& d) { d.Info().flags |= 0x1; }, 6},
        {"information flag 0x10 cleared", [](MapDocument& d) { d.Info().flags &= ~0x10u; }, 7},
        {"a player's flag 0x1", [](MapDocument& d) { d.Info().players.front().flags |= 0x1; }, 8},
        {"a custom object",
         [](MapDocument& d) { d.SetKeptPart(doc::kObjectChangesSuffix, OneCustomObject()); }, 9},
        {"an unreadable change file", [](MapDocument& d) { d.SetKeptPart(doc::kObjectChangesSuffix, "xy"); },
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapDocument document;
        ASSERT_FALSE(document.Info().players.empty());
        c.change(document);
        for (int number = 0; number < MapDocument::kMeleeCheckCount; ++number)
            EXPECT_EQ(document.CheckMapRule(number), number != c.fails) << number;
        std::string failed;
        EXPECT_EQ(document.RunMapChecks(&failed), c.fails < 0);
        EXPECT_EQ(failed, c.fails < 0 ? "" : "- check " + std::to_string(c.fails));
        // The map file says whether the map is a plain melee map.
        MapInfo stored;
        document.FillMapInfo(stored);
        EXPECT_EQ((stored.flags & 0x4) != 0, c.fails < 0);
    }
}

TEST_F(MapChecksTest, TheDemoMapListsEveryFailedCheckInOrder) {
    MapDocument document;
    ASSERT_TRUE(document.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    document.Info().flags |= 0x40;
    std::string failed;
    EXPECT_FALSE(document.RunMapChecks(&failed));
    // The demo's players own units, and its information leaves flag 0x10 clear.
    EXPECT_EQ(failed, "- check 1\n- check 3\n- check 7");
    EXPECT_FALSE(document.MeleeValid());
}

// The warning comes only when a map that passed the checks stops passing them; the other checks
// before a save ask about missing start locations and warn about the new map's name.
TEST_F(MapChecksTest, ThePreSaveChecksAskWarnAndRememberWhatFailed) {
    {
        // Declined: nothing else is asked or shown, nothing is placed, and the check is remembered.
        MapDocument document;
        MessageAnswers answers(false);
        EXPECT_FALSE(document.RunPreSaveChecks());
        EXPECT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last(), "no start location");
        EXPECT_EQ(document.LastFailedCheck(), 0);
        EXPECT_LT(document.Units().FindStartLocation(0), 0);
    }
    MapDocument document;
    ASSERT_TRUE(document.MeleeValid());
    {
        // A new map's one player has no start location, and the map keeps the default name.
        MessageAnswers answers(true);
        EXPECT_TRUE(document.RunPreSaveChecks());
        EXPECT_EQ(answers.Count(), 2);
        EXPECT_EQ(answers.Last().rfind("default name ", 0), 0u) << answers.Last();
        EXPECT_EQ(document.LastFailedCheck(), -1);
    }
    document.SetQuietChecks(true);
    document.SetKeptPart(doc::kObjectChangesSuffix, OneCustomObject());
    {
        MessageAnswers answers(true);
        EXPECT_TRUE(document.RunPreSaveChecks());
        EXPECT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last(), "no longer melee:\n- check 9");
        EXPECT_EQ(document.LastFailedCheck(), -1);
    }
    // Once a save took in the answer, failing again is no news.
    document.RefreshMeleeValid();
    {
        MessageAnswers answers(true);
        EXPECT_TRUE(document.RunPreSaveChecks());
        EXPECT_EQ(answers.Count(), 0);
    }
}

// Told to go on, the checks place what is missing: beside a gold mine when the map has one.
TEST_F(MapChecksTest, GoingOnPlacesTheMissingStartLocations) {
    for (const bool withMine : {false, true}) {
        SCOPED_TRACE(withMine ? "beside the mine" : "without a mine");
        MapCreationRecord record;
        record.width = 64;
        record.height = 64;
        record.cliffLevel = 2;
        MapDocument document(record);
        document.SetQuietChecks(true);
        UnitLayer& units = document.Units();
        if (withMine) {
            PlacedObject* const mine =
                units.AddUnitSimple(CodeFromString("ngol"), {256.0f, -256.0f, 0.0f}, nullptr);
            ASSERT_NE(mine, nullptr);
            mine->settings.owner = 12;
        }
        ASSERT_LT(units.FindStartLocation(0), 0);
        MessageAnswers answers(true);
        ASSERT_TRUE(document.RunPreSaveChecks());
        const std::int32_t start = units.FindStartLocation(0);
        ASSERT_GE(start, 0);
        const PlacementKey& at = units.At(start).key;
        const MapPlayer& player = document.Info().players.front();
        EXPECT_FLOAT_EQ(player.startX, at.x);
        EXPECT_FLOAT_EQ(player.startY, at.y);
        EXPECT_TRUE(document.IsModified());
        if (withMine) {
            EXPECT_NEAR(std::hypot(at.x - 256.0f, at.y + 256.0f), 512.0f, 1.0f);
        }
        const WorldRect& bounds = document.GetTerrain().Grid().Bounds();
        EXPECT_TRUE(at.x > bounds.minX && at.x < bounds.maxX && at.y > bounds.minY && at.y < bounds.maxY);
        // Asked once; the next check finds every player's start location.
        EXPECT_EQ(answers.Count(), 1);
        EXPECT_TRUE(document.RunPreSaveChecks());
        EXPECT_EQ(answers.Count(), 1);
    }
}

}  // namespace
}  // namespace tessera
