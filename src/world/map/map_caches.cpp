/*
 * Answers questions about map files and keeps the answers: information records and headers by map
 * name, letter case ignored, and the latest preview picture. A lookup that misses reads the map,
 * inserts the result and copies from the inserted entry, so hits and misses end on the same path.
 * The functions share one set of caches. An entry stays until ClearMapCaches, even if the file
 * changes in the meantime.
 */
#include "world/map/map_caches.h"

#include <memory>

#include "base/hash_table.h"
#include "gfx/textures.h"
#include "platform/support/archives.h"
#include "platform/support/files.h"
#include "platform/support/signature.h"
#include "platform/support/text.h"
#include "world/map/map_preview_image.h"
#include "world/map/map_strings.h"
#include "world/map/world_map_load.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;

constexpr std::size_t kPathSize = 260;

struct MapInfoEntry {
    MapInfo info;  // the fixed part; its lists are kept empty
    std::vector<MapPlayer> players;
    std::vector<MapForce> forces;
    std::int32_t isSigned = 0;
};

struct Caches {
    HashTable<NoCaseTextKey, MapInfoEntry> infos{"MapInfoCache"};
    HashTable<NoCaseTextKey, MapHeader> headers{"MapHeaderCache"};
    TextureRef preview;
    // The generated picture's pixels live here as long as its texture is in use.
    std::unique_ptr<MapPreviewImage> image;
};

Caches& GetCaches() {
    static Caches caches;
    return caches;
}

}  // namespace

std::int32_t GetCachedMapInfo(const char* const mapName, MapInfo* const info,
                              std::vector<MapPlayer>* const players, std::vector<MapForce>* const forces,
                              std::int32_t* const isSigned) {
    if (mapName == nullptr) return 0;
    Caches& caches = GetCaches();
    auto* node = caches.infos.Find(mapName);
    if (node == nullptr) {
        // The part names used below do not mention the map, so they depend on this archive having
        // been opened first.
        if (OpenMapArchive(mapName) == 0) return 0;
        MapInfo loaded;
        // A map without its information part is kept as the reader leaves the record.
        MapInfo::Load(names::kMapPartBaseName, loaded, 2, true);
        MapStrings strings;
        strings.Load(names::kMapPartBaseName);
        // Has to come before the moves, while the players and forces are still in the record.
        MapInfo::ResolveStrings(loaded, strings);
        MapInfoEntry entry;
        entry.players = std::move(loaded.players);
        entry.forces = std::move(loaded.forces);
        // A moved-from vector may hold anything, so both are emptied explicitly. The other three
        // lists are dropped for good: a caller gets them back empty.
        loaded.players.clear();
        loaded.forces.clear();
        loaded.codeListA.clear();
        loaded.codeListB.clear();
        loaded.randomGroups.clear();
        entry.info = std::move(loaded);
        // The return value can be ignored, as isSigned is set to 0 before the file is read.
        CheckMapSignature(mapName, entry.isSigned);
        node = caches.infos.Insert(mapName, std::move(entry));
        if (node == nullptr) return 0;
    }
    const MapInfoEntry& entry = node->value;
    if (info != nullptr) {
        *info = entry.info;
        // The assignment above brought empty lists, so the two that are kept apart are put back.
        info->players = entry.players;
        info->forces = entry.forces;
    }
    if (players != nullptr) *players = entry.players;
    if (forces != nullptr) *forces = entry.forces;
    if (isSigned != nullptr) *isSigned = entry.isSigned;
    return 1;
}

std::int32_t GetCachedMapHeader(const char* const mapName, MapHeader* const header) {
    if (mapName == nullptr || mapName[0] == '\0') return 0;
    Caches& caches = GetCaches();
    const auto* node = caches.headers.Find(mapName);
    if (node == nullptr) {
        MapHeader read;
        // A failed read is not kept: the next call reads the file again.
        if (MapHeader::ReadFromMap(mapName, read) == 0) return 0;
        node = caches.headers.Insert(mapName, read);
        if (node == nullptr) return 0;
    }
    if (header != nullptr) *header = node->value;
    return 1;
}

// The return value tells whether the file could be read, and isSigned whether its signature
// matched. A readable map without a valid signature gives 1 with isSigned 0.
std::int32_t CheckMapSignature(const char* const mapName, std::int32_t& isSigned) {
    isSigned = 0;
    char* data = nullptr;
    std::size_t size = 0;
    if (mapName == nullptr || !support::LoadFile(mapName, &data, &size)) return 0;
    std::uint8_t modulus[support::kSignatureModulusSize];
    std::uint8_t exponent[support::kSignatureExponentSize];
    support::GetSignaturePublicKey(modulus, exponent);
    isSigned = support::VerifySignature(data, size, modulus, exponent) ? 1 : 0;
    support::FreeFileData(data);
    return 1;
}

std::int32_t FindMapCompanionFile(const char* const mapName, char* const path, const std::size_t size) {
    if (mapName == nullptr || path == nullptr || size == 0) return 0;
    // A failure is only noted here, because a companion file next to the map can be found without
    // the archive.
    const bool opened = OpenMapArchive(mapName) != 0;
    char name[kPathSize];
    support::StrCopy(name, mapName, sizeof name);
    StripExtension(name);
    support::StrAppend(name, names::kMapCompanionExtension, sizeof name);
    if (support::ArchiveFileExists(name) || support::FileExists(name)) {
        support::StrCopy(path, name, size);
        return 1;
    }
    if (!opened) return 0;
    support::StrCopy(name, names::kMapPartBaseName, sizeof name);
    StripExtension(name);
    support::StrAppend(name, names::kMapCompanionExtension, sizeof name);
    // This name is returned without checking that such a file exists.
    support::StrCopy(path, name, size);
    return 1;
}

std::int32_t LoadMapPreview(const char* const mapName, const std::int32_t alternative,
                            platform::objects::RefPtr<platform::objects::RefObject>* const texture) {
    if (mapName == nullptr || mapName[0] == '\0' || OpenMapArchive(mapName) == 0) return 0;
    Caches& caches = GetCaches();
    // Reached only once the archive is open, so a failed call keeps the previous picture. The
    // texture goes before the image whose pixels it uses.
    caches.preview = nullptr;
    caches.image.reset();
    char base[kPathSize];
    support::StrCopy(base, names::kMapPartBaseName, sizeof base);
    StripExtension(base);
    char name[kPathSize];
    if (alternative != 0) {
        support::StrPrintF(name, sizeof name, "%s%s", base, names::kMapAltPreviewSuffix);
        caches.preview = LoadTextureByBaseName(name);
    }
    if (caches.preview == nullptr) {
        // Asked for the alternative: the map's custom picture, else the preview with the map's
        // markers drawn in; the plain preview when neither can be made.
        caches.image = std::make_unique<MapPreviewImage>();
        caches.preview = caches.image->Load(base, alternative != 0).GetTexture();
    }
    if (caches.preview == nullptr) {
        support::StrPrintF(name, sizeof name, "%s%s", base, names::kMapPreviewSuffix);
        caches.preview = LoadTextureByBaseName(name);
    }
    // Also written when no picture was found, so the caller's old texture is replaced by null.
    if (texture != nullptr) *texture = caches.preview;
    return caches.preview != nullptr ? 1 : 0;
}

const MapPreviewImage* GetGeneratedMapPreview() {
    const MapPreviewImage* const image = GetCaches().image.get();
    // An image object remains even when it produced no picture, hence the check for pixels. The
    // cache owns the result, which ends with the next successful open in LoadMapPreview or with
    // ClearMapCaches.
    return image != nullptr && !image->Pixels().empty() ? image : nullptr;
}

void ClearMapCaches() {
    Caches& caches = GetCaches();
    caches.infos.RemoveAll();
    caches.headers.RemoveAll();
    caches.preview = nullptr;
    caches.image.reset();
}

std::uint32_t MapInfoCacheCount() {
    return GetCaches().infos.Count();
}

std::uint32_t MapHeaderCacheCount() {
    return GetCaches().headers.Count();
}

}  // namespace tessera
