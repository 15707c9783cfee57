// The path map of a map saved by the editor, read by the game as a map start reads it: the game's
// blighted-ground flag lies exactly on the ground the editor blighted, and nowhere on plain land.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace support = platform::support;

// The path grid's flag the game's destructables, blight and placement rules read as blight.
constexpr std::uint8_t kGameBlightFlag = 0x20;
// The pathing kind bit the editor sets where the ground is blighted.
constexpr std::uint8_t kEditorBlightKindBit = 0x08;

class EditorSavedPathMapCrossTest : public testing_support::DemoDocumentTest {};

TEST_F(EditorSavedPathMapCrossTest, TheGameSeesBlightWhereTheEditorPaintedItAndNotOnLand) {
    EditorWorkspace workspace;
    ASSERT_TRUE(workspace.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    MapDocument& document = *workspace.GetDocument();
    Terrain& terrain = document.GetTerrain();
    const WorldRect bounds = terrain.Grid().Bounds();
    const float midX = (bounds.minX + bounds.maxX) / 2;
    const float midY = (bounds.minY + bounds.maxY) / 2;
    ASSERT_TRUE(workspace.RunEdit(kWorldViewSlot, kNoUndoKind, [&](MapDocument&, CompoundUndoAction& g) {
        terrain.Blight().PaintBlightArea(true, {midY - 256, midX - 256, midY + 256, midX + 256}, false, &g);
    }));

    const support::TestTempDir folder;
    const std::string map = folder / "blighted.tmap";
    ASSERT_TRUE(workspace.SaveMapAs(map.c_str()));

    Real real[4];
    terrain.Grid().GetBoundsReal(real);
    support::ArchiveHandle archive = 0;
    ASSERT_TRUE(support::OpenArchive(map.c_str(), world_names::kMapArchivePriority, 0, &archive));
    CreateTypeRegistry();
    const bool read = ReadPathMap({real[0], real[1], real[2], real[3]}, "map.pathmap", 0.49f, 1);
    support::CloseArchive(archive);
    ASSERT_TRUE(read);
    const PathGrid& grid = *GetPathGrid();
    TerrainPathing& pathing = terrain.Pathing();
    ASSERT_EQ(grid.Width(), pathing.PathingWidth());
    ASSERT_EQ(grid.Height(), pathing.PathingHeight());

    int blighted = 0;
    int land = 0;
    for (std::int32_t row = 0; row < grid.Height(); ++row) {
        for (std::int32_t col = 0; col < grid.Width(); ++col) {
            const bool editorBlight = (pathing.GetPathingFlags(col, row, 3) & kEditorBlightKindBit) != 0;
            const bool gameBlight = (grid.CellFlags(col, row) & kGameBlightFlag) != 0;
            ASSERT_EQ(gameBlight, editorBlight) << col << "," << row;
            ++(editorBlight ? blighted : land);
        }
    }
    EXPECT_GT(blighted, 0) << "the painted blight reaches the game";
    EXPECT_GT(land, blighted) << "most of the map is plain land";
    DestroyTypeRegistry();
}

}  // namespace
}  // namespace tessera
