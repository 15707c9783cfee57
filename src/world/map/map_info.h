#pragma once
// A map's information part: name and texts, camera bounds and playable area, flags, tileset, two
// text screens, player slots, forces, two code lists and the random groups that random
// placeholders draw from. Written at version 18; versions 0 to 18 are read field by field, and a
// field an older version lacks keeps the value the record had.
//
// Texts are fixed-size, zero-terminated fields; every text read is bounded by its field.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/type_code.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class MapStrings;

struct MapPlayer {
    std::int32_t number = 0;  // the player slot, 0 to 11
    std::int32_t type = 0;    // type 1 counts in the map header
    std::int32_t race = 0;
    std::uint32_t flags = 0;
    char name[97] = {};
    float startX = 0.0f;
    float startY = 0.0f;
    // Version 5 and later: the players whose start locations stand in the ring beyond the
    // nearest ones, and the nearest (bit n: player n).
    std::uint32_t ringPlayerMask = 0;
    std::uint32_t nearPlayerMask = 0;
};

struct MapForce {
    std::uint32_t flags = 0;
    std::uint32_t playerMask = 0;  // bit n: player n
    char name[97] = {};
};

struct MapCodeEntryA {
    std::uint32_t playerMask = 0;
    std::uint32_t code = 0;
    std::int32_t level = 0;
    std::int32_t levelKind = 0;
};

struct MapCodeEntryB {
    std::uint32_t playerMask = 0;
    std::uint32_t code = 0;
};

inline constexpr int kRandomGroupMaxColumns = 10;

// Per column the object type code, or a random-level code.
struct RandomGroupRow {
    std::int32_t chance = 0;  // the row's weight
    TypeCode code[kRandomGroupMaxColumns] = {};
};

struct RandomGroup {
    std::int32_t id = 0;
    char name[100] = {};
    std::int32_t columnCount = 0;
    // Per column: 0 unit, 1 building, 2 item.
    std::int32_t columnKind[kRandomGroupMaxColumns] = {};
    std::vector<RandomGroupRow> rows;
};

struct MapTextScreen {
    std::int32_t index = -1;
    char title[97] = {};
    char subtitle[145] = {};
    char text[6145] = {};
};

struct CameraPoint {
    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr std::int32_t kMapInfoVersion = 18;
inline constexpr std::uint32_t kMapInfoDefaultFlags = 0x810;
// Added to the flags of files older than version 15.
inline constexpr std::uint32_t kMapInfoOldFileFlag = 0x800;
// Bits handed to the terrain when the editor applies the record.
inline constexpr std::uint32_t kMapInfoTerrainFlags = 0x10 | 0x800 | 0x1000;
// The camera bounds follow from the four margins.
inline constexpr std::uint32_t kMapInfoMarginBoundsFlag = 0x400;

struct MapInfo {
    // --- the record's fields (copied by value) ---
    // Version 16 and later: how many times the editor saved the map changed, and the build
    // number of the editor that last saved it.
    std::uint32_t saveCount = 0;
    std::uint32_t editorBuild = 0;
    char name[97] = {};  // may be a map string reference
    char suggestedPlayers[49] = {};
    char text97[97] = {};
    char description[769] = {};
    std::int32_t playableWidth = 0;
    std::int32_t playableHeight = 0;
    std::int32_t marginBottom = 0;
    std::int32_t marginLeft = 0;
    std::int32_t marginTop = 0;
    std::int32_t marginRight = 0;
    CameraPoint cameraBounds[4];
    std::uint32_t flags = 0;
    std::uint8_t tilesetLetter = 0;
    MapTextScreen screenA;
    MapTextScreen screenB;
    // --- the lists ---
    std::vector<MapPlayer> players;
    std::vector<MapForce> forces;
    std::vector<MapCodeEntryA> codeListA;
    std::vector<MapCodeEntryB> codeListB;
    std::vector<RandomGroup> randomGroups;

    // Reads the part baseName + the information extension through the data archives, with
    // ResetAll first when reset is set. 0 when the file is missing or refused.
    static int Load(const char* baseName, MapInfo& info, int depth, bool reset);
    // Writes the part whole; 0 when the file cannot be written.
    static int Save(const char* baseName, const MapInfo& info);
    // The version 18 layout; returns 1.
    static int Write(platform::objects::MemoryStream& stream, const MapInfo& info);
    // Versions 0 to 18. depth 0 or less stops after the screens, 1 after the players, 2 after the
    // forces. 0 for a version above 18, a stream that ends early, a count that cannot fit in the
    // bytes left or a random group of more than 10 columns; the record is then left as it was.
    static int Read(platform::objects::MemoryStream& stream, MapInfo& info, int depth);

    // Reset, ResetPlayers, ResetForces, then the code lists and random groups emptied.
    static void ResetAll(MapInfo& info);
    // The record's fields (not the lists) to the defaults of a new map: texts from the game text,
    // flags 0x810, the tileset letter of the first tileset, screen indexes -1.
    static void Reset(MapInfo& info);
    // One player: number 0, type 1, race 1, named from the game text with the number 1.
    static void ResetPlayers(MapInfo& info);
    // One force with every player, named from the game text with the number 1.
    static void ResetForces(MapInfo& info);
    // Replaces every text field that is a map string reference by its text.
    static void ResolveStrings(MapInfo& info, const MapStrings& strings);
    // A reference field whose id is the first of a pair becomes a reference to the pair's second
    // (the first matching pair wins).
    static void RenumberStringRefs(MapInfo& info,
                                   const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);
};

// The settings of the editor's new-map dialog.
struct NewMapSettings {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t kind = 0;
    std::int32_t reserved3 = 0;
    void* pointer = nullptr;

    // Width and height from the game text, kind 2, the rest 0.
    static void SetDefaults(NewMapSettings& settings);
};

// Map sides run from the minimum to the maximum (game text) in steps of GetMapSideStep; a map
// larger than GetMaxMapArea cells is refused.
std::int32_t GetMinMapSide();
std::int32_t GetMaxMapSide();
inline constexpr std::int32_t GetMaxMapArea() {
    return 0x9000;
}
inline constexpr std::int32_t GetMapSideStep() {
    return 32;
}

}  // namespace tessera
