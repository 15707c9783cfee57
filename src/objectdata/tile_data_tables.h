#pragma once
// The data tables of ground tile types and cliff types. A tile code's first character is the
// letter of its tileset; the tile table also keeps the tileset list of the game text, a cache of
// each tile texture's size, and the rule that picks a replacement for a tile a map lacks. Each
// cliff type names one or two ground tiles.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/hash_table.h"
#include "objectdata/object_data_table.h"

namespace tessera {

class TileDataTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kTextureDirSlot = 0,
        kTextureFileSlot = 1,
        kNameSlot = 2,
        kClassSlot = 3,
        kReplacementSlot = 8
    };
    struct TextureInfo {
        TypeCode code = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    TileDataTable();

    int GetTilesetCount() const { return static_cast<int>(tilesets_.size()); }
    void GetTilesetName(int index, char* buffer, std::size_t size) const;
    // 0 for an index outside the list.
    char GetTilesetLetter(int index) const;
    // The first entry of the letter; -1 when none.
    int GetTilesetIndex(char letter) const;
    int GetTileTilesetIndex(TypeCode code) const { return GetTilesetIndex(CodeFirstChar(code)); }
    // Fills out with the tiles of the tileset in row order; returns the main file's row count.
    int CollectTilesOfTileset(int tilesetIndex, std::vector<TypeCode>& out) const;
    // List entry 1 of the letter's key in the tileset section.
    void GetTilesetText(char letter, char* buffer, std::size_t size) const;

    bool HasTile(TypeCode code) const { return HasCode(code, 0); }
    void GetTexturePath(TypeCode code, char* buffer, std::size_t size) const;
    // The texture's size, loaded once per code (0 x 0 when it does not load).
    TextureInfo GetTextureInfo(TypeCode code);
    // 2 when the texture is wider than high, else 1.
    int GetTextureLayout(TypeCode code);
    void GetReplacementCodes(TypeCode code, std::vector<TypeCode>& out) const;
    // The index in the list of the tile itself, else of its first listed replacement, else of a
    // random tile of its class, else of any random tile; 0 for an empty list.
    int PickReplacement(TypeCode code, const std::vector<TypeCode>& list) const;

    std::int32_t GetIntField3(TypeCode code) const { return GetIntField(code, kClassSlot); }
    std::int32_t GetIntField4(TypeCode code) const { return GetIntField(code, 4); }
    std::int32_t GetIntField5(TypeCode code) const { return GetIntField(code, 5); }
    std::int32_t GetIntField6(TypeCode code) const { return GetIntField(code, 6); }
    std::int32_t GetIntField7(TypeCode code) const { return GetIntField(code, 7); }

    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    struct Tileset {
        char letter = 0;
        std::string name;
    };
    static void AddTileset(const char* key, const char* value, void* user);

    std::vector<Tileset> tilesets_;
    HashTable<U32Key, TextureInfo> textureSizes_{"TileTextureSizes"};
};

class CliffDataTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kModelSlot = 0,
        kRampModelSlot = 1,
        kTextureDirSlot = 2,
        kTextureFileSlot = 3,
        kNameSlot = 4,
        kFirstTileSlot = 5,
        kSecondTileSlot = 6
    };

    CliffDataTable();

    // firstOnly: the first tile or 0; otherwise the second tile, falling back to the first.
    TypeCode GetTileCode(TypeCode code, bool firstOnly) const;
    void GetTexturePath(TypeCode code, char* buffer, std::size_t size) const;
    void GetModelPath0(TypeCode code, char* buffer, std::size_t size) const;
    void GetModelPath1(TypeCode code, char* buffer, std::size_t size) const;
    // Fills out with the cliffs whose first tile is in tiles, in row order; returns the row count.
    int CollectCliffsForTiles(const std::vector<TypeCode>& tiles, std::vector<TypeCode>& out) const;
    // The first cliff in row order whose first tile is the tile; 0 when none.
    TypeCode FindCliffForTile(TypeCode tile) const;
    int GetStringField7(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, 7, buffer, size);
    }
    std::int32_t GetIntField8(TypeCode code) const { return GetIntField(code, 8); }

    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    void GetModelPath(TypeCode code, int slot, char* buffer, std::size_t size) const;
};

}  // namespace tessera
