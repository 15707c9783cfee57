#pragma once
// The line of a line-artillery shell: where it lands, a head runs on along the line of fire for
// the weapon's spill distance and strikes the widgets within the spill radius of its way, nearest
// first, the hit losing its damage loss (a share) at each widget it passes, whether that widget is
// struck or not. The shell's own target is never struck by the line. The head's run is taken at
// once as the shell lands, so nothing of it is left to save.

#include <cstdint>

#include "base/real.h"
#include "sim/abilities/base/attack_missiles.h"

namespace tessera {

class Unit;
class Widget;
struct DamageInfo;

struct ArtilleryLine {
    // The share of the carried hit lost at each widget passed (0 none, 1 all before the first).
    Real falloff = 0;
    // How far the head runs beyond the landing point, and how near it a widget is struck.
    Real distance = 0;
    Real radius = 0;
    // Radians.
    Real angle = 0;
};

// Shots aimed within this of their source run along the source's facing.
inline constexpr Real kShortestLineAim = 20.0f;

// The direction of the line of fire from `from` to `to`, or `facing` for a shot aimed within
// kShortestLineAim of its source.
Real ArtilleryLineAngle(GroundPoint from, GroundPoint to, Real facing);

// How a widget on the line takes its share of the hit.
using LineStrike = void (*)(Widget& widget, const DamageInfo& hit);

// Runs the line from (x, y): every live widget within the radius of the way (its own radius
// counts), in the order the head reaches it, makes the carried hit lose its falloff, and is then
// struck with what is left when the target mask allows it for the source (and its player) and it
// is not `excluded`. A hit worn down to nothing ends the line. A distance or radius within 0.001
// of 0 strikes nothing.
void StrikeArtilleryLine(Real x, Real y, const ArtilleryLine& line, const DamageInfo& hit,
                         std::uint32_t targets, Unit* source, std::int32_t player, const Widget* excluded,
                         LineStrike strike);

}  // namespace tessera
