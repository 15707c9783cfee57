/*
 * Makes a layered host from its definition and marks it mouse-transparent through both SetOwnStyle
 * and AddStyle; null when no frame comes of the definition.
 */
#include "ui/game/panels/hosted_panels.h"

namespace tessera {

platform::objects::RefPtr<LayoutFrame> MakeLayeredHost(LayoutFrame& parent, const char* const name) {
    platform::objects::RefPtr<LayoutFrame> host = CreateFrameFromDefinition(name, &parent, 0, 0);
    if (host == nullptr) return nullptr;
    host->SetOwnStyle(host->ownStyle() | kFrameStyleMouseTransparent);
    host->AddStyle(kFrameStyleMouseTransparent);
    return host;
}

}  // namespace tessera
