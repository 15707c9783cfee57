#include "object/marker_table.h"

#include <algorithm>
#include <vector>

#include "object/map_rect.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/word_block.h"

namespace tessera {

namespace {

namespace po = platform::objects;
using po::MemoryStream;

constexpr int kFirstMarker = 1;
constexpr int kLastMarker = 255;
constexpr std::uint8_t kActiveBit = 1;
constexpr std::uint8_t kRectBit = 2;

// A marker's saved record: its bits, then its point and rectangle as six little-endian floats.
constexpr std::size_t kMarkerRecordBytes = 1 + 6 * 4;
static_assert(sizeof(Real) == 4);

bool ValidNumber(int number) {
    return number >= kFirstMarker && number <= kLastMarker;
}

// The registry and its engine markers when both exist and the number is valid.
TypeRegistry* RegistryFor(int number) {
    if (!ValidNumber(number)) return nullptr;
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return nullptr;
    if (registry->markerFlags.size() <= static_cast<std::size_t>(kLastMarker)) {
        registry->markerFlags.resize(static_cast<std::size_t>(kLastMarker) + 1, 0);
    }
    return registry;
}

PathMarkers& EngineMarkers(TypeRegistry& registry) {
    return registry.Engine()->Grid().Markers();
}

// The registry with its engine, its flag array as it stands: saving writes the array's length, and
// a saved array shorter than the markers' numbers (even empty) loads at that length.
TypeRegistry* RegistryForSaving() {
    TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr && registry->Engine() != nullptr ? registry : nullptr;
}

}  // namespace

int MarkersInUse() {
    const TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->markersInUse : 0;
}

int AllocateMarker() {
    TypeRegistry* const registry = RegistryFor(kFirstMarker);
    if (registry == nullptr) return 0;
    for (int n = kFirstMarker; n <= kLastMarker; ++n) {
        std::uint8_t& flag = registry->markerFlags[static_cast<std::size_t>(n)];
        if (flag != 0) continue;
        flag = 1;
        return n;
    }
    return 0;
}

void FreeMarker(int number) {
    TypeRegistry* const registry = RegistryFor(number);
    if (registry == nullptr) return;
    registry->markerFlags[static_cast<std::size_t>(number)] = 0;
    PathMarkers& markers = EngineMarkers(*registry);
    if (markers.IsActive(number)) --registry->markersInUse;
    markers.SetActive(number, false);
}

void SetMarkerActive(bool active, int number) {
    TypeRegistry* const registry = RegistryFor(number);
    if (registry == nullptr) return;
    PathMarkers& markers = EngineMarkers(*registry);
    const bool before = markers.IsActive(number);
    if (before && !active) --registry->markersInUse;
    if (!before && active) ++registry->markersInUse;
    markers.SetActive(number, active);
}

bool IsMarkerActive(int number) {
    TypeRegistry* const registry = RegistryFor(number);
    return registry != nullptr && EngineMarkers(*registry).IsActive(number);
}

void SetMarkerPoint(Vector2 worldPoint, int number) {
    TypeRegistry* const registry = RegistryFor(number);
    if (registry == nullptr) return;
    EngineMarkers(*registry).SetPoint(number, WorldToGridPoint(worldPoint));
}

void GetMarkerPoint(Vector2& out, int number) {
    TypeRegistry* const registry = RegistryFor(number);
    if (registry == nullptr) {
        out = {};
        return;
    }
    out = GridToWorldPoint(EngineMarkers(*registry).Point(number));
}

void SetMarkerRect(const GridRect& worldRect, int number) {
    // Number 0 passes on to the engine as well (it keeps a slot for it).
    if (number < 0 || number > kLastMarker) return;
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return;
    const Real y0 = WorldToGridY(std::min(worldRect.y0, worldRect.y1));
    const Real x0 = WorldToGridX(std::min(worldRect.x0, worldRect.x1));
    const Real y1 = WorldToGridY(std::max(worldRect.y0, worldRect.y1));
    const Real x1 = WorldToGridX(std::max(worldRect.x0, worldRect.x1));
    EngineMarkers(*registry).SetRect(number, y0, x0, y1, x1);
}

bool SaveMarkers(MemoryStream& stream) {
    TypeRegistry* const registry = RegistryForSaving();
    if (registry == nullptr) return false;
    const PathMarkers& markers = EngineMarkers(*registry);
    stream.WriteUInt32(static_cast<std::uint32_t>(registry->markerFlags.size()));
    stream.WriteBytes(registry->markerFlags.data(), static_cast<std::uint32_t>(registry->markerFlags.size()));
    stream.WriteInt32(registry->markersInUse);
    std::vector<std::uint8_t> block(PathMarkers::kCount * kMarkerRecordBytes);
    std::uint8_t* at = block.data();
    for (int n = 0; n < PathMarkers::kCount; ++n) {
        const PathMarkers::Marker& marker = *markers.Find(n);
        at[0] = static_cast<std::uint8_t>((marker.active ? kActiveBit : 0) | (marker.isRect ? kRectBit : 0));
        const Real values[6] = {marker.point.x, marker.point.y, marker.rectY0,
                                marker.rectX0,  marker.rectY1,  marker.rectX1};
        for (std::size_t v = 0; v < 6; ++v) po::StoreLittleFloat(at + 1 + 4 * v, values[v]);
        at += kMarkerRecordBytes;
    }
    stream.WriteBytes(block.data(), static_cast<std::uint32_t>(block.size()));
    // The grid travels with the markers: the shapes of the engine's second pass index its cells.
    registry->Engine()->Grid().Save(stream);
    return true;
}

bool LoadMarkers(MemoryStream& stream) {
    TypeRegistry* const registry = RegistryForSaving();
    if (registry == nullptr) {
        stream.MarkFailed();
        return false;
    }
    // Markers are read whole before anything changes, so a bad marker block leaves them as they were.
    // The stored array may be shorter than the numbers (even empty); it is bounded by the longer
    // of the current array and the full set of numbers.
    std::vector<std::uint8_t> flags(std::max<std::size_t>(registry->markerFlags.size(), kLastMarker + 1), 0);
    if (!ReadMarkerFlagArray(stream, flags)) return false;
    const std::int32_t inUse = stream.ReadInt32();
    struct Loaded {
        std::uint8_t bits = 0;
        Real values[6] = {};
    };
    // The markers are one block of fixed records, taken whole and then decoded.
    std::vector<std::uint8_t> block(PathMarkers::kCount * kMarkerRecordBytes);
    stream.ReadBytes(block.data(), static_cast<std::uint32_t>(block.size()));
    std::vector<Loaded> loaded(PathMarkers::kCount);
    std::int32_t active = 0;
    const std::uint8_t* at = block.data();
    for (Loaded& entry : loaded) {
        entry.bits = at[0];
        for (std::size_t v = 0; v < 6; ++v) entry.values[v] = po::LoadLittleFloat(at + 1 + 4 * v);
        at += kMarkerRecordBytes;
        if ((entry.bits & kActiveBit) != 0) ++active;
    }
    // Marker 0 is never allocated nor active, and the count must match the active markers.
    const bool consistent =
        (flags.empty() || flags[0] == 0) && (loaded[0].bits & kActiveBit) == 0 && inUse == active;
    if (stream.Failed() || !consistent) {
        stream.MarkFailed();
        return false;
    }
    // The grid applies itself only when its whole block reads; the markers follow it.
    if (!registry->Engine()->Grid().Load(stream)) return false;
    PathMarkers& markers = EngineMarkers(*registry);
    markers.Clear();
    for (int n = 0; n < PathMarkers::kCount; ++n) {
        const Loaded& entry = loaded[static_cast<std::size_t>(n)];
        markers.SetPoint(n, {entry.values[0], entry.values[1]});
        if ((entry.bits & kRectBit) != 0) {
            markers.SetRect(n, entry.values[2], entry.values[3], entry.values[4], entry.values[5]);
        }
        markers.SetActive(n, (entry.bits & kActiveBit) != 0);
    }
    registry->markerFlags = std::move(flags);
    registry->markersInUse = inUse;
    return true;
}

}  // namespace tessera
