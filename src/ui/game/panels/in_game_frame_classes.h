#pragma once
// The in-game frame classes by name: a definition of one of these names is built as its class.
// One line per class in the table (in_game_frame_classes.cpp); a class not built yet has no
// creator there, and its definition makes the plain frame of its definition type.

#include <cstdint>
#include <new>
#include <span>

#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/frame.h"

namespace tessera {

struct InGameFrameClass {
    const char* name;
    FrameCreator creator;
    // Layered objects: registered with the object creators, and with the frame creators too for
    // the classes whose definitions still make frames.
    bool layeredObject;
};

std::span<const InGameFrameClass> InGameFrameClasses();
// Registers the classes that have a creator; the number registered.
int RegisterInGameFrameClasses();

// The creator of a frame class constructed from its parent alone; one reference for the caller.
template <class FrameClass>
void* CreateInGameFrame(void* const parent, std::int32_t /*identifier*/, std::int32_t /*orderValue*/) {
    auto* const frame = new (std::nothrow) FrameClass(static_cast<Frame*>(parent));
    if (frame == nullptr) return nullptr;
    frame->AddRef();
    return static_cast<Frame*>(frame);
}

}  // namespace tessera
