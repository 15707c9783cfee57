/*
 * Turns a map document into a preview picture in two stages that both entry points share:
 * PaintLayers draws the document into a pixel buffer, and ScaleIntoImage fits that buffer into a
 * square. SavePreviewImage, which the map save calls, runs the pair once and hands the result to
 * the compressed image writer. ExportPreviewImage runs it twice, for a filtered base and an
 * unfiltered overlay, then blends the two, draws icons and writes a TGA file. The rectangle
 * PaintLayers returns must travel with its pixels, since ScaleIntoImage takes the source size from
 * it.
 */
#include "editor/document/map_preview_writer.h"

#include <string>

#include "base/debug_flags.h"
#include "base/editor_support/wait_panels.h"
#include "base/game_text.h"
#include "base/tga_writer.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/document/map_save.h"
#include "editor/document/minimap_painters.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/preview_icons.h"
#include "gfx/images/compressed_image_writer.h"
#include "gfx/images/image_names.h"
#include "world/map/map_part_files.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_minimap.h"
#include "world/world_names.h"

namespace tessera {

namespace doc = document_names;

TexelRect PaintLayers(MapDocument& document, std::vector<std::uint32_t>& pixels, const std::uint32_t flags) {
    Terrain& terrain = document.GetTerrain();
    TexelRect rect{0, 0, terrain.Grid().Height(), terrain.Grid().Width()};
    if ((flags & doc::kMinimapPlayableOnly) != 0) {
        const TerrainCellRect inset = terrain.CameraBounds().GetInsetBounds();
        rect = {inset.minRow, inset.minCol, inset.maxRow, inset.maxCol};
    }
    // All four bounds grow by the same factor, so an inset rectangle keeps its place: at four per
    // side, 64 x 96 cells become 256 x 384 pixels.
    if (GetDebugFlag(1) != 0) {
        const std::int32_t scale = world_names::kPathingCellsPerCell;
        rect = {rect.row0 * scale, rect.col0 * scale, rect.row1 * scale, rect.col1 * scale};
    }
    // The zero fill also clears an earlier paint when a caller reuses the buffer, and gives
    // unpainted pixels alpha 0, which BlendExportPixel reads as "keep the base".
    pixels.assign(
        rect.IsEmpty() ? 0 : static_cast<std::size_t>(rect.Width()) * static_cast<std::size_t>(rect.Height()),
        0);
    if (pixels.empty()) return rect;
    terrain.RenderMinimapImage(rect, pixels.data(), flags);
    PaintPlacedObjectsMinimap(document.Doodads(), rect, pixels.data(), flags);
    PaintPlacedObjectsMinimap(document.Units(), rect, pixels.data(), flags);
    PaintRegionsMinimap(document.Regions(), rect, pixels.data(), flags);
    return rect;
}

void ScaleIntoImage(const std::vector<std::uint32_t>& source, const std::int32_t sourceWidth,
                    const std::int32_t sourceHeight, std::vector<std::uint32_t>& destination,
                    const std::int32_t width, const std::int32_t height,
                    const ImageFilterParameters& filter) {
    // Sized and cleared before the checks on the source, so an empty or too short source still
    // gives a blank picture of the full size.
    destination.assign(
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0, 0);
    if (destination.empty() || sourceWidth <= 0 || sourceHeight <= 0 ||
        source.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight))
        return;
    // The longer source side fills the target and the other shrinks with it: 64 x 128 into 256 x
    // 256 gives 128 x 256. SavePreviewImage and ExportPreviewImage both pass a square, for which
    // this keeps the proportions.
    std::int64_t fittedWidth = width;
    std::int64_t fittedHeight = height;
    if (sourceWidth < sourceHeight)
        fittedWidth = std::int64_t{sourceWidth} * width / sourceHeight;
    else if (sourceHeight < sourceWidth)
        fittedHeight = std::int64_t{sourceHeight} * height / sourceWidth;
    // A very narrow map can round down to nothing (1 x 300 into 256 gives width 0); leaving here
    // also keeps the step divisions below from dividing by zero.
    if (fittedWidth <= 0 || fittedHeight <= 0) return;

    std::vector<std::uint32_t> fitted(static_cast<std::size_t>(fittedWidth * fittedHeight));
    // Rounding the step down keeps the sampled index below the source size. From 64 to 128 pixels
    // the step is 32768, half a pixel, so x = 3 reads source column 1.
    const std::int64_t stepX = std::int64_t{sourceWidth} * 65536 / fittedWidth;
    const std::int64_t stepY = std::int64_t{sourceHeight} * 65536 / fittedHeight;
    for (std::int64_t y = 0; y < fittedHeight; ++y) {
        const std::int64_t sy = (y * stepY) >> 16;
        for (std::int64_t x = 0; x < fittedWidth; ++x) {
            const std::int64_t sx = (x * stepX) >> 16;
            fitted[static_cast<std::size_t>(y * fittedWidth + x)] =
                source[static_cast<std::size_t>(sy * sourceWidth + sx)];
        }
    }
    // Filtered before it is centred, so the blank border does not mix into the map's edges.
    ApplyImageFilters(fitted.data(), static_cast<int>(fittedWidth), static_cast<int>(fittedHeight), filter);

    // An odd remainder leaves the extra blank column on the right, or the extra row at the bottom.
    const std::int64_t left = (width - fittedWidth) / 2;
    const std::int64_t top = (height - fittedHeight) / 2;
    for (std::int64_t y = 0; y < fittedHeight; ++y) {
        const std::int64_t from = (fittedHeight - 1 - y) * fittedWidth;
        const std::int64_t to = (top + y) * width + left;
        for (std::int64_t x = 0; x < fittedWidth; ++x)
            destination[static_cast<std::size_t>(to + x)] = fitted[static_cast<std::size_t>(from + x)];
    }
}

// A document with nothing to paint still yields a blank picture that is written. The save's
// preview step passes withIcons as false and writes the icons as a part of their own.
bool SavePreviewImage(MapDocument& document, const char* const name, const bool withIcons) {
    if (name == nullptr || name[0] == '\0') return false;
    const std::uint32_t flags = doc::kPreviewMinimapFlags | (withIcons ? doc::kMinimapPreviewIcons : 0u);
    std::vector<std::uint32_t> layers;
    const TexelRect rect = PaintLayers(document, layers, flags);
    ImageFilterParameters filter;
    filter.medianRadius = StringTable::GetInt(doc::kPreviewFilterSection, doc::kPreviewRadiusKey);
    filter.blurAmount = StringTable::GetFloat(doc::kPreviewFilterSection, doc::kPreviewStrengthKey);
    filter.noiseAmount = StringTable::GetFloat(doc::kPreviewFilterSection, doc::kPreviewNoiseKey);
    std::vector<std::uint32_t> image;
    ScaleIntoImage(layers, rect.Width(), rect.Height(), image, doc::kPreviewSide, doc::kPreviewSide, filter);
    CompressedImageRequest request;
    request.fileName = RemoveExtension(name) + image_names::kKvgExtension;
    request.width = doc::kPreviewSide;
    request.height = doc::kPreviewSide;
    // The request holds only a pointer, so image must stay alive and unresized until the writer
    // returns.
    request.pixels = image.data();
    request.levelCount = doc::kPreviewLevels;
    request.quality = doc::kPreviewQuality;
    return WriteCompressedImage(request);
}

std::uint32_t BlendExportPixel(const std::uint32_t base, const std::uint32_t over) {
    const std::uint32_t alpha = over >> 24;
    if (alpha == 0) return base;
    const float a = static_cast<float>(alpha) / 255.0f;
    std::uint32_t out = base & 0xFF000000u;
    // Fractions are cut off, not rounded: alpha 128 with 255 over 100 gives about 177.8, stored as
    // 177.
    for (const int shift : {16, 8, 0}) {
        const float value = a * static_cast<float>((over >> shift) & 0xFFu) +
                            (1.0f - a) * static_cast<float>((base >> shift) & 0xFFu);
        out |= (static_cast<std::uint32_t>(value) & 0xFFu) << shift;
    }
    return out;
}

bool ExportPreviewImage(MapDocument& document, const PreviewExportOptions& options) {
    constexpr std::int32_t kMaxSide = 4096;
    // Checked before the wait panel opens, so this early return has no panel to close.
    if (options.fileName.empty() || options.fileName.size() > PreviewExportOptions::kMaxFileName ||
        options.size < 1 || options.size > kMaxSide)
        return false;
    BeginWaitPanel(0);
    ShowProgressText(doc::kSavePreviewKey, options.fileName.c_str());
    const std::int32_t side = options.size;
    std::vector<std::uint32_t> layers;
    TexelRect rect = PaintLayers(document, layers, options.flags & kExportBaseFlags);
    std::vector<std::uint32_t> image;
    ScaleIntoImage(layers, rect.Width(), rect.Height(), image, side, side, options.filter);
    // Both masks contain 0x80, so the two paints cover the same rectangle and their scaled
    // pictures line up pixel for pixel. Neither contains 0x40, which is why the icons are handled
    // separately below.
    rect = PaintLayers(document, layers, (options.flags & kExportOverlayFlags) | kMinimapAlternative);
    std::vector<std::uint32_t> overlay;
    ScaleIntoImage(layers, rect.Width(), rect.Height(), overlay, side, side, ImageFilterParameters{});
    for (std::size_t i = 0; i < image.size() && i < overlay.size(); ++i)
        image[i] = BlendExportPixel(image[i], overlay[i]);
    if ((options.flags & doc::kMinimapPreviewIcons) != 0) {
        // Drawn at the final size after the blend, so the icons are neither scaled nor filtered
        // with the map.
        std::vector<PreviewIconEntry> icons;
        BuildPreviewIcons(document, side, side, options.flags, icons);
        DrawPreviewIcons(icons, side, side, reinterpret_cast<std::uint8_t*>(image.data()),
                         PreviewIconImages());
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.size() * 3);
    for (const std::uint32_t pixel : image) {
        // Lowest byte first keeps the blue, green, red order; alpha is dropped.
        rgb.push_back(static_cast<std::uint8_t>(pixel & 0xFFu));
        rgb.push_back(static_cast<std::uint8_t>((pixel >> 8) & 0xFFu));
        rgb.push_back(static_cast<std::uint8_t>((pixel >> 16) & 0xFFu));
    }
    TgaImage tga;
    // The file is written only if the image was set; either way the panel is closed before
    // returning.
    const bool written = TgaSetImage(tga, rgb.data(), static_cast<std::uint32_t>(side),
                                     static_cast<std::uint32_t>(side), 24, 0, false, true) &&
                         TgaWriteFile(tga, options.fileName.c_str());
    EndWaitPanel();
    return written;
}

}  // namespace tessera
