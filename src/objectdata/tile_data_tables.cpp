/*
 * Answers questions about ground tiles and cliffs from two data tables whose rows are found by
 * type code. Each constructor registers its columns, and the methods read single cells by slot and
 * turn them into paths, codes or indices. The tile table also takes its list of tilesets from the
 * game text and remembers texture sizes as they are asked for. Cliff rows refer to tiles by code,
 * which is how cliffs are found for a set of tiles.
 */
#include "objectdata/tile_data_tables.h"

#include <algorithm>

#include "base/c_random.h"
#include "base/game_text.h"
#include "base/text_utilities.h"
#include "gfx/textures.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// The path format applied to the texture folder and file slots of a row.
void FormatTexturePath(const ObjectDataTable& table, const TypeCode code, const int dirSlot,
                       const int fileSlot, char* buffer, const std::size_t size) {
    char dir[kGameTextSize];
    char file[kGameTextSize];
    table.GetStringField(code, dirSlot, dir, sizeof dir);
    table.GetStringField(code, fileSlot, file, sizeof file);
    support::StrPrintF(buffer, size, names::kTexturePathFormat, dir, file, names::kTextureExtension);
}

// Gives the first position of the code, or -1 when the list does not hold it.
int IndexOf(const std::vector<TypeCode>& list, const TypeCode code) {
    const auto at = std::find(list.begin(), list.end(), code);
    return at != list.end() ? static_cast<int>(at - list.begin()) : -1;
}

}  // namespace

// --- Tile table --------------------------------------------------------------------------------

TileDataTable::TileDataTable() : ObjectDataTable(names::kTileFile, names::kTileKeyColumn) {
    for (const char* const column : names::kTileColumns) AddField(column, 0);
    // AddTileset is a static callback, so the table itself travels along as the user pointer.
    StringTable::ForEachKey(names::kTilesetSection, AddTileset, this);
}

// A tileset's index is its place in the order in which the keys are visited. Its letter is the
// first character of the key, and its name may be a reference to another text, which is resolved
// here once.
void TileDataTable::AddTileset(const char* key, const char* value, void* user) {
    auto* const table = static_cast<TileDataTable*>(user);
    char name[names::kTilesetNameSize];
    ResolveStringReference(value, name, sizeof name);
    table->tilesets_.push_back(Tileset{key != nullptr ? key[0] : '\0', name});
}

// An index out of range gives an empty text.
void TileDataTable::GetTilesetName(const int index, char* buffer, const std::size_t size) const {
    const bool known = index >= 0 && index < GetTilesetCount();
    support::StrCopy(buffer, known ? tilesets_[static_cast<std::size_t>(index)].name.c_str() : "", size);
}

char TileDataTable::GetTilesetLetter(const int index) const {
    return index >= 0 && index < GetTilesetCount() ? tilesets_[static_cast<std::size_t>(index)].letter : '\0';
}

int TileDataTable::GetTilesetIndex(const char letter) const {
    for (std::size_t i = 0; i < tilesets_.size(); ++i) {
        if (tilesets_[i].letter == letter) return static_cast<int>(i);
    }
    return -1;
}

// The result is the number of rows in the table, not the number of matches, which is out.size().
// With 200 rows and 12 matching tiles it returns 200.
int TileDataTable::CollectTilesOfTileset(const int tilesetIndex, std::vector<TypeCode>& out) const {
    out.clear();
    const int rows = GetRowCount();
    // A tile whose letter names no tileset (index -1) belongs to none.
    for (int n = 0; n < rows && tilesetIndex >= 0; ++n) {
        const TypeCode code = GetCodeAt(n);
        if (GetTileTilesetIndex(code) == tilesetIndex) out.push_back(code);
    }
    return rows;
}

// Unlike GetTilesetName, this looks the text up in the game text on each call, under a key made
// from the letter. The key has room for three characters and the terminator.
void TileDataTable::GetTilesetText(const char letter, char* buffer, const std::size_t size) const {
    char key[4];
    support::StrPrintF(key, sizeof key, names::kTilesetKeyFormat, letter);
    StringTable::GetText(names::kTilesetSection, key, buffer, size, 1);
}

void TileDataTable::GetTexturePath(const TypeCode code, char* buffer, const std::size_t size) const {
    FormatTexturePath(*this, code, kTextureDirSlot, kTextureFileSlot, buffer, size);
}

// Loads the texture on the first request for a code and answers later ones from textureSizes_.
// Only the size is kept, not the texture.
TileDataTable::TextureInfo TileDataTable::GetTextureInfo(const TypeCode code) {
    if (const auto* const node = textureSizes_.Find(code)) return node->value;
    TextureInfo info;
    info.code = code;
    char path[kGameTextSize];
    GetTexturePath(code, path, sizeof path);
    const TextureRef texture = LoadTextureByBaseName(path);
    // A texture that is missing or of another kind leaves the initial width and height. That
    // answer is stored as well, so the load is not tried again for this code.
    if (const auto* const image = dynamic_cast<const Texture*>(texture.Get())) {
        info.width = image->width();
        info.height = image->height();
    }
    // Out of memory the answer stands for this call only and the next one loads again.
    textureSizes_.Insert(code, info);
    return info;
}

int TileDataTable::GetTextureLayout(const TypeCode code) {
    const TextureInfo info = GetTextureInfo(code);
    // A 512 by 256 texture gives 2; a square or taller one gives 1.
    return info.height < info.width ? 2 : 1;
}

// The codes keep the order of the cell, which PickReplacement treats as an order of preference.
void TileDataTable::GetReplacementCodes(const TypeCode code, std::vector<TypeCode>& out) const {
    out.clear();
    char text[kGameTextSize];
    GetStringField(code, kReplacementSlot, text, sizeof text);
    std::vector<std::string> items;
    SplitCommaList(text, items);
    for (const std::string& item : items) out.push_back(CodeFromString(item.c_str()));
}

// Returns an index into the list, not a code. It tries the tile itself, then its listed
// replacements in order, then a random tile with the same class value, and last a random one from
// the whole list. The list must not be empty, as no index would then be valid.
int TileDataTable::PickReplacement(const TypeCode code, const std::vector<TypeCode>& list) const {
    if (const int at = IndexOf(list, code); at >= 0) return at;
    std::vector<TypeCode> replacements;
    GetReplacementCodes(code, replacements);
    for (const TypeCode replacement : replacements) {
        if (const int at = IndexOf(list, replacement); at >= 0) return at;
    }
    const std::int32_t tileClass = GetIntField3(code);
    // Holds positions in the list rather than codes. If the tiles at 1 and 4 share the class, the
    // draw picks between those two and the result is 1 or 4.
    std::vector<int> sameClass;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (GetIntField3(list[i]) == tileClass) sameClass.push_back(static_cast<int>(i));
    }
    if (!sameClass.empty()) {
        return sameClass[static_cast<std::size_t>(
            CRandomIntInRange(0, static_cast<std::int32_t>(sameClass.size())))];
    }
    return CRandomIntInRange(0, static_cast<std::int32_t>(list.size()));
}

// The buffer is written whether or not the tile exists; the result tells the two cases apart.
bool TileDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    GetStringField(code, kNameSlot, buffer, size);
    return HasTile(code);
}

// --- Cliff table -------------------------------------------------------------------------------

CliffDataTable::CliffDataTable() : ObjectDataTable(names::kCliffFile, names::kCliffKeyColumn) {
    for (const char* const column : names::kCliffColumns) AddField(column, 0);
}

// Gives the cliff's second tile and falls back to the first when the second is absent, or looks at
// the first alone when firstOnly is set. The result is 0 when no tile is named.
TypeCode CliffDataTable::GetTileCode(const TypeCode code, const bool firstOnly) const {
    const auto tileOf = [&](const int slot) -> TypeCode {
        char text[kTypeCodeTextSize];
        GetStringField(code, slot, text, sizeof text);
        // A cell that is empty or starts with an underscore names no tile.
        return text[0] == '\0' || text[0] == '_' ? 0 : CodeFromString(text);
    };
    if (firstOnly) return tileOf(kFirstTileSlot);
    const TypeCode second = tileOf(kSecondTileSlot);
    return second != 0 ? second : tileOf(kFirstTileSlot);
}

void CliffDataTable::GetTexturePath(const TypeCode code, char* buffer, const std::size_t size) const {
    FormatTexturePath(*this, code, kTextureDirSlot, kTextureFileSlot, buffer, size);
}

void CliffDataTable::GetModelPath(const TypeCode code, const int slot, char* buffer,
                                  const std::size_t size) const {
    char model[kGameTextSize];
    GetStringField(code, slot, model, sizeof model);
    // The model's name is used twice because its folder and its file share it.
    support::StrPrintF(buffer, size, names::kFolderFileFormat, model, model);
}

void CliffDataTable::GetModelPath0(const TypeCode code, char* buffer, const std::size_t size) const {
    GetModelPath(code, kModelSlot, buffer, size);
}

void CliffDataTable::GetModelPath1(const TypeCode code, char* buffer, const std::size_t size) const {
    GetModelPath(code, kRampModelSlot, buffer, size);
}

// Only a cliff's first tile counts, so one that matches by its second tile alone is left out. As
// with CollectTilesOfTileset, the result is the table's row count.
int CliffDataTable::CollectCliffsForTiles(const std::vector<TypeCode>& tiles,
                                          std::vector<TypeCode>& out) const {
    out.clear();
    const int rows = GetRowCount();
    for (int n = 0; n < rows; ++n) {
        const TypeCode code = GetCodeAt(n);
        if (IndexOf(tiles, GetTileCode(code, true)) >= 0) out.push_back(code);
    }
    return rows;
}

// When several cliffs share the first tile, the earliest row wins; 0 means that none has it.
// Passing 0 as the tile finds the first cliff that names no first tile.
TypeCode CliffDataTable::FindCliffForTile(const TypeCode tile) const {
    const int rows = GetRowCount();
    for (int n = 0; n < rows; ++n) {
        const TypeCode code = GetCodeAt(n);
        if (GetTileCode(code, true) == tile) return code;
    }
    return 0;
}

bool CliffDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    GetStringField(code, kNameSlot, buffer, size);
    return HasCode(code, 0);
}

}  // namespace tessera
