#pragma once
// The console's and the screen's layered hosts and the panels their definitions make: the
// interface root and its panels part look them up the same way.

#include "platform/objects/ref_object.h"
#include "platform/support/debug_log.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/layered_object.h"

namespace tessera {

// The layered object of that name its host made, or null (logged) when there is none of its
// class.
template <class Panel>
platform::objects::RefPtr<Panel> HostedPanel(const LayoutFrame* const host, const char* const name) {
    if (host != nullptr) {
        for (const FramePtr& child : host->children()) {
            auto* const object = dynamic_cast<LayeredObject*>(child.Get());
            if (object == nullptr || GetFrameByName(name, 0) != object) continue;
            if (auto* const panel = dynamic_cast<Panel*>(object))
                return platform::objects::RefPtr<Panel>(panel);
        }
    }
    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                "in-game interface: no frame definition %s of its class; the "
                                "panel is left out",
                                name);
    return nullptr;
}

// A host over the whole of its parent that lets the mouse through to what lies under it.
platform::objects::RefPtr<LayoutFrame> MakeLayeredHost(LayoutFrame& parent, const char* name);

}  // namespace tessera
