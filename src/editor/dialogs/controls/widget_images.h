#pragma once
// The editor's pictures made into toolkit images: an image file named without its extension, or a
// rectangle of a texture scaled to a button's size.

#include <memory>

#include "base/graphics_hooks.h"
#include "gfx/textures_by_name.h"
#include "platform/toolkit/control.h"

namespace tessera {

// Null when the image does not load.
std::shared_ptr<const platform::toolkit::ToolkitImage> LoadWidgetImage(const char* baseName);
// The rectangle of the texture at width x height; null when the texture cannot be read.
std::shared_ptr<const platform::toolkit::ToolkitImage> TextureWidgetImage(
    const platform::objects::RefObject* texture, const ImageRect& rect, int width, int height);
// 0xAARRGGBB pixels, top row first, as a toolkit image.
std::shared_ptr<const platform::toolkit::ToolkitImage> ArgbWidgetImage(
    int width, int height, const std::vector<std::uint32_t>& argb);

}  // namespace tessera
