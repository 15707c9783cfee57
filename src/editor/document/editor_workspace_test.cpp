/*
 * Checks the workspace through its public methods, with a fresh workspace in each test: the clock,
 * the standstill during a load, undo by gesture and slot, edit modes and saving. Editor
 * preferences live outside the workspace, so tests set them before the step that reads them, which
 * for the clock is the constructor. The load test hooks into the wait panel to call the workspace
 * from inside LoadMap.
 */
#include "editor/document/editor_workspace.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/editor_support/dialog_services.h"
#include "base/editor_support/editor_preferences.h"
#include "base/editor_support/wait_panels.h"
#include "editor/document/document_test_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_cell_undo.h"
#include "world/terrain/terrain_grid.h"

namespace tessera {
namespace {

class EditorWorkspaceTest : public testing_support::DocumentTest {
  protected:
    // Fields not set here keep the record's defaults.
    static MapCreationRecord SmallMap() {
        MapCreationRecord record;
        record.width = 32;
        record.height = 32;
        record.cliffLevel = 2;
        return record;
    }
};

TEST_F(EditorWorkspaceTest, TheClockWrapsAtTheEndOfTheDayAndStandsWhenFrozen) {
    // Set before the workspace is made, because its constructor reads the preference.
    SetEditorPrefInt(kEditorPrefTimeOfDayStart, 0);
    EditorWorkspace running;
    EXPECT_FLOAT_EQ(running.DayLength(), 24.0f);
    // A day of 24 hours lasts 480 seconds: 20 seconds are one hour.
    running.Update(470.0f);
    EXPECT_FLOAT_EQ(running.GetTimeOfDay(), 23.5f);
    // 23.5 plus one hour is 24.5, which wraps to 0.5.
    running.Update(20.0f);
    EXPECT_FLOAT_EQ(running.GetTimeOfDay(), 0.5f);

    // The last start, 7, is not one of the known choices and must fall back to midnight, with the
    // clock held as for the others.
    struct Case {
        int start;
        float time;
    } cases[] = {{1, 6.0f}, {2, 12.0f}, {3, 18.0f}, {7, 0.0f}};
    for (const Case& c : cases) {
        SetEditorPrefInt(kEditorPrefTimeOfDayStart, c.start);
        EditorWorkspace frozen;
        EXPECT_TRUE(frozen.IsTimeFrozen()) << c.start;
        // A running clock would move five hours in 100 seconds, so a dawn start would read 11 and
        // not 6.
        frozen.Update(100.0f);
        EXPECT_FLOAT_EQ(frozen.GetTimeOfDay(), c.time) << c.start;
    }
}

// What the panel saw; the panel itself goes when the load ends.
struct Seen {
    // Each default is the opposite of what the test expects, so a panel that is never called makes
    // the test fail.
    bool busy = false;
    bool timeMoved = true;
    bool editRan = true;
};

// A wait panel that, while a map loads, tries what a frame of the editor would do then.
class MeddlingPanel final : public DialogPanelBase {
  public:
    // Keeps references: the workspace and the record must outlive the panel.
    MeddlingPanel(EditorWorkspace& workspace, Seen& seen) : workspace_(workspace), seen_(seen) {}
    void SetLine1(const char*) override {}
    void SetLine2(const char*) override {}
    // The attempts are made when the panel's title is set, so the test relies on that happening
    // during the load. A further call would overwrite what was seen before.
    void SetTitle(const char*) override {
        const float time = workspace_.GetTimeOfDay();
        seen_.busy = workspace_.IsBusy();
        // Sixty seconds would be three hours on a running clock, too much to be missed.
        workspace_.Update(60.0f);
        // An exact comparison is right here: a busy workspace must leave the value untouched, not
        // nearly the same.
        seen_.timeMoved = workspace_.GetTimeOfDay() != time;
        // The edit does nothing; what counts is whether RunEdit accepts it.
        seen_.editRan = workspace_.RunEdit(kWorldViewSlot, 0, [](MapDocument&, CompoundUndoAction&) {});
    }
    void SetProgressMode(bool) override {}
    void SetProgressPercent(int) override {}

  private:
    EditorWorkspace& workspace_;
    Seen& seen_;
};

TEST_F(EditorWorkspaceTest, NothingRunsWhileAMapLoads) {
    // The clock has to be one that runs. A frozen clock would stand still anyway, and the test
    // would say nothing about the busy flag.
    SetEditorPrefInt(kEditorPrefTimeOfDayStart, 0);
    EditorWorkspace workspace;
    Seen seen;
    // Every wait panel made is one that meddles with the workspace while the map loads.
    class MeddlingServices final : public DialogServiceHooks {
      public:
        MeddlingServices(EditorWorkspace& workspace, Seen& seen) : workspace_(workspace), seen_(seen) {}
        std::unique_ptr<DialogPanelBase> CreatePanel(int) const override {
            ++panels;
            return std::make_unique<MeddlingPanel>(workspace_, seen_);
        }
        // Mutable because CreatePanel is const and still has to count.
        mutable int panels = 0;

      private:
        EditorWorkspace& workspace_;
        Seen& seen_;
    };
    const MeddlingServices hooks(workspace, seen);
    const int& panels = hooks.panels;
    DialogServicePort::Install(hooks);
    EnableWaitPanels(1);
    // The file does not exist, so this covers the failing load as well as the calls made during
    // it.
    EXPECT_FALSE(workspace.LoadMap("no such map.tmap"));
    // One panel shows that the hook was really used; the checks below read what it recorded.
    ASSERT_EQ(panels, 1);
    EXPECT_TRUE(seen.busy);
    EXPECT_FALSE(seen.timeMoved);
    EXPECT_FALSE(seen.editRan);
    // The hooks are a local object, so they are taken back before it goes out of scope.
    DialogServicePort::TakeBack();
    // The failed load leaves its empty document; the workspace runs again.
    EXPECT_FALSE(workspace.IsBusy());
    ASSERT_NE(workspace.GetDocument(), nullptr);
    // The same empty edit that was refused during the load is accepted now, so the refusal came
    // from the busy flag and not from the edit.
    EXPECT_TRUE(workspace.RunEdit(kWorldViewSlot, 0, [](MapDocument&, CompoundUndoAction&) {}));
}

TEST_F(EditorWorkspaceTest, OneStrokeKeepsOneRecordPerPointAndUndoesAsOneStep) {
    EditorWorkspace workspace;
    workspace.NewMap(SmallMap());
    Terrain& terrain = workspace.GetDocument()->GetTerrain();
    // Points lie row by row, with one more point than cells in a row: column 5 of row 7. For a
    // grid 32 cells wide that is 5 + 7 * 33 = 236.
    const std::int32_t point = 5 + 7 * (terrain.Grid().Width() + 1);
    // A copy, not a reference, since the strokes below change the cell in the grid.
    const TerrainCell first = *terrain.Grid().CellAt(point);
    TerrainCell last = first;
    ASSERT_TRUE(workspace.RunEdit(kWorldViewSlot, 0, [&](MapDocument& document, CompoundUndoAction& stroke) {
        TerrainUndoAction* const action = TerrainUndoAction::AppendTo(&stroke);
        // Three changes to one point within a stroke must merge into a single record: its before
        // is the cell as it was at first, its after the cell with height 0x2300. The two heights
        // between are not kept.
        for (const int height : {0x2100, 0x2200, 0x2300}) {
            TerrainCell cell = *document.GetTerrain().Grid().CellAt(point);
            cell.SetRawHeight(static_cast<std::uint32_t>(height));
            document.GetTerrain().SetCellWithUndo(point, cell, action, kChangeEverything);
            last = cell;
        }
        // A failed ASSERT here leaves the lambda alone, not the whole test.
        ASSERT_EQ(action->Count(), 1u);
        EXPECT_TRUE((action->At(0).Before()).SameRecord(first));
        EXPECT_TRUE((action->At(0).After()).SameRecord(last));
    }));
    UndoList& list = *workspace.GetUndoList(kWorldViewSlot);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_TRUE(workspace.IsModified());
    // One undo goes straight back to the first cell, past the heights 0x2200 and 0x2100.
    list.Undo();
    EXPECT_TRUE((*terrain.Grid().CellAt(point)).SameRecord(first));
    list.Redo();
    EXPECT_TRUE((*terrain.Grid().CellAt(point)).SameRecord(last));

    // A stroke that changes nothing pushes nothing.
    ASSERT_TRUE(workspace.RunEdit(kWorldViewSlot, 0, [&](MapDocument& document, CompoundUndoAction& stroke) {
        TerrainUndoAction* const action = TerrainUndoAction::AppendTo(&stroke);
        // After the redo the grid already holds this cell, so writing it again is no change.
        // RunEdit still returns true because the edit ran.
        document.GetTerrain().SetCellWithUndo(point, last, action, kChangeEverything);
    }));
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(EditorWorkspaceTest, UndoListsAreMadePerSlotOnFirstRequest) {
    EditorWorkspace workspace;
    // The first call makes the list and the second must return the same one.
    EXPECT_EQ(workspace.GetUndoList(3), workspace.GetUndoList(3));
    for (int slot = 0; slot < kUndoSlotCount; ++slot)
        EXPECT_EQ(workspace.HasUndoList(slot), slot == 3) << slot;
    // Slots run from 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(workspace.GetUndoList(6), nullptr);
    EXPECT_EQ(workspace.GetUndoList(-1), nullptr);
    // Slot 3 has the only list, so the total must equal its size alone.
    EXPECT_EQ(workspace.GetUndoMemorySize(), workspace.GetUndoList(3)->GetMemorySize());

    // Changed after the list was made: the new limit has to reach a list that already exists.
    SetEditorPrefInt(kEditorPrefUndoLevels, 5);
    workspace.ApplyUndoLimits();
    EXPECT_EQ(workspace.GetUndoList(3)->Limit(), 5);
    // Without a document nothing is edited.
    EXPECT_FALSE(workspace.RunEdit(3, 0, [](MapDocument&, CompoundUndoAction&) {}));
}

TEST_F(EditorWorkspaceTest, EditModesPickTheirLayers) {
    // The layer's own switch, not the one that keeps the edited layer shown.
    SetEditorPrefBool(kEditorPrefKeepLayerShown, 0);
    EditorWorkspace workspace;
    workspace.NewMap(SmallMap());
    MapDocument& document = *workspace.GetDocument();
    EXPECT_EQ(workspace.GetEditMode(), kEditModeNone);

    // Hidden first, so that the checks below can tell which call shows the layer.
    document.Doodads().SetShown(false);
    workspace.SetEditMode(kEditModeDoodads, false);
    EXPECT_EQ(workspace.CurrentLayer(), &document.Doodads());
    // The same mode again without the show flag must leave the layer hidden.
    workspace.SetEditMode(kEditModeDoodads, false);
    EXPECT_FALSE(document.Doodads().IsShown());
    // The mode does not change here either, but the show flag still has to take effect.
    workspace.SetEditMode(kEditModeDoodads, true);
    EXPECT_TRUE(document.Doodads().IsShown());

    workspace.SetEditMode(kEditModeUnits, false);
    EXPECT_EQ(workspace.GetEditMode(), kEditModeUnits);
    workspace.SetEditMode(kEditModeTerrain, false);
    // Terrain mode has no layer, so the mode below can come just from the stored number.
    EXPECT_EQ(workspace.CurrentLayer(), nullptr);
    EXPECT_EQ(workspace.GetEditMode(), kEditModeTerrain);
    EXPECT_NE(document.GetTerrain().Options() & kOptionEditorOverride, 0u);
    // Leaving terrain mode must switch the terrain's editing option off again, even for a mode
    // without a layer.
    workspace.SetEditMode(kEditModeRegions, false);
    EXPECT_EQ(document.GetTerrain().Options() & kOptionEditorOverride, 0u);
    EXPECT_EQ(workspace.GetEditMode(), kEditModeRegions);
    // Preferences outlast the workspace, so the key is removed at the end.
    DeleteEditorPref(kEditorPrefKeepLayerShown);
}

// Runs the same steps with the preference off and on. Off: the hidden layer stays hidden while
// edited, SetShown moves its switch, and it shows after the mode changes. On: it shows while
// edited, SetShown leaves the switch at hidden, and it is hidden again once left.
TEST_F(EditorWorkspaceTest, TheLayerBeingEditedStaysShownWhileThePreferenceKeepsIt) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept shown" : "not kept");
        SetEditorPrefBool(kEditorPrefKeepLayerShown, keep ? 1 : 0);
        EditorWorkspace workspace;
        workspace.NewMap(SmallMap());
        EditorLayer& doodads = workspace.GetDocument()->Doodads();
        doodads.SetShown(false);
        workspace.SetEditMode(kEditModeDoodads, false);
        EXPECT_TRUE(doodads.IsActive());
        EXPECT_EQ(doodads.IsShown(), keep) << "a hidden layer shows while it is edited";
        // While it is kept shown, its own switch does not move.
        doodads.SetShown(true);
        // ShownFlag is the layer's own switch, while IsShown also takes account of the layer being
        // edited.
        EXPECT_EQ(doodads.ShownFlag(), !keep);
        workspace.SetEditMode(kEditModeUnits, false);
        EXPECT_FALSE(doodads.IsActive());
        EXPECT_TRUE(workspace.GetDocument()->Units().IsActive());
        EXPECT_EQ(doodads.IsShown(), !keep) << "left, the layer shows as its own switch says";
    }
    DeleteEditorPref(kEditorPrefKeepLayerShown);
}

TEST_F(EditorWorkspaceTest, MarkModifiedAndSavingUnderANewName) {
    EditorWorkspace workspace;
    // Without a document there is nothing to mark or save, and both calls say so by their results.
    EXPECT_EQ(workspace.MarkModified(), nullptr);
    EXPECT_FALSE(workspace.SaveMapAs("anything"));
    workspace.NewMap(SmallMap());
    EXPECT_FALSE(workspace.IsModified());
    EXPECT_EQ(workspace.MarkModified(), workspace.GetDocument());
    EXPECT_TRUE(workspace.IsModified());

    platform::support::TestTempDir folder;
    const std::string base = folder / "first.tmap";
    // A save writes the map file: the map is no longer modified; only a save under a new name
    // changes the workspace's map file name.
    ASSERT_TRUE(workspace.SaveMap(base.c_str()));
    EXPECT_FALSE(workspace.IsModified());
    // NewMap left the name empty, and a plain save does not fill it in.
    EXPECT_EQ(workspace.MapFileName(), "");
    // Marked again, so that the next check shows SaveMapAs clearing the flag itself.
    workspace.MarkModified();
    ASSERT_TRUE(workspace.SaveMapAs(base.c_str()));
    EXPECT_FALSE(workspace.IsModified());
    EXPECT_EQ(workspace.MapFileName(), base);
    // A name that cannot be written keeps the old one, and the map stays modified.
    workspace.MarkModified();
    // The folders in this path do not exist, so the file cannot be written.
    EXPECT_FALSE(workspace.SaveMapAs((folder / "missing/folder/map.tmap").c_str()));
    EXPECT_EQ(workspace.MapFileName(), base);
    EXPECT_TRUE(workspace.IsModified());
}

}  // namespace
}  // namespace tessera
