// The natives that blight or clear the ground from a map script: the four cells around a point and
// the cells of a rectangle (sim/abilities/classes/blight/blight_painting.h). The script's numbers
// are the map's to choose: coordinates that are not finite do nothing, and the others are kept to
// the map's rectangle, so that a script cannot reach cells the map does not have.

#include <algorithm>
#include <cmath>

#include "mapscript/map_script_natives.h"
#include "object/type_registry.h"
#include "script/script_native_call.h"
#include "sim/abilities/classes/blight/blight_painting.h"

namespace tessera {
namespace {

// The coordinates (x, y pairs from the first argument on) within the map, or false when one is not
// finite or no game runs.
template <std::size_t N>
bool MapPoints(const ScriptNativeCall& call, Real (&values)[N]) {
    const TypeRegistry* const registry = GetTypeRegistry();
    if (NativeGame() == nullptr || registry == nullptr) return false;
    for (std::size_t i = 0; i < N; ++i) {
        const Real v = call.RealValue(static_cast<std::uint32_t>(i));
        if (!std::isfinite(v)) return false;
        const bool isX = i % 2 == 0;
        values[i] = std::clamp(v, isX ? registry->mapMinX : registry->mapMinY,
                               isX ? registry->mapMaxX : registry->mapMaxY);
    }
    return true;
}

// A script's blight belongs to no player's source; its clear takes every player's claim off.
std::uint16_t ScriptBlightPlayers(const bool add) {
    return add ? 0 : kAllBlightPlayers;
}

// (x, y, add)
void SpreadBlight(ScriptNativeCall& call) {
    Real point[2];
    const bool add = call.Boolean(2);
    if (MapPoints(call, point)) BlightSpread(point[0], point[1], add, ScriptBlightPlayers(add));
}

// (minimum x, minimum y, maximum x, maximum y, add)
void BlightRectangle(ScriptNativeCall& call) {
    Real corners[4];
    const bool add = call.Boolean(4);
    if (MapPoints(call, corners))
        BlightRect(corners[0], corners[1], corners[2], corners[3], add, ScriptBlightPlayers(add));
}

constexpr ScriptNativeBodyEntry kBodies[] = {
    {"BlightSpread", SpreadBlight},
    {"BlightRect", BlightRectangle},
};

}  // namespace

std::span<const ScriptNativeBodyEntry> BlightNativeBodies() {
    return kBodies;
}

}  // namespace tessera
