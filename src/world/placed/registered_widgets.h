#pragma once
// The world's list of registered widgets: the destructables whose type asks the world to know
// them (a type's world-list flag), each with the value it was registered with. Entries name their
// widget by handle, in the order they were first registered; registering a widget again only
// changes its value. The list goes with the map (WorldUnloadMap).

#include <cstdint>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

struct RegisteredWidget {
    ObjectHandle widget;
    std::int32_t value = 0;
};

void WorldRegisterWidget(ObjectHandle widget, std::int32_t value);
// Nothing when the widget is not registered.
void WorldUnregisterWidget(ObjectHandle widget);
const std::vector<RegisteredWidget>& WorldRegisteredWidgets();
void WorldClearRegisteredWidgets();

}  // namespace tessera
