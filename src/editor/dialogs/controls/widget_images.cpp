/*
 * Turns pixels from an image file or a texture into images the toolkit can show. Both loaders read
 * into a 0xAARRGGBB buffer and pass it to ArgbWidgetImage, which checks the size and reorders the
 * channels. Every failure comes back as a null image.
 */
#include "editor/dialogs/controls/widget_images.h"

#include <cstdint>
#include <vector>

namespace tessera {

using platform::toolkit::ToolkitImage;

std::shared_ptr<const ToolkitImage> ArgbWidgetImage(const int width, const int height,
                                                    const std::vector<std::uint32_t>& argb) {
    // The casts come before the multiplication so that large sizes do not overflow int. A buffer
    // longer than needed is accepted and its tail ignored.
    if (width <= 0 || height <= 0 ||
        argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    auto image = std::make_shared<ToolkitImage>();
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < image->pixels.size(); ++i) {
        // Green and alpha stay where they are while red and blue swap: 0xFFFF8000 becomes
        // 0xFF0080FF.
        const std::uint32_t pixel = argb[i];
        // 0xAARRGGBB to red, green, blue, alpha bytes in memory order.
        image->pixels[i] =
            (pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16 | (pixel & 0xFF000000u);
    }
    return image;
}

std::shared_ptr<const ToolkitImage> LoadWidgetImage(const char* baseName) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    if (baseName == nullptr || !LoadImageByBaseName(baseName, &width, &height, pixels)) return nullptr;
    return ArgbWidgetImage(width, height, pixels);
}

std::shared_ptr<const ToolkitImage> TextureWidgetImage(const platform::objects::RefObject* texture,
                                                       const ImageRect& rect, const int width,
                                                       const int height) {
    std::vector<std::uint32_t> pixels;
    std::int32_t readWidth = 0;
    std::int32_t readHeight = 0;
    if (texture == nullptr ||
        !ReadTexturePixels(texture, width, height, pixels, &readWidth, &readHeight, true, &rect, false)) {
        return nullptr;
    }
    // Uses the size the read reported, not the one asked for, so that the dimensions match the
    // buffer.
    return ArgbWidgetImage(readWidth, readHeight, pixels);
}

}  // namespace tessera
