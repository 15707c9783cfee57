#include "platform/app/message_box.h"

#include <cstdio>

namespace tessera::platform::app {
namespace {

MessageBoxResponder gResponder = nullptr;
void* gResponderContext = nullptr;

}  // namespace

int ShowMessageBox(WindowHandle /*owner*/, const int style, const char* text, const char* caption) {
    // No window toolkit yet: the message is always shown on standard error, whatever the log level,
    // since it is meant for the user.
    std::fprintf(stderr, "[%s] %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
    std::fflush(stderr);
    if (gResponder != nullptr) {
        return gResponder(gResponderContext, style, text != nullptr ? text : "",
                          caption != nullptr ? caption : "");
    }
    return 0;
}

void SetMessageBoxResponder(const MessageBoxResponder responder, void* context) {
    gResponder = responder;
    gResponderContext = responder != nullptr ? context : nullptr;
}

}  // namespace tessera::platform::app
