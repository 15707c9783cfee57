#pragma once
// The map editor's pictures in its widget toolkit's controls: an image loaded by base name or
// read from a texture at a control's size, a solid colour, and the noise patterns that mark tile
// icons. The toolkit itself stands behind WidgetImageToolkit; these only build the 0xAARRGGBB
// pictures (top row first) and hand them over.

#include <cstdint>
#include <vector>

#include "gfx/textures_by_name.h"

namespace tessera {

using WidgetHandle = void*;

// What the image operations ask of the widget toolkit.
class WidgetImageToolkit {
  public:
    virtual ~WidgetImageToolkit() = default;
    // The size of the widget's image slot; false when it has none.
    virtual bool ImageSize(WidgetHandle widget, int& width, int& height) = 0;
    virtual void SetImage(WidgetHandle widget, int width, int height, const std::uint32_t* pixels) = 0;
    // Called on the first widget after a picture failed to load.
    virtual void ResetImage(WidgetHandle widget) = 0;
    // The widget's on-off state (a pressed or checked control).
    virtual bool State(WidgetHandle widget) = 0;
    virtual std::uint32_t BackgroundColour() = 0;
};

// Two image slots, either may be null; the picture's size is the first's, else the second's.
struct WidgetPair {
    WidgetHandle first = nullptr;
    WidgetHandle second = nullptr;
};

struct WidgetImageOptions {
    bool fit = false;        // scale to the target size when it differs
    bool composite = false;  // over the toolkit's background colour, taking its alpha
    bool tint = false;       // the tint colour when the second widget's state is on
    int borderWidth = 0;
    std::uint32_t borderColour = 0;
    bool borderReplaces = false;  // else it blends by its alpha
};

void CopyImageToWidgets(WidgetImageToolkit& toolkit, int width, int height, const std::uint32_t* pixels,
                        const WidgetPair& widgets, const WidgetImageOptions& options);
// False, with the first widget reset, when the picture does not load.
bool LoadImageIntoWidgets(WidgetImageToolkit& toolkit, const char* baseName, const WidgetPair& widgets,
                          const WidgetImageOptions& options);
bool LoadImageIntoWidget(WidgetImageToolkit& toolkit, const char* baseName, WidgetHandle widget,
                         const WidgetImageOptions& options);
bool LoadImageIntoSecondWidget(WidgetImageToolkit& toolkit, const char* baseName, WidgetHandle widget,
                               const WidgetImageOptions& options);
// The texture (the part in the rectangle, all of it without one) read at the widget's size,
// fitted when the options say so, into the widget as the second of the pair; false when it
// cannot be read.
bool LoadTextureIntoWidget(WidgetImageToolkit& toolkit, const platform::objects::RefObject* texture,
                           WidgetHandle widget, const WidgetImageOptions& options, const ImageRect* rect);
// The widget's image becomes one colour at its own size.
void FillWidgetImage(WidgetImageToolkit& toolkit, WidgetHandle widget, std::uint32_t colour);

// Every pixel blended with the editor's tint colour (the game text's).
void TintImage(int width, int height, std::uint32_t* pixels);

inline constexpr int kNoisePatternSide = 16;
// Noise pattern 1 or 2: the 16 x 16 picture the game text names for it, or 256 random opaque
// pixels when that is not exactly 16 x 16; made once and kept until ReleaseNoisePatterns. Empty
// for another kind.
const std::vector<std::uint32_t>& GetNoisePattern(int kind);
void ReleaseNoisePatterns();

}  // namespace tessera
