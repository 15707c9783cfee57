// The contents listings over the demo data: owners' groups, items counted where they are placed
// and where units drop them, doodads without entries of their own.
#include "editor/contents/contents_listings.h"

#include <gtest/gtest.h>

#include "editor/contents/trigger_reference_index.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/triggers/trigger_test_fixture.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// GoogleTest constructs a new fixture for each test, so objects placed by one test never show up
// in the counts of another.
class ContentsListingsTest : public testing_support::DemoTriggersTest {
  protected:
    // Puts one object on the map through the unit layer, which takes units and items alike;
    // passing kPlacedItem in flags marks an item. The tests vary only x, to keep the objects
    // apart. The result can be null, so check it before changing the object's settings.
    PlacedObject* Place(const char* code, const int owner, const float x, const std::uint32_t flags = 0) {
        PlacementKey key;
        key.code = CodeFromString(code);
        key.x = x;
        PlacedObjectSettings settings;
        settings.owner = static_cast<std::int16_t>(owner);
        PlacedObject* const placed = document_.Units().AddObject(key, nullptr, false, &settings, 0);
        // The flags are merged with OR once the object exists, so whatever AddObject has set on it
        // stays.
        if (placed != nullptr) placed->flags |= flags;
        return placed;
    }
    // Lists the map as it stands at the call, so place objects and edit their drop sets first. The
    // tree comes back by value; keep it in a local while holding references to its entries.
    ContentsEntry Build(const int listing) {
        ContentsEntry root;
        BuildContentsListing(listing, ListingSources{&document_, GetTriggerSet(document_.Triggers())}, index_,
                             root);
        return root;
    }

    MapDocument document_;
    TriggerReferenceIndex index_;
};

TEST_F(ContentsListingsTest, NeutralOwnersHaveTheLastTwoPlayerGroups) {
    Place("nwlf", 12, 0.0f);
    Place("nwlf", 12, 64.0f);
    Place("kfot", 15, 128.0f);
    const ContentsEntry root = Build(kListingUnits);
    EXPECT_EQ(root.count, 3);
    // The size is asserted before indexing with [], which has no bounds check; at() used further
    // down throws instead, and that fails the test.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].id, 12);
    EXPECT_EQ(root.children[0].count, 2);
    EXPECT_EQ(root.children[0].label, document_.GetPlayerName(12));
    // A group's id is not always its player number: owner 15 gets group 13, directly after 12,
    // while the label still comes from player 15.
    EXPECT_EQ(root.children[1].id, 13);
    EXPECT_EQ(root.children[1].label, document_.GetPlayerName(15));
    // One type entry holds both wolves.
    const ContentsEntry& wolves = root.children[0].children.at(0).children.at(0);
    EXPECT_EQ(wolves.kind, kEntryUnitType);
    EXPECT_EQ(wolves.count, 2);
    EXPECT_EQ(wolves.children.size(), 2u);
}

TEST_F(ContentsListingsTest, AnItemPlacedTwiceAndDroppedTwiceByOneUnitCountsFour) {
    Place("ihpt", 15, 0.0f, kPlacedItem);
    Place("ihpt", 15, 64.0f, kPlacedItem);
    PlacedObject* const dropper = Place("kfot", 0, 128.0f);
    ASSERT_NE(dropper, nullptr);
    const std::int32_t dropperId = dropper->id;
    // Two sets with one potion each make two drops. With the two placed potions the type counts 2
    // + 2 = 4, yet has three children, since the dropper is a single entry with count 2. The
    // chances 100 and 50 do not weigh in.
    dropper->settings.dropSets = {{{CodeFromString("ihpt"), 100}}, {{CodeFromString("ihpt"), 50}}};
    const ContentsEntry root = Build(kListingItems);
    ASSERT_EQ(root.children.size(), 1u);
    const ContentsEntry& type = root.children[0].children.at(0);
    EXPECT_EQ(type.kind, kEntryItemType);
    EXPECT_EQ(type.count, 4);
    ASSERT_EQ(type.children.size(), 3u);
    EXPECT_EQ(type.children[0].kind, kEntryPlacedItem);
    EXPECT_EQ(type.children[1].kind, kEntryPlacedItem);
    EXPECT_EQ(type.children[2].kind, kEntryPlacedUnit);
    EXPECT_EQ(type.children[2].id, dropperId);
    EXPECT_EQ(type.children[2].count, 2);
    EXPECT_EQ(root.count, 4);
}

TEST_F(ContentsListingsTest, AUnitsDropSetsHangBelowItWithTheirChances) {
    PlacedObject* const dropper = Place("kfot", 1, 0.0f);
    ASSERT_NE(dropper, nullptr);
    dropper->settings.dropSets = {{{CodeFromString("ihpt"), 30}, {CodeFromString("ihpt"), 20}}};
    const ContentsEntry root = Build(kListingUnits);
    // The path down is owner group, inner group, unit type, placed unit.
    const ContentsEntry& placed = root.children.at(0).children.at(0).children.at(0).children.at(0);
    ASSERT_EQ(placed.kind, kEntryPlacedUnit);
    ASSERT_EQ(placed.children.size(), 1u);
    const ContentsEntry& sets = placed.children[0];
    // One set holding two items gives 2, so items are counted here, not sets.
    EXPECT_EQ(sets.count, 2);
    const ContentsEntry& set = sets.children.at(0);
    // The set's label carries the sum of its chances, 30 + 20 = 50.
    EXPECT_NE(set.label.find("50"), std::string::npos) << set.label;
    EXPECT_EQ(set.children.at(1).kind, kEntryDropItem);
    EXPECT_EQ(set.children.at(1).id2, 20);
    EXPECT_EQ(set.children.at(1).extra[2], 1);
}

TEST_F(ContentsListingsTest, EntriesAreHashedByWhatTheyShowAndNotByTheirCounts) {
    ContentsEntry a = MakeGroupEntry(3, "Regions", 4);
    ContentsEntry b = a;
    b.count = 9;
    EXPECT_EQ(ContentsEntryHash(a, 7), ContentsEntryHash(b, 7));
    // The second argument feeds the hash too, so equal entries hash differently under 7 and 8.
    EXPECT_NE(ContentsEntryHash(a, 7), ContentsEntryHash(a, 8));
    b.label = "Cameras";
    EXPECT_NE(ContentsEntryHash(a, 7), ContentsEntryHash(b, 7));
    EXPECT_FALSE(SameContents(a, b));
    // The fold takes whole words, then the characters left.
    EXPECT_EQ(ContentsTextHash(""), 0u);
    // A single character is too short for a whole word, so only the leftover step runs: 97 << 3 =
    // 776.
    EXPECT_EQ(ContentsTextHash("a"), static_cast<std::uint32_t>('a') << 3);
}

}  // namespace
}  // namespace tessera
