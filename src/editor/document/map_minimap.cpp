/*
 * Paints a document's layers into a buffer, scales them into a square image and serves that image
 * to a device texture through a callback. Build registers this object as the texture's pixel
 * source, and the callback runs Render when the level is asked for. TextureForView joins the two
 * for a view: it rebuilds when needed and marks the texture for upload. The texture holds a bare
 * pointer back to this object, so Free has to cut that link first.
 */
#include "editor/document/map_minimap.h"

#include "base/debug_flags.h"
#include "base/image_filters.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/document/map_preview_writer.h"
#include "editor/document/preview_icons.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace doc = document_names;

namespace {

// A texture whose source keeps its 32-bit pixels.
constexpr int kMinimapTextureFormat = 1;

}  // namespace

MapMinimap::MapMinimap(MapDocument& document) : document_(document) {}

MapMinimap::~MapMinimap() {
    Free();
}

void MapMinimap::Build() {
    Free();
    // Counted even when no texture comes out, so TextureForView does not build again on every call
    // without a device.
    ++builds_;
    scaleFlag_ = GetDebugFlag(1) != 0;
    rect_ = PaintLayers(document_, layers_, flags_);
    pixels_.assign(static_cast<std::size_t>(kSide) * kSide, 0);
    if (CreateDeviceTexture(kSide, kSide, kMinimapTextureFormat, 0, this, &MapMinimap::Fill, &source_) &&
        source_ != nullptr) {
        // Free compares this to tell whether source_ still belongs to the present device.
        generation_ = GetDeviceGeneration();
        texture_ = WrapDeviceTexture(source_, kSide, kSide);
    }
}

void MapMinimap::Free() {
    // The texture owns its device texture, and a holder may keep it past this minimap: it must not
    // ask for pixels from here any more.
    if (source_ != nullptr && generation_ == GetDeviceGeneration() && GetRenderDevice() != nullptr)
        SetTextureSource(source_, nullptr, nullptr);
    texture_ = TextureRef();
    source_ = nullptr;
    layers_.clear();
}

// The result refers to pixels_, so the next Render overwrites it.
const std::vector<std::uint32_t>& MapMinimap::Render() {
    rect_ = PaintLayers(document_, layers_, flags_);
    ImageFilterParameters filter;
    filter.medianRadius = GetDebugFlag(2) != 0 ? 1 : 0;
    ScaleIntoImage(layers_, rect_.Width(), rect_.Height(), pixels_, kSide, kSide, filter);
    if ((flags_ & doc::kMinimapPreviewIcons) != 0 && document_.Units().IsShown()) {
        std::vector<PreviewIconEntry> icons;
        BuildPreviewIcons(document_, kSide, kSide, flags_, icons);
        DrawPreviewIcons(icons, kSide, kSide, reinterpret_cast<std::uint8_t*>(pixels_.data()),
                         PreviewIconImages());
    }
    return pixels_;
}

void MapMinimap::SetFlag(const std::uint32_t bits, const bool on) {
    // With 0x40 set, SetFlag(0xC0, true) returns here and 0x80 stays clear.
    if (((flags_ & bits) != 0) == on) return;
    flags_ = on ? flags_ | bits : flags_ & ~bits;
    if ((bits & doc::kMinimapPlayableOnly) != 0) Build();
}

const TextureRef& MapMinimap::TextureForView() {
    if (builds_ == 0 || (GetDebugFlag(1) != 0) != scaleFlag_) Build();
    if (source_ != nullptr) InvalidateTextureRect(source_, 0, 0, kSide, kSide);
    return texture_;
}

void MapMinimap::Fill(const int phase, const int width, int, int, void* const self, int* const pitch,
                      const void** const pixels) {
    if (phase != kFillLevel) return;
    auto* const minimap = static_cast<MapMinimap*>(self);
    // Four bytes a pixel: a row of 256 takes 1024 bytes.
    if (pitch != nullptr) *pitch = width * 4;
    if (pixels != nullptr) *pixels = minimap->Render().data();
}

}  // namespace tessera
