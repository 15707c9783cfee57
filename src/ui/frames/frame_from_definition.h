#pragma once
// Builds live frames from the named definitions of the definition registry: a definition's frame
// with its whole subtree, each class's values applied, and the focus pairs the definitions name
// linked once both frames exist. The in-game interface and the front-end screens build every
// frame tree through CreateFrameFromDefinition.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/ref_object.h"

namespace tessera {

class Frame;
class FrameDefinition;
class FrameLayout;
class LayoutFrame;

// A focus pair a definition named (its own name and the next frame's), linked in the context.
struct FrameLinkRequest {
    std::string firstName;
    std::string secondName;
    std::int32_t context = 0;
};
using FrameLinkList = std::vector<FrameLinkRequest>;

using LayoutFramePtr = platform::objects::RefPtr<LayoutFrame>;

// The frame of the first definition of that name, with its subtree, under the parent (null for a
// top-level frame); names register in the context. Null, with nothing made, when the first
// definition of the name is not a frame definition, and null when the frame cannot be made or
// refuses its definition. The parent holds the frame too.
LayoutFramePtr CreateFrameFromDefinition(const char* name, Frame* parent, std::int32_t order, std::int32_t context);

// The steps CreateFrameFromDefinition runs for each definition of the tree.
LayoutFramePtr InstantiateFrameDefinition(const FrameDefinition& definition, Frame* parent, std::int32_t order,
                                          std::int32_t context, FrameLinkList& links);
// Registers the frame under the definition's name (unless the definition was inherited with its
// parent) and applies the definition's class.
void ApplyDefinitionToFrame(const FrameDefinition& definition, Frame* parent, std::int32_t context,
                            LayoutFrame& frame, FrameLinkList& links);

// The layout a relative-to name stands for: a named frame, else a named layout object.
FrameLayout* FindLayoutByName(const char* name, std::int32_t context);
// Links every request whose two frames both exist.
void ResolveFrameLinks(const FrameLinkList& links);

}  // namespace tessera
