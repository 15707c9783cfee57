/*
 * Draws the running game's minimap in two stages. The ground comes first, from the map's own
 * picture or computed from the terrain, and is handed to the image. RenderGameMinimapUnits then
 * draws the current state over it: tint, icons, squares, and last the fog in the alpha. Heroes are
 * not painted but collected as frame points for the caller. Both stages need the same layout,
 * since it ties vision cells to pixels for the ground, the units and the fog alike.
 */
#include "ui/game/minimap/minimap_picture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/textures.h"
#include "gfx/textures_by_name.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/minimap/minimap_names.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/agent_visibility.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_cell.h"
#include "world/terrain/terrain_minimap.h"
#include "world/terrain/terrain_tile_list.h"
#include "world/world_names.h"

namespace tessera {
namespace {

// Alpha of unexplored, explored and seen ground.
constexpr std::uint8_t kFogAlphas[3] = {0, 128, 255};
// Units are 4 x 4, structures 8 x 8.
constexpr int kBlipSize = 4;
constexpr int kStructureBlipSize = 8;
// The tint grid's bit of the players in play; out of play every player's.
constexpr std::uint16_t kTintMask = 0x8000;
// Bits 0 to 11, one for each player; StampUnitIcon counts owners from 12 up as neutral.
constexpr std::uint16_t kAllPlayersMask = 0x0FFF;
// The unit flag of the structures the minimap marks with an icon besides mines.
constexpr std::uint32_t kMarkedUnitFlag = 0x40000;

// What the stamping functions need, handed through the walk over the units as a void pointer. It
// owns nothing and points into the arguments of RenderGameMinimapUnits, so it must not outlive
// that call. icons may be null. fog says whether units must pass the sight test, which is not the
// same as whether fog is drawn.
struct BlipContext {
    const Game* game;
    const MinimapLayout* layout;
    MinimapImage* image;
    const MinimapSlotColours* colours;
    MinimapHeroBlips* heroes;
    std::uint16_t local;
    bool fog;
    const MinimapIcons* icons;
};

bool IsPowerCircleType(const std::uint32_t type) {
    return type == CodeFromString("ncop") || type == CodeFromString("ncp2") || type == CodeFromString("ncp3");
}

// The icon of a marked unit (a mine or a unit of flag 0x40000), or null; an empty icon is none.
const std::vector<std::uint32_t>* MarkedUnitIcon(const Unit& unit, const MinimapIcons* icons) {
    if (icons == nullptr) return nullptr;
    const std::vector<std::uint32_t>* icon = nullptr;
    // The mine test comes first, so a mine that also has the flag still gets the mine's icon.
    if (unit.IsMine()) {
        icon = &icons->mine;
    } else if ((unit.unitFlags & kMarkedUnitFlag) == 0) {
        return nullptr;
    } else {
        icon = IsPowerCircleType(unit.typeRecord) ? &icons->power : &icons->marked;
    }
    // An empty icon has to read as none: StampUnit leaves out a mine's square when it gets an icon
    // here, and the mine would otherwise show as nothing at all.
    return icon->empty() ? nullptr : icon;
}

// The unit's cell when it lies strictly inside the map's cells.
bool CellInside(const BlipContext& c, const Vector3& at, std::int32_t& cx, std::int32_t& cy) {
    // cx and cy are written even when the result is false. Callers go on to PixelOfCell only after
    // true, because offsets outside the bounds wrap around there.
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    c.game->Vision().CellOfPoint(Real(at.x), Real(at.y), column, row);
    cx = static_cast<std::int32_t>(column);
    cy = static_cast<std::int32_t>(row);
    return c.layout->InsideCells(cx, cy);
}

// Icons first, so that the squares of the units standing by show over them.
int StampUnitIcon(Agent* const agent, void* const raw) {
    const auto& c = *static_cast<BlipContext*>(raw);
    const Unit* const unit = AsUnit(agent);
    // Each exit returns 1, so the walk cannot tell a skipped unit from a drawn one.
    if (unit == nullptr || unit->IsDead()) return 1;
    const std::vector<std::uint32_t>* const icon = MarkedUnitIcon(*unit, c.icons);
    if (icon == nullptr) return 1;
    const Vector3 at = GetUnitViewPosition(*unit).point;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    if (!CellInside(c, at, cx, cy)) return 1;
    // Under fog a unit counts as visible when at least one of the local vision bits is among the
    // players seeing its point.
    if (c.fog && (c.game->Vision().PlayersSeeingPoint(Real(at.x), Real(at.y)) & c.local) == 0) {
        // A neutral mine or shop stays marked on explored ground.
        const bool neutral = unit->OwnerPlayerIndex() >= 12;
        // In layer kB a set bit means not yet explored, so explored is the test for zero. Layer kA
        // and PlayersSeeingPoint work the other way round, with a set bit for sight.
        const bool explored = (c.game->Vision().Word(VisionLayer::kB, static_cast<std::uint32_t>(cx),
                                                     static_cast<std::uint32_t>(cy)) &
                               c.local) == 0;
        if (!neutral || !explored) return 1;
    }
    int px = 0;
    int py = 0;
    c.layout->PixelOfCell(cx, cy, px, py);
    // PixelOfCell gives the middle and StampIcon takes the upper left corner, hence the shift by
    // half an icon. The last argument is the largest corner allowed: 256 - 16 - 1 = 239 for an
    // icon of 16 pixels.
    c.image->StampIcon(px - kMinimapIconSize / 2, py - kMinimapIconSize / 2, *icon,
                       kMinimapSize - kMinimapIconSize - 1);
    return 1;
}

// The ghosts the local view shows: a marked one's icon, and a structure's square of its owner's
// colour.
void StampGhosts(const BlipContext& c, const std::vector<ObjectHandle>& ghosts, const bool icons) {
    // The list is taken as already chosen for the local view, so there is no sight test here, only
    // the one against the cell bounds.
    for (const ObjectHandle& handle : ghosts) {
        // A handle may resolve to nothing or to another kind of object; the cast gives null in
        // both cases.
        const auto* const ghost = dynamic_cast<const WidgetGhost*>(ResolveHandle(handle));
        if (ghost == nullptr) continue;
        std::int32_t cx = 0;
        std::int32_t cy = 0;
        if (!CellInside(c, ghost->Point(), cx, cy)) continue;
        int px = 0;
        int py = 0;
        c.layout->PixelOfCell(cx, cy, px, py);
        const std::uint16_t flags = ghost->ghostFlags;
        // The function runs twice per picture, once for icons and once for squares. The icon pass
        // uses c.icons without a null check, so it may be called only when there are icons.
        if (icons) {
            const std::vector<std::uint32_t>* icon = nullptr;
            if ((flags & WidgetGhost::kFlagMineUnit) != 0) {
                icon = &c.icons->mine;
            } else if ((flags & WidgetGhost::kFlagPassiveUnit) != 0) {
                icon = &c.icons->marked;
            }
            if (icon != nullptr && !icon->empty())
                c.image->StampIcon(px - kMinimapIconSize / 2, py - kMinimapIconSize / 2, *icon,
                                   kMinimapSize - kMinimapIconSize);
            continue;
        }
        // Mines and things that are not units get no square. A passive unit's ghost can get both,
        // the icon in the first pass and the square in this one.
        if ((flags & (WidgetGhost::kFlagNotUnit | WidgetGhost::kFlagMineUnit)) != 0) continue;
        const int owner = ghost->OwnerIndex();
        if (owner >= kMinimapSlots) continue;
        c.image->FillSquare(px, py, kStructureBlipSize, (*c.colours)[static_cast<std::size_t>(owner)]);
    }
}

int StampUnit(Agent* const agent, void* const raw) {
    const auto& c = *static_cast<BlipContext*>(raw);
    const Unit* const unit = AsUnit(agent);
    if (unit == nullptr || unit->IsDead()) return 1;
    // A mine is its icon; so is a circle of power in play.
    if (const std::vector<std::uint32_t>* const icon = MarkedUnitIcon(*unit, c.icons);
        icon != nullptr && (unit->IsMine() || (unit->IsInPlayStrict() && icon == &c.icons->power)))
        return 1;
    const Vector3 at = GetUnitViewPosition(*unit).point;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    if (!CellInside(c, at, cx, cy)) return 1;
    // Stricter than the icon pass: a unit out of sight leaves no square, even a neutral one on
    // explored ground.
    if (c.fog && (c.game->Vision().PlayersSeeingPoint(Real(at.x), Real(at.y)) & c.local) == 0) return 1;
    const int owner = unit->OwnerPlayerIndex();
    // The owner indexes both the colours and the hero lists, so the range is checked before either
    // is used.
    if (owner < 0 || owner >= kMinimapSlots) return 1;
    if (IsHeroTypeCode(unit->typeRecord)) {
        MinimapHeroBlip blip;
        // Frame coordinates, not pixels, because the hero is drawn later as a sprite over the
        // picture. The blip's flashing stays false here.
        c.layout->WorldToFrame(at.x, at.y, blip.x, blip.y);
        (*c.heroes)[static_cast<std::size_t>(owner)].push_back(blip);
        return 1;
    }
    int px = 0;
    int py = 0;
    c.layout->PixelOfCell(cx, cy, px, py);
    // IsInPlayStrict decides the size: 8 pixels when it holds, 4 otherwise.
    c.image->FillSquare(px, py, unit->IsInPlayStrict() ? kStructureBlipSize : kBlipSize,
                        (*c.colours)[static_cast<std::size_t>(owner)]);
    return 1;
}

}  // namespace

// Each key is loaded on its own, and a failure at any step returns an empty vector for that key
// alone, so one bad name does not cost the other icons.
MinimapIcons LoadMinimapIcons() {
    const auto load = [](const char* key) {
        char name[260] = {};
        std::vector<std::uint32_t> pixels;
        if (GetGameConstText(minimap_names::kSection, key, name, sizeof name) == 0 || name[0] == '\0')
            return pixels;
        const TextureRef texture = LoadTextureByBaseName(name);
        const auto* const image = dynamic_cast<const Texture*>(texture.Get());
        if (image == nullptr || image->width() != kMinimapIconSize || image->height() != kMinimapIconSize)
            return pixels;
        pixels = image->pixels();
        // The width and height alone do not show that the pixels are there, so their number is
        // checked as well.
        if (pixels.size() != static_cast<std::size_t>(kMinimapIconSize) * kMinimapIconSize) pixels.clear();
        return pixels;
    };
    // The order must follow the members of MinimapIcons. All three have the same type, so the
    // compiler would accept a swap.
    return {load(minimap_names::kMineIconKey), load(minimap_names::kMarkedIconKey),
            load(minimap_names::kPowerIconKey)};
}

MinimapLayout GameMinimapLayout(const Game& game, const Terrain& terrain, const float frameWidth,
                                const float frameHeight) {
    const WorldRect box = terrain.CameraBounds().GetCameraBoundsBox();
    const VisionGrid& vision = game.Vision();
    std::uint32_t c0 = 0;
    std::uint32_t r0 = 0;
    std::uint32_t c1 = 0;
    std::uint32_t r1 = 0;
    // Two opposite corners of the camera's box give the cell range. These are cells of the vision
    // grid, so the same numbers can later index its layers.
    vision.CellOfPoint(Real(box.minX), Real(box.minY), c0, r0);
    vision.CellOfPoint(Real(box.maxX), Real(box.maxY), c1, r1);
    const MinimapCellBounds cells{static_cast<std::int32_t>(c0), static_cast<std::int32_t>(r0),
                                  static_cast<std::int32_t>(c1), static_cast<std::int32_t>(r1)};
    // MinimapLayout wants y before x in its bounds, unlike the cells, which start with x.
    return MinimapLayout({box.minY, box.minX, box.maxY, box.maxX}, cells, frameWidth, frameHeight);
}

// The tiles' colours: the terrain's renderer leaves them at its default outside the editor, so
// the game takes each tile texture's average once per picture.
static std::vector<std::uint32_t> TileColours(const Terrain& terrain) {
    // Kept in the order of the tile list, because a cell's TileIndex is used as the index into it.
    std::vector<std::uint32_t> colours;
    for (const TerrainTile& tile : terrain.TileList().Tiles())
        colours.push_back(GetTextureAverageColor(tile.texture.Get()));
    return colours;
}

bool LoadMapMinimapPicture(std::vector<std::uint32_t>& out) {
    const std::string name = std::string(world_names::kMapPartBaseName) + minimap_names::kMapPictureSuffix;
    if (!ImageFileExistsByBaseName(name.c_str())) return false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Loaded into a local vector first and moved to out only after the size check, so a failure
    // halfway cannot leave out changed.
    std::vector<std::uint32_t> pixels;
    if (!LoadImageByBaseName(name.c_str(), &width, &height, pixels)) return false;
    if (width != kMinimapSize || height != kMinimapSize ||
        pixels.size() != static_cast<std::size_t>(kMinimapSize) * kMinimapSize) {
        return false;
    }
    out = std::move(pixels);
    return true;
}

void SetGameMinimapTerrain(Terrain& terrain, const MinimapLayout& layout, MinimapImage& image) {
    std::vector<std::uint32_t> picture;
    // The terrain is rendered when the map has no usable picture, and also when the image refuses
    // the one it has.
    if (LoadMapMinimapPicture(picture) && image.SetTerrain(picture)) return;
    RenderGameMinimapTerrain(terrain, layout, image);
}

void RenderGameMinimapTerrain(Terrain& terrain, const MinimapLayout& layout, MinimapImage& image) {
    // The terrain's picture, one colour per grid point, sampled onto the map area.
    const MinimapCellBounds& cells = layout.cells();
    TexelRect rect;
    rect.col0 = cells.minX;
    rect.row0 = cells.minY;
    // The end is exclusive, so the + 1 takes in the grid point at the far edge: cells 2 to 34 give
    // 33 points. The second value keeps the range on the terrain's grid.
    rect.col1 = std::min(cells.maxX + 1, terrain.Grid().Width() + 1);
    rect.row1 = std::min(cells.maxY + 1, terrain.Grid().Height() + 1);
    // Starts opaque black, which is what the margins keep and what the whole picture stays if the
    // range is empty.
    std::vector<std::uint32_t> picture(kMinimapSize * kMinimapSize, 0xFF000000u);
    if (!rect.IsEmpty()) {
        std::vector<std::uint32_t> points(static_cast<std::size_t>(rect.Width()) *
                                          static_cast<std::size_t>(rect.row1 - rect.row0));
        // The call gets a bare pointer without a size, so points must already have room for the
        // whole rectangle.
        terrain.RenderMinimapImage(rect, points.data(), kMinimapTiles | kMinimapWater | kMinimapBlight);
        const std::vector<std::uint32_t> tiles = TileColours(terrain);
        for (std::int32_t row = rect.row0; row < rect.row1; ++row) {
            for (std::int32_t col = rect.col0; col < rect.col1; ++col) {
                std::uint32_t& point = points[static_cast<std::size_t>(row - rect.row0) * rect.Width() +
                                              static_cast<std::size_t>(col - rect.col0)];
                const TerrainCell* const cell = terrain.Grid().GetCellAt(col, row);
                // Only points still black, whatever their alpha, take the tile's average colour;
                // water, blight and tiles already coloured are kept. A point without a cell, or
                // with a tile index beyond the list, stays as it is.
                if ((point & 0xFFFFFFu) != 0 || cell == nullptr || cell->TileIndex() >= tiles.size())
                    continue;
                point = tiles[cell->TileIndex()];
            }
        }
        // A margin is at most 127, so the area is at least 2 pixels wide and high.
        const int areaW = kMinimapSize - 2 * layout.marginX();
        const int areaH = kMinimapSize - 2 * layout.marginY();
        // Picks one point per pixel without blending. With 256 rows and 33 point rows, y = 0 gives
        // 255 * 33 / 256 = 32, the topmost point row, and y = 255 gives 0.
        for (int y = 0; y < areaH; ++y) {
            // Row 0 of the picture shows the map's top (its largest y).
            const int pointRow = (areaH - 1 - y) * (rect.row1 - rect.row0) / std::max(areaH, 1);
            for (int x = 0; x < areaW; ++x) {
                // Multiplies before dividing: x / areaW on its own would be 0 for each x in this
                // loop.
                const int pointCol = x * rect.Width() / std::max(areaW, 1);
                picture[static_cast<std::size_t>(y + layout.marginY()) * kMinimapSize +
                        static_cast<std::size_t>(x + layout.marginX())] =
                    0xFF000000u | points[static_cast<std::size_t>(pointRow) * rect.Width() + pointCol];
            }
        }
    }
    // Also done for an empty range, so that a black picture replaces the ground set before.
    image.SetTerrain(picture);
}

void RenderGameMinimapUnits(const Game& game, const MinimapLayout& layout, const MinimapDrawOptions& options,
                            MinimapImage& image, MinimapHeroBlips& heroes, MinimapSlotColours& colours,
                            const MinimapMarks& marks) {
    // Has to come first: it puts the ground back, so the squares of the previous picture do not
    // remain under the new ones.
    image.RestoreMapArea(layout, options.showTerrain);
    // Emptied before the showUnits test, so that with units switched off the caller does not keep
    // the heroes of the previous picture.
    for (std::vector<MinimapHeroBlip>& list : heroes) list.clear();
    const VisionGrid& vision = game.Vision();
    const int local = static_cast<int>(game.LocalPlayerIndex());
    const Player* const localPlayer = game.GetPlayer(static_cast<std::uint32_t>(local));
    const bool outOfPlay = localPlayer != nullptr && localPlayer->IsOutOfPlay();
    // Filled before the stamping, which reads it through the context. Without a local player no
    // slot counts as friendly.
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
                // The tint also asks for a cell's neighbours, which can lie at -1. The cast to
                // unsigned would turn that into a huge index, so such cells count as not tinted.
                if (cx < 0 || cy < 0) return false;
                return (vision.Word(VisionLayer::kC, static_cast<std::uint32_t>(cx),
                                    static_cast<std::uint32_t>(cy)) &
                        mask) != 0;
            },
            GetGameConstColor(minimap_names::kSection, minimap_names::kTintColourKey));
    }
    // The option and at least one of the game's two fog switches must be on.
    const bool fog = options.showFog && (vision.FogSwitchA() || vision.FogSwitchB());
    // For a local player out of play the sight test is off and units show everywhere, while the
    // fog is still drawn further down, from all players' vision.
    BlipContext context{
        &game, &layout, &image, &colours, &heroes, LocalVisionBits(game), fog && !outOfPlay, marks.icons};
    if (options.showUnits && GetTypeRegistry() != nullptr) {
        // Static, so that the reference below has an empty list to refer to when no ghosts are
        // given.
        static const std::vector<ObjectHandle> kNoGhosts;
        const std::vector<ObjectHandle>& ghosts = marks.ghosts != nullptr ? *marks.ghosts : kNoGhosts;
        // The world view's roster when there is one, else every unit of the map.
        const auto eachUnit = [&](int (*stamp)(Agent*, void*)) {
            if (marks.units == nullptr) {
                ForEachAgentOfType(kUnitCode, stamp, &context, true);
                return;
            }
            // Handles are resolved anew in each pass, so a unit that has gone since the roster was
            // made is skipped.
            for (const ObjectHandle& handle : *marks.units) {
                if (Agent* const agent = ResolveHandle(handle)) stamp(agent, &context);
            }
        };
        // Without icons this pass is left out, and MarkedUnitIcon returns null, so mines and
        // marked units become plain squares.
        if (marks.icons != nullptr) {
            eachUnit(&StampUnitIcon);
            StampGhosts(context, ghosts, true);
        }
        eachUnit(&StampUnit);
        // Ghost squares come last and cover whatever they overlap.
        StampGhosts(context, ghosts, false);
    }
    // Without fog the alpha is left as the steps above made it.
    if (!fog) return;
    const std::uint16_t seeing = outOfPlay ? kAllPlayersMask : context.local;
    image.ApplyFog(
        layout,
        [&vision, seeing](const std::int32_t cx, const std::int32_t cy) {
            // Negative cells are raised to 0 before the cast, which would otherwise make them
            // huge. The tint rejects them instead.
            const auto column = static_cast<std::uint32_t>(std::max(cx, 0));
            const auto row = static_cast<std::uint32_t>(std::max(cy, 0));
            const bool seen = (vision.Word(VisionLayer::kA, column, row) & seeing) != 0;
            const bool explored = (vision.Word(VisionLayer::kB, column, row) & seeing) == 0;
            // The sum is the index into kFogAlphas: unexplored ground gives 0 and alpha 0,
            // explored but unseen ground 1 and 128, explored ground in sight 2 and 255.
            return (seen ? 1 : 0) + (explored ? 1 : 0);
        },
        kFogAlphas);
}

void RenderGameMinimap(const Game& game, Terrain& terrain, const MinimapLayout& layout, MinimapImage& image,
                       MinimapHeroBlips& heroes) {
    RenderGameMinimapTerrain(terrain, layout, image);
    MinimapSlotColours colours{};
    // No marks are passed, so there are no icons or ghosts and the units come from the whole map.
    // The slot colours are dropped on return.
    RenderGameMinimapUnits(game, layout, MinimapDrawOptions{}, image, heroes, colours);
}

}  // namespace tessera
