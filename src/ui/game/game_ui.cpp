#include "ui/game/game_ui.h"

#include "base/step_trace.h"

namespace tessera {

int HandleQuitRequestInGame(void* /*context*/) {
    TraceStep("HandleQuitRequestInGame");
    return 1;
}

void ReleaseGameUI() {
    TraceStep("ReleaseGameUI");
}

// No in-game frame class exists yet: the built-in creation handles every type.
void* InGameFrameCreateCallback(const char* /*typeName*/, void* /*parent*/) {
    return nullptr;
}

GameUI* GetGameUI(int /*create*/, int /*clear*/) {
    return nullptr;
}

}  // namespace tessera
