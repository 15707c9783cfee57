/*
 * Leaves the name rules to the shared CleanTypedFileName, counting the limit in bytes, and fills
 * the first "%s" of a text.
 */
#include "ui/frontend/replays/replay_file_name.h"

#include "platform/support/typed_file_name.h"

namespace tessera::frontend {

std::string ReplayFileNameOf(const std::string& typed, const std::size_t maxBytes) {
    return platform::support::CleanTypedFileName(typed, maxBytes, platform::support::NameLength::kBytes);
}

std::string WithName(const std::string& pattern, const std::string& name) {
    // Later "%s" fields stay, so nested calls fill them in turn.
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + name + pattern.substr(at + 2);
}

}  // namespace tessera::frontend
