#include "ui/frontend/maps/map_info_panel.h"

#include <cstring>

#include "world/map/map_info.h"

namespace tessera::frontend {

namespace {

// The map asks that its preview picture not be shown.
constexpr std::uint32_t kMapFlagHidePreview = 0x1;
constexpr std::int32_t kPlayerTypeUser = 1;
constexpr std::size_t kMaxPathText = 259;

std::string Bounded(const char* text, std::size_t size) {
    return std::string(text, strnlen(text, size));
}

}  // namespace

void MapLoadThrottle::SetMapPath(const std::string& path, const std::uint32_t nowMs) {
    if (path.empty()) return;
    path_ = path.substr(0, kMaxPathText);
    // Within the delay of the last load (or of the last path that moved it) the wait starts again.
    if (nowMs <= lastLoadMs_ + kMapInfoLoadDelayMs) lastLoadMs_ = nowMs;
    pending_ = true;
}

bool MapLoadThrottle::TakeDue(const std::uint32_t nowMs) {
    if (!pending_ || nowMs <= lastLoadMs_ + kMapInfoLoadDelayMs) return false;
    lastLoadMs_ = nowMs;
    pending_ = false;
    return true;
}

MapInfoSummary SummarizeMapInfo(const MapInfo& info, const bool hidePreview) {
    MapInfoSummary summary;
    summary.name = Bounded(info.name, sizeof info.name);
    summary.suggestedPlayers = Bounded(info.suggestedPlayers, sizeof info.suggestedPlayers);
    for (const MapPlayer& player : info.players) summary.playerCount += player.type == kPlayerTypeUser ? 1u : 0u;
    summary.description = Bounded(info.description, sizeof info.description);
    summary.hidePreview = hidePreview || (info.flags & kMapFlagHidePreview) != 0;
    return summary;
}

std::string MapFileNameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace tessera::frontend
