/*
 * Keeps two counted references to cached fonts and lends them out as plain pointers. The text
 * engine has to run before a slot can be filled and must still run while the slots are emptied, so
 * start and release work in opposite order. While the fonts exist, an object installed in the
 * screenshot port draws that message with slot 0.
 */
#include "gfx/text/default_fonts.h"

#include <array>
#include <cstdint>

#include "base/fixed_names.h"
#include "base/step_trace.h"
#include "gfx/screen_layers.h"
#include "gfx/text/fonts.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_types.h"
#include "platform/app/font_files.h"

namespace tessera {
namespace {

constexpr std::size_t kPathSize = 260;
// Engine units: fractions of the screen height.
constexpr std::array<float, 2> kDefaultHeights = {0.02f, 0.016f};

// A Font's destructor looks itself up in the cache, so the cache has to be destroyed after the
// slots; function statics are destroyed in reverse order of construction.
std::array<FontRef, 2>& Slots() {
    // The font cache is made first, so that it outlives the slots at exit.
    static std::array<FontRef, 2> slots = (CountCachedFonts(), std::array<FontRef, 2>{});
    return slots;
}

bool StoreDefaultFont(const int slot, const char* const fontPath) {
    if (slot != 0 && slot != 1) return false;
    FontRef& font = Slots()[static_cast<std::size_t>(slot)];
    font = nullptr;
    if (fontPath == nullptr || fontPath[0] == '\0') return false;
    // FontCache takes interface units: 0.02 becomes 0.012 here and 0.02 again inside it. Adopt
    // takes over the reference it returns without adding another.
    font = FontRef::Adopt(FontCache(fontPath, 0, ScreenToInterfaceY(kDefaultHeights[static_cast<std::size_t>(slot)])));
    return font != nullptr;
}

// The screenshot message in the default font while the fonts exist.
class DefaultFontMessage final : public ScreenshotMessageDrawing {
  public:
    void Draw(const char* const text, const float x, const float y, const float height,
              const std::uint32_t argb) const override {
        DrawScreenshotMessage(text, x, y, height, argb);
    }
};

}  // namespace

void CreateDefaultFonts() {
    TraceStep("CreateDefaultFonts");
    text::StartTextEngine();
    char path[kPathSize] = {};
    platform::app::ResolveFontFile(fixed_names::kDefaultFontFile, path, sizeof path);
    StoreDefaultFont(0, path);
    StoreDefaultFont(1, path);
    static const DefaultFontMessage drawing;
    ScreenshotMessagePort::Install(drawing);
}

bool CreateDefaultFont(const int slot, const char* const fontPath) {
    TraceStep("CreateDefaultFont");
    return StoreDefaultFont(slot, fontPath);
}

void ReleaseDefaultFonts() {
    TraceStep("ReleaseDefaultFonts");
    ScreenshotMessagePort::TakeBack();
    // Emptied before the engine stops, because a Font destroys its engine font only while the
    // engine that made it is still running.
    Slots() = {};
    text::StopTextEngine();
}

Font* GetDefaultFont(const int slot) {
    return slot == 0 || slot == 1 ? Slots()[static_cast<std::size_t>(slot)].Get() : nullptr;
}

float GetDefaultFontHeight(const int slot) {
    return slot == 0 || slot == 1 ? kDefaultHeights[static_cast<std::size_t>(slot)] : 0.0f;
}

std::string GetDefaultFontPath(const int slot) {
    const char* const name = GetFontFaceName(GetDefaultFont(slot));
    return name != nullptr ? name : "";
}

void DrawScreenshotMessage(const char* const text, const float x, const float y, const float height,
                           const std::uint32_t argb) {
    // Coordinates and height are already in screen units, so nothing is converted.
    const float position[3] = {x, y, 0.0f};
    text::DrawTextImmediate(GetTextFont(GetDefaultFont(0)), text, height, position, argb, 1.0f, 1.0f, 0, 0,
                            text::kTextShadow, 0.0f, 0.0f);
}

}  // namespace tessera
