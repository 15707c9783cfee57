// The terrain's tile list: the ground tile types its grid points name by index (at most 15; index
// 15 means none), each with its texture.

#include <algorithm>

#include "base/game_text.h"
#include "base/type_code.h"
#include "gfx/textures.h"
#include "objectdata/tile_data_tables.h"
#include "world/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

// Valid indices are 0 to 14, so a real tile can never get the index that means none.
constexpr std::size_t kMaxTiles = kNoTile;

}  // namespace

// Returns 0 both when the list is full and when the texture is missing. In the second case the
// tile has still been added, so 0 does not mean an unchanged list.
int Terrain::AddTile(const TypeCode code) {
    if (tiles_.size() >= kMaxTiles) return 0;
    TerrainTile tile;
    tile.code = code;
    char path[260] = "";
    if (tileTable_ != nullptr) tileTable_->GetTexturePath(code, path, sizeof path);
    tile.texture = LoadTextureByBaseName(path);
    const bool loaded = tile.texture != nullptr;
    if (!loaded) {
        // The entry stays (with a plain texture), so the indices of later tiles keep their place.
        WarnFormatted(names::kTileTextureFormat, path, nullptr, 1);
        tile.texture = GetSolidColorTexture(0xFFFFFFFFu);
    }
    tile.averageColor = GetTextureAverageColor(tile.texture.Get());
    if (const auto* const image = dynamic_cast<const Texture*>(tile.texture.Get())) {
        // Wider than high marks an extended tile: 512 by 256 does, 256 by 256 does not. The
        // substitute texture never counts.
        tile.extended = loaded && image->width() > image->height();
    }
    tiles_.push_back(std::move(tile));
    return loaded ? 1 : 0;
}

// Takes up an index without naming a code, so later tiles keep their positions.
void Terrain::AddPlaceholderTile() {
    if (tiles_.size() >= kMaxTiles) return;
    TerrainTile tile;
    tile.texture = GetSolidColorTexture(0xFFFFFFFFu);
    tile.averageColor = 0xFFFFFFFFu;
    tiles_.push_back(std::move(tile));
}

// The old list is dropped even when there is no tile table, which leaves it empty.
void Terrain::SetDefaultTiles(const char letter) {
    tiles_.clear();
    if (tileTable_ == nullptr) return;
    std::vector<TypeCode> codes;
    tileTable_->CollectTilesOfTileset(tileTable_->GetTilesetIndex(letter), codes);
    for (const TypeCode code : codes) {
        if (tiles_.size() >= kMaxTiles) break;
        AddTile(code);
    }
}

// Works out the tileset from the tiles, but only while no letter is set.
void Terrain::FinishTileList() {
    if (tilesetLetter_ != 0 || tileTable_ == nullptr) return;
    // The tileset that owns most of the tiles (the first on a tie).
    int best = -1;
    int bestCount = 0;
    for (int index = 0; index < tileTable_->GetTilesetCount(); ++index) {
        const char letter = tileTable_->GetTilesetLetter(index);
        const int count =
            static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [letter](const TerrainTile& t) {
                return t.code != 0 && CodeFirstChar(t.code) == letter;
            }));
        // Starting from 0, a tileset without any tile here can never win, so best stays -1 when
        // nothing matches.
        if (count > bestCount) {
            best = index;
            bestCount = count;
        }
    }
    if (best < 0) return;
    tilesetLetter_ = tileTable_->GetTilesetLetter(best);
    std::vector<TypeCode> defaults;
    tileTable_->CollectTilesOfTileset(best, defaults);
    // Order counts as well as content. Comparing the sizes first keeps the index into tiles_
    // within range.
    bool same = defaults.size() == tiles_.size();
    for (std::size_t i = 0; same && i < defaults.size(); ++i) same = defaults[i] == tiles_[i].code;
    customTiles_ = same ? 0 : 1;
}

// Returns the index or -1. Code 0 never matches an existing entry.
int Terrain::FindOrAddTile(const TypeCode code, const bool add) {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].code == code && code != 0) return static_cast<int>(i);
    }
    if (!add || tiles_.size() >= kMaxTiles || tileTable_ == nullptr || !tileTable_->HasTile(code)) return -1;
    // The result can be ignored: the limit was tested above, so the tile is appended even if its
    // texture fails.
    AddTile(code);
    customTiles_ = 1;
    return static_cast<int>(tiles_.size()) - 1;
}

}  // namespace tessera
