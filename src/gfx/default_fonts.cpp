/*
 * Stores one font path for each of two slots in a shared array, which is filled, cleared and read
 * without loading a font.
 */
#include "gfx/default_fonts.h"

#include <array>

#include "base/fixed_names.h"
#include "base/step_trace.h"
#include "platform/app/font_files.h"

namespace tessera {
namespace {

constexpr std::size_t kPathSize = 260;

// Built on first use, so it is ready whenever the first caller comes.
std::array<std::string, 2>& Slots() {
    static std::array<std::string, 2> slots;
    return slots;
}

}  // namespace

bool SetDefaultFont(const int slot, const char* const fontPath) {
    TraceStep("SetDefaultFont");
    if (slot != 0 && slot != 1) return false;
    // A null path empties the slot, and the text is stored as given, without resolving it.
    Slots()[static_cast<std::size_t>(slot)] = fontPath != nullptr ? fontPath : "";
    return true;
}

void CreateDefaultFonts() {
    TraceStep("CreateDefaultFonts");
    char path[kPathSize] = {};
    platform::app::ResolveFontFile(fixed_names::kDefaultFontFile, path, sizeof path);
    Slots() = {path, path};
}

void ReleaseDefaultFonts() {
    TraceStep("ReleaseDefaultFonts");
    Slots() = {};
}

std::string GetDefaultFontPath(const int slot) {
    // Returns a copy, so later slot changes do not affect it.
    return slot == 0 || slot == 1 ? Slots()[static_cast<std::size_t>(slot)] : std::string();
}

}  // namespace tessera
