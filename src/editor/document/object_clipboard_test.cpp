/*
 * Checks the settings comparison case by case and the clipboard list on its own, without a
 * document or a layer. The comparison cases each start from one fully filled settings block,
 * change a single thing and state whether the result still counts as equal. The list test covers
 * the centre, the memory size, cloning and the calls that must succeed while no workspace is
 * known.
 */
#include "editor/document/object_clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/document/map_document.h"
#include "world/placed/placed_object.h"

namespace tessera {
namespace {

// Every list has two different entries, so swapping them is a real change of order. The random
// kind is the list, which makes randomLevel an unused field that a case can alter without effect.
PlacedObjectSettings Full() {
    PlacedObjectSettings s;
    s.owner = 3;
    s.level = 2;
    s.range = 500.0f;
    // One drop set with two entries: the outer braces are the list of sets, the next ones the set.
    s.dropSets = {{{CodeFromString("ratc"), 40}, {CodeFromString("rde1"), 60}}};
    s.inventory = {{0, CodeFromString("ratc")}, {1, CodeFromString("rde1")}};
    s.abilities = {{CodeFromString("Ahea"), 1, 2}, {CodeFromString("Aaur"), 0, 1}};
    s.randomKind = kRandomKindList;
    s.randomList = {{CodeFromString("hfoo"), 50}, {CodeFromString("hrif"), 50}};
    return s;
}

TEST(SettingsEqualTest, ListsKeyedByTheirFirstWordMayComeInAnyOrderDropSetsMayNot) {
    struct Case {
        const char* name;
        std::function<void(PlacedObjectSettings&)> change;
        bool equal;
    };
    // The two range cases lie on either side of the 0.01 tolerance: 0.005 is still equal, 0.5 is
    // not.
    const std::vector<Case> cases = {
        {"nothing", [](PlacedObjectSettings&) {}, true},
        {"the range by less than the tolerance", [](PlacedObjectSettings& s) { s.range += 0.005f; }, true},
        {"the range by more", [](PlacedObjectSettings& s) { s.range += 0.5f; }, false},
        {"the owner", [](PlacedObjectSettings& s) { s.owner = 4; }, false},
        {"the waygate target", [](PlacedObjectSettings& s) { s.waygateTarget = 2; }, false},
        {"the inventory in another order",
         [](PlacedObjectSettings& s) { std::swap(s.inventory[0], s.inventory[1]); }, true},
        {"the abilities in another order",
         [](PlacedObjectSettings& s) { std::swap(s.abilities[0], s.abilities[1]); }, true},
        {"an ability's level", [](PlacedObjectSettings& s) { s.abilities[1].level = 3; }, false},
        {"the drop set's items in another order",
         [](PlacedObjectSettings& s) { std::swap(s.dropSets[0][0], s.dropSets[0][1]); }, false},
        {"one more, empty, drop set", [](PlacedObjectSettings& s) { s.dropSets.emplace_back(); }, false},
        {"the random list in another order",
         [](PlacedObjectSettings& s) { std::swap(s.randomList[0], s.randomList[1]); }, false},
        {"the level word of a list placeholder", [](PlacedObjectSettings& s) { s.randomLevel = 9; }, true},
        {"the random kind", [](PlacedObjectSettings& s) { s.randomKind = kRandomKindGroup; }, false},
    };
    for (const Case& c : cases) {
        PlacedObjectSettings changed = Full();
        c.change(changed);
        // Compared both ways round, because the keyed lists are walked from the first argument and
        // looked up in the second; the answer must not depend on which is which.
        EXPECT_EQ(SettingsEqual(Full(), changed), c.equal) << c.name;
        EXPECT_EQ(SettingsEqual(changed, Full()), c.equal) << c.name;
    }
}

TEST(PlacedObjectClipboardTest, TheCentreIsTheMeanOfTheRecordsAndACloneHoldsTheirCopies) {
    PlacedObjectClipboard list(kLayerUnits);
    // An empty list gives a zero centre and counts just its own size.
    EXPECT_EQ(list.GetCentre().x, 0.0f);
    EXPECT_EQ(list.GetMemorySize(), sizeof(PlacedObjectClipboard));
    PlacementKey a;
    a.x = 100.0f;
    a.y = -50.0f;
    a.z = 10.0f;
    PlacementKey b = a;
    b.x = 300.0f;
    b.y = 50.0f;
    b.z = 30.0f;
    list.AddRecord(a, Full(), 7, false, 4);
    list.AddRecord(b, {}, 0, true, 5);
    // The means are (100 + 300) / 2 = 200, (-50 + 50) / 2 = 0 and (10 + 30) / 2 = 20, all exact in
    // float, so plain equality holds.
    const Vector3 centre = list.GetCentre();
    EXPECT_EQ(centre.x, 200.0f);
    EXPECT_EQ(centre.y, 0.0f);
    EXPECT_EQ(centre.z, 20.0f);
    EXPECT_EQ(list.GetMemorySize(), 2 * sizeof(PlacedObjectRecord) + sizeof(PlacedObjectClipboard));
    const std::unique_ptr<EditorRecordList> clone = list.Clone();
    // The cast is valid because Clone builds a PlacedObjectClipboard. The reference points into
    // the clone, which has to stay alive while the records are read.
    const auto& records = static_cast<const PlacedObjectClipboard&>(*clone).Records();
    // An assertion, not an expectation, since the lines below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(SettingsEqual(records[0].settings, Full()));
    EXPECT_EQ(records[0].extra, 7);
    EXPECT_TRUE(records[1].explicitHeight);
    EXPECT_EQ(records[1].id, 5);
    // Undo of a paste, or without a workspace, does nothing and succeeds.
    EXPECT_TRUE(list.Restore(true));
    EXPECT_TRUE(list.Restore(false));
    EXPECT_TRUE(list.RemoveAgain(false));
    EXPECT_TRUE(list.NeedsUndoRecord(false));
    EXPECT_FALSE(list.NeedsUndoRecord(true));
}

}  // namespace
}  // namespace tessera
