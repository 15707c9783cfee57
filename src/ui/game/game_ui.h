#pragma once
// The in-game interface's life-cycle steps. Until the interface is built there is none: the quit
// request is always allowed and GetGameUI answers null.

namespace tessera {

class GameUI;

// 1 allows quitting: without an active in-game interface always.
int HandleQuitRequestInGame(void* context);
void ReleaseGameUI();
// The frame-creation callback of the in-game interface's frame classes.
void* InGameFrameCreateCallback(const char* typeName, void* parent);
// The interface root, created when asked and possible; null without one.
GameUI* GetGameUI(int create, int clear);

}  // namespace tessera
