/*
 * Walks the map folder depth first and hands each map file to a reader callback, counting files
 * and the deepest folder entered. RescanMapFolder supplies the map header cache as the reader.
 */
#include "ui/frontend/maps/map_folder_scan.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <system_error>
#include <vector>

#include "platform/app/application.h"
#include "ui/frontend/screen_names.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
namespace names = screen_names;

// A name made of the extension alone counts as a map; case is ignored.
bool HasMapExtension(const std::string& name) {
    const std::size_t length = std::char_traits<char>::length(names::kMapExtension);
    return name.size() >= length && strcasecmp(name.c_str() + name.size() - length, names::kMapExtension) == 0;
}

// False once the cache is full: the whole scan stops.
bool ScanLevel(const fs::path& folder, const int depth, MapScanCounts& counts, const MapHeaderReader& reader) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that cannot be opened is passed over, and true lets its siblings still be scanned.
    if (error) return true;
    // The same maps in the same order on every machine.
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& entry : it) entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(error)) {
            // The map folder itself is depth 0. Maps in a folder at the depth limit are read, but
            // its subfolders are not entered.
            if (name.empty() || name[0] == '.' || depth >= names::kMaxMapScanDepth) continue;
            counts.deepest = std::max(counts.deepest, depth + 1);
            if (!ScanLevel(entry.path(), depth + 1, counts, reader)) return false;
            continue;
        }
        if (!HasMapExtension(name)) continue;
        reader(entry.path().string());
        // The map that reaches the limit has already been read and counted; false then ends every
        // level above.
        if (++counts.files >= names::kMaxScannedMaps) return false;
    }
    return true;
}

}  // namespace

MapScanCounts ScanMapFolder(const std::string& folder, const MapHeaderReader& reader) {
    MapScanCounts counts;
    if (folder.empty()) return counts;
    ScanLevel(fs::path(folder), 0, counts, reader);
    return counts;
}

MapScanCounts RescanMapFolder() {
    char base[260] = {};
    platform::app::GetBaseDirectory(base, sizeof base);
    const fs::path folder = fs::path(base) / names::kMapFolder;
    return ScanMapFolder(folder.string(), [](const std::string& path) { GetCachedMapHeader(path.c_str(), nullptr); });
}

}  // namespace tessera
