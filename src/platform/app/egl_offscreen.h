#pragma once
// Off-screen OpenGL through EGL: a pbuffer surface and a compatibility-profile context on a
// display that needs no screen (Mesa's surfaceless platform, else the device platform, else the
// default display). The EGL library is loaded at run time, so a system without it still runs;
// the display is opened once, kept for the life of the process and closed at exit.

#include <string>

namespace tessera::platform::app {

struct EglTarget;

// True when an off-screen context can be made; otherwise `why` says what failed.
bool EglAvailable(std::string* why = nullptr);
// A pbuffer of the size and a context on it; null on failure.
EglTarget* CreateEglTarget(int width, int height, int colorBits, int depthBits);
// Gives the target a new pbuffer of the size, keeping its context (and making it current again
// when it was).
bool ResizeEglTarget(EglTarget* target, int width, int height);
// Null releases the current context.
bool MakeEglTargetCurrent(EglTarget* target);
void SwapEglTarget(EglTarget* target);
void DestroyEglTarget(EglTarget* target);
void* EglGetProcAddress(const char* name);

}  // namespace tessera::platform::app
