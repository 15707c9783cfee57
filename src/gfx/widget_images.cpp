/*
 * Prepares pictures in memory and hands them to widgets through the toolkit interface. Images
 * loaded by name and pixels read from textures both end in CopyImageToWidgets, which scales, tints
 * or borders, composites and then delivers, in that order. Solid fills go straight to the toolkit.
 * The noise patterns are the only state kept between calls: built on first request and held until
 * released.
 */
#include "gfx/widget_images.h"

#include <array>

#include "base/c_random.h"
#include "base/game_text.h"
#include "gfx/editor_images.h"
#include "gfx/geometry.h"
#include "gfx/gfx_names.h"

namespace tessera {
namespace {

namespace names = gfx_names;

// Widening before the multiplication keeps large sizes from overflowing int. A zero or negative
// side gives 0, which callers treat as no picture.
std::size_t PixelCount(const int width, const int height) {
    return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
}

// Per channel a x pixel + (1 - a) x background with a the pixel's alpha; the background's alpha.
void CompositeOver(std::vector<std::uint32_t>& pixels, const std::uint32_t background) {
    for (std::uint32_t& p : pixels) p = MixColour(p, p >> 24, background, background >> 24);
}

// One slot per kind, at index kind - 1, shared by GetNoisePattern and ReleaseNoisePatterns. An
// empty slot means not made yet.
std::array<std::vector<std::uint32_t>, 2>& NoisePatterns() {
    static std::array<std::vector<std::uint32_t>, 2> patterns;
    return patterns;
}

}  // namespace

void CopyImageToWidgets(WidgetImageToolkit& toolkit, const int width, const int height,
                        const std::uint32_t* const pixels, const WidgetPair& widgets,
                        const WidgetImageOptions& options) {
    const std::size_t count = PixelCount(width, height);
    if (pixels == nullptr || count == 0) return;
    // The later steps write in place, so they work on a copy and the caller's pixels stay
    // unchanged.
    std::vector<std::uint32_t> picture(pixels, pixels + count);
    int w = width;
    int h = height;
    int targetWidth = width;
    int targetHeight = height;
    // The first widget that reports a usable size decides; if neither does, the picture's own size
    // stands.
    for (const WidgetHandle widget : {widgets.first, widgets.second}) {
        int sw = 0;
        int sh = 0;
        if (widget != nullptr && toolkit.ImageSize(widget, sw, sh) && sw > 0 && sh > 0) {
            targetWidth = sw;
            targetHeight = sh;
            break;
        }
    }
    // The target size matters only with fit: a 32 x 32 picture for a 16 x 16 slot is otherwise
    // delivered at 32 x 32. Scaling comes before the border so that the border width counts in
    // delivered pixels.
    if (options.fit && (targetWidth != w || targetHeight != h)) {
        std::vector<std::uint32_t> scaled(PixelCount(targetWidth, targetHeight));
        ScaleImageNearest(picture.data(), 0, w, h, w * 4, scaled.data(), 0, targetWidth, targetHeight,
                          targetWidth * 4);
        picture.swap(scaled);
        w = targetWidth;
        h = targetHeight;
    }
    // Tint and border exclude each other. When tint is asked for but the second widget is null or
    // off, the border still applies.
    if (options.tint && widgets.second != nullptr && toolkit.State(widgets.second)) {
        TintImage(w, h, picture.data());
    } else if (options.borderWidth > 0) {
        DrawImageBorder(w, h, picture.data(), options.borderWidth, options.borderColour,
                        options.borderReplaces);
    }
    // Done last, so that the alpha left by the tint or border is taken into account as well.
    if (options.composite) CompositeOver(picture, toolkit.BackgroundColour());
    for (const WidgetHandle widget : {widgets.first, widgets.second}) {
        // The buffer dies when this function returns, so an implementation of SetImage must copy
        // whatever it keeps.
        if (widget != nullptr) toolkit.SetImage(widget, w, h, picture.data());
    }
}

bool LoadImageIntoWidgets(WidgetImageToolkit& toolkit, const char* const baseName, const WidgetPair& widgets,
                          const WidgetImageOptions& options) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    // The copy reads width x height pixels, so a shorter buffer counts as a failed load. An empty
    // picture does too, since CopyImageToWidgets would return without delivering anything.
    if (baseName == nullptr || !LoadImageByBaseName(baseName, &width, &height, pixels) ||
        pixels.size() < PixelCount(width, height) || PixelCount(width, height) == 0) {
        if (widgets.first != nullptr) toolkit.ResetImage(widgets.first);
        return false;
    }
    CopyImageToWidgets(toolkit, width, height, pixels.data(), widgets, options);
    return true;
}

// As first of the pair the widget is reset on failure, but the tint option has no effect because
// it looks at the second.
bool LoadImageIntoWidget(WidgetImageToolkit& toolkit, const char* const baseName, const WidgetHandle widget,
                         const WidgetImageOptions& options) {
    return LoadImageIntoWidgets(toolkit, baseName, {widget, nullptr}, options);
}

// As second of the pair the widget's state can switch the tint on, and a failed load leaves its
// image alone.
bool LoadImageIntoSecondWidget(WidgetImageToolkit& toolkit, const char* const baseName,
                               const WidgetHandle widget, const WidgetImageOptions& options) {
    return LoadImageIntoWidgets(toolkit, baseName, {nullptr, widget}, options);
}

bool LoadTextureIntoWidget(WidgetImageToolkit& toolkit, const platform::objects::RefObject* const texture,
                           const WidgetHandle widget, const WidgetImageOptions& options,
                           const ImageRect* const rect) {
    int wanted[2] = {0, 0};
    if (texture == nullptr || widget == nullptr || !toolkit.ImageSize(widget, wanted[0], wanted[1]))
        return false;
    std::vector<std::uint32_t> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The size read back may differ from the one wanted, so the steps below go by width and
    // height.
    if (!ReadTexturePixels(texture, wanted[0], wanted[1], pixels, &width, &height, options.fit, rect,
                           false) ||
        pixels.size() < PixelCount(width, height))
        return false;
    CopyImageToWidgets(toolkit, width, height, pixels.data(), {nullptr, widget}, options);
    return true;
}

void FillWidgetImage(WidgetImageToolkit& toolkit, const WidgetHandle widget, const std::uint32_t colour) {
    int width = 0;
    int height = 0;
    if (widget == nullptr || !toolkit.ImageSize(widget, width, height) || PixelCount(width, height) == 0)
        return;
    const std::vector<std::uint32_t> picture(PixelCount(width, height), colour);
    toolkit.SetImage(widget, width, height, picture.data());
}

void TintImage(const int width, const int height, std::uint32_t* const pixels) {
    // The last argument of the drawing call selects blending, so this colour's alpha sets the
    // strength of the tint.
    const std::uint32_t colour = StringTable::GetColor(names::kEditorImageSection, names::kTintColourKey);
    // A border as wide as a 16-pixel icon reaches every pixel of it.
    DrawImageBorder(width, height, pixels, kIconSide, colour, false);
}

// The reference points into the kept slot: ReleaseNoisePatterns empties the vector behind it, and
// pixel pointers taken earlier become invalid.
const std::vector<std::uint32_t>& GetNoisePattern(const int kind) {
    static const std::vector<std::uint32_t> none;
    if (kind != 1 && kind != 2) return none;
    std::vector<std::uint32_t>& pattern = NoisePatterns()[static_cast<std::size_t>(kind - 1)];
    if (!pattern.empty()) return pattern;
    char name[kGameTextSize] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> loaded;
    const char* const key = kind == 1 ? names::kNoisePattern1Key : names::kNoisePattern2Key;
    // Any failed condition falls through to the random pattern. Loading into a separate vector
    // keeps a picture of the wrong size out of the slot, where it would pass for a finished
    // pattern.
    if (StringTable::GetText(names::kEditorImageSection, key, name, sizeof name) != 0 && name[0] != '\0' &&
        LoadImageByBaseName(name, &width, &height, loaded) && width == kNoisePatternSide &&
        height == kNoisePatternSide && loaded.size() >= PixelCount(width, height)) {
        // Surplus pixels are cut off, so a kept pattern has exactly 256.
        loaded.resize(PixelCount(width, height));
        pattern = std::move(loaded);
        return pattern;
    }
    // The view's casual generator: the pattern only marks an editor's icon.
    CRandomGenerator& random = GetCRandomGenerator();
    pattern.resize(PixelCount(kNoisePatternSide, kNoisePatternSide));
    for (std::uint32_t& p : pattern) {
        std::uint32_t colour = 0xFF000000u;
        // Three draws per pixel fill blue, green and red from their low bytes: 0x112, 0x34 and
        // 0x56 give 0xFF563412.
        for (int c = 0; c < 3; ++c) colour |= (static_cast<std::uint32_t>(random.Next()) & 0xFF) << (8 * c);
        p = colour;
    }
    return pattern;
}

void ReleaseNoisePatterns() {
    // Swapping with a temporary gives the memory back, which clear() need not do. The slots
    // remain, so the next request builds its pattern anew.
    for (std::vector<std::uint32_t>& pattern : NoisePatterns()) std::vector<std::uint32_t>().swap(pattern);
}

}  // namespace tessera
