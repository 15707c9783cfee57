#pragma once
// How the trigger editor's parameter dialogs pick an object in the map: the main window's pick
// mode of a kind starts, and when a click in the map ends, the map's selection is read. Empty
// functions: no picks (a dialog without the trigger editor behind it).

#include <cstdint>
#include <functional>
#include <string>

namespace tessera {

struct TriggerMapPick {
    // The main window's pick mode for a kind (0 unit, 1 item, 2 destructable, 3 region, 4 camera).
    std::function<void(int kind)> start;
    // Leaves the pick mode (a dialog of the pick taking the focus).
    std::function<void()> end;
    // The kind of the single selected object and its generated variable name; -1 for none.
    std::function<std::int32_t(std::string& variableName)> describe;
};

}  // namespace tessera
