#pragma once
// The frame each built-in frame definition type makes when no creator was registered for the
// definition: (parent, identifier, order value), one reference held for the caller.

#include "ui/frames/definitions/definition_factory.h"

namespace tessera {

// Null for a type that has no frame class.
FrameCreator DefaultFrameCreator(int typeIndex);

}  // namespace tessera
