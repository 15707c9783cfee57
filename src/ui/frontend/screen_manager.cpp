#include "ui/frontend/screen_manager.h"

#include <cstring>

#include "base/step_trace.h"
#include "platform/app/application.h"

namespace tessera {
namespace {

constexpr std::size_t kPathSize = 260;

int gCurrentScreen = -1;
FrontEndStartValues gStartValues;

}  // namespace

void ScreenManager::SwitchTo(const int screenRow, int /*flags*/) {
    TraceStep("ScreenManager::SwitchTo");
    gCurrentScreen = screenRow;
}

int ScreenManager::CurrentScreen() {
    return gCurrentScreen;
}

void ReleaseFrontEndScreens() {
    TraceStep("ReleaseFrontEndScreens");
    gCurrentScreen = -1;
}

void StopFrontEnd() {
    TraceStep("StopFrontEnd");
}

void SetFrontEndStartValues(const char* const text, const int number, const int flags) {
    TraceStep("SetFrontEndStartValues");
    gStartValues = FrontEndStartValues{text != nullptr ? text : "", number, flags, true};
}

FrontEndStartValues GetFrontEndStartValues() {
    return gStartValues;
}
void ResetFrontEndStartValues() {
    gStartValues = FrontEndStartValues{};
}

bool BuildBasePath(const char* const fileName, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return false;
    buffer[0] = '\0';
    char base[kPathSize] = {};
    const std::size_t baseLength = platform::app::GetBaseDirectory(base, sizeof base);
    const char* const name = fileName != nullptr ? fileName : "";
    const std::size_t nameLength = std::strlen(name);
    // A cut path would name another file.
    if (baseLength + nameLength + 1 > size) return false;
    std::memcpy(buffer, base, baseLength);
    std::memcpy(buffer + baseLength, name, nameLength + 1);
    return true;
}

}  // namespace tessera
