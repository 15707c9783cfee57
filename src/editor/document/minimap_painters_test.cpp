/*
 * Runs both minimap painters over a small map and compares single pixels, and the set of painted
 * cells, with values worked out by hand. The fixture holds the document, a rectangle over its
 * whole grid and one buffer of zeros that the painters write and the helpers read. A test first
 * places its objects or regions through the document's layers, then paints. Successive passes
 * share the buffer, so their order matters and a pass that painted is undone before the next one.
 */
#include "editor/document/minimap_painters.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "base/standard_colors.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_minimap.h"

namespace tessera {
namespace {

// A new 32 x 32 map and its whole minimap, one pixel per terrain cell, nothing painted yet.
class MinimapPaintersTest : public testing_support::DemoDocumentTest {
  protected:
    // The document is built after the base fixture's set-up and dropped before its tear-down, so
    // it lives wholly inside what the base prepares.
    void SetUp() override {
        DemoDocumentTest::SetUp();
        MapCreationRecord record;
        record.width = 32;
        record.height = 32;
        record.cliffLevel = 2;
        document_ = std::make_unique<MapDocument>(record);
        const TerrainGrid& grid = document_->GetTerrain().Grid();
        rect_ = {0, 0, grid.Height(), grid.Width()};
        pixels_.assign(static_cast<std::size_t>(rect_.Width() * rect_.Height()), 0);
    }
    void TearDown() override {
        document_.reset();
        DemoDocumentTest::TearDown();
    }
    // Column comes first here, though the buffer runs row by row: column 16 of row 8 in a 32 wide
    // map is 8 * 32 + 16 = 272. The reference lets a test seed a pixel too; the caller keeps both
    // numbers inside the rectangle.
    std::uint32_t& Pixel(const std::int32_t column, const std::int32_t row) {
        return pixels_[static_cast<std::size_t>(row * rect_.Width() + column)];
    }
    std::set<std::pair<std::int32_t, std::int32_t>> PaintedCells() const {
        std::set<std::pair<std::int32_t, std::int32_t>> cells;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(pixels_.size()); ++i) {
            if (pixels_[static_cast<std::size_t>(i)] != 0)
                cells.insert({i % rect_.Width(), i / rect_.Width()});
        }
        return cells;
    }
    // The terrain cell of a world point.
    std::pair<std::int32_t, std::int32_t> CellOf(const float x, const float y) const {
        // Measuring from the minimum corner keeps the offset at or above zero inside the map, so
        // the cast rounds down: the centre of column 8 is 1088 units in, and 1088 / 128 = 8.5
        // gives 8.
        const WorldRect bounds = document_->GetTerrain().Grid().Bounds();
        return {static_cast<std::int32_t>((x - bounds.minX) / 128.0f),
                static_cast<std::int32_t>((y - bounds.minY) / 128.0f)};
    }
    Vector3 CellCentre(const std::int32_t column, const std::int32_t row) const {
        const WorldRect bounds = document_->GetTerrain().Grid().Bounds();
        return {bounds.minX + 128.0f * static_cast<float>(column) + 64.0f,
                bounds.minY + 128.0f * static_cast<float>(row) + 64.0f, 0.0f};
    }

    std::unique_ptr<MapDocument> document_;
    TexelRect rect_;
    std::vector<std::uint32_t> pixels_;
};

TEST_F(MinimapPaintersTest, UnitsPaintTheirCellsInTheirPlayersColourAndFloatingOnesNothing) {
    UnitLayer& units = document_->Units();
    const Vector3 foot = CellCentre(8, 20);
    ASSERT_NE(units.AddUnit(CodeFromString("kfot"), 3, foot, 0, 0.0f, nullptr), nullptr);
    PlacedObject* hall = units.AddUnit(CodeFromString("khal"), 1, CellCentre(16, 8), 0, 0.0f, nullptr);
    ASSERT_NE(hall, nullptr);
    const std::int32_t hallIndex = hall->index;
    // An 8 x 4 footprint of pathing cells (the data's images do not load without a device) on the
    // edge between two terrain cells, one cell of it blocking nothing: it paints both cells.
    hall->key.x = CellCentre(16, 8).x + 64.0f;
    // The shift above puts the hall 16 * 128 + 64 + 64 = 2176 units in, which is 17 * 128, the
    // border of columns 16 and 17.
    hall->footprintWidth = 8;
    hall->footprintHeight = 4;
    // One entry per footprint cell, 8 * 4 = 32; a change of either size has to change this count.
    hall->footprint.assign(32, 2);
    hall->footprint[9] = 0;
    // The copy keeps the footman's type, which does have a colour, so its floating state is what
    // must keep cell (24, 24) empty.
    PlacementKey floating = units.At(0).key;
    floating.x = CellCentre(24, 24).x;
    floating.y = CellCentre(24, 24).y;
    ASSERT_NE(units.AddTemporary(floating, nullptr, 0), nullptr);
    hall = &units.At(hallIndex);

    // Without the objects' flag the layer paints nothing.
    PaintPlacedObjectsMinimap(units, rect_, pixels_.data(), kMinimapTiles);
    // This check has to precede the real pass, because nothing clears the buffer between them.
    EXPECT_TRUE(PaintedCells().empty());

    PaintPlacedObjectsMinimap(units, rect_, pixels_.data(), kMinimapPlacedObjects);
    const auto footCell = CellOf(foot.x, foot.y);
    EXPECT_EQ(Pixel(footCell.first, footCell.second),
              (GetPlayerColor(3, kOpaqueAlphaLevel) & 0xFFFFFFu) | 0xFF000000u);
    const std::uint32_t hallColour = (GetPlayerColor(1, kOpaqueAlphaLevel) & 0xFFFFFFu) | 0xFF000000u;
    EXPECT_EQ(Pixel(16, 8), hallColour);
    EXPECT_EQ(Pixel(17, 8), hallColour);
    // Nothing else: the floating copy left its cell unpainted.
    const std::set<std::pair<std::int32_t, std::int32_t>> expected = {footCell, {16, 8}, {17, 8}};
    EXPECT_EQ(PaintedCells(), expected);
}

TEST_F(MinimapPaintersTest, RegionsBlendIntoPaintedCellsAndColourTheRestFaintly) {
    RegionLayer& regions = document_->Regions();
    Region& region = regions.CreateRegion(false);
    const Vector3 a = CellCentre(4, 4);
    const Vector3 b = CellCentre(5, 4);
    // Smallest y and x come first, then the largest. Half a cell around the two centres makes the
    // region cover exactly columns 4 and 5 of row 4.
    region.SetRectFromWorldRect({a.y - 64.0f, a.x - 64.0f, b.y + 64.0f, b.x + 64.0f});
    region.SetColour(0xFF0000FFu);
    Region& floating = regions.PasteRegion(region);
    floating.MoveCentreTo(CellCentre(20, 20).x, CellCentre(20, 20).y);
    Pixel(5, 4) = 0xFF808080u;

    struct Case {
        const char* name;
        std::uint32_t flags;
        bool shown;
        bool painted;
    };
    // In the first two cases the shown flag is the opposite of the expected result, which proves
    // it is ignored there. The last case also sets flag 0x20 and still expects nothing.
    const Case cases[] = {
        {"asked for", kMinimapRegions, false, true},
        {"not asked for", kMinimapTiles, true, false},
        {"the layer's shown flag decides: shown", kMinimapTerrainOptions, true, true},
        {"the layer's shown flag decides: hidden", kMinimapTerrainOptions | kMinimapRegions, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> before = pixels_;
        regions.SetShown(c.shown);
        PaintRegionsMinimap(regions, rect_, pixels_.data(), c.flags);
        if (!c.painted) {
            EXPECT_EQ(pixels_, before) << c.name;
            continue;
        }
        // An unpainted cell takes the colour at alpha 0x40; a painted one keeps its alpha and
        // moves a quarter of the way to the colour.
        EXPECT_EQ(Pixel(4, 4), 0x400000FFu) << c.name;
        // Red and green go from 128 to 128 * 0.75 = 96 (0x60); blue becomes 96 + 255 * 0.25 =
        // 159.75, cut to 159 (0x9F).
        EXPECT_EQ(Pixel(5, 4), 0xFF60609Fu) << c.name;
        EXPECT_EQ(Pixel(20, 20), 0u) << c.name;
        // Without this the next painting case would blend twice, giving 0x48 in red instead of
        // 0x60.
        pixels_ = before;
    }
}

}  // namespace
}  // namespace tessera
