#pragma once
// The unit search: the one way the interface, the abilities, the computer players and the unit
// code look for units. An option list (search_options.h, closed by kSearchEndOfOptions) becomes a
// query; the candidates (every live unit, or those in a circle) pass the cheap first-stage
// filters, and then the second-stage filters and the match callback see each kept unit in handle
// order, never in an order that memory addresses or grid cells could change. The two nearest-unit options
// make the search answer its winner; ties keep the unit met first.
//
// Queries come from a pool: a callback may start another search, which takes the next record,
// and records are kept for reuse, so that searches in the steady state allocate nothing.

#include <cstdint>
#include <span>

#include "base/real.h"

#include "sim/units/search/search_options.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

class Unit;

// Runs the search; a null callback accepts every unit. A callback answering 0 ends the offering.
// Answers the nearest unit of kSearchNearestByPath or kSearchNearestToPoint (null when none
// qualified), otherwise null. A list without kSearchEndOfOptions runs as if it ended there.
Unit* FindUnits(UnitSearchCallback callback, void* context, std::span<const SearchWord> options);

// The units a search within the circle (kSearchWithinRadiusOfPoint and nothing else) would offer,
// in the order the grid meets them rather than in handle order: for callers that only gather and
// order what they gathered themselves. Every unit is offered, whatever the callback answers.
void ForEachUnitInCircleUnordered(Real x, Real y, Real radius, UnitSearchCallback callback, void* context);

// The records made so far and those in use now.
std::uint32_t UnitSearchPoolSize();
std::uint32_t UnitSearchPoolDepth();
// Frees every record; the next search makes them again. Refused (false) while a search runs.
bool ReleaseUnitSearchPool();

}  // namespace tessera
