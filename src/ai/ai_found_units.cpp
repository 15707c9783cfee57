/*
 * Turns the callback search of FindUnits into a list, handing the vector to a captureless callback
 * through the context pointer.
 */
#include "ai/ai_found_units.h"

#include "sim/units/search/unit_search.h"

namespace tessera {

std::vector<Unit*> FoundUnits(const std::span<const SearchWord> options) {
    std::vector<Unit*> units;
    FindUnits(
        [](Unit& unit, void* const context) -> std::int32_t {
            static_cast<std::vector<Unit*>*>(context)->push_back(&unit);
            return 1;
        },
        &units, options);
    return units;
}

}  // namespace tessera
