#pragma once
// The front end reads the headers of the maps below the map folder ahead of its map lists: at
// most 255 maps, at most three folder levels below the map folder, folders whose name starts with
// a dot skipped.

#include <functional>
#include <string>

namespace tessera {

struct MapScanCounts {
    int files = 0;
    int deepest = 0;
};

// Reads one map's header into the cache; the default is the world's map header cache.
using MapHeaderReader = std::function<void(const std::string& path)>;

// Scans the folder (a real directory) and answers what it cached.
MapScanCounts ScanMapFolder(const std::string& folder, const MapHeaderReader& reader);
// The base directory's map folder through the map header cache.
MapScanCounts RescanMapFolder();

}  // namespace tessera
