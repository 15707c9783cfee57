// The contents window over the demo map, opened from the main window: a hidden window does no
// work, the trees rebuild at most once a second and keep what is open, the summary's player rows
// come and go, and the tab and entry commands answer as the window's menus show them.
#include "editor/contents/contents_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/app/editor_command_ids.h"
#include "editor/app/module_window_makers.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/contents/contents_makers.h"
#include "editor/contents/contents_summary_panel.h"
#include "editor/contents/contents_tree_panel.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/placed_layer_editor.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/tree_view.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Tab indexes count the summary as tab 0, so a tree's listing is one less than its tab: the
// regions tab 4 shows listing 3.
constexpr int kRegionsTab = 4;
constexpr int kUnitsTab = 1;

// Puts the contents window's maker into the main window fixture and drives the window by hand.
// Time moves only when a test sets now_, so each rebuild can be pinned to an exact tick.
class ContentsWindowTest : public testing_support::ModuleWindowTest {
  protected:
    void SetUp() override {
        ModuleWindowTest::SetUp();
        ModuleWindowMakerPort::Install(ContentsWindowMaker());
    }
    // Undoes SetUp in reverse: the main window is destroyed while the maker is still installed,
    // then the maker is taken back, and the base fixture goes last.
    void TearDown() override {
        main_.reset();
        ModuleWindowMakerPort::TakeBack();
        ModuleWindowTest::TearDown();
    }
    ContentsWindow& Open() {
        ContentsWindow& window =
            OpenModule<ContentsWindow>(command_ids::kCommandShowContents, kContentsWindowKind);
        // Starts at 1 because tab 0 is the summary and not a tree. The lambda captures the fixture
        // and reads now_ at each call, so a later assignment to now_ reaches every tree without
        // setting the clock again.
        for (int tab = 1; tab < kContentsTabCount; ++tab) Tree(window, tab).SetClock([this] { return now_; });
        return window;
    }
    // The cast is to a reference, so a tab without a tree panel, such as 0, throws std::bad_cast
    // instead of giving a null to check.
    static ContentsTreePanel& Tree(ContentsWindow& window, const int tab) {
        return dynamic_cast<ContentsTreePanel&>(*window.Panel(tab));
    }
    static ContentsSummaryPanel& Summary(ContentsWindow& window) {
        return dynamic_cast<ContentsSummaryPanel&>(*window.Panel(0));
    }
    MapDocument& Document() { return *main_->GetCurrentWorkspace()->GetDocument(); }
    void Send(const std::int32_t command) { main_->Dispatcher().SendCommand(command); }
    // A change the main window tells the window of, then the timer's tick at the time.
    void ChangeAndTick(ContentsWindow& window, const std::uint32_t at) {
        // The mark has to precede the tick, since a tick with no change pending builds nothing.
        // Tests that want a tick alone set now_ and call OnTimer themselves.
        window.MarkChanged();
        now_ = at;
        window.OnTimer();
    }
    // A foot soldier of the player in the middle of the map.
    PlacedObject* Place(const int player) {
        return main_->GetCurrentWorkspace()->UnitEditor()->Place(CodeFromString("kfot"), player,
                                                                 Vector3{0.0f, 0.0f, 0.0f}, 0.0f, nullptr);
    }
    // Tests keep the returned reference while they add further regions, so this relies on the
    // region layer leaving existing regions where they are.
    Region& AddRegion(const char* name) {
        Region& region = Document().Regions().CreateRegion(true);
        region.SetName(name);
        return region;
    }

    // Milliseconds. The trees read this through the clock set in Open; the times the tests tick at
    // all lie later than this start.
    std::uint32_t now_ = 10000;
};

TEST_F(ContentsWindowTest, TheMenuCommandOpensTheWindowWithEveryTabAndTheSummaryFirst) {
    ContentsWindow& window = Open();
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.Tabs().Count(), kContentsTabCount);
    EXPECT_EQ(window.CurrentTab(), 0);
    EXPECT_GT(Summary(window).RowCount(), 0);
    for (int tab = 1; tab < kContentsTabCount; ++tab) {
        // Control ids step by 50 from tab to tab: the regions tab 4 has 12 + 50 * 4 = 212.
        EXPECT_EQ(window.Panel(tab)->ControlId(), 12 + 50 * tab);
        EXPECT_EQ(Tree(window, tab).Listing(), tab - 1);
    }
}

TEST_F(ContentsWindowTest, TabCommandsMakeTheirTabCurrentAndOnlyItChecked) {
    ContentsWindow& window = Open();
    window.Activate();
    // Tab commands run from 267 for tab 0, so 272 is tab 272 - 267 = 5.
    Send(272);
    EXPECT_EQ(window.CurrentTab(), 5);
    // Walks all ten tab commands, so a check mark left on the former tab fails as surely as one
    // missing from the new tab.
    for (std::int32_t command = 267; command <= 276; ++command)
        EXPECT_EQ(window.GetCommandState(command).checked, command == 272) << command;
    // The summary's panel offers no entry commands.
    Send(267);
    for (std::int32_t command = kCommandLocateEntry; command <= kCommandRenameEntry; ++command)
        EXPECT_FALSE(window.GetCommandState(command).enabled) << command;
}

TEST_F(ContentsWindowTest, AHiddenWindowDoesNoPanelWorkAndCatchesUpOnceWhenShown) {
    ContentsWindow& window = Open();
    window.ShowTab(kRegionsTab);
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    // Read after ShowTab, because becoming current can itself build the tree and must not count
    // towards the result.
    const int builds = regions.BuildCount();
    window.Hide();
    AddRegion("Hidden Change");
    // The ticks fall at 12000, 14000 and so on up to 20000. They are two seconds apart, so the
    // once-a-second limit cannot be what holds the builds back; only being hidden can.
    for (int tick = 1; tick <= 5; ++tick) ChangeAndTick(window, 10000 + 2000 * tick);
    EXPECT_EQ(regions.BuildCount(), builds);
    EXPECT_TRUE(window.RefreshPending());
    window.Show(true);
    EXPECT_FALSE(window.RefreshPending());
    // Five marked changes cost one build, done by Show itself without waiting for a tick.
    EXPECT_EQ(regions.BuildCount(), builds + 1);
    EXPECT_NE(regions.FindEntry(kEntryRegion, Document().Regions().GetRegion(0)->Id()), nullptr);
}

TEST_F(ContentsWindowTest, ChangesWithinASecondOfARebuildAreGatheredIntoOneAtTheFirstTickAfterIt) {
    ContentsWindow& window = Open();
    window.ShowTab(kRegionsTab);
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    AddRegion("First");
    ChangeAndTick(window, 20000);
    // The rebuild at 20000 is already in this count, and the second during which further changes
    // are held starts from it.
    const int builds = regions.BuildCount();
    AddRegion("Second");
    ChangeAndTick(window, 20400);
    AddRegion("Third");
    ChangeAndTick(window, 20900);
    // The ticks at 20400 and 20900 come 400 and 900 ms after the rebuild, both inside the second,
    // so their changes stay pending.
    EXPECT_EQ(regions.BuildCount(), builds);
    // 1100 ms after the rebuild. No new change is marked here: the tick acts on what the two
    // earlier ones left pending.
    now_ = 21100;
    window.OnTimer();
    EXPECT_EQ(regions.BuildCount(), builds + 1);
    EXPECT_EQ(regions.Root().count, Document().Regions().CountRegions(false));
    // A tick without a change builds nothing.
    now_ = 25000;
    // 3900 ms after the last rebuild the limit has long passed, so only the lack of a pending
    // change keeps the tree from building.
    window.OnTimer();
    EXPECT_EQ(regions.BuildCount(), builds + 1);
}

TEST_F(ContentsWindowTest, ARenamedRegionGetsANewItemAtItsPlaceAndTheOthersKeepTheirs) {
    ContentsWindow& window = Open();
    window.ShowTab(kRegionsTab);
    AddRegion("Bravo");
    Region& charlie = AddRegion("Charlie");
    AddRegion("Delta");
    ChangeAndTick(window, 30000);
    ContentsTreePanel& panel = Tree(window, kRegionsTab);
    tk::WidgetTreeView& tree = panel.Tree();
    const tk::TreeNode root = panel.Root().item;
    ASSERT_NE(root, tk::kNoNode);
    // The items are remembered before the rename. Comparing them afterwards tells an item that was
    // kept from one that was removed and inserted again under the same entry id.
    const tk::TreeNode bravo =
        panel
            .FindEntry(kEntryRegion,
                       Document().Regions().GetRegion(Document().Regions().FindByName("Bravo"))->Id())
            ->item;
    const tk::TreeNode charlieItem = panel.FindEntry(kEntryRegion, charlie.Id())->item;
    // Closed by hand so that the later check can tell a root that was left alone from one that was
    // made anew or opened by the update.
    tree.Expand(root, false);
    const int populates = panel.PopulateCount();
    charlie.SetName("Alpha");
    // 1500 ms after the build at 30000, so the rename is picked up at this very tick.
    ChangeAndTick(window, 31500);
    EXPECT_EQ(panel.PopulateCount(), populates + 1);
    const ContentsEntry* const renamed = panel.FindEntry(kEntryRegion, charlie.Id());
    ASSERT_NE(renamed, nullptr);
    // The entry is found by the region's id, which the rename leaves alone, but its tree item is a
    // new one and the old item no longer exists.
    EXPECT_NE(renamed->item, charlieItem);
    EXPECT_FALSE(tree.Exists(charlieItem));
    EXPECT_TRUE(tree.Exists(bravo));
    // The root stays closed as the user left it, and the new item stands first by its label.
    EXPECT_EQ(panel.Root().item, root);
    EXPECT_FALSE(tree.IsExpanded(root));
    EXPECT_EQ(tree.Children(root).front(), renamed->item);
    // Nothing changed since: the view is not touched again.
    ChangeAndTick(window, 33000);
    // A change was marked and the second had passed, so a rebuild was due. The populate count
    // stays because the entries came out the same; it counts updates of the view, apart from
    // BuildCount.
    EXPECT_EQ(panel.PopulateCount(), populates + 1);
}

TEST_F(ContentsWindowTest, ATabThatMissedAChangeOfMapRebuildsWhenItBecomesCurrent) {
    ContentsWindow& window = Open();
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    // The summary is the current tab here, so the regions tree does not rebuild for the change of
    // map and only notes that it has to.
    window.SetWorkspace(nullptr);
    EXPECT_TRUE(regions.RebuildPending());
    const int builds = regions.BuildCount();
    window.SetWorkspace(main_->GetCurrentWorkspace());
    window.ShowTab(kRegionsTab);
    EXPECT_FALSE(regions.RebuildPending());
    // One build covers both changes of workspace. The clock stays at 10000 and no tick is sent, so
    // it is becoming current that triggers it.
    EXPECT_EQ(regions.BuildCount(), builds + 1);
}

TEST_F(ContentsWindowTest, PlayerRowsComeWithAPlayersFirstUnitAndGoWithItsLast) {
    ContentsWindow& window = Open();
    ContentsSummaryPanel& summary = Summary(window);
    const int playerSeven = kSummaryFirstPlayer + 7;
    ASSERT_EQ(summary.CountUnits(7), 0);
    // FindRow gives a negative number for a row that is not shown, which is also how the row's
    // going is checked at the end.
    EXPECT_LT(summary.FindRow(playerSeven), 0);
    UnitLayer& units = Document().Units();
    ASSERT_NE(Place(7), nullptr);
    ChangeAndTick(window, 40000);
    const int row = summary.FindRow(playerSeven);
    ASSERT_GE(row, 0);
    EXPECT_EQ(summary.RowValue(row), "1");
    // Rows keep the order of their kinds.
    for (int i = 1; i < summary.RowCount(); ++i) EXPECT_LT(summary.RowKind(i - 1), summary.RowKind(i));
    const std::int32_t all = summary.CountUnits(kCountAllUnits);
    EXPECT_EQ(summary.RowValue(summary.FindRow(kSummaryAllUnits)), std::to_string(all));
    // Runs from the last index down, so that removing an entry cannot make the loop skip one it
    // has not looked at yet.
    for (std::int32_t i = units.Count() - 1; i >= 0; --i)
        if (units.At(i).key.code != 0 && units.At(i).settings.owner == 7) units.RemoveAt(i);
    ChangeAndTick(window, 41000);
    EXPECT_LT(summary.FindRow(playerSeven), 0);
}

TEST_F(ContentsWindowTest, ItemsAndObjectsNotSavedCountNowhereAmongTheUnits) {
    ContentsWindow& window = Open();
    ContentsSummaryPanel& summary = Summary(window);
    const int all = summary.CountUnits(kCountAllUnits);
    const int items = summary.CountUnits(kCountItems);
    const int before3 = summary.CountUnits(3);
    PlacedObject* const placed = Place(3);
    ASSERT_NE(placed, nullptr);
    // No change is marked and no tick sent in this test: CountUnits counts the map's objects at
    // the call, so a changed flag shows at once.
    EXPECT_EQ(summary.CountUnits(kCountAllUnits), all + 1);
    placed->flags |= kPlacedTemporary;
    EXPECT_EQ(summary.CountUnits(kCountAllUnits), all);
    EXPECT_EQ(summary.CountUnits(3), before3);
    // Swaps the temporary flag for the item flag on the same object. It then adds one to the items
    // and still nothing to the units: with 10 units before, the total goes 11, 10, 10 over the
    // three steps.
    placed->flags = (placed->flags & ~kPlacedTemporary) | kPlacedItem;
    EXPECT_EQ(summary.CountUnits(kCountAllUnits), all);
    EXPECT_EQ(summary.CountUnits(kCountItems), items + 1);
}

TEST_F(ContentsWindowTest, ShowingAnEntryInItsOwnTabSelectsItThere) {
    ContentsWindow& window = Open();
    Region& region = AddRegion("Lookout");
    window.ShowTab(kRegionsTab);
    ChangeAndTick(window, 50000);
    window.ShowTab(kUnitsTab);
    window.ShowTab(kRegionsTab);
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    // The pointer is used to the end of the test, which works because no further change is marked
    // and so no rebuild replaces the entries.
    const ContentsEntry* const entry = regions.FindEntry(kEntryRegion, region.Id());
    ASSERT_NE(entry, nullptr);
    regions.Tree().Select(entry->item);
    window.ShowTab(kUnitsTab);
    EXPECT_EQ(regions.Tree().CurrentNode(), entry->item);
    // Clears the selection first, otherwise the check after SelectEntry would pass on what was
    // selected earlier.
    regions.Tree().Select(tk::kNoNode);
    window.ShowTab(kRegionsTab);
    window.SelectEntry(kEntryRegion, region.Id());
    EXPECT_EQ(regions.Tree().CurrentNode(), entry->item);
    EXPECT_TRUE(regions.IsCommandEnabled(kCommandShowEntryInTab));
    EXPECT_TRUE(regions.IsCommandEnabled(kCommandRenameEntry));
}

TEST_F(ContentsWindowTest, DeletingAnEntryRefreshesTheTreeAtOnce) {
    ContentsWindow& window = Open();
    Region& region = AddRegion("Doomed");
    // The id is copied now because the region, and with it the reference, is gone once the command
    // has run.
    const std::int32_t id = region.Id();
    window.ShowTab(kRegionsTab);
    ChangeAndTick(window, 60000);
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    regions.Tree().Select(regions.FindEntry(kEntryRegion, id)->item);
    regions.Tree().SetFocus();
    ASSERT_TRUE(regions.IsCommandEnabled(kCommandDeleteEntry));
    // Neither a mark nor a tick follows, and the clock still stands at the time of the last
    // rebuild. The entry can only vanish if the command refreshes the tree itself, outside the
    // once-a-second limit.
    regions.RunCommand(kCommandDeleteEntry, nullptr);
    EXPECT_LT(Document().Regions().FindById(id), 0);
    EXPECT_EQ(regions.FindEntry(kEntryRegion, id), nullptr);
}

TEST_F(ContentsWindowTest, AnActivatedLeafIsEditedAtTheNextUpdateAndAGroupIsNot) {
    ContentsWindow& window = Open();
    const std::int32_t id = AddRegion("Edited").Id();
    window.ShowTab(kRegionsTab);
    ChangeAndTick(window, 70000);
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    // Starts from another edit mode, so that a switch to the region mode shows that a leaf was
    // edited.
    main_->GetCurrentWorkspace()->SetEditMode(kEditModeTerrain, true);
    // The root is a group: activating it asks for nothing.
    regions.Tree().Select(regions.Root().item);
    regions.HandleEvent(
        {regions.ControlId(), tk::kEventNodeActivated, static_cast<std::int32_t>(regions.Root().item)});
    window.OnTimer();
    EXPECT_EQ(main_->GetCurrentWorkspace()->GetEditMode(), kEditModeTerrain);
    const ContentsEntry& leaf = *regions.FindEntry(kEntryRegion, id);
    regions.Tree().Select(leaf.item);
    // The event only notes the request; the edit happens in the OnTimer call that follows.
    regions.HandleEvent({regions.ControlId(), tk::kEventNodeActivated, static_cast<std::int32_t>(leaf.item)});
    window.OnTimer();
    EXPECT_EQ(main_->GetCurrentWorkspace()->GetEditMode(), kEditModeRegions);
}

TEST_F(ContentsWindowTest, ARegionRenamedInTheTreeTakesTheNameUnlessAnotherRegionHasIt) {
    ContentsWindow& window = Open();
    Region& region = AddRegion("Ford");
    AddRegion("Bridge");
    window.ShowTab(kRegionsTab);
    ChangeAndTick(window, 80000);
    ContentsTreePanel& regions = Tree(window, kRegionsTab);
    tk::WidgetTreeView& tree = regions.Tree();
    const tk::TreeNode item = regions.FindEntry(kEntryRegion, region.Id())->item;
    tree.Select(item);
    regions.RunCommand(kCommandRenameEntry, nullptr);
    ASSERT_EQ(tree.EditedNode(), item);
    tree.UserEndLabelEdit("Shallows", true);
    EXPECT_EQ(region.Name(), "Shallows");
    // The label is right without a tick. The same tree item also serves for the second edit below,
    // unlike a rename made on the region directly, which gives the entry a new item.
    EXPECT_EQ(regions.FindEntry(kEntryRegion, region.Id())->label, "Shallows");
    // A taken name is refused and the item shows the region's name again.
    ASSERT_TRUE(tree.StartLabelEdit(item));
    tree.UserEndLabelEdit("Bridge", true);
    EXPECT_EQ(region.Name(), "Shallows");
    EXPECT_EQ(tree.NodeText(item), "Shallows");
}

}  // namespace
}  // namespace tessera
