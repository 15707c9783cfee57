/*
 * Tests what pointer reports do to a document: the fixture loads the demo map into a workspace,
 * looks at it from straight above and sends presses, drags and releases through
 * EditorWorkspace::ApplyTool. Pointer pushes the action that comes back on the undo list, and Drag
 * gathers three reports into one step, so the step counts stand for user gestures. The terrain and
 * region fixtures add an edit mode and a few helpers. Tests that want a placing or drawing tool to
 * act first end the selection's editing, since ApplyTool otherwise returns before it reaches the
 * tool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/document_triggers.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/object_clipboard.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/placement_brush.h"
#include "editor/document/placement_preview_display.h"
#include "editor/document/region_clipboard.h"
#include "editor/document/region_layer_editor.h"
#include "world/editing/terrain_outline.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_test_support.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_cell.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_pathing.h"
#include "world/terrain/terrain_weather.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

// Looks straight down: a screen point is the world point below it.
class TopDownView final : public LayerView {
  public:
    explicit TopDownView(Terrain& terrain) : terrain_(terrain) {}
    // Starts 4000 units up and points straight down, so the ray keeps the screen point's x and y
    // at any height.
    bool ScreenToRay(const float x, const float y, Vector3& start, Vector3& direction) const override {
        start = {x, y, 4000.0f};
        direction = {0.0f, 0.0f, -1.0f};
        return true;
    }
    // x and y pass through unchanged and the height is looked up, so a test can give world
    // coordinates as pointer positions.
    bool ScreenToGround(const float x, const float y, Vector3& ground) const override {
        ground = {x, y, 0.0f};
        ground.z = terrain_.GetSurfaceHeight(ground, -1);
        return true;
    }

  private:
    Terrain& terrain_;
};

// The demo map in a workspace whose clicks and drags come from above, as the world view hands
// them on.
class ToolApplicationTest : public testing_support::DemoDocumentTest {
  protected:
    // The order matters: the view takes the terrain of the document, so the map has to be loaded
    // first, and the unit mode is set once the view is in place.
    void SetUp() override {
        DemoDocumentTest::SetUp();
        workspace_ = std::make_unique<EditorWorkspace>();
        ASSERT_TRUE(workspace_->LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        view_ = std::make_unique<TopDownView>(Document().GetTerrain());
        workspace_->SetView(view_.get());
        workspace_->SetEditMode(kEditModeUnits, true);
        // Every unit in view, as the world view's draw leaves them (its visibility pass makes
        // what it shows pickable; without a device no chunk is ever shown).
        for (std::int32_t i = 0; i < Units().Count(); ++i) {
            Units().LoadModel(Units().At(i), false);
            Units().At(i).flags |= kPlacedPickable;
        }
    }
    // The workspace goes before the base fixture takes down its part, and while view_, which it
    // points to without owning, still exists.
    void TearDown() override {
        workspace_.reset();
        DemoDocumentTest::TearDown();
    }
    MapDocument& Document() { return *workspace_->GetDocument(); }
    UnitLayer& Units() { return Document().Units(); }
    UndoList& Undo() { return *workspace_->GetUndoList(kWorldViewSlot); }
    // One report of a gesture; what it changed goes on the undo list as one step.
    void Pointer(const Vector3& at, const std::uint32_t flags, CompoundUndoAction* gesture = nullptr) {
        // Stays null when ApplyTool returns before it needs an action. One that was made but
        // stayed empty is pushed all the same, and the undo list does not count it.
        std::unique_ptr<CompoundUndoAction> action;
        workspace_->ApplyTool(at.x, at.y, flags, tool_, &action);
        if (action == nullptr) return;
        if (gesture != nullptr) {
            gesture->Add(std::move(action));
        } else {
            Undo().Push(std::move(action));
        }
    }
    // A press on from, a drag to to and the release, gathered as the input's drag gathers them.
    void Drag(const Vector3& from, const Vector3& to) {
        // The first report carries the start and the drag flag together, the second the drag flag
        // alone and the third the release, which ApplyTool handles on three different paths.
        auto gesture = std::make_unique<CompoundUndoAction>();
        Pointer(from, kToolStrokeStart | kToolDragStep, gesture.get());
        Pointer(to, kToolDragStep, gesture.get());
        Pointer(to, kToolRelease, gesture.get());
        Undo().Push(std::move(gesture));
    }
    // The first placed object of the type, or -1.
    std::int32_t FirstPlaced(const char* type) const {
        const UnitLayer& units = const_cast<ToolApplicationTest*>(this)->Units();
        for (std::int32_t i = 0; i < units.Count(); ++i) {
            if (units.At(i).key.code == CodeFromString(type)) return i;
        }
        return -1;
    }
    // A unit that is no building, placeholder or start location, and its place.
    std::int32_t FootUnit() const { return FirstPlaced("kfot"); }
    // The unit tool with the town hall, outside the unit layer's own editing.
    void ChooseHallPlacement() {
        // With editing left on, ApplyTool would stop before the placement. The code names the type
        // to place and secondValue the owning player, here 2.
        workspace_->UnitEditor()->SetEditing(false);
        tool_.type = kToolUnitPlacement;
        tool_.code = static_cast<std::int32_t>(CodeFromString("khal"));
        tool_.secondValue = 2;
    }
    Vector3 Place(const std::int32_t index) {
        return {Units().At(index).key.x, Units().At(index).key.y, 0.0f};
    }

    testing_support::SphereLoader loader_;
    std::unique_ptr<EditorWorkspace> workspace_;
    std::unique_ptr<TopDownView> view_;
    ToolRecord tool_;
};

// The press goes to the unit under the pointer because the unit mode's selection is being edited,
// so no tool needs to be set: one gesture both selects the unit and moves it.
TEST_F(ToolApplicationTest, APressOnAUnitDragsItToThePointerAsOneUndoStep) {
    const std::int32_t unit = FootUnit();
    ASSERT_GE(unit, 0);
    const Vector3 before = Place(unit);
    const Vector3 to{before.x + 128.0f, before.y + 64.0f, 0.0f};
    Drag(before, to);
    EXPECT_TRUE(workspace_->UnitEditor()->IsItemSelected(unit));
    EXPECT_NEAR(Units().At(unit).key.x, to.x, 1.0f);
    EXPECT_NEAR(Units().At(unit).key.y, to.y, 1.0f);
    ASSERT_EQ(Undo().Count(), 1u);
    EXPECT_EQ(Undo().At(0)->Kind(), 20);

    ASSERT_TRUE(Undo().Undo());
    EXPECT_FLOAT_EQ(Units().At(unit).key.x, before.x);
    EXPECT_FLOAT_EQ(Units().At(unit).key.y, before.y);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_NEAR(Units().At(unit).key.x, to.x, 1.0f);
}

TEST_F(ToolApplicationTest, ABandDrawnFromOpenGroundSelectsTheUnitsInsideIt) {
    const std::int32_t unit = FootUnit();
    ASSERT_GE(unit, 0);
    const Vector3 at = Place(unit);
    UnitLayerEditing& editor = *workspace_->UnitEditor();
    // Clears the selection, so the count of 1 below can come from the band alone.
    editor.SelectAll(false);
    // A small band around the unit: the ground there holds no other object to press on.
    Drag({at.x - 40.0f, at.y - 40.0f, 0.0f}, {at.x + 40.0f, at.y + 40.0f, 0.0f});
    EXPECT_TRUE(editor.IsItemSelected(unit));
    EXPECT_EQ(editor.CountSelected(), 1);
    EXPECT_FALSE(editor.RubberBandActive());
    // Selecting changes nothing that undo keeps.
    EXPECT_EQ(Undo().Count(), 0u);
}

TEST_F(ToolApplicationTest, APasteFollowsThePointerAndTheNextClickOnlyPutsItDown) {
    const std::int32_t unit = FootUnit();
    ASSERT_GE(unit, 0);
    const std::int32_t count = Units().Count();
    UnitLayerEditing& editor = *workspace_->UnitEditor();
    editor.SelectItem(unit, false, false);
    const std::unique_ptr<PlacedObjectClipboard> copy = editor.CopySelection();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->BeginPaste(*workspace_, copy->GetCentre()));
    ASSERT_TRUE(Document().HasFloatingObjects());

    const Vector3 target{Place(unit).x + 256.0f, Place(unit).y, 0.0f};
    // Moves the copy to the target. The next hover lies outside the view and passes overGround
    // false, so the position checked below must still be the target.
    workspace_->HoverTool(target.x, target.y, true);
    // Outside the view the copy stays where it was.
    workspace_->HoverTool(target.x + 500.0f, target.y, false);
    // The click puts the copy down and nothing else: the unit under it stays unselected.
    Pointer(target, 0);
    EXPECT_FALSE(Document().HasFloatingObjects());
    // The copy was added behind the existing units, so its index is the old count.
    ASSERT_EQ(Units().Count(), count + 1);
    const PlacedObject& placed = Units().At(count);
    EXPECT_NEAR(placed.key.x, target.x, 1.0f);
    EXPECT_NEAR(placed.key.y, target.y, 1.0f);
    ASSERT_EQ(Undo().Count(), 1u);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Units().Count(), count);
}

TEST_F(ToolApplicationTest, APastedTownHallIsNotPutDownOnTheOriginal) {
    const std::int32_t hall = FirstPlaced("khal");
    ASSERT_GE(hall, 0);
    // The refusal under test rests on the footprint, so a hall without one would show nothing.
    ASSERT_TRUE(Units().At(hall).HasFootprint());
    const std::int32_t count = Units().Count();
    UnitLayerEditing& editor = *workspace_->UnitEditor();
    editor.SelectItem(hall, false, false);
    const std::unique_ptr<PlacedObjectClipboard> copy = editor.CopySelection();
    ASSERT_TRUE(copy->BeginPaste(*workspace_, copy->GetCentre()));

    // Over the original, and half a hall beside it: the click leaves the copy floating.
    const Vector3 original = Place(hall);
    for (const float dx : {0.0f, 64.0f}) {
        workspace_->HoverTool(original.x + dx, original.y, true);
        // ApplyTool returns after trying to drop the copy, whether or not that worked, so a
        // refused click does not go on to select or place something else.
        Pointer({original.x + dx, original.y, 0.0f}, 0);
        EXPECT_TRUE(Document().HasFloatingObjects()) << dx;
        EXPECT_EQ(Units().Count(), count + 1) << "the floating copy alone";
    }
    // On open ground well away from both halls and the mines it goes down.
    const Vector3 open{original.x - 1024.0f, original.y - 1024.0f, 0.0f};
    workspace_->HoverTool(open.x, open.y, true);
    Pointer(open, 0);
    EXPECT_FALSE(Document().HasFloatingObjects());
    ASSERT_EQ(Units().Count(), count + 1);
    EXPECT_NEAR(Units().At(count).key.x, open.x, 64.0f);
    EXPECT_NEAR(Units().At(count).key.y, open.y, 64.0f);
}

TEST_F(ToolApplicationTest, AnEditModeChangeDropsWhatStillFloats) {
    const std::int32_t unit = FootUnit();
    ASSERT_GE(unit, 0);
    const std::int32_t count = Units().Count();
    workspace_->UnitEditor()->SelectItem(unit, false, false);
    const std::unique_ptr<PlacedObjectClipboard> copy = workspace_->UnitEditor()->CopySelection();
    ASSERT_TRUE(copy->BeginPaste(*workspace_, copy->GetCentre()));
    // No click comes before the mode change: the copy, counted among the units while it floats, is
    // taken out again.
    workspace_->SetEditMode(kEditModeDoodads, true);
    EXPECT_FALSE(Document().HasFloatingObjects());
    EXPECT_EQ(Units().Count(), count);
}

TEST_F(ToolApplicationTest, ThePlacementToolPlacesOnlyWhileTheSelectionIsNotEdited) {
    const std::int32_t count = Units().Count();
    const std::int32_t unit = FootUnit();
    ASSERT_GE(unit, 0);
    const Vector3 spot{Place(unit).x + 300.0f, Place(unit).y + 300.0f, 0.0f};
    tool_.type = kToolUnitPlacement;
    tool_.code = static_cast<std::int32_t>(CodeFromString("kfot"));
    tool_.secondValue = 1;
    // In the unit mode the selection takes the click.
    Pointer(spot, 0);
    EXPECT_EQ(Units().Count(), count);

    workspace_->UnitEditor()->SetEditing(false);
    // Editing is off now, but a code of 0 names no type: nothing is placed, and the empty action
    // leaves no undo step.
    tool_.code = 0;
    Pointer(spot, 0);
    EXPECT_EQ(Units().Count(), count);
    EXPECT_EQ(Undo().Count(), 0u);

    tool_.code = static_cast<std::int32_t>(CodeFromString("kfot"));
    Pointer(spot, 0);
    ASSERT_EQ(Units().Count(), count + 1);
    EXPECT_EQ(Units().At(count).settings.owner, 1);
    ASSERT_EQ(Undo().Count(), 1u);
    EXPECT_EQ(Undo().At(0)->Kind(), 4);
}

// The pathing display's class of a cell with the brush asked first, and with the terrain alone.
int ShownClass(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
    // The true lets the brush answer first; passing false instead, as the test below does for
    // alone, gives the terrain's own class.
    return terrain.Pathing().GetPathingDisplayClass(col, row, true, -1);
}

TEST_F(ToolApplicationTest, ThePathingDisplayShowsTheBrushsFootprintCellByCellAndRedrawsWhereItWent) {
    const std::int32_t hall = FirstPlaced("khal");
    ASSERT_GE(hall, 0);
    ChooseHallPlacement();
    Terrain& terrain = Document().GetTerrain();
    ASSERT_TRUE(terrain.Pathing().HasPathingGrid());
    const Vector3 original{Units().At(hall).key.x, Units().At(hall).key.y, 0.0f};
    // 16 is a bit of its own above the four kinds, whose bits are 1, 2, 4 and 8, so the two checks
    // cannot be confused.
    constexpr int kUnusable = 16;

    // Over the hall already there: every blocked cell of the footprint shows unusable.
    workspace_->UpdateBrush(original.x + 40.0f, original.y, true, tool_);
    // A reference kept over later UpdateBrush calls, so the test relies on the brush updating this
    // preview in place instead of making another.
    const BrushPreview& preview = *workspace_->Brush().Preview(0);
    ASSERT_FALSE(preview.IsValid());
    const TurnedFootprint turned = preview.Footprint();
    ASSERT_GT(turned.width * turned.height, 0);
    int blockedCells = 0;
    for (std::int32_t j = 0; j < turned.height; ++j) {
        for (std::int32_t i = 0; i < turned.width; ++i) {
            std::uint8_t flags = 0;
            bool blocked = false;
            // The footprint's cells are counted from its origin, so local cell 2, 1 of a footprint
            // at 50, 60 is grid cell 52, 61.
            const std::int32_t col = preview.FootprintOriginX() + i;
            const std::int32_t row = preview.FootprintOriginY() + j;
            ASSERT_TRUE(workspace_->Brush().GetFootprintCell(col, row, flags, blocked));
            // Part of the footprint may lie beside the hall that stands there and stay free; the
            // count checked below makes sure that some cells were blocked.
            if (!blocked) continue;
            ++blockedCells;
            EXPECT_EQ(ShownClass(terrain, col, row), kUnusable) << i << "," << j;
        }
    }
    EXPECT_GT(blockedCells, 0);

    // On open ground each cell shows the footprint's own flags there; the cells it covers are
    // marked for the display's redraw.
    const Vector3 open{original.x - 1010.0f, original.y - 1030.0f, 0.0f};
    // Cleared so that a mark found afterwards comes from the brush update that follows.
    for (TerrainChunk& chunk : terrain.Grid().Chunks()) chunk.changeMask = 0;
    workspace_->UpdateBrush(open.x, open.y, true, tool_);
    ASSERT_TRUE(preview.IsValid());
    const std::int32_t col0 = preview.FootprintOriginX();
    const std::int32_t row0 = preview.FootprintOriginY();
    int shownCells = 0;
    std::int32_t flaggedCol = -1;
    std::int32_t flaggedRow = -1;
    for (std::int32_t j = 0; j < preview.Footprint().height; ++j) {
        for (std::int32_t i = 0; i < preview.Footprint().width; ++i) {
            std::uint8_t flags = 0;
            bool blocked = false;
            ASSERT_TRUE(workspace_->Brush().GetFootprintCell(col0 + i, row0 + j, flags, blocked));
            EXPECT_FALSE(blocked);
            if (flags == 0) continue;
            ++shownCells;
            // The last flagged cell is kept for the redraw checks after the loop; the assertion on
            // shownCells makes sure that there is one.
            flaggedCol = col0 + i;
            flaggedRow = row0 + j;
            // The walking, flying, building and fourth kinds the footprint refuses show.
            const int shown = ShownClass(terrain, flaggedCol, flaggedRow);
            EXPECT_NE(shown, kUnusable);
            for (const int kind : {0, 1, 2, 3}) {
                // The shift binds before the &: with flags 5 the kinds 0 and 2 are refused, and
                // the shown class must contain the bits 1 and 4.
                if ((flags >> kind & 1) != 0) {
                    EXPECT_NE(shown & (1 << kind), 0) << i << "," << j;
                }
            }
        }
    }
    ASSERT_GT(shownCells, 0);
    const WorldRect& bounds = terrain.Grid().Bounds();
    // Half a cell is added to reach the middle: column 10 gives minX plus 10.5 cells. A point on
    // the cell's edge could be taken for a neighbouring chunk's.
    const Vector3 cellCentre{
        bounds.minX + (static_cast<float>(flaggedCol) + 0.5f) * world_names::kPathCellSize,
        bounds.minY + (static_cast<float>(flaggedRow) + 0.5f) * world_names::kPathCellSize, 0.0f};
    const auto chunkAt = [&](const Vector3& point) -> TerrainChunk& {
        return terrain.Grid().Chunks()[static_cast<std::size_t>(terrain.Grid().GetChunkIndexAt(point))];
    };
    EXPECT_NE(chunkAt(cellCentre).changeMask & kChangePathingChanged, 0);

    // Without ground under the pointer the footprint leaves the display and its cells redraw.
    const int alone = terrain.Pathing().GetPathingDisplayClass(flaggedCol, flaggedRow, false, -1);
    EXPECT_NE(ShownClass(terrain, flaggedCol, flaggedRow), alone);
    // Cleared again, since the mark left by showing the footprint would otherwise hide a missing
    // one from removing it.
    chunkAt(cellCentre).changeMask = 0;
    workspace_->UpdateBrush(open.x, open.y, false, tool_);
    EXPECT_EQ(ShownClass(terrain, flaggedCol, flaggedRow), alone);
    EXPECT_NE(chunkAt(cellCentre).changeMask & kChangePathingChanged, 0);
}

TEST_F(ToolApplicationTest, TheUnitToolShowsItsPreviewWhereTheClickPlacesItTintedByTheSpot) {
    const std::int32_t hall = FirstPlaced("khal");
    ASSERT_GE(hall, 0);
    ChooseHallPlacement();
    const Vector3 original = Place(hall);
    const PlacementPreviewDisplay& display = *workspace_->BrushDisplay();

    // Over the hall already there the preview is refused: red, its footprint outlined in red.
    workspace_->UpdateBrush(original.x + 40.0f, original.y, true, tool_);
    ASSERT_EQ(workspace_->Brush().GetPreviewCount(), 1);
    const BrushPreview& preview = *workspace_->Brush().Preview(0);
    EXPECT_FALSE(preview.IsValid());
    EXPECT_EQ(display.Tint(0), 0x80FF0000u);
    ASSERT_TRUE(display.Footprint(0)->IsVisible());
    EXPECT_EQ(display.Footprint(0)->Colour(), 2);
    bool blocked = false;
    std::uint8_t flags = 0;
    // A refused preview still reports its footprint's cells, which the pathing display needs to
    // show them as unusable.
    EXPECT_TRUE(workspace_->Brush().GetFootprintCell(preview.FootprintOriginX(), preview.FootprintOriginY(),
                                                     flags, blocked));

    // On open ground: free, white, snapped to the build grid and facing down the screen; the click
    // places the hall exactly there, for the tool's player, as one step of kind 4.
    const Vector3 open{original.x - 1010.0f, original.y - 1030.0f, 0.0f};
    // The offsets 1010 and 1030 put the pointer off the build grid, which lets a check further
    // down see that the position was snapped.
    workspace_->UpdateBrush(open.x, open.y, true, tool_);
    EXPECT_TRUE(preview.IsValid());
    EXPECT_EQ(display.Tint(0), 0x60FFFFFFu);
    EXPECT_EQ(display.Footprint(0)->Colour(), 1);
    const Vector3 shown = preview.Position();
    // 4.712389 is three quarters of a turn in radians, 1.5 times pi.
    EXPECT_NEAR(preview.Facing(), 4.712389f, 1e-4f);
    EXPECT_TRUE(shown.x != open.x || shown.y != open.y) << "a building snaps to its grid";
    const std::int32_t count = Units().Count();
    Pointer(open, 0);
    ASSERT_EQ(Units().Count(), count + 1);
    const PlacedObject& placed = Units().At(count);
    // Compared as floats without slack: the click has to use the position the preview showed and
    // not the raw pointer.
    EXPECT_FLOAT_EQ(placed.key.x, shown.x);
    EXPECT_FLOAT_EQ(placed.key.y, shown.y);
    EXPECT_NEAR(placed.key.facing, 4.712389f, 1e-4f);
    EXPECT_EQ(placed.settings.owner, 2);
    EXPECT_EQ(Undo().At(0)->Kind(), 4);

    // Without ground under the pointer nothing shows and no footprint is reported.
    workspace_->UpdateBrush(open.x, open.y, false, tool_);
    EXPECT_FALSE(display.IsShown());
    EXPECT_FALSE(workspace_->Brush().GetFootprintCell(preview.FootprintOriginX(), preview.FootprintOriginY(),
                                                      flags, blocked));
    // Nor while the selection is edited.
    workspace_->UnitEditor()->SetEditing(true);
    workspace_->UpdateBrush(open.x, open.y, true, tool_);
    EXPECT_EQ(workspace_->Brush().GetPreviewCount(), 0);
}

TEST_F(ToolApplicationTest, AFootUnitFacesWhereItsPreviewLooked) {
    workspace_->UnitEditor()->SetEditing(false);
    tool_.type = kToolUnitPlacement;
    tool_.code = static_cast<std::int32_t>(CodeFromString("kfot"));
    const Vector3 open{-1500.0f, -1500.0f, 0.0f};
    workspace_->UpdateBrush(open.x, open.y, true, tool_);
    const float facing = workspace_->Brush().Preview(0)->Facing();
    const std::int32_t count = Units().Count();
    Pointer(open, 0);
    ASSERT_EQ(Units().Count(), count + 1);
    EXPECT_NEAR(Units().At(count).key.facing, facing, 1e-3f);
}

// The doodad page's placement toggle asks for a random facing; its mode is the scale mode.
TEST_F(ToolApplicationTest, TheDoodadBrushFollowsThePlacementToggleAndMode) {
    workspace_->SetEditMode(kEditModeDoodads, true);
    // The mode change brings another editor to the front, so the editing to be ended is that of
    // CurrentSelection and not of the unit editor.
    workspace_->CurrentSelection()->SetEditing(false);
    DoodadLayer& doodads = Document().Doodads();
    tool_.type = kToolDoodadBrush;
    tool_.code = static_cast<std::int32_t>(CodeFromString("DTas"));
    tool_.brushSize = 1;
    const PlacementTypeFacts facts = DoodadTypeFacts(CodeFromString("DTas"));
    // The modes differ in how they scale, so the type has to allow scaling for the cases to
    // differ.
    ASSERT_TRUE(facts.canScale);
    // The scale 1 brought into the type's range: limits of 0.8 and 1.2 leave 1, limits of 1.5 and
    // 2 give 1.5.
    const float fixed = std::max(std::min(facts.maxScale, 1.0f), facts.minScale);
    struct Case {
        std::int32_t toggle;  // the tool's facing word
        std::int32_t mode;
    };
    // A toggle of -1 asks for a random facing and kToolValueNone for the fixed one. The modes, as
    // the checks below have them: 0 keeps the scale fixed, 1 varies x and y together, 2 varies z,
    // 3 varies both apart from each other and 4 keeps the three equal.
    const Case cases[] = {{kToolValueNone, 0}, {-1, 1}, {-1, 2}, {kToolValueNone, 3}, {-1, 4}};
    float x = -2200.0f;
    for (const Case& c : cases) {
        tool_.secondValue = c.toggle;
        tool_.thirdValue = c.mode;
        // Many rolls: a random value that always equals another is not random.
        bool xyDiffersFromZ = false;
        // x moves on by 96 after each roll and is not reset between cases, so no doodad is set on
        // an earlier one: the 40 placements reach from -2200 to 1544.
        for (int roll = 0; roll < 8; ++roll, x += 96.0f) {
            const std::int32_t before = doodads.Count();
            Pointer({x, -2200.0f, 0.0f}, 0);
            ASSERT_EQ(doodads.Count(), before + 1) << c.mode;
            const PlacementKey& key = doodads.At(before).key;
            EXPECT_FLOAT_EQ(key.scaleX, key.scaleY) << c.mode;
            if (c.mode == 0 || c.mode == 2) {
                EXPECT_NEAR(key.scaleX, fixed, 1e-4f) << c.mode;
            }
            if (c.mode == 0 || c.mode == 1) {
                EXPECT_NEAR(key.scaleZ, fixed, 1e-4f) << c.mode;
            }
            if (c.mode == 4) {
                EXPECT_FLOAT_EQ(key.scaleZ, key.scaleX);
            }
            // Gathered over the eight rolls: one difference is enough, since a single roll may
            // come out nearly equal by chance.
            xyDiffersFromZ |= std::fabs(key.scaleZ - key.scaleX) > 1e-4f;
            if (c.toggle != -1) {
                EXPECT_NEAR(key.facing, 4.712389f, 1e-3f) << "the fixed facing";
            }
        }
        // Modes 1, 2 and 3 must have shown a difference at least once, and modes 0 and 4 in none
        // of their eight rolls.
        EXPECT_EQ(xyDiffersFromZ, c.mode == 1 || c.mode == 2 || c.mode == 3) << c.mode;
    }
}

// The terrain tools at a cell in the open, away from the demo map's cliffs and water.
class TerrainToolTest : public ToolApplicationTest {
  protected:
    void SetUp() override {
        ToolApplicationTest::SetUp();
        workspace_->SetEditMode(kEditModeTerrain, true);
    }
    const TerrainCell& CellUnder(const Vector3& at) {
        const TerrainGrid& grid = Document().GetTerrain().Grid();
        return *grid.CellAt(grid.GetNearestCellIndex(at));
    }
    // The level sits in the low four bits of layer: a layer of 0x32 is level 2.
    int CliffLevel(const Vector3& at) { return CellUnder(at).layer & 0x0F; }
};

TEST_F(TerrainToolTest, TheTileBrushPaintsItsTileAsOneUndoStep) {
    std::vector<TypeCode> codes;
    Document().GetTerrain().TileList().GetTileCodes(codes);
    ASSERT_GE(codes.size(), 2u);
    const Vector3 spot{0.0f, 0.0f, 0.0f};
    const std::uint8_t before = CellUnder(spot).TileIndex();
    // Picks an index other than the present one, so that painting has to show; this is why two
    // tile codes are needed.
    const std::uint8_t other = before == 0 ? 1 : 0;
    tool_.type = kToolTilePaint;
    tool_.code = static_cast<std::int32_t>(codes[other]);
    tool_.brushSize = 1;
    tool_.brushShape = 1;
    Pointer(spot, kToolStrokeStart);
    EXPECT_EQ(CellUnder(spot).TileIndex(), other);
    ASSERT_EQ(Undo().Count(), 1u);
    EXPECT_EQ(Undo().At(0)->Kind(), 0);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellUnder(spot).TileIndex(), before);
}

TEST_F(TerrainToolTest, TheCliffBrushRaisesTheGroundOneLevelAndTheCombinedToolTooButWithoutItsTile) {
    const std::vector<TypeCode> cliffs = Document().GetTerrain().Cliffs().Codes();
    ASSERT_FALSE(cliffs.empty());
    const Vector3 spot{0.0f, 0.0f, 0.0f};
    const int level = CliffLevel(spot);
    tool_.type = kToolCliff;
    tool_.code = 3;  // raise by one
    // The cliff tool takes its operation in code and the cliff type in secondValue.
    tool_.secondValue = static_cast<std::int32_t>(cliffs[0]);
    tool_.brushSize = 1;
    Pointer(spot, kToolStrokeStart);
    EXPECT_EQ(CliffLevel(spot), level + 1);

    // Far enough from the first spot that the earlier raise does not reach it; its level and tile
    // are noted before the stroke.
    const Vector3 farther{1024.0f, 0.0f, 0.0f};
    const int farLevel = CliffLevel(farther);
    const std::uint8_t tile = CellUnder(farther).TileIndex();
    ToolRecord combined;
    combined.type = kToolCombinedTerrain;
    // In the combined tool the fields move up by one: the operation is in secondValue and the
    // cliff type in thirdValue. code is for the tile and keeps its default here, and the tile must
    // stay as it was.
    combined.secondValue = 3;
    combined.thirdValue = static_cast<std::int32_t>(cliffs[0]);
    combined.brushSize = 1;
    tool_ = combined;
    Pointer(farther, kToolStrokeStart);
    EXPECT_EQ(CliffLevel(farther), farLevel + 1);
    EXPECT_EQ(CellUnder(farther).TileIndex(), tile);
    ASSERT_EQ(Undo().Count(), 2u);
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CliffLevel(spot), level);
    EXPECT_EQ(CliffLevel(farther), farLevel);
}

TEST_F(TerrainToolTest, TheHeightToolRaisesTheGroundAndTheSpecialCliffActionPaintsNoTile) {
    const Vector3 spot{-512.0f, 512.0f, 0.0f};
    const float before = CellUnder(spot).Height();
    tool_.type = kToolHeight;
    tool_.code = 0;  // raise
    tool_.brushSize = 2;
    Pointer(spot, kToolStrokeStart);
    EXPECT_GT(CellUnder(spot).Height(), before);

    std::vector<TypeCode> codes;
    Document().GetTerrain().TileList().GetTileCodes(codes);
    const std::uint8_t tile = CellUnder(spot).TileIndex();
    ToolRecord special;
    special.type = kToolCombinedTerrain;
    // A tile other than the present one, so that painting it by mistake could not go unnoticed.
    special.code = static_cast<std::int32_t>(codes[tile == 0 ? 1 : 0]);
    special.secondValue = 7;
    tool_ = special;
    Pointer(spot, kToolStrokeStart);
    EXPECT_EQ(CellUnder(spot).TileIndex(), tile);
}

TEST_F(ToolApplicationTest, TheDoodadBrushLaysItsPatternAsOneUndoStepWithEachPositionsOwnRoll) {
    workspace_->SetEditMode(kEditModeDoodads, true);
    workspace_->CurrentSelection()->SetEditing(false);
    DoodadLayer& doodads = Document().Doodads();
    const std::int32_t before = doodads.Count();
    tool_.type = kToolDoodadBrush;
    tool_.code = static_cast<std::int32_t>(CodeFromString("DTas"));
    tool_.brushSize = 2;
    tool_.brushShape = 1;
    const Vector3 at{-1800.0f, -1800.0f, 0.0f};
    Pointer(at, 0);
    // Size 2, square: three by three positions a tree's size (64) apart.
    ASSERT_EQ(doodads.Count(), before + 9);
    // Both start at the click's x, which lies within the pattern, and widen over the nine doodads
    // to its full width.
    float minX = at.x;
    float maxX = at.x;
    for (std::int32_t i = before; i < doodads.Count(); ++i) {
        const PlacementKey& key = doodads.At(i).key;
        EXPECT_EQ(key.code, CodeFromString("DTas"));
        // The rolls are random, so the test checks their ranges: variations 0 to 2 and scales from
        // 0.8 to 1.2.
        EXPECT_GE(key.variation, 0);
        EXPECT_LT(key.variation, 3);
        EXPECT_GE(key.scaleX, 0.8f);
        EXPECT_LE(key.scaleX, 1.2f);
        minX = std::min(minX, key.x);
        maxX = std::max(maxX, key.x);
    }
    // Three columns have two gaps of 64 between the outer centres, hence 128 and not 192.
    EXPECT_NEAR(maxX - minX, 128.0f, 1.0f);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(doodads.Count(), before);
}

TEST_F(ToolApplicationTest, TheCameraListStepsWrapsMovesAndSortsTheCameras) {
    workspace_->SetEditMode(kEditModeCameras, true);
    CameraLayerEditing& editor = *workspace_->CameraEditor();
    EXPECT_EQ(workspace_->CurrentSelection(), &editor);
    CameraLayer& cameras = Document().Cameras();
    while (cameras.CameraCount() > 0) ASSERT_TRUE(cameras.DeleteCamera(0, nullptr, nullptr, false));
    // With no camera in the list a step must leave nothing selected, reported as -1.
    editor.SelectNext(false);
    EXPECT_EQ(editor.FirstSelectedCamera(), -1);
    // Their indexes become Gate 0, bridge 1 and Approach 2; the small b matters for the sorting
    // further down.
    for (const char* name : {"Gate", "bridge", "Approach"}) {
        const std::int32_t index = cameras.AddCamera(true);
        cameras.RenameCamera(index, name, true);
    }
    // Nothing selected: forward takes the first, back the last; both ends wrap.
    editor.SelectNext(true);
    // True steps up the list and false down: from no selection up lands on 2, down from there
    // wraps to 0, and up again wraps to 2.
    EXPECT_EQ(editor.FirstSelectedCamera(), 2);
    editor.SelectNext(false);
    EXPECT_EQ(editor.FirstSelectedCamera(), 0);
    editor.SelectNext(true);
    EXPECT_EQ(editor.FirstSelectedCamera(), 2);
    EXPECT_EQ(editor.CountSelected(), 1);

    // The last camera cannot go further down; up it changes places with its neighbour.
    EXPECT_FALSE(editor.CanMoveSelection(false));
    ASSERT_TRUE(editor.CanMoveSelection(true));
    editor.MoveSelection(true);
    // The order is now Gate, Approach, bridge, and the selection has moved along with Approach.
    EXPECT_EQ(cameras.GetRecord(1).name, "Approach");
    EXPECT_EQ(editor.FirstSelectedCamera(), 1);
    // Sorts without regard to case: by character codes the small b would come after the capital G
    // and bridge would end up last. The selection follows Approach to index 0.
    editor.SortByName();
    EXPECT_EQ(cameras.GetRecord(0).name, "Approach");
    EXPECT_EQ(cameras.GetRecord(1).name, "bridge");
    EXPECT_EQ(cameras.GetRecord(2).name, "Gate");
    EXPECT_TRUE(editor.IsCameraSelected(0));
}

class RegionToolTest : public ToolApplicationTest {
  protected:
    void SetUp() override {
        ToolApplicationTest::SetUp();
        workspace_->SetEditMode(kEditModeRegions, true);
    }
    RegionLayer& Regions() { return Document().Regions(); }
    // The rectangle's values are given with y before x: {0, 256, 128, 512} spans x from 256 to 512
    // and y from 0 to 128, which the centre checked in the cut test bears out. The returned
    // reference is to the layer's own region, so it must not be used once that region is deleted.
    Region& AddRegion(const WorldRect& world) {
        Region& region = Regions().CreateRegion(true);
        region.SetRectFromWorldRect(world);
        return region;
    }
};

TEST_F(RegionToolTest, ADragDrawsARegionAcrossBothCornersAndTheNextPressStartsAnother) {
    const std::int32_t count = Regions().CountRegions(false);
    tool_.type = kToolRegionDrawing;
    // A drawing tool chosen in the palette ends the selection's editing, as for the other tools.
    workspace_->CurrentSelection()->SetEditing(false);
    // x grows and y shrinks along the drag, so neither end is the lower corner on both axes and
    // the rectangle has to be put in order: x from 100 to 300, y from 50 to 100.
    Drag({100.0f, 100.0f, 0.0f}, {300.0f, 50.0f, 0.0f});
    ASSERT_EQ(Regions().CountRegions(false), count + 1);
    const WorldRect drawn = Regions().GetRegion(count)->GetWorldRect();
    // Both corners lie on its edges, to the region grid's unit.
    EXPECT_NEAR(drawn.minX, 100.0f, kRegionGridUnit);
    EXPECT_NEAR(drawn.maxX, 300.0f, kRegionGridUnit);
    EXPECT_NEAR(drawn.minY, 50.0f, kRegionGridUnit);
    EXPECT_NEAR(drawn.maxY, 100.0f, kRegionGridUnit);

    Drag({-600.0f, -600.0f, 0.0f}, {-400.0f, -400.0f, 0.0f});
    ASSERT_EQ(Regions().CountRegions(false), count + 2);
    EXPECT_EQ(Regions().GetRegion(count)->GetWorldRect().minX, drawn.minX);
    // Each drawing is one undo step that takes its region away.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Regions().CountRegions(false), count + 1);
}

TEST_F(RegionToolTest, RepeatedClicksStepThroughNestedRegionsFromSmallToLarge) {
    // Added as large, small, middle, so stepping in list order would not give the expected small,
    // middle, large.
    const std::int32_t large = Regions().FindById(AddRegion({-1024.0f, -1024.0f, 1024.0f, 1024.0f}).Id());
    const std::int32_t small = Regions().FindById(AddRegion({-64.0f, -64.0f, 64.0f, 64.0f}).Id());
    const std::int32_t middle = Regions().FindById(AddRegion({-256.0f, -256.0f, 256.0f, 256.0f}).Id());
    const Vector3 centre{0.0f, 0.0f, 0.0f};
    // The fourth click wraps from the largest back to the smallest. The indexes taken above stay
    // valid, as the clicks change the draw order and not the list.
    for (const std::int32_t expected : {small, middle, large, small}) {
        Pointer(centre, 0);
        EXPECT_EQ(Regions().CountSelected(), 1);
        EXPECT_TRUE(Regions().GetRegion(expected)->IsHighlighted()) << expected;
    }
    // The clicked region comes to the front.
    EXPECT_EQ(Regions().GetRegion(small)->DrawOrder(), 0);
}

// Records which regions the layer asked the properties dialog for.
class RecordingOpener final : public RegionPropertiesOpener {
  public:
    void Open(EditorWorkspace& /*workspace*/, const std::vector<std::int32_t>& indexes) const override {
        opened.push_back(indexes);
    }
    // Mutable because Open is const in the interface. There is one entry per call, so the number
    // of calls can be checked as well.
    mutable std::vector<std::vector<std::int32_t>> opened;
};

// A clock that never moves on puts two clicks at the same moment, so they count as a double click
// however slowly the test runs.
std::uint32_t StillClock() {
    return 1000;
}

TEST_F(RegionToolTest, ADoubleClickOnASelectedRegionOpensThePropertiesOfTheSelection) {
    while (Regions().CountRegions(true) > 0) Regions().DeleteRegion(*Regions().GetRegion(0), nullptr);
    // A second region that is not clicked, so the list handed to the opener shows that just the
    // selected one is passed.
    AddRegion({-512.0f, -512.0f, -256.0f, -256.0f});
    const std::int32_t index = Regions().FindById(AddRegion({0.0f, 0.0f, 128.0f, 256.0f}).Id());
    RecordingOpener opener;
    RegionPropertiesOpenerPort::Install(opener);
    workspace_->RegionEditor()->SetClock(&StillClock);
    const Vector3 inside{100.0f, 50.0f, 0.0f};
    Pointer(inside, 0);
    EXPECT_TRUE(opener.opened.empty());
    // The first click had to select the region; now that it is selected, the second at the same
    // spot opens the dialog once.
    Pointer(inside, 0);
    // Taken back before the assertions: the opener is a local, and a failing ASSERT would leave
    // the test with the port still pointing to it.
    RegionPropertiesOpenerPort::TakeBack();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], std::vector<std::int32_t>{index});
}

TEST_F(RegionToolTest, ADraggedRegionMovesOnTheGridAsOneUndoStepAndAStillDragRecordsNothing) {
    Region& region = AddRegion({0.0f, 0.0f, 128.0f, 128.0f});
    const std::int32_t id = region.Id();
    Pointer({64.0f, 64.0f, 0.0f}, 0);
    ASSERT_TRUE(region.IsHighlighted());
    const std::size_t steps = Undo().Count();
    // A press and release where the region stands changes nothing and records nothing.
    Drag({64.0f, 64.0f, 0.0f}, {64.0f, 64.0f, 0.0f});
    EXPECT_EQ(Undo().Count(), steps);

    // The pointer goes from 64, 64 to 267, -6: of the 203 units to the right 192 count, and of the
    // 70 down 64, the nearest whole grid steps.
    Drag({64.0f, 64.0f, 0.0f}, {64.0f + 203.0f, 64.0f - 70.0f, 0.0f});
    const Region& moved = *Regions().GetRegion(Regions().FindById(id));
    const WorldRect world = moved.GetWorldRect();
    // The centre follows the pointer to the nearest whole grid step.
    EXPECT_FLOAT_EQ(world.minX, 192.0f);
    EXPECT_FLOAT_EQ(world.minY, -64.0f);
    EXPECT_FLOAT_EQ(world.maxX - world.minX, 128.0f);
    ASSERT_EQ(Undo().Count(), steps + 1);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FLOAT_EQ(Regions().GetRegion(Regions().FindById(id))->GetWorldRect().minX, 0.0f);
}

TEST_F(RegionToolTest, SelectNextWrapsBothWays) {
    while (Regions().CountRegions(true) > 0) Regions().DeleteRegion(*Regions().GetRegion(0), nullptr);
    // Three equal rectangles, so position and size give no order and just the list's own can
    // decide.
    for (int i = 0; i < 3; ++i) AddRegion({0.0f, 0.0f, 64.0f, 64.0f});
    const auto selected = [this] {
        for (std::int32_t i = 0; i < Regions().CountRegions(true); ++i)
            if (Regions().GetRegion(i)->IsHighlighted()) return i;
        return -1;
    };
    // True steps up and false down: from nothing to 2, wrapping to 0, back to 2, then twice down
    // to 0 and 1.
    Regions().SelectNext(true);
    EXPECT_EQ(selected(), 2);
    Regions().SelectNext(false);
    EXPECT_EQ(selected(), 0);
    Regions().SelectNext(true);
    EXPECT_EQ(selected(), 2);
    Regions().SelectNext(false);
    Regions().SelectNext(false);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(Regions().CountSelected(), 1);
}

TEST_F(RegionToolTest, APastedGroupSnapsToTheRegionGridAndStopsWithItsOutermostRegionAtTheEdge) {
    Region& left = AddRegion({0.0f, 0.0f, 128.0f, 128.0f});
    Region& right = AddRegion({0.0f, 256.0f, 128.0f, 512.0f});
    // Pasting makes floating copies behind the originals, which stay where they are; the loops
    // below pass over the originals by IsFloating.
    Regions().PasteRegion(left);
    Regions().PasteRegion(right);
    const WorldRect bounds = Document().GetTerrain().Grid().Bounds();

    Document().MoveFloatingObjects(true, {1000.0f + 7.0f, 500.0f - 9.0f, 0.0f});
    for (std::int32_t i = 0; i < Regions().CountRegions(true); ++i) {
        const Region& region = *Regions().GetRegion(i);
        if (!region.IsFloating()) continue;
        const WorldRect world = region.GetWorldRect();
        // Measured from the map's corner, where the grid begins; a remainder of 0 means a whole
        // number of grid units.
        EXPECT_FLOAT_EQ(std::fmod(world.minX - bounds.minX, kRegionGridUnit), 0.0f);
        EXPECT_FLOAT_EQ(std::fmod(world.minY - bounds.minY, kRegionGridUnit), 0.0f);
    }

    // Far beyond the right and lower edges, so the group has to be held back at both.
    Document().MoveFloatingObjects(true, {bounds.maxX + 5000.0f, bounds.minY - 5000.0f, 0.0f});
    float maxX = bounds.minX;
    float minY = bounds.maxY;
    for (std::int32_t i = 0; i < Regions().CountRegions(true); ++i) {
        const Region& region = *Regions().GetRegion(i);
        if (!region.IsFloating()) continue;
        const WorldRect world = region.GetWorldRect();
        EXPECT_GE(world.minX, bounds.minX);
        EXPECT_LE(world.maxX, bounds.maxX);
        EXPECT_GE(world.minY, bounds.minY);
        maxX = std::max(maxX, world.maxX);
        minY = std::min(minY, world.minY);
    }
    EXPECT_FLOAT_EQ(maxX, bounds.maxX);
    EXPECT_FLOAT_EQ(minY, bounds.minY);
    // The group kept its shape: the right copy still lies 256 units right of the left one.
    const WorldRect a = Regions().GetRegion(Regions().CountRegions(true) - 2)->GetWorldRect();
    const WorldRect b = Regions().GetRegion(Regions().CountRegions(true) - 1)->GetWorldRect();
    EXPECT_FLOAT_EQ(b.minX - a.minX, 256.0f);
}

// Keeps the variable of one region: the user said No to removing it.
class KeepingTriggers final : public DocumentTriggers {
  public:
    explicit KeepingTriggers(std::string kept) : kept_(std::move(kept)) {}
    bool IsModified() const override { return false; }
    void ClearModified() override {}
    bool SaveParts(const char* /*baseName*/) override { return true; }
    void MarkStringsInUse() const override {}
    // False for the one kept name and true for the others, like a user who says No once. The
    // remaining overrides just fill the interface.
    bool ConfirmVariableRemoval(std::string_view name) const override { return name != kept_; }

  private:
    std::string kept_;
};

TEST_F(RegionToolTest, ACutOfRegionsIsOneStepWhoseUndoBringsThemBackWithTheirIdsAndNames) {
    Region& a = AddRegion({0.0f, 0.0f, 128.0f, 128.0f});
    Region& b = AddRegion({0.0f, 256.0f, 128.0f, 512.0f});
    // Ids and the name are copied before the cut, since a and b refer to regions that it removes
    // from the layer.
    const std::int32_t idA = a.Id();
    const std::int32_t idB = b.Id();
    const std::string nameB = b.Name();
    Regions().DeselectAll();
    // Selected in the list the other way round: ids must not follow the list's order.
    Regions().SetSelected(Regions().FindById(idB), true);
    Regions().SetSelected(Regions().FindById(idA), true);
    const std::int32_t count = Regions().CountRegions(false);

    std::unique_ptr<RegionClipboardList> list = CopySelectedRegions(Regions());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2u);
    // Nothing was deleted yet: putting back does nothing.
    EXPECT_TRUE(list->Restore(false));
    EXPECT_EQ(Regions().CountRegions(false), count);
    const Vector3 centre = list->GetCentre();
    // The middle between the two regions' centres, which lie at x 64 and 384 and both at y 64: 448
    // / 2 = 224.
    EXPECT_FLOAT_EQ(centre.x, (64.0f + 384.0f) / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, 64.0f);
    EXPECT_EQ(list->GetMemorySize(), 2u * 340u);

    auto cut = std::make_unique<CompoundUndoAction>();
    ASSERT_TRUE(CutRegions(*workspace_, *list, *cut));
    EXPECT_EQ(cut->Kind(), 10);
    EXPECT_EQ(Regions().CountRegions(false), count - 2);
    EXPECT_LT(Regions().FindById(idA), 0);
    Undo().Push(std::move(cut));

    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(Regions().CountRegions(false), count);
    ASSERT_GE(Regions().FindById(idB), 0);
    EXPECT_EQ(Regions().GetRegion(Regions().FindById(idB))->Name(), nameB);
    EXPECT_GE(Regions().FindById(idA), 0);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Regions().CountRegions(false), count - 2);
}

TEST_F(RegionToolTest, ARegionTheUserKeepsKeepsEveryListedRegion) {
    Region& a = AddRegion({0.0f, 0.0f, 128.0f, 128.0f});
    Region& b = AddRegion({0.0f, 256.0f, 128.0f, 512.0f});
    Regions().DeselectAll();
    Regions().SetSelected(Regions().FindIndexOf(a), true);
    Regions().SetSelected(Regions().FindIndexOf(b), true);
    // Refuses the removal for b alone; a would be free to go, and still has to stay because the
    // cut takes the listed regions together or not at all.
    KeepingTriggers keeping(Regions().GetVariableName(Regions().FindIndexOf(b)));
    Regions().SetTriggers(&keeping);
    const std::int32_t count = Regions().CountRegions(false);
    std::unique_ptr<RegionClipboardList> list = CopySelectedRegions(Regions());
    CompoundUndoAction cut;
    EXPECT_FALSE(CutRegions(*workspace_, *list, cut));
    EXPECT_TRUE(cut.IsEmpty());
    EXPECT_EQ(Regions().CountRegions(false), count);
    // keeping is a local, so the document's own triggers are put back before it goes. The checks
    // above are EXPECTs, which do not leave the test early.
    Regions().SetTriggers(Document().Triggers());
}

TEST_F(RegionToolTest, PastedRegionsFollowThePointerAndTheClickPutsThemDownAsOneStep) {
    Region& a = AddRegion({0.0f, 0.0f, 128.0f, 128.0f});
    const std::string name = a.Name();
    Regions().DeselectAll();
    Regions().SetSelected(Regions().FindIndexOf(a), true);
    std::unique_ptr<RegionClipboardList> list = CopySelectedRegions(Regions());
    const std::int32_t count = Regions().CountRegions(false);
    ASSERT_TRUE(list->BeginPaste(*workspace_, list->GetCentre()));
    EXPECT_EQ(list->GetKind(true), 14);
    // The floating paste asks for no undo record of its own; the step comes from the click that
    // puts it down.
    EXPECT_FALSE(list->NeedsUndoRecord(true));
    EXPECT_TRUE(Document().HasFloatingObjects());
    EXPECT_EQ(Regions().CountRegions(false), count) << "floating regions are not counted";

    workspace_->HoverTool(-1000.0f, -1000.0f, true);
    Pointer({-1000.0f, -1000.0f, 0.0f}, 0);
    EXPECT_FALSE(Document().HasFloatingObjects());
    ASSERT_EQ(Regions().CountRegions(false), count + 1);
    const Region& pasted = *Regions().GetRegion(Regions().CountRegions(true) - 1);
    EXPECT_NE(pasted.Id(), a.Id());
    EXPECT_NE(pasted.Name(), name) << "a name of its own";
    float x = 0.0f;
    float y = 0.0f;
    pasted.GetWorldCentre(x, y);
    EXPECT_NEAR(x, -1000.0f, kRegionGridUnit);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Regions().CountRegions(false), count);
}

TEST_F(RegionToolTest, ARegionsWeatherFallsOverItAndFollowsItsChanges) {
    WeatherGrid& grid = Document().GetTerrain().GetWeatherGrid();
    const std::int32_t den = Regions().FindByName("Wolf Den");
    ASSERT_GE(den, 0);
    Region& region = *Regions().GetRegion(den);
    // The demo map's den has snow.
    ASSERT_EQ(region.Weather(), CodeFromString("Sflk"));
    // Taken before the first follow; a difference of exactly 1 after it also says that no other
    // region added a record.
    const std::size_t before = grid.Records().size();
    Document().FollowRegionWeather();
    ASSERT_EQ(grid.Records().size(), before + 1);
    const WeatherRecord& record = grid.Records().back();
    EXPECT_TRUE(record.enabled);
    EXPECT_FLOAT_EQ(record.area.minX, region.GetWorldRect().minX);
    EXPECT_FALSE(record.cells.empty());
    // Copied as a value, because record refers into the grid's list and may dangle once records
    // come and go.
    const std::int32_t id = record.id;
    // Every frame follows: nothing changed, nothing made again.
    Document().FollowRegionWeather();
    ASSERT_EQ(grid.Records().size(), before + 1);
    // The same id shows that the record was kept and not removed and made anew, which the count
    // alone could not tell.
    EXPECT_EQ(grid.Records().back().id, id);

    // Moved, the weather moves with it; another weather replaces it; none removes it.
    region.MoveCentreTo(0.0f, 0.0f);
    Document().FollowRegionWeather();
    ASSERT_EQ(grid.Records().size(), before + 1);
    // A moved area no longer matches, so Follow removes one record and adds another: the count
    // stays and the last record has the new place.
    EXPECT_FLOAT_EQ(grid.Records().back().area.minX, region.GetWorldRect().minX);
    region.SetWeather(CodeFromString("Rdrz"), false);
    Document().FollowRegionWeather();
    ASSERT_EQ(grid.Records().size(), before + 1);
    // A code of 0 means no weather: the region drops out of the wanted list and its record is
    // removed.
    region.SetWeather(0, false);
    Document().FollowRegionWeather();
    EXPECT_EQ(grid.Records().size(), before);

    // A pasted copy shows none until it is put down.
    region.SetWeather(CodeFromString("Rdrz"), false);
    // Two regions carry a weather now, but the copy floats and Follow passes it over, so the count
    // is one above the start and not two.
    Regions().PasteRegion(region);
    Document().FollowRegionWeather();
    EXPECT_EQ(grid.Records().size(), before + 1);
    // Null asks for no undo step. Once down, the copy counts like any other region and gets a
    // record of its own.
    Document().DropFloatingObjects(nullptr);
    Document().FollowRegionWeather();
    EXPECT_EQ(grid.Records().size(), before + 2);
}

}  // namespace
}  // namespace tessera
