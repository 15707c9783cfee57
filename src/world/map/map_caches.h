#pragma once
// The map information and map header caches: reading either means opening the map file, so both
// are kept, by map file name (letter case ignored), for the whole run. Beside them: the check of a
// map file's signature (kept with its information; it tells whether the map is signed and never
// grants anything), the lookup of a map's companion file and the holder of the last preview.

#include <cstdint>
#include <vector>

#include "platform/objects/ref_object.h"
#include "world/map/map_header.h"
#include "world/map/map_info.h"

namespace tessera {

class MapPreviewImage;

// The map's information (string references resolved), its players and forces, and whether it is
// signed; each output may be null. 0 only when the map archive cannot be opened.
std::int32_t GetCachedMapInfo(const char* mapName, MapInfo* info, std::vector<MapPlayer>* players,
                              std::vector<MapForce>* forces, std::int32_t* isSigned);
// 0 for a null or empty name or a header that cannot be read (then nothing is cached).
std::int32_t GetCachedMapHeader(const char* mapName, MapHeader* header);
// Checks the signature of the map file against the public key of the settings (or the built-in
// one). 1 when the file could be read; isSigned then tells whether the signature holds.
std::int32_t CheckMapSignature(const char* mapName, std::int32_t& isSigned);
// The map's name with its extension cut plus the companion extension when such a file exists;
// otherwise, while the map archive is open, the companion part inside it. 0 when neither.
std::int32_t FindMapCompanionFile(const char* mapName, char* path, std::size_t size);
// The preview texture of the map; the texture gets a reference for the caller. 1 when there is
// one. Asked for the alternative: the alternative picture when present, else the map's custom
// picture, else the preview with the map's markers drawn in; else the plain preview.
std::int32_t LoadMapPreview(const char* mapName, std::int32_t alternative,
                            platform::objects::RefPtr<platform::objects::RefObject>* texture);
// The picture the last LoadMapPreview drew its markers into; null when it showed a stored one.
const MapPreviewImage* GetGeneratedMapPreview();
// Empties both caches and lets the preview go (the stop hook at shut-down).
void ClearMapCaches();
std::uint32_t MapInfoCacheCount();
std::uint32_t MapHeaderCacheCount();

}  // namespace tessera
