#pragma once
// The units a unit search finds, collected in the order the search offers them.

#include <span>
#include <vector>

#include "sim/units/search/search_options.h"

namespace tessera {

class Unit;

std::vector<Unit*> FoundUnits(std::span<const SearchWord> options);

}  // namespace tessera
