// The terrain's tile list and tile variations (terrain_tile_list.h).

#include "world/terrain/terrain_tile_list.h"

#include <algorithm>
#include <cstdio>

#include "base/desktop_messages.h"
#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/game_text.h"
#include "base/standard_colors.h"
#include "gfx/textures.h"
#include "objectdata/tile_data_tables.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;

namespace {

// Keeps the ordered list of ground tiles, where an entry's position is the index that grid cells
// store. New entries with a texture go through AppendTileTexture, which checks for room, loads the
// image when needed and works out the colour; AddTile and AddStandInTile then write the code on
// the entry just appended. FindTile looks a code up and can add it on demand, which marks the list
// as custom. Because cells hold positions, code here appends at the end or clears the whole list,
// and does not reorder it. LoadVariationWeights fills the weights that PickTileVariation draws
// from.
constexpr std::size_t kMaxTiles = kNoTile;
// The standard colour of tiles the table does not know, and its alpha level.
constexpr int kPlaceholderColour = 2;

}  // namespace

// Outside the editor this returns before any pixel is read, so filling the list in the game costs
// no averaging.
std::uint32_t TerrainTileList::Colour(const platform::objects::RefObject* texture, const bool wide) {
    if (GetEditorModeFlag() == 0) return 0xFF000000u;
    return FirstTileColour(texture, wide);
}

std::uint32_t TerrainTileList::FirstTileColour(const platform::objects::RefObject* texture, const bool wide) {
    // The first tile image: a quarter of the height, a quarter (an eighth when wide) of the width.
    const auto* const image = dynamic_cast<const Texture*>(texture);
    // The cast also gives null for a null texture or one of another class, and the general average
    // is used instead.
    if (image == nullptr) return GetTextureAverageColor(texture);
    // A wide 512 by 256 image gives 512 / 8 = 64 by 256 / 4 = 64, the same square as a plain 256
    // by 256 one. The minimum of 1 keeps images under four pixels from giving an empty area.
    const std::int32_t w = std::max(image->width() / (wide ? 8 : 4), 1);
    const std::int32_t h = std::max(image->height() / 4, 1);
    if (image->width() <= 0 || image->height() <= 0) return GetTextureAverageColor(texture);
    // A file that changed or went since the texture was made gives no pixels.
    const std::vector<std::uint32_t>& pixels = image->pixels();
    if (pixels.size() < static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height()))
        return GetTextureAverageColor(texture);
    std::uint64_t sums[3] = {};
    std::uint64_t count = 0;
    for (std::int32_t y = 0; y < std::min(h, image->height()); ++y) {
        for (std::int32_t x = 0; x < std::min(w, image->width()); ++x) {
            const std::uint32_t pixel =
                pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * image->width()];
            sums[0] += (pixel >> 16) & 0xFF;
            sums[1] += (pixel >> 8) & 0xFF;
            sums[2] += pixel & 0xFF;
            ++count;
        }
    }
    // With both sizes checked above, at least one pixel was counted, so the division is sound. It
    // rounds down, and the alpha is set to opaque whatever the pixels held.
    return 0xFF000000u | static_cast<std::uint32_t>(sums[0] / count) << 16 |
           static_cast<std::uint32_t>(sums[1] / count) << 8 | static_cast<std::uint32_t>(sums[2] / count);
}

bool TerrainTileList::Full() {
    if (tiles_.size() < kMaxTiles) return false;
    // A cell's four-bit index names at most 15 tiles (15 itself means none).
    if (!fullShown_) ShowMessageText(names::kTileListFullKey, nullptr);
    fullShown_ = true;
    return true;
}

// The new entry's code stays 0; a caller that has a code sets it on tiles_.back() after a result
// of 1.
int TerrainTileList::AppendTileTexture(const char* name, TextureRef texture) {
    if (Full()) return 0;
    if (texture == nullptr && name != nullptr) {
        texture = LoadTextureByBaseName(name);
        // A tile without its image leaves the ground it covers unpainted.
        if (texture == nullptr) ReportTextureNotLoaded(name);
    }
    if (texture == nullptr) return 0;
    TerrainTile tile;
    if (const auto* const image = dynamic_cast<const Texture*>(texture.Get())) {
        tile.extended = image->width() > image->height();
    }
    // The colour must be taken before the next line moves the texture away.
    tile.averageColor = Colour(texture.Get(), tile.extended);
    tile.texture = std::move(texture);
    tiles_.push_back(std::move(tile));
    return 1;
}

int TerrainTileList::AddTile(const TypeCode code) {
    // Checked here as well as in AppendTileTexture, whose 0 for a full list would otherwise be
    // reported below as a texture that failed to load.
    if (Full()) return 0;
    const TileDataTable* const table = terrain_.TileTable();
    char path[260] = "";
    if (table != nullptr) table->GetTexturePath(code, path, sizeof path);
    if (AppendTileTexture(path, nullptr) == 0) {
        WarnFormatted(names::kTileTextureFormat, path, nullptr, 1);
        return 0;
    }
    tiles_.back().code = code;
    return 1;
}

void TerrainTileList::AddStandInTile(const TypeCode code) {
    if (AppendTileTexture(nullptr, GetSolidColorTexture(0xFFFFFFFFu)) != 0) tiles_.back().code = code;
}

void TerrainTileList::AddPlaceholderTile() {
    // Compares the size itself rather than calling Full(), so a placeholder that finds no room is
    // dropped without a message.
    if (tiles_.size() >= kMaxTiles) return;
    TerrainTile tile;
    tile.texture = TextureRef(GetCachedOpaqueColorTexture(kPlaceholderColour));
    tile.averageColor = GetStandardColor(kPlaceholderColour, kOpaqueAlphaLevel);
    tiles_.push_back(std::move(tile));
}

int TerrainTileList::FindTile(const TypeCode code, const bool add) {
    // Placeholders carry code 0, so a search for 0 would otherwise return the first of them.
    if (code == 0) return -1;
    const TileDataTable* const table = terrain_.TileTable();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].code == code) return static_cast<int>(i);
    }
    if (!add || table == nullptr || !table->HasTile(code)) return -1;
    // AddTile may add nothing, for a full list or a texture that does not load. Comparing sizes
    // tells the two outcomes apart, and custom_ changes only after a real addition.
    const std::size_t before = tiles_.size();
    AddTile(code);
    if (tiles_.size() == before) return -1;
    custom_ = 1;
    return static_cast<int>(tiles_.size()) - 1;
}

void TerrainTileList::ClearTileList() {
    tiles_.clear();
    fullShown_ = false;
}

void TerrainTileList::GetTileCodes(std::vector<TypeCode>& out) const {
    out.resize(tiles_.size());
    for (std::size_t i = 0; i < tiles_.size(); ++i) out[i] = tiles_[i].code;
}

// --- Variations --------------------------------------------------------------------------------------

void TerrainTileList::LoadVariationWeights() {
    variationWeights_.SetCapacity(0);
    for (int n = 0; n < names::kTileVariationCount; ++n) {
        char key[64];
        std::snprintf(key, sizeof key, names::kTileVariationKeyFormat, n);
        variationWeights_.Append(
            {static_cast<std::uint32_t>(n), GetGameConstInt(names::kTerrainSection, key)});
    }
}

int TerrainTileList::PickTileVariation() const {
    return static_cast<int>(PickWeighted(variationWeights_, 0));
}

}  // namespace tessera
