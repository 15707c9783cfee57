#include "ui/game/minimap/minimap_picture.h"

#include <algorithm>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/textures.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_ground_placement.h"
#include "sim/units/core/unit_init_data.h"
#include "ui/game/minimap/minimap_names.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/agent_visibility.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_cell.h"
#include "world/terrain/terrain_minimap.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {
namespace {

// Alpha of unexplored, explored and seen ground.
constexpr std::uint8_t kFogAlphas[3] = {0, 128, 255};
// Units are 4 x 4, structures 8 x 8.
constexpr int kBlipSize = 4;
constexpr int kStructureBlipSize = 8;
// The tint grid's bit of the players in play; out of play every player's.
constexpr std::uint16_t kTintMask = 0x8000;
constexpr std::uint16_t kAllPlayersMask = 0x0FFF;

struct BlipContext {
    const Game* game;
    const MinimapLayout* layout;
    MinimapImage* image;
    const MinimapSlotColours* colours;
    MinimapHeroBlips* heroes;
    std::uint16_t local;
    bool fog;
};

int StampUnit(Agent* const agent, void* const raw) {
    const auto& c = *static_cast<BlipContext*>(raw);
    const Unit* const unit = AsUnit(agent);
    if (unit == nullptr || unit->IsDead()) return 1;
    const Vector3 at = GetUnitViewPosition(*unit).point;
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    c.game->Vision().CellOfPoint(Real(at.x), Real(at.y), column, row);
    const auto cx = static_cast<std::int32_t>(column);
    const auto cy = static_cast<std::int32_t>(row);
    if (!c.layout->InsideCells(cx, cy)) return 1;
    if (c.fog && (c.game->Vision().PlayersSeeingPoint(Real(at.x), Real(at.y)) & c.local) == 0) return 1;
    const int owner = unit->OwnerPlayerIndex();
    if (owner < 0 || owner >= kMinimapSlots) return 1;
    if (IsHeroTypeCode(unit->typeRecord)) {
        MinimapHeroBlip blip;
        c.layout->WorldToFrame(at.x, at.y, blip.x, blip.y);
        (*c.heroes)[static_cast<std::size_t>(owner)].push_back(blip);
        return 1;
    }
    int px = 0;
    int py = 0;
    c.layout->PixelOfCell(cx, cy, px, py);
    c.image->FillSquare(px, py, unit->IsInPlayStrict() ? kStructureBlipSize : kBlipSize,
                        (*c.colours)[static_cast<std::size_t>(owner)]);
    return 1;
}

}  // namespace

MinimapLayout GameMinimapLayout(const Game& game, const Terrain& terrain, const float frameWidth,
                                const float frameHeight) {
    const WorldRect box = terrain.GetCameraBoundsBox();
    const VisionGrid& vision = game.Vision();
    std::uint32_t c0 = 0;
    std::uint32_t r0 = 0;
    std::uint32_t c1 = 0;
    std::uint32_t r1 = 0;
    vision.CellOfPoint(Real(box.minX), Real(box.minY), c0, r0);
    vision.CellOfPoint(Real(box.maxX), Real(box.maxY), c1, r1);
    const MinimapCellBounds cells{static_cast<std::int32_t>(c0), static_cast<std::int32_t>(r0),
                                  static_cast<std::int32_t>(c1), static_cast<std::int32_t>(r1)};
    return MinimapLayout({box.minY, box.minX, box.maxY, box.maxX}, cells, frameWidth, frameHeight);
}

// The tiles' colours: the terrain's renderer leaves them at its default outside the editor, so
// the game takes each tile texture's average once per picture.
static std::vector<std::uint32_t> TileColours(const Terrain& terrain) {
    std::vector<std::uint32_t> colours;
    for (const TerrainTile& tile : terrain.Tiles())
        colours.push_back(GetTextureAverageColor(tile.texture.Get()));
    return colours;
}

void RenderGameMinimapTerrain(Terrain& terrain, const MinimapLayout& layout, MinimapImage& image) {
    // The terrain's picture, one colour per grid point, sampled onto the map area.
    const MinimapCellBounds& cells = layout.cells();
    Terrain::TexelRect rect;
    rect.col0 = cells.minX;
    rect.row0 = cells.minY;
    rect.col1 = std::min(cells.maxX + 1, terrain.Width() + 1);
    rect.row1 = std::min(cells.maxY + 1, terrain.Height() + 1);
    std::vector<std::uint32_t> picture(kMinimapSize * kMinimapSize, 0xFF000000u);
    if (!rect.IsEmpty()) {
        std::vector<std::uint32_t> points(static_cast<std::size_t>(rect.Width()) *
                                          static_cast<std::size_t>(rect.row1 - rect.row0));
        terrain.RenderMinimapImage(rect, points.data(), kMinimapTiles | kMinimapWater | kMinimapBlight);
        const std::vector<std::uint32_t> tiles = TileColours(terrain);
        for (std::int32_t row = rect.row0; row < rect.row1; ++row) {
            for (std::int32_t col = rect.col0; col < rect.col1; ++col) {
                std::uint32_t& point = points[static_cast<std::size_t>(row - rect.row0) * rect.Width() +
                                              static_cast<std::size_t>(col - rect.col0)];
                const TerrainCell* const cell = terrain.GetCellAt(col, row);
                if ((point & 0xFFFFFFu) != 0 || cell == nullptr || cell->TileIndex() >= tiles.size())
                    continue;
                point = tiles[cell->TileIndex()];
            }
        }
        const int areaW = kMinimapSize - 2 * layout.marginX();
        const int areaH = kMinimapSize - 2 * layout.marginY();
        for (int y = 0; y < areaH; ++y) {
            // Row 0 of the picture shows the map's top (its largest y).
            const int pointRow = (areaH - 1 - y) * (rect.row1 - rect.row0) / std::max(areaH, 1);
            for (int x = 0; x < areaW; ++x) {
                const int pointCol = x * rect.Width() / std::max(areaW, 1);
                picture[static_cast<std::size_t>(y + layout.marginY()) * kMinimapSize +
                        static_cast<std::size_t>(x + layout.marginX())] =
                    0xFF000000u | points[static_cast<std::size_t>(pointRow) * rect.Width() + pointCol];
            }
        }
    }
    image.SetTerrain(picture);
}

void RenderGameMinimapUnits(const Game& game, const MinimapLayout& layout, const MinimapDrawOptions& options,
                            MinimapImage& image, MinimapHeroBlips& heroes, MinimapSlotColours& colours) {
    image.RestoreMapArea(layout, options.showTerrain);
    for (std::vector<MinimapHeroBlip>& list : heroes) list.clear();
    const VisionGrid& vision = game.Vision();
    const int local = static_cast<int>(game.LocalPlayerIndex());
    const Player* const localPlayer = game.GetPlayer(static_cast<std::uint32_t>(local));
    const bool outOfPlay = localPlayer != nullptr && localPlayer->IsOutOfPlay();
    colours = MinimapColoursFor(
        local, options.playerColours,
        [localPlayer](const int slot) {
            return localPlayer != nullptr && localPlayer->Grants(Alliance::kFriendly, slot);
        },
        [](const int slot) { return GetPlayerColor(slot); }, LoadMinimapRelationColours());
    if (options.cellTint) {
        const std::uint16_t mask = outOfPlay ? kAllPlayersMask : kTintMask;
        image.ApplyCellTint(
            layout,
            [&vision, mask](const std::int32_t cx, const std::int32_t cy) {
                if (cx < 0 || cy < 0) return false;
                return (vision.Word(VisionLayer::kC, static_cast<std::uint32_t>(cx),
                                    static_cast<std::uint32_t>(cy)) &
                        mask) != 0;
            },
            GetGameConstColor(minimap_names::kSection, minimap_names::kTintColourKey));
    }
    const bool fog = options.showFog && (vision.FogSwitchA() || vision.FogSwitchB());
    BlipContext context{&game, &layout, &image, &colours, &heroes, LocalVisionBits(game), fog && !outOfPlay};
    if (options.showUnits && GetTypeRegistry() != nullptr)
        ForEachAgentOfType(kUnitCode, &StampUnit, &context, true);
    if (!fog) return;
    const std::uint16_t seeing = outOfPlay ? kAllPlayersMask : context.local;
    image.ApplyFog(
        layout,
        [&vision, seeing](const std::int32_t cx, const std::int32_t cy) {
            const auto column = static_cast<std::uint32_t>(std::max(cx, 0));
            const auto row = static_cast<std::uint32_t>(std::max(cy, 0));
            const bool seen = (vision.Word(VisionLayer::kA, column, row) & seeing) != 0;
            const bool explored = (vision.Word(VisionLayer::kB, column, row) & seeing) == 0;
            return (seen ? 1 : 0) + (explored ? 1 : 0);
        },
        kFogAlphas);
}

void RenderGameMinimap(const Game& game, Terrain& terrain, const MinimapLayout& layout, MinimapImage& image,
                       MinimapHeroBlips& heroes) {
    RenderGameMinimapTerrain(terrain, layout, image);
    MinimapSlotColours colours{};
    RenderGameMinimapUnits(game, layout, MinimapDrawOptions{}, image, heroes, colours);
}

}  // namespace tessera
