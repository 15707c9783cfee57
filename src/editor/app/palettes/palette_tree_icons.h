#pragma once
// The palette tree's node pictures: 16 by 16, their outermost ring of pixels clear, so that
// neighbouring rows' pictures never touch.

#include <memory>
#include <string>

#include "platform/toolkit/control.h"

namespace tessera {

inline constexpr int kTreeIconSide = 16;

// The image of that base name; null when it does not load.
std::shared_ptr<const platform::toolkit::ToolkitImage> LoadTreeIcon(const std::string& baseName);
// A picture scaled to the icon's size; null for none.
std::shared_ptr<const platform::toolkit::ToolkitImage> TreeIconOf(
    const platform::toolkit::ToolkitImage* picture);

}  // namespace tessera
