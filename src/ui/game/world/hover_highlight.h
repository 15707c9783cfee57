#pragma once
// The ground highlight under the unit or item the pointer rests on in the world view: shown, half
// transparent, as the hover takes the widget and hidden as it leaves it. A watched replay lays
// none, and a widget the local player has selected keeps its selection circle alone.

#include "object/object_handle.h"

namespace tessera {

// Anything but a unit or an item (a destructable, a ghost, a handle gone) has no highlight.
void HighlightHoveredWidget(const ObjectHandle& widget, bool hovered);

}  // namespace tessera
