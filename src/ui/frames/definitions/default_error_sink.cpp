/*
 * Formats each report and passes it on through one shared sink.
 */
#include "ui/frames/definitions/default_error_sink.h"

#include <cstdarg>
#include <cstdio>

#include "platform/support/debug_log.h"

namespace tessera {
namespace {

class DebugLogSink final : public DefinitionErrorSink {
  public:
    void Report(const char* const format, ...) override {
        // Longer reports are cut to 1023 characters plus the terminator.
        char text[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "frame definitions: %s", text);
    }
};

}  // namespace

DefinitionErrorSink& DefaultDefinitionErrorSink() {
    // Built on the first call and kept until program exit, so callers may hold the reference.
    static DebugLogSink sink;
    return sink;
}

}  // namespace tessera
