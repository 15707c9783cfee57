#pragma once
// What the front end's screens look up while they load and run: a named frame of the class they
// need, a definition string with a fallback, whether a map opens, a frame shown or hidden.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/layout_frame.h"
#include "world/map/map_caches.h"

namespace tessera {

// The frame of the name in the context, when it is of the class; else null.
template <typename Type>
Type* FindNamedFrame(const std::string& name, const std::int32_t context) {
    return dynamic_cast<Type*>(GetFrameByName(name.c_str(), context));
}

// The definition string of the name (cut to size - 1 bytes), or the fallback without one.
inline std::string DefinitionTextOr(const char* const name, const char* const fallback,
                                    const std::size_t size = 512) {
    std::vector<char> text(size);
    return GetDefinitionString(name, text.data(), text.size()) != 0 ? std::string(text.data()) : fallback;
}

// A screen's named text: its definition string, or the name itself without one.
inline std::string ScreenText(const char* const name, const std::size_t size = 260) {
    return DefinitionTextOr(name, name, size);
}

// The map file can be opened and read.
inline bool MapFileOpens(const std::string& path) {
    return !path.empty() && GetCachedMapInfo(path.c_str(), nullptr, nullptr, nullptr, nullptr) != 0;
}

// A frame made from its definition under the named area, filling it; the holder keeps it.
template <typename Type>
Type* CreateUnderArea(const char* const definition, const char* const area, const std::int32_t context,
                      platform::objects::RefPtr<LayoutFrame>& holder) {
    auto* const parent = FindNamedFrame<LayoutFrame>(area, context);
    if (parent == nullptr) return nullptr;
    holder = CreateFrameFromDefinition(definition, parent, 0, context);
    auto* const frame = dynamic_cast<Type*>(holder.Get());
    if (frame != nullptr) SetFrameAllPoints(*frame, *parent, true);
    return frame;
}

inline void SetFrameShown(Frame* const frame, const bool shown) {
    if (frame == nullptr) return;
    if (shown) {
        frame->Show();
    } else {
        frame->Hide();
    }
}

}  // namespace tessera
