// The frame definition scanner: arbitrary bytes scan to an end, every token has a text, and no
// token is longer than the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"

namespace {

class SilentScanner final : public tessera::DefinitionScanner {
  public:
    explicit SilentScanner(const char* text) : DefinitionScanner(text, 512) { SetOutput(nullptr); }

  protected:
    void ReportError(const char*, ...) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SilentScanner scanner(text.c_str());
    // Each token takes at least one character, so the scan ends within size + 1 calls.
    for (std::size_t calls = 0;; ++calls) {
        if (calls > size + 1) std::abort();
        const int token = scanner.Scan();
        if (tessera::DefinitionScanner::TokenText(token) == nullptr) std::abort();
        if (std::strlen(scanner.Text()) > 512) std::abort();
        if (token == tessera::kTokEnd || token == tessera::kTokScanError) break;
    }
    return 0;
}
