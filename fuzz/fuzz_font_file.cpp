// A font file of arbitrary bytes: opened as a face, its first glyphs rendered into a page and laid
// out. A file the outline-font library refuses gives no font; anything it accepts must render
// and pack without reading past what it handed back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_types.h"
#include "scratch_file.h"

using namespace tessera::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        StartTextEngine();
        return true;
    }();
    (void)started;
    const std::string& path = tessera::fuzzing::ScratchFilePath("fuzz.ttf");
    if (!tessera::fuzzing::WriteScratchFile(path, data, size)) return 0;
    TextFont* font = nullptr;
    if (CreateTextFont(path.c_str(), &font, 0.05f, size % 2 == 0 ? 0u : kFontOutline) != 0) {
        for (std::uint32_t code = 0x20; code < 0x80; ++code) GlyphCache(*font, code);
        int pitch = 0;
        const void* pixels = nullptr;
        for (GlyphPage& page : font->pages) {
            if (page.InUse()) FillGlyphPage(tessera::kFillLevel, 256, 256, 0, &page, &pitch, &pixels);
        }
        float width = 0.0f;
        MeasureText(font, "The quick brown fox", 19, 0.05f, &width, 0.0f, 0);
        DestroyTextFont(&font);
    }
    std::remove(path.c_str());
    return 0;
}
