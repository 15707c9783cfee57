/*
 * Resolves the handle anew at each hover change and passes the hover state to the highlight decal
 * of a DecalWidget.
 */
#include "ui/game/world/hover_highlight.h"

#include "object/handle_table.h"
#include "sim/units/visuals/unit_decals.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

void HighlightHoveredWidget(const ObjectHandle& widget, const bool hovered) {
    auto* const decalWidget = dynamic_cast<DecalWidget*>(ResolveHandle(widget));
    if (decalWidget != nullptr) ShowHighlightDecal(*decalWidget, hovered, hovered);
}

}  // namespace tessera
