/*
 * Converts the map information part between its binary form and a MapInfo record, and fills
 * records with defaults. Load and Save hand callbacks to the map part helpers, and these callbacks
 * call Read and Write on a stream. Read accepts versions 0 to kMapInfoVersion and picks fields by
 * version, while Write emits just the newest layout, so a new field needs a version test in
 * ReadInto and the same place in Write. The data is read front to back, so one value skipped or
 * read twice shifts everything after it.
 */
#include "world/map/map_info.h"

#include <algorithm>
#include <memory>

#include "base/game_text.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"
#include "world/map/map_strings.h"
#include "world/world_names.h"
#include "world/world_type_data.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;
using platform::objects::MemoryStream;

// The text screens' field that versions 10 to 17 store before each screen and nobody reads.
constexpr std::uint32_t kDroppedScreenTextSize = 260;
// The fewest bytes one list item can take in the file (texts as their terminator alone).
constexpr std::uint32_t kMinPlayerBytes = 4 * 4 + 1 + 2 * 4;
constexpr std::uint32_t kMinPlayerWordsBytes = 2 * 4;
constexpr std::uint32_t kMinForceBytes = 2 * 4 + 1;
constexpr std::uint32_t kCodeEntryABytes = 16;
constexpr std::uint32_t kCodeEntryBBytes = 8;
// Id, empty name, column count and row count: 13 bytes for a group with no columns and no rows.
constexpr std::uint32_t kMinRandomGroupBytes = 4 + 1 + 4 + 4;
constexpr std::uint32_t kAllPlayersMask = 0xFFFFFFFFu;

// Taking the array by reference gives the read its size, so the limit cannot drift from the field;
// a plain pointer would not compile.
template <std::size_t N>
void ReadField(MemoryStream& stream, char (&field)[N]) {
    stream.ReadText(field, static_cast<std::uint32_t>(N));
}

void ReadDropped(MemoryStream& stream, const std::uint32_t size) {
    std::unique_ptr<char[]> scratch(new char[size]);
    stream.ReadText(scratch.get(), size);
}

// Version 10 stores the dropped text and text, 11 adds title and subtitle, 17 adds the index in
// front, and 18 leaves the dropped text out. Fields a version lacks keep the value the record had.
void ReadScreen(MemoryStream& stream, const std::int32_t version, MapTextScreen& screen) {
    if (version >= 17) screen.index = stream.ReadInt32();
    if (version < 18) ReadDropped(stream, kDroppedScreenTextSize);
    ReadField(stream, screen.text);
    if (version >= 11) {
        ReadField(stream, screen.title);
        ReadField(stream, screen.subtitle);
    }
}

void WriteScreen(MemoryStream& stream, const MapTextScreen& screen) {
    stream.WriteInt32(screen.index);
    stream.WriteText(screen.text);
    stream.WriteText(screen.title);
    stream.WriteText(screen.subtitle);
}

bool ReadPlayers(MemoryStream& stream, const std::int32_t version, MapInfo& info) {
    const std::uint32_t count = stream.ReadUInt32();
    const std::uint32_t minBytes = kMinPlayerBytes + (version >= 5 ? kMinPlayerWordsBytes : 0);
    // The count is checked against the smallest player size before the vector is made, so a
    // damaged count is refused and not turned into a huge allocation.
    if (!CountFits(stream, count, minBytes)) return false;
    std::vector<MapPlayer> players(count);
    for (MapPlayer& player : players) {
        player.number = stream.ReadInt32();
        player.type = stream.ReadInt32();
        player.race = stream.ReadInt32();
        player.flags = stream.ReadUInt32();
        ReadField(stream, player.name);
        player.startX = stream.ReadFloat();
        player.startY = stream.ReadFloat();
        if (version >= 5) {
            player.ringPlayerMask = stream.ReadUInt32();
            player.nearPlayerMask = stream.ReadUInt32();
        }
    }
    info.players = std::move(players);
    // The reads in the loop are not tested one by one; a file that ends among the players is
    // caught here.
    return !stream.Failed();
}

bool ReadForces(MemoryStream& stream, MapInfo& info) {
    std::uint32_t count = 0;
    if (!ReadCount(stream, kMinForceBytes, count)) return false;
    std::vector<MapForce> forces(count);
    for (MapForce& force : forces) {
        force.flags = stream.ReadUInt32();
        force.playerMask = stream.ReadUInt32();
        ReadField(stream, force.name);
    }
    info.forces = std::move(forces);
    return !stream.Failed();
}

bool ReadCodeLists(MemoryStream& stream, const std::int32_t version, MapInfo& info) {
    std::uint32_t count = 0;
    // Cleared before the version test, so a file too old for the list ends with an empty one
    // rather than the record's earlier entries.
    info.codeListA.clear();
    if (version >= 6) {
        if (!ReadCount(stream, kCodeEntryABytes, count)) return false;
        info.codeListA.resize(count);
        for (MapCodeEntryA& entry : info.codeListA) {
            entry.playerMask = stream.ReadUInt32();
            entry.code = stream.ReadUInt32();
            entry.level = stream.ReadInt32();
            entry.levelKind = stream.ReadInt32();
        }
    }
    info.codeListB.clear();
    if (version >= 7) {
        if (!ReadCount(stream, kCodeEntryBBytes, count)) return false;
        info.codeListB.resize(count);
        for (MapCodeEntryB& entry : info.codeListB) {
            entry.playerMask = stream.ReadUInt32();
            entry.code = stream.ReadUInt32();
        }
    }
    return !stream.Failed();
}

bool ReadRandomGroup(MemoryStream& stream, RandomGroup& group) {
    group.id = stream.ReadInt32();
    ReadField(stream, group.name);
    group.columnCount = stream.ReadInt32();
    // A group of more columns than a row holds is refused rather than overflowing its rows.
    if (stream.Failed() || group.columnCount < 0 || group.columnCount > kRandomGroupMaxColumns) {
        stream.MarkFailed();
        return false;
    }
    // Converted after the range test, since a negative count would turn into a huge unsigned one.
    const auto columns = static_cast<std::uint32_t>(group.columnCount);
    for (std::uint32_t c = 0; c < columns; ++c) group.columnKind[c] = stream.ReadInt32();
    std::uint32_t rowCount = 0;
    // A row is its chance and one code for each column: with 3 columns, 4 + 4 * 3 = 16 bytes.
    if (!ReadCount(stream, 4 + 4 * columns, rowCount)) return false;
    group.rows.resize(rowCount);
    for (RandomGroupRow& row : group.rows) {
        row.chance = stream.ReadInt32();
        // Row codes go through ReadCodeChars while the two code lists use plain words; Write keeps
        // the same split.
        for (std::uint32_t c = 0; c < columns; ++c) row.code[c] = ReadCodeChars(stream);
    }
    return !stream.Failed();
}

bool ReadRandomGroups(MemoryStream& stream, const std::int32_t version, MapInfo& info) {
    info.randomGroups.clear();
    // Older files have no groups, which is not an error: the list stays empty.
    if (version < 12) return true;
    std::uint32_t count = 0;
    if (!ReadCount(stream, kMinRandomGroupBytes, count)) return false;
    info.randomGroups.resize(count);
    for (RandomGroup& group : info.randomGroups) {
        if (!ReadRandomGroup(stream, group)) return false;
    }
    return true;
}

// Reads into info, which the caller throws away on failure.
bool ReadInto(MemoryStream& stream, MapInfo& info, const int depth) {
    const std::int32_t version = stream.ReadInt32();
    if (stream.Failed() || version < 0 || version > kMapInfoVersion) return false;
    if (version >= 16) {
        info.saveCount = stream.ReadUInt32();
        info.editorBuild = stream.ReadUInt32();
    }
    ReadField(stream, info.name);
    ReadField(stream, info.text97);
    ReadField(stream, info.description);
    if (version >= 8) ReadField(stream, info.suggestedPlayers);
    // Values older versions stored and nothing reads any more.
    if (version < 4) {
        // Versions 0 to 3 hold two such values, 8 bytes, versions 4 to 8 hold six, 24 bytes, and
        // version 9 and later none. They are read to reach the camera bounds.
        stream.ReadInt32();
        stream.ReadFloat();
    } else if (version <= 8) {
        stream.ReadFloat();
        stream.ReadInt32();
        stream.ReadFloat();
        stream.ReadFloat();
        stream.ReadFloat();
        stream.ReadInt32();
    }
    for (CameraPoint& point : info.cameraBounds) {
        point.x = stream.ReadFloat();
        point.y = stream.ReadFloat();
    }
    if (version >= 14) {
        info.marginLeft = stream.ReadInt32();
        info.marginRight = stream.ReadInt32();
        info.marginBottom = stream.ReadInt32();
        info.marginTop = stream.ReadInt32();
    }
    if (version >= 1) {
        info.playableWidth = stream.ReadInt32();
        info.playableHeight = stream.ReadInt32();
    }
    if (version >= 2) {
        if (version <= 8) stream.ReadInt32();
        info.flags = stream.ReadUInt32();
        // Added to the stored flags, not put in their place, so files of versions 2 to 14 keep
        // their own bits.
        if (version < 15) info.flags |= kMapInfoOldFileFlag;
    }
    if (version >= 8) info.tilesetLetter = stream.ReadUInt8();
    if (version >= 10) ReadScreen(stream, version, info.screenA);
    if (version >= 13) ReadScreen(stream, version, info.screenB);
    if (stream.Failed()) return false;
    if (depth <= 0) return true;

    if (!ReadPlayers(stream, version, info)) return false;
    // Depth 1 ends with the players, 2 with the forces, and 3 or more reads everything. What lies
    // beyond the depth keeps the record's earlier contents.
    if (depth == 1) return true;

    if (version >= 3) {
        if (!ReadForces(stream, info)) return false;
    } else {
        // Versions 0 to 2 store no forces, so the map gets the one default force.
        MapInfo::ResetForces(info);
    }
    if (depth == 2) return true;

    return ReadCodeLists(stream, version, info) && ReadRandomGroups(stream, version, info);
}

// Serves saving alone and answers 0 to a read, as loads use InfoLoadCallback. The cast puts back
// the const that Save removed.
int InfoStreamCallback(MemoryStream& stream, const int writing, void* user) {
    if (writing != 0) return MapInfo::Write(stream, *static_cast<const MapInfo*>(user));
    return 0;
}

// Carries both the record and the depth through the callback's single pointer. It lives on the
// stack of Load, so the pointer must not outlive that call.
struct InfoLoad {
    MapInfo* info;
    int depth;
};

int InfoLoadCallback(MemoryStream& stream, int /*writing*/, void* user) {
    const auto* load = static_cast<InfoLoad*>(user);
    return MapInfo::Read(stream, *load->info, load->depth);
}

// The key's text, or the key itself with a warning when the game text lacks it.
void DefaultText(const char* key, char* buffer, const std::size_t size) {
    if (StringTable::GetText(names::kMapDefaultsSection, key, buffer, size) != 0) return;
    WarnOnce(key, 1);
    support::StrCopy(buffer, key, size);
}

// The text first goes into a buffer of its own, then the format joins it with the number 1, as the
// defaults make just one player and one force.
void NumberedName(const char* key, char* buffer, const std::size_t size) {
    char text[kGameTextSize];
    DefaultText(key, text, sizeof text);
    support::StrPrintF(buffer, size, names::kNumberedNameFormat, text, 1);
}

// Every text field a map string may stand in, in the order the map's tools visit them.
template <typename Visit>
void ForEachTextField(MapInfo& info, Visit&& visit) {
    // Both ResolveStrings and RenumberStringRefs rely on this list: a text field left out here
    // would keep an unresolved or outdated reference. Random group names are not visited. The size
    // goes along because the visitor gets a bare pointer.
    visit(info.name, sizeof info.name);
    visit(info.suggestedPlayers, sizeof info.suggestedPlayers);
    visit(info.description, sizeof info.description);
    visit(info.text97, sizeof info.text97);
    for (MapTextScreen* screen : {&info.screenA, &info.screenB}) {
        visit(screen->title, sizeof screen->title);
        visit(screen->subtitle, sizeof screen->subtitle);
        visit(screen->text, sizeof screen->text);
    }
    for (MapPlayer& player : info.players) visit(player.name, sizeof player.name);
    for (MapForce& force : info.forces) visit(force.name, sizeof force.name);
}

}  // namespace

// With reset, the defaults go in before the file is read, so a failed load leaves defaults and not
// the earlier contents. Without it, a failed load leaves the record untouched, as Read works on a
// copy.
int MapInfo::Load(const char* baseName, MapInfo& info, const int depth, const bool reset) {
    if (reset) ResetAll(info);
    InfoLoad load{&info, depth};
    return LoadMapPart(baseName, names::kMapInfoExtension, &InfoLoadCallback, &load);
}

int MapInfo::Save(const char* baseName, const MapInfo& info) {
    return SaveStreamToFile(baseName, names::kMapInfoExtension, &InfoStreamCallback,
                            const_cast<MapInfo*>(&info));
}

// The version written is fixed, so a map read from an old file is saved in the newest layout,
// without the values that older versions stored and nothing reads. Each write must match the type
// and place of its read in ReadInto.
int MapInfo::Write(MemoryStream& stream, const MapInfo& info) {
    stream.WriteInt32(kMapInfoVersion);
    stream.WriteUInt32(info.saveCount);
    stream.WriteUInt32(info.editorBuild);
    stream.WriteText(info.name);
    stream.WriteText(info.text97);
    stream.WriteText(info.description);
    stream.WriteText(info.suggestedPlayers);
    for (const CameraPoint& point : info.cameraBounds) {
        stream.WriteFloat(point.x);
        stream.WriteFloat(point.y);
    }
    stream.WriteInt32(info.marginLeft);
    stream.WriteInt32(info.marginRight);
    stream.WriteInt32(info.marginBottom);
    stream.WriteInt32(info.marginTop);
    stream.WriteInt32(info.playableWidth);
    stream.WriteInt32(info.playableHeight);
    stream.WriteUInt32(info.flags);
    stream.WriteUInt8(info.tilesetLetter);
    WriteScreen(stream, info.screenA);
    WriteScreen(stream, info.screenB);

    stream.WriteUInt32(static_cast<std::uint32_t>(info.players.size()));
    for (const MapPlayer& player : info.players) {
        stream.WriteInt32(player.number);
        stream.WriteInt32(player.type);
        stream.WriteInt32(player.race);
        stream.WriteUInt32(player.flags);
        stream.WriteText(player.name);
        stream.WriteFloat(player.startX);
        stream.WriteFloat(player.startY);
        stream.WriteUInt32(player.ringPlayerMask);
        stream.WriteUInt32(player.nearPlayerMask);
    }
    stream.WriteInt32(static_cast<std::int32_t>(info.forces.size()));
    for (const MapForce& force : info.forces) {
        stream.WriteUInt32(force.flags);
        stream.WriteUInt32(force.playerMask);
        stream.WriteText(force.name);
    }
    stream.WriteInt32(static_cast<std::int32_t>(info.codeListA.size()));
    for (const MapCodeEntryA& entry : info.codeListA) {
        stream.WriteUInt32(entry.playerMask);
        stream.WriteUInt32(entry.code);
        stream.WriteInt32(entry.level);
        stream.WriteInt32(entry.levelKind);
    }
    stream.WriteInt32(static_cast<std::int32_t>(info.codeListB.size()));
    for (const MapCodeEntryB& entry : info.codeListB) {
        stream.WriteUInt32(entry.playerMask);
        stream.WriteUInt32(entry.code);
    }
    stream.WriteInt32(static_cast<std::int32_t>(info.randomGroups.size()));
    for (const RandomGroup& group : info.randomGroups) {
        // A group never holds more columns than its rows have room for.
        const int columns = std::clamp(group.columnCount, 0, kRandomGroupMaxColumns);
        stream.WriteInt32(group.id);
        stream.WriteText(group.name);
        // The limited count is written, not the stored one, so it agrees with the kinds and codes
        // that follow. With 0 columns a row is just its chance.
        stream.WriteInt32(columns);
        for (int c = 0; c < columns; ++c) stream.WriteInt32(group.columnKind[c]);
        stream.WriteInt32(static_cast<std::int32_t>(group.rows.size()));
        for (const RandomGroupRow& row : group.rows) {
            stream.WriteInt32(row.chance);
            for (int c = 0; c < columns; ++c) WriteCodeChars(stream, row.code[c]);
        }
    }
    return 1;
}

int MapInfo::Read(MemoryStream& stream, MapInfo& info, const int depth) {
    // Read into a copy so that a refused or short file leaves the record as it was.
    auto read = std::make_unique<MapInfo>(info);
    // Starting from a copy also keeps the fields that the version lacks or the depth leaves out.
    if (!ReadInto(stream, *read, depth)) return 0;
    info = std::move(*read);
    return 1;
}

void MapInfo::ResetAll(MapInfo& info) {
    Reset(info);
    ResetPlayers(info);
    ResetForces(info);
    info.codeListA.clear();
    info.codeListB.clear();
    info.randomGroups.clear();
}

// Puts the plain fields back to their defaults and keeps the five lists by carrying them through a
// fresh record. The texts and flags are set after that record is moved back; set earlier, they
// would be overwritten.
void MapInfo::Reset(MapInfo& info) {
    MapInfo fresh;
    fresh.players = std::move(info.players);
    fresh.forces = std::move(info.forces);
    fresh.codeListA = std::move(info.codeListA);
    fresh.codeListB = std::move(info.codeListB);
    fresh.randomGroups = std::move(info.randomGroups);
    info = std::move(fresh);
    DefaultText(names::kMapNameKey, info.name, sizeof info.name);
    DefaultText(names::kMapShortTextKey, info.suggestedPlayers, sizeof info.suggestedPlayers);
    DefaultText(names::kMapDescriptionKey, info.description, sizeof info.description);
    DefaultText(names::kMapSecondTextKey, info.text97, sizeof info.text97);
    info.flags = kMapInfoDefaultFlags;
    info.tilesetLetter = GetDefaultTilesetLetter();
    info.screenA.index = -1;
    info.screenB.index = -1;
}

// Replaces the list with a single player. Its type is 1, so MapHeader::Fill counts one player for
// such a map.
void MapInfo::ResetPlayers(MapInfo& info) {
    MapPlayer player;
    player.type = 1;
    player.race = 1;
    NumberedName(names::kMapPlayerNameKey, player.name, sizeof player.name);
    info.players.assign(1, player);
}

void MapInfo::ResetForces(MapInfo& info) {
    MapForce force;
    force.playerMask = kAllPlayersMask;
    NumberedName(names::kMapForceNameKey, force.name, sizeof force.name);
    info.forces.assign(1, force);
}

// Overwrites references with their text, so a Save afterwards stores the texts, and
// RenumberStringRefs no longer finds the resolved references. Renumbering therefore has to come
// first.
void MapInfo::ResolveStrings(MapInfo& info, const MapStrings& strings) {
    ForEachTextField(info,
                     [&](char* field, const std::size_t size) { strings.ResolveReference(field, size); });
}

void MapInfo::RenumberStringRefs(MapInfo& info,
                                 const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    ForEachTextField(info, [&](char* field, const std::size_t size) {
        const std::int32_t id = MapStrings::ParseReference(field);
        if (id < 0) return;
        for (const auto& pair : pairs) {
            if (pair.first != id) continue;
            MapStrings::FormatReference(pair.second, field, size);
            // Leaves after the first match, so a renumbered field is not renumbered again: with
            // pairs 1 to 2 and 2 to 3, reference 1 becomes 2, not 3. This ends the work on one
            // field; the visits go on.
            return;
        }
    });
}

void NewMapSettings::SetDefaults(NewMapSettings& settings) {
    settings = NewMapSettings{};
    // Width and height are items 0 and 1 under one key.
    settings.width = StringTable::GetInt(names::kMapDefaultsSection, names::kNewMapSizeKey, 0);
    settings.height = StringTable::GetInt(names::kMapDefaultsSection, names::kNewMapSizeKey, 1);
    settings.kind = 2;
}

std::int32_t GetMinMapSide() {
    return StringTable::GetInt(names::kMapDefaultsSection, names::kMinMapSideKey, 0);
}

std::int32_t GetMaxMapSide() {
    return StringTable::GetInt(names::kMapDefaultsSection, names::kMaxMapSideKey, 0);
}

}  // namespace tessera
