#pragma once
// Every frame definition class by its type index, and the attribute rows of the classes beyond
// the frame definition's own.

#include <cstdint>
#include <memory>

#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/definitions/list_definitions.h"
#include "ui/frames/definitions/range_definitions.h"
#include "ui/frames/definitions/image_definitions.h"
#include "ui/frames/definitions/text_definitions.h"

namespace tessera {

// A new empty definition of a frame type (1 to 26) with its class bits; null for another type
// or when memory runs out.
std::unique_ptr<FrameDefinition> MakeFrameDefinition(int typeIndex, std::uint32_t classFlags);

}  // namespace tessera
