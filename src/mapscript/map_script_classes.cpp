// Names each binding by its declaration only, so that the list includes no class header.
#include "mapscript/map_script_classes.h"

namespace tessera {

// In the order of the class table.
#define TESSERA_MAP_SCRIPT_CLASSES(X) \
    X(MapScriptListener)              \
    X(MapScriptTimer)

TESSERA_MAP_SCRIPT_CLASSES(TESSERA_DECLARE_CLASS_BINDING)

ClassBindingList MapScriptClassBindings() {
    static constexpr ClassBindingFunction kBindings[] = {
        TESSERA_MAP_SCRIPT_CLASSES(TESSERA_LIST_CLASS_BINDING)};
    return kBindings;
}

}  // namespace tessera
