#include "entry/startup_messages.h"

#include <cstring>

#include "base/fixed_names.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

constexpr std::size_t kMaxMessageLength = 255;

// The file is read before any archive is open, so it is found in the base path.
std::string MessageFilePath() {
    std::string path = platform::support::GetBasePath();
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fixed_names::kMessageTextFile;
}

}  // namespace

std::string LoadStartupMessage(const int lineNumber, const char* const fallback) {
    char* data = nullptr;
    std::size_t size = 0;
    std::string line;
    if (platform::support::LoadFile(MessageFilePath().c_str(), &data, &size)) {
        const std::string_view text(data, size);
        std::size_t start = 0;
        // Lines end at any delimiter; a CR LF pair ends one line.
        for (int n = 1; start <= text.size(); ++n) {
            std::size_t end = text.find_first_of(fixed_names::kMessageLineDelimiters, start);
            if (end == std::string_view::npos) end = text.size();
            if (n == lineNumber) {
                line = std::string(text.substr(start, std::min(end - start, kMaxMessageLength)));
                break;
            }
            if (end == text.size()) break;
            start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
        platform::support::FreeFileData(data);
    }
    if (line.empty()) return fallback != nullptr ? fallback : "";
    return line;
}

}  // namespace tessera
