// The natives of a region's weather: what the map script writer emits for a region with a weather
// type. The weather is the world's (its grid draws the particles and plays the ambient sound, and
// saves its records with the game); the simulation keeps nothing of it. The script holds the
// world's record number plus one, so that 0 stays "none": a game's world starts without records
// and only its map script adds them, so every machine numbers them alike.

#include "mapscript/map_script_natives.h"
#include "object/map_rect.h"
#include "object/region_agent.h"
#include "pathing/shape.h"
#include "script/script_native_call.h"
#include "world/world_overlay_facade.h"

namespace tessera {
namespace {

// The world rectangle around the region's cells; empty for a region without cells.
WorldRect RegionArea(const RegionAgent& region) {
    const Shape* const shape = region.RegionObject();
    if (shape == nullptr || shape->Grid() == nullptr || shape->Grid()->Scale() <= 0) return {};
    const CellRect cells = shape->Bounds();
    if (cells.IsEmpty()) return {};
    const Real gridPerCell = 1 / shape->Grid()->Scale();
    Real x0 = static_cast<Real>(cells.col0) * gridPerCell;
    Real x1 = static_cast<Real>(cells.col1) * gridPerCell;
    Real y0 = static_cast<Real>(cells.row0) * gridPerCell;
    Real y1 = static_cast<Real>(cells.row1) * gridPerCell;
    GridToWorldX(x0);
    GridToWorldX(x1);
    GridToWorldY(y0);
    GridToWorldY(y1);
    return WorldRect{y0, x0, y1, x1};
}

// (region, weather type code): the new weather, switched off; none without a game, for another
// kind of object or a region without cells.
void MakeWeather(ScriptNativeCall& call) {
    const auto* const region = dynamic_cast<const RegionAgent*>(ArgumentAgent(call, 0));
    if (region == nullptr) return call.ReturnWord(0);
    const WorldRect area = RegionArea(*region);
    if (area.IsEmpty()) return call.ReturnWord(0);
    const std::int32_t id = WorldAddWeather(area, static_cast<TypeCode>(call.Word(1)));
    call.ReturnWord(id >= 0 ? static_cast<std::uint32_t>(id) + 1 : 0);
}

void EnableWeather(ScriptNativeCall& call) {
    const std::uint32_t weather = call.Word(0);
    if (NativeGame() == nullptr || weather == 0) return;
    WorldEnableWeather(static_cast<std::int32_t>(weather - 1), call.Boolean(1) ? 1 : 0);
}

constexpr ScriptNativeBodyEntry kBodies[] = {
    {"MakeWeather", MakeWeather},
    {"EnableWeather", EnableWeather},
};

}  // namespace

std::span<const ScriptNativeBodyEntry> WeatherNativeBodies() {
    return kBodies;
}

}  // namespace tessera
