#pragma once
// What the map information panel shows of a map, apart from its frames: the map is read at most
// once per 200 ms of changes, so that scrolling through a list does not open every map on the
// way, and the panel's texts come from the map's information.

#include <cstdint>
#include <string>

namespace tessera {
struct MapInfo;
}

namespace tessera::frontend {

inline constexpr std::uint32_t kMapInfoLoadDelayMs = 200;

// A path given within the delay of the last load moves the wait; the map loads once no path
// came for the delay.
class MapLoadThrottle {
  public:
    // An empty path changes nothing.
    void SetMapPath(const std::string& path, std::uint32_t nowMs);
    // True once when the map is to be read now; the path is then Path().
    bool TakeDue(std::uint32_t nowMs);
    const std::string& Path() const { return path_; }
    bool Pending() const { return pending_; }

  private:
    std::string path_;
    bool pending_ = false;
    std::uint32_t lastLoadMs_ = 0;
};

// The panel's texts of a readable map.
struct MapInfoSummary {
    std::string name;
    std::string suggestedPlayers;
    // Player records of type 1, the seats of people.
    std::uint32_t playerCount = 0;
    std::string description;
    // The preview picture is not shown: the caller asks so, or the map does.
    bool hidePreview = false;
};
MapInfoSummary SummarizeMapInfo(const MapInfo& info, bool hidePreview);
// The file name part of a path (either separator), the name of a map that cannot be read.
std::string MapFileNameOf(const std::string& path);

}  // namespace tessera::frontend
