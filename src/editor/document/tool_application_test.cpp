#include <gtest/gtest.h>

#include <memory>

#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/object_clipboard.h"
#include "world/placed/placed_test_support.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

// Looks straight down: a screen point is the world point below it.
class TopDownView final : public LayerView {
  public:
    explicit TopDownView(Terrain& terrain) : terrain_(terrain) {}
    bool ScreenToRay(const float x, const float y, Vector3& start, Vector3& direction) const override {
        start = {x, y, 4000.0f};
        direction = {0.0f, 0.0f, -1.0f};
        return true;
    }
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
    void TearDown() override {
        workspace_.reset();
        DemoDocumentTest::TearDown();
    }
    MapDocument& Document() { return *workspace_->GetDocument(); }
    UnitLayer& Units() { return Document().Units(); }
    UndoList& Undo() { return *workspace_->GetUndoList(kWorldViewSlot); }
    // One report of a gesture; what it changed goes on the undo list as one step.
    void Pointer(const Vector3& at, const std::uint32_t flags, CompoundUndoAction* gesture = nullptr) {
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
        auto gesture = std::make_unique<CompoundUndoAction>();
        Pointer(from, kToolStrokeStart | kToolDragStep, gesture.get());
        Pointer(to, kToolDragStep, gesture.get());
        Pointer(to, kToolRelease, gesture.get());
        Undo().Push(std::move(gesture));
    }
    // A unit that is no building, placeholder or start location, and its place.
    std::int32_t FootUnit() const {
        const UnitLayer& units = const_cast<ToolApplicationTest*>(this)->Units();
        for (std::int32_t i = 0; i < units.Count(); ++i) {
            const PlacedObject& o = units.At(i);
            if (o.key.code == CodeFromString("kfot")) return i;
        }
        return -1;
    }
    Vector3 Place(const std::int32_t index) {
        return {Units().At(index).key.x, Units().At(index).key.y, 0.0f};
    }

    testing_support::SphereLoader loader_;
    std::unique_ptr<EditorWorkspace> workspace_;
    std::unique_ptr<TopDownView> view_;
    ToolRecord tool_;
};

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
    workspace_->HoverTool(target.x, target.y, true);
    // Outside the view the copy stays where it was.
    workspace_->HoverTool(target.x + 500.0f, target.y, false);
    // The click puts the copy down and nothing else: the unit under it stays unselected.
    Pointer(target, 0);
    EXPECT_FALSE(Document().HasFloatingObjects());
    ASSERT_EQ(Units().Count(), count + 1);
    const PlacedObject& placed = Units().At(count);
    EXPECT_NEAR(placed.key.x, target.x, 1.0f);
    EXPECT_NEAR(placed.key.y, target.y, 1.0f);
    ASSERT_EQ(Undo().Count(), 1u);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Units().Count(), count);
}

TEST_F(ToolApplicationTest, APastedTownHallIsNotPutDownOnTheOriginal) {
    std::int32_t hall = -1;
    for (std::int32_t i = 0; i < Units().Count() && hall < 0; ++i) {
        if (Units().At(i).key.code == CodeFromString("khal")) hall = i;
    }
    ASSERT_GE(hall, 0);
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

}  // namespace
}  // namespace tessera
