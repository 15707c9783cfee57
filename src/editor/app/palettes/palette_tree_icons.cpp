/*
 * Makes the tree's pictures from two sources: an image found by its base name, and a picture
 * already in memory. The named image goes through the widget image loader, which is handed a
 * capture object in place of a real widget; the capture reports the icon's size, keeps the picture
 * it is given and yields it afterwards. The picture in memory is sampled directly. Both paths
 * finish by clearing the border pixels, and both give null when there is nothing usable.
 */
#include "editor/app/palettes/palette_tree_icons.h"

#include <cstdint>

#include "gfx/widget_images.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

void ClearRing(tk::ToolkitImage& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1)
                image.pixels[static_cast<std::size_t>(y * image.width + x)] = 0;
        }
    }
}

// Takes the image operations' picture at the icon's size.
class IconCapture final : public WidgetImageToolkit {
  public:
    bool ImageSize(WidgetHandle /*widget*/, int& width, int& height) override {
        width = kTreeIconSide;
        height = kTreeIconSide;
        return true;
    }
    void SetImage(WidgetHandle /*widget*/, const int width, const int height,
                  const std::uint32_t* const pixels) override {
        // A picture of another size is dropped and image_ stays as it was. In a fresh capture that
        // is null, which LoadTreeIcon passes on as no icon.
        if (width != kTreeIconSide || height != kTreeIconSide || pixels == nullptr) return;
        auto image = std::make_shared<tk::ToolkitImage>();
        image->width = width;
        image->height = height;
        image->pixels.reserve(static_cast<std::size_t>(width * height));
        // The toolkit's pictures take red, green, blue and alpha bytes in memory order.
        for (int i = 0; i < width * height; ++i) {
            const std::uint32_t argb = pixels[i];
            // Red and blue change places while alpha and green stay: 0x80112233 becomes
            // 0x80332211, which a little-endian machine stores as the bytes 11 22 33 80.
            image->pixels.push_back((argb >> 16 & 0xFFu) | (argb & 0xFF00FF00u) | (argb & 0xFFu) << 16);
        }
        image_ = std::move(image);
    }
    void ResetImage(WidgetHandle /*widget*/) override { image_.reset(); }
    bool State(WidgetHandle /*widget*/) override { return false; }
    std::uint32_t BackgroundColour() override { return 0; }
    std::shared_ptr<tk::ToolkitImage> Take() { return std::move(image_); }

  private:
    std::shared_ptr<tk::ToolkitImage> image_;
};

}  // namespace

std::shared_ptr<const tk::ToolkitImage> LoadTreeIcon(const std::string& baseName) {
    if (baseName.empty()) return nullptr;
    IconCapture capture;
    WidgetImageOptions options;
    options.fit = true;
    if (!LoadImageIntoWidget(capture, baseName.c_str(), &capture, options)) return nullptr;
    std::shared_ptr<tk::ToolkitImage> image = capture.Take();
    if (image != nullptr) ClearRing(*image);
    return image;
}

std::shared_ptr<const tk::ToolkitImage> TreeIconOf(const tk::ToolkitImage* const picture) {
    if (picture == nullptr || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() <
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
        return nullptr;
    auto image = std::make_shared<tk::ToolkitImage>();
    image->width = kTreeIconSide;
    image->height = kTreeIconSide;
    image->pixels.resize(static_cast<std::size_t>(kTreeIconSide * kTreeIconSide));
    // Nearest pixel: a tile's cell is only shrunk.
    for (int y = 0; y < kTreeIconSide; ++y) {
        for (int x = 0; x < kTreeIconSide; ++x) {
            // Integer division keeps the index inside the picture: for a width of 64, x = 1 reads
            // column 4 and x = 15 reads column 60.
            const int sx = x * picture->width / kTreeIconSide;
            const int sy = y * picture->height / kTreeIconSide;
            image->pixels[static_cast<std::size_t>(y * kTreeIconSide + x)] =
                picture->pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture->width) +
                                static_cast<std::size_t>(sx)];
        }
    }
    ClearRing(*image);
    return image;
}

}  // namespace tessera
