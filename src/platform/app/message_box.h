#pragma once

#include "platform/app/windows.h"

namespace tessera::platform::app {

// Button styles: 0 one button (OK); 1 and 2 two buttons; 3 three (yes, no, cancel).
// Buttons are numbered from 0 in the order shown.
// Without a window the caption and text go to standard error and the first button (0) is chosen.
int ShowMessageBox(WindowHandle owner, int style, const char* text, const char* caption);

// Answers message boxes in place of the user (tests, scripted runs); null restores the default.
using MessageBoxResponder = int (*)(void* context, int style, const char* text, const char* caption);
void SetMessageBoxResponder(MessageBoxResponder responder, void* context);

}  // namespace tessera::platform::app
