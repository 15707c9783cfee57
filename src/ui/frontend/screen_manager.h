#pragma once
// The front end's life-cycle steps. Until the screens are built the manager only remembers which
// screen it was asked for.

#include <cstddef>
#include <string>

namespace tessera {

class ScreenManager {
  public:
    // Switches to the screen of a row of the screen table.
    static void SwitchTo(int screenRow, int flags);
    // The row last switched to; -1 when none.
    static int CurrentScreen();
};

void ReleaseFrontEndScreens();
void StopFrontEnd();

// Keeps the launch text and number of the command line for the front end.
void SetFrontEndStartValues(const char* text, int number, int flags);
struct FrontEndStartValues {
    std::string text;
    int number = 1;
    int flags = 0;
    bool set = false;
};
FrontEndStartValues GetFrontEndStartValues();
void ResetFrontEndStartValues();

// The base directory joined with the name, bounded by size. False (empty buffer) when it does not
// fit.
bool BuildBasePath(const char* fileName, char* buffer, std::size_t size);

}  // namespace tessera
