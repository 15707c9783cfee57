/*
 * Keeps a few process-wide switches in one state object that the setters and getters share without
 * locking, and passes file loading on to the support layer.
 */
#include "platform/objects/system_services.h"

#include "platform/support/files.h"

namespace tessera::platform::objects {

namespace {

// These initialisers are also the reset values, since ResetSystemServices assigns a fresh object.
struct ServiceState {
    bool modifierDown[3] = {false, false, false};
    int consoleWithoutTarget = 1;
    int dataLoadMode = 0;
    int applicationActive = 1;
};

ServiceState& State() {
    // Built on the first call, so static initialisers in other files can already use the services.
    static ServiceState state;
    return state;
}

}  // namespace

int IsModifierKeyDown(int key) {
    if (key < 0 || key > 2) return 0;
    return State().modifierDown[key] ? 1 : 0;
}

void SetModifierKeyDown(int key, bool down) {
    if (key < 0 || key > 2) return;
    State().modifierDown[key] = down;
}

void SetConsoleWithoutTarget(int withoutTarget) {
    // Any non-zero value is stored as 1, so getters return exactly 0 or 1.
    State().consoleWithoutTarget = withoutTarget ? 1 : 0;
}

int IsConsoleWithoutTarget() {
    return State().consoleWithoutTarget;
}

int GetDataLoadMode() {
    return State().dataLoadMode;
}

void SetDataLoadMode(int mode) {
    State().dataLoadMode = mode;
}

void SetApplicationActive(int active) {
    State().applicationActive = active != 0 ? 1 : 0;
}

int IsApplicationActive() {
    return State().applicationActive;
}

int LoadDataFile(const char* name, char** data, std::size_t* size, std::uint32_t /*flags*/) {
    // Without a place for the bytes nothing is loaded, even if the caller wanted only the size.
    if (!data) return 0;
    return support::LoadFile(name, data, size) ? 1 : 0;
}

void ResetSystemServices() {
    State() = ServiceState{};
}

}  // namespace tessera::platform::objects
