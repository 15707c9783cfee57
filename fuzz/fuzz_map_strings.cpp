// Map strings files: arbitrary bytes parsed; the parsed entries, all marked in use and saved, must
// load again as the same entries in ascending id order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "world/map/map_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::MapStrings;
    MapStrings table;
    table.Parse(reinterpret_cast<const char*>(data), size);
    std::vector<MapStrings::Entry> expected = table.Entries();
    table.ClearInUse();
    for (const MapStrings::Entry& entry : expected) table.SetInUse(entry.id, 1);
    // Only the first entry of an id is reachable; later ones stay out of the file.
    std::vector<MapStrings::Entry> reachable;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (table.FindIndex(expected[i].id) == static_cast<int>(i)) reachable.push_back(expected[i]);
    }
    std::stable_sort(reachable.begin(), reachable.end(),
                     [](const MapStrings::Entry& a, const MapStrings::Entry& b) { return a.id < b.id; });
    const std::string file = table.Format();
    MapStrings reloaded;
    reloaded.Parse(file.data(), file.size());
    if (reloaded.Count() != reachable.size()) std::abort();
    for (std::size_t i = 0; i < reachable.size(); ++i) {
        if (reloaded.Entries()[i].id != reachable[i].id || reloaded.Entries()[i].text != reachable[i].text) {
            std::abort();
        }
    }
    return 0;
}
