/*
 * Drives the preview pane through the main window, mostly by handing it choice records directly
 * and once by selecting in the real palettes and running a frame. The tests check both directions:
 * what a choice makes the pane show, and what FillChoice writes back. The tile and model previews
 * keep their variation and random box between steps, so the order of steps inside a test matters.
 */
#include "editor/app/views/object_preview_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/app/palettes/palette_test_fixture.h"
#include "editor/app/value_field.h"
#include "editor/app/views/model_preview.h"
#include "editor/app/views/tile_preview.h"
#include "editor/document/map_document.h"
#include "editor/document/placed_layer_editor.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Builds on the palette fixture, whose main window owns the pane under test.
class ObjectPreviewTest : public testing_support::PaletteWindowTest {
  protected:
    ObjectPreviewPanel& Preview() { return main_->Preview(); }
    // Sets only the kind and the type code; the other values keep the record's defaults, so a test
    // that needs an owner or a facing sets it itself.
    static ChoiceRecord Choice(const std::int32_t kind, const std::int32_t code) {
        ChoiceRecord choice;
        choice.kind = kind;
        choice.values[0] = code;
        return choice;
    }
};

// Runs through the tiles of the map's own list, so the result depends on that list holding both
// square and wide textures.
TEST_F(ObjectPreviewTest, AWideTileTextureOffersVariations0To17AndASquareOne0And1) {
    std::vector<TypeCode> tiles;
    Workspace().GetDocument()->GetTerrain().TileList().GetTileCodes(tiles);
    // Collects the distinct variation counts; the comparison after the loop fails if either sort
    // of texture never turned up or if a third count appears.
    std::set<int> counts;
    ASSERT_FALSE(tiles.empty());
    for (const TypeCode code : tiles) {
        Preview().Refresh(Choice(kChoiceTerrain, static_cast<std::int32_t>(code)));
        ASSERT_EQ(Preview().CurrentMode(), ObjectPreviewPanel::kTile);
        TilePreview& tile = Preview().Tile();
        counts.insert(tile.VariationCount());
        // A variation past the last is shown as the last.
        tile.SetVariation(30);
        // With 18 variations a request for 30 ends at 17, with 2 it ends at 1.
        EXPECT_EQ(tile.Variation(), tile.VariationCount() - 1);
        ASSERT_NE(tile.Picture().Image(), nullptr);
        EXPECT_GT(tile.Picture().Image()->width, 0);
        EXPECT_TRUE(tile.VariationField().Display()->IsVisible());
    }
    EXPECT_EQ(counts, (std::set<int>{TilePreview::kPlainVariations, TilePreview::kExtendedVariations}));

    // The random box gives -1 whatever the field shows; cleared, the terrain choice carries the
    // variation.
    TilePreview& tile = Preview().Tile();
    tile.SetVariation(1);
    ChoiceRecord choice = Choice(kChoiceTerrain, static_cast<std::int32_t>(tiles.front()));
    Preview().FillChoice(choice);
    // The random box starts checked, so the variation 1 set just before is not reported yet.
    EXPECT_EQ(choice.values[4], -1);
    tile.RandomBox().SetValue(tk::kUnchecked);
    Preview().FillChoice(choice);
    EXPECT_EQ(choice.values[4], 1);
    // A tile no table knows clears the preview.
    Preview().Refresh(Choice(kChoiceTerrain, static_cast<std::int32_t>(CodeFromString("Zzzz"))));
    // The code falls back to 0 along with the picture, so the pane does not claim a tile that it
    // cannot show.
    EXPECT_EQ(tile.Tile(), 0u);
    EXPECT_EQ(tile.Picture().Image(), nullptr);
    EXPECT_EQ(tile.VariationCount(), 1);
}

TEST_F(ObjectPreviewTest, FacingTurnsTheModelAndVariationsStayWithinTheDoodads) {
    ModelPreview& model = Preview().Model();
    // The expected rotation is the facing plus 270, brought into 0 to 359: 270 gives 540 and so
    // 180, and -45 gives 225.
    const struct {
        int facing;
        int rotation;
    } turns[] = {{270, 180}, {90, 0}, {0, 270}, {360, 270}, {-45, 225}};
    for (const auto& turn : turns) {
        model.SetFacing(turn.facing);
        EXPECT_EQ(model.ModelRotation(), turn.rotation) << turn.facing;
    }

    // A doodad of several variations asked for one past its last shows its last.
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    TypeCode several = 0;
    TypeCode single = 0;
    // Keeps the last doodad of each sort in table order; which one it is does not matter, only
    // that its variation count is above one or not.
    for (int row = 0; row < doodads.GetRowCount(); ++row) {
        const TypeCode code = doodads.GetCodeAt(row);
        (doodads.GetVariationCount(code) > 1 ? several : single) = code;
    }
    ASSERT_NE(several, 0u);
    Preview().Refresh(Choice(kChoiceDoodad, static_cast<std::int32_t>(several)));
    ASSERT_EQ(model.Code(), several);
    const int count = doodads.GetVariationCount(several);
    // Two past the count is beyond the last index, which is count - 1.
    model.SetVariation(count + 2);
    EXPECT_EQ(model.Variation(), count - 1);
    EXPECT_TRUE(model.RandomBox().IsVisible());
    EXPECT_FALSE(model.Info().name.empty());
    // The doodad choice carries the variation (or -1 for random) and, unless given, the facing.
    model.SetFacing(90);
    ChoiceRecord choice = Choice(kChoiceDoodad, static_cast<std::int32_t>(several));
    Preview().FillChoice(choice);
    // Random is still checked, so -1 is reported although the field stands at count - 1.
    EXPECT_EQ(choice.values[1], -1);
    EXPECT_EQ(choice.values[2], 90);
    model.RandomBox().SetValue(tk::kUnchecked);
    // A facing of -1 is a given value, not the unset marker, so FillChoice has to leave it alone.
    choice.values[2] = -1;
    Preview().FillChoice(choice);
    EXPECT_EQ(choice.values[1], count - 1);
    EXPECT_EQ(choice.values[2], -1);
    // Tables in which every doodad has several variations leave nothing to check here.
    if (single != 0) {
        // One variation: no variation controls, variation 0.
        Preview().Refresh(Choice(kChoiceDoodad, static_cast<std::int32_t>(single)));
        EXPECT_FALSE(model.RandomBox().IsVisible());
        EXPECT_EQ(model.GetVariationChoice(), 0);
    }
}

// Both halves share one pane: the unit shown first also proves that a later empty doodad choice
// replaces it.
TEST_F(ObjectPreviewTest, AUnitOfPlayer20ShowsInPlayer15sColoursAndADoodadWithoutACodeShowsTheSelection) {
    // The type of the map's first placed unit, for an owner past the coloured players.
    const UnitLayer& units = Workspace().GetDocument()->Units();
    ASSERT_GT(units.Count(), 0);
    ChoiceRecord unit = Choice(kChoiceUnit, static_cast<std::int32_t>(units.At(0).key.code));
    // The second value of a unit choice is its owner; 20 lies past the last coloured player, 15.
    unit.values[1] = 20;
    Preview().Refresh(unit);
    EXPECT_EQ(Preview().CurrentMode(), ObjectPreviewPanel::kModel);
    EXPECT_EQ(Preview().Model().Player(), 15);
    EXPECT_TRUE(Preview().Model().UnitSide());

    // A doodad choice without a type: the first selected doodad of the map, or nothing.
    const DoodadLayer& doodads = Workspace().GetDocument()->Doodads();
    // The second doodad is the one selected below, so the map needs at least two.
    ASSERT_GT(doodads.Count(), 1);
    ChoiceRecord doodad = Choice(kChoiceDoodad, 0);
    Preview().Refresh(doodad);
    // Nothing is selected yet, so the code stays 0 and the unit shown before must be gone.
    EXPECT_EQ(Preview().Model().Code(), 0u);
    Workspace().DoodadEditor()->SetItemSelected(1, true);
    // The same choice record gives another result now, because the selection is read anew on every
    // refresh.
    Preview().Refresh(doodad);
    EXPECT_EQ(Preview().Model().Code(), doodads.At(1).key.code);
    // Any other kind shows nothing.
    Preview().Refresh(ChoiceRecord{});
    // A default record is of none of the kinds the pane handles, which clears both previews as
    // well as the mode.
    EXPECT_EQ(Preview().CurrentMode(), ObjectPreviewPanel::kNothing);
    EXPECT_EQ(Preview().Model().Code(), 0u);
}

// The pane is not refreshed by hand here; one Update of the main window has to carry the palette's
// selection into it.
TEST_F(ObjectPreviewTest, TheMainWindowsPaneFollowsThePalettesChoiceEachFrameAndFeedsItsVariationBack) {
    const MainLayout& layout = main_->CurrentLayout();
    ASSERT_GT(layout.preview.height, 0);
    // The palettes open below the pane.
    EXPECT_GE(Current().Window().Y(), layout.previewSplitter.y);
    TerrainPalettePanel& terrain = Terrain();
    // The second entry is selected, so the list needs two or more.
    ASSERT_GE(terrain.TileList().Count(), 2);
    terrain.TileList().UserSelect(1);
    main_->Update(0.05f);
    EXPECT_EQ(Preview().CurrentMode(), ObjectPreviewPanel::kTile);
    EXPECT_EQ(Preview().Tile().Tile(), static_cast<TypeCode>(terrain.TileList().ItemData(1)));
    EXPECT_TRUE(Preview().Tile().Picture().IsVisible());
    // A variation picked in the pane goes into the view's choice.
    Preview().Tile().RandomBox().SetValue(tk::kUnchecked);
    Preview().Tile().SetVariation(1);
    ChoiceRecord choice;
    // The palettes fill the record first and the pane adds its part afterwards, since FillChoice
    // goes by the kind already in the record.
    Set().GetChoice(choice);
    Preview().FillChoice(choice);
    EXPECT_EQ(choice.values[4], 1);

    UnitPalettePanel& units = Units();
    units.OwnerSelector().UserSelect(0);
    units.Types().List().UserSelect(0);
    // Changing from a tile to a unit also has to hide the tile's picture, not just show the
    // model's controls.
    main_->Update(0.05f);
    EXPECT_EQ(Preview().CurrentMode(), ObjectPreviewPanel::kModel);
    EXPECT_EQ(Preview().Model().Code(), units.Types().SelectedCode());
    EXPECT_TRUE(Preview().Model().NameLabel().IsVisible());
    EXPECT_FALSE(Preview().Tile().Picture().IsVisible());
}

}  // namespace
}  // namespace tessera
