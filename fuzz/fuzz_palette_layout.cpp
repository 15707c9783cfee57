// The tool palettes' stored layout, as the editor finds it in the user's settings: hex text read
// back to bytes, then the layout. A layout that reads writes back to the same words (the version
// word aside, which is not checked, and bytes past the last palette, which are not read), and
// what is written reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/palettes/palette_layout.h"
#include "editor/app/window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto bytes = tessera::HexTextToBytes(text);
    if (!bytes) return 0;
    const auto layout = tessera::DecodePaletteLayout(*bytes);
    if (!layout) return 0;
    if (layout->current < -1 || layout->current >= static_cast<std::int32_t>(layout->palettes.size()))
        std::abort();
    const std::vector<std::uint8_t> written = tessera::EncodePaletteLayout(*layout);
    if (written.size() > tessera::kPaletteLayoutLimit || written.size() > bytes->size()) std::abort();
    if (std::memcmp(written.data() + 4, bytes->data() + 4, written.size() - 4) != 0) std::abort();
    const auto again = tessera::DecodePaletteLayout(written);
    if (!again || *again != *layout) std::abort();
    if (tessera::HexTextToBytes(tessera::BytesToHexText(written)) != written) std::abort();
    return 0;
}
