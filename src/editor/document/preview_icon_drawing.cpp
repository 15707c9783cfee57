/*
 * Draws small marker icons into a picture of four bytes per pixel, blue first.
 * PreviewIconFiles::Draw hands its own images to DrawPreviewIcons, which asks them for each icon's
 * kind; the first request loads every kind and scales it to the marker's side. Each icon is then
 * clamped to the picture, tinted and blended in list order, so later icons cover earlier ones.
 */
#include <algorithm>
#include <cstddef>

#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/preview_icons.h"
#include "gfx/textures_by_name.h"

namespace tessera {

namespace doc = document_names;

namespace {

constexpr int kSide = doc::kPreviewIconSide;

// Nearest-neighbour sampling of a width x height image to the marker's side.
PreviewIconImages::Image Resample(const std::vector<std::uint32_t>& source, const std::int32_t width,
                                  const std::int32_t height) {
    PreviewIconImages::Image image(static_cast<std::size_t>(kSide * kSide));
    for (int row = 0; row < kSide; ++row) {
        // With a side of 16, a 32-pixel-high source gives row 5 its row 10, and an 8-pixel-high
        // one gives it row 2. The result stays below the height because row is below kSide.
        const std::size_t from = static_cast<std::size_t>(row * height / kSide);
        for (int col = 0; col < kSide; ++col)
            image[static_cast<std::size_t>(row * kSide + col)] =
                source[from * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(col * width / kSide)];
    }
    return image;
}

std::uint8_t ByteOf(const std::uint32_t word, const int index) {
    return static_cast<std::uint8_t>(word >> (8 * index));
}

}  // namespace

// An unknown kind and one whose image failed to load both give an empty image, so callers need
// only test for that.
const PreviewIconImages::Image& PreviewIconImages::Of(const std::int32_t kind) const {
    static const Image kNone;
    LoadOnce();
    return kind >= 0 && kind < static_cast<std::int32_t>(images_.size())
               ? images_[static_cast<std::size_t>(kind)]
               : kNone;
}

void PreviewIconImages::LoadOnce() const {
    if (tried_) return;
    // Set before loading, so kinds that fail stay empty instead of being tried again at each draw.
    tried_ = true;
    for (std::size_t kind = 0; kind < images_.size(); ++kind) {
        char name[260];
        if (StringTable::GetString(doc::kPreviewIconImageKeys[kind], name, sizeof name) == 0) continue;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint32_t> pixels;
        // Resample indexes the source without checks, so the sizes must be positive and the pixels
        // enough to fill them. The product is taken in size_t to avoid 32-bit overflow.
        if (!LoadImageByBaseName(name, &width, &height, pixels) || width <= 0 || height <= 0 ||
            pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            continue;
        images_[kind] = Resample(pixels, width, height);
    }
}

void DrawPreviewIcons(const std::vector<PreviewIconEntry>& list, const std::int32_t width,
                      const std::int32_t height, std::uint8_t* const pixels,
                      const PreviewIconImages& images) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    for (const PreviewIconEntry& icon : list) {
        const PreviewIconImages::Image& image = images.Of(icon.kind);
        if (image.empty()) continue;
        // Clamped before the corner is raised to 0, so an icon past an edge still shows whole
        // against the near edge.
        const std::int64_t left =
            std::max<std::int64_t>(std::min<std::int64_t>(std::int64_t{icon.x} - 8, width), 0);
        // For a height of 128, y = 60 gives 52, y = 2 gives -6 and so 0, and y = 300 stops at 128,
        // where the row loop draws nothing. The 64-bit type keeps the subtraction from
        // overflowing.
        const std::int64_t top =
            std::max<std::int64_t>(std::min<std::int64_t>(std::int64_t{icon.y} - 8, height), 0);
        const bool tinted = icon.colour != kUntintedIconColour;
        for (int row = 0; row < kSide && top + row < height; ++row) {
            for (int col = 0; col < kSide && left + col < width; ++col) {
                std::uint32_t source = image[static_cast<std::size_t>(row * kSide + col)];
                if (tinted) {
                    std::uint32_t mixed = 0;
                    // Alpha is multiplied too, so a half-transparent colour fades the icon: 255 *
                    // 128 / 255 = 128.
                    for (int b = 0; b < 4; ++b)
                        mixed |= static_cast<std::uint32_t>(ByteOf(source, b) * ByteOf(icon.colour, b) / 255)
                                 << (8 * b);
                    source = mixed;
                }
                const float alpha = static_cast<float>(ByteOf(source, 3)) / 255.0f;
                // Rows are taken to be packed, with width * 4 bytes from one to the next.
                std::uint8_t* const to = pixels + ((top + row) * std::int64_t{width} + left + col) * 4;
                // Only the three colour bytes are blended; the picture keeps its own alpha. An
                // icon byte of 200 at alpha 128 over 100 gives about 150.2, stored as 150.
                for (int b = 0; b < 3; ++b)
                    to[b] = static_cast<std::uint8_t>((1.0f - alpha) * static_cast<float>(to[b]) +
                                                      alpha * static_cast<float>(ByteOf(source, b)));
            }
        }
    }
}

bool PreviewIconFiles::Read(const char* const baseName, std::vector<PreviewIcon>& out) const {
    char base[260];
    FormPreviewName(baseName, "", base, sizeof base);
    return PreviewIcons::Load(base, out);
}

void PreviewIconFiles::Draw(const std::vector<PreviewIcon>& icons, std::uint8_t* const pixels,
                            const std::int32_t width, const std::int32_t height) const {
    DrawPreviewIcons(icons, width, height, pixels, images_);
}

}  // namespace tessera
