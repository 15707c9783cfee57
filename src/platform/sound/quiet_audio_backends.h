#pragma once
// The audio libraries under the device back end print their own errors to standard error (each
// failed device probe writes a screenful on a machine without sound). The program reports a
// missing device itself, in one line, so their printing is switched off before the first device
// is opened.

namespace tessera::platform::sound {

// Once per process: sets the audio library's log level to silent unless the user chose one
// (ALSOFT_LOGLEVEL), and gives the system sound library a silent error handler when it is there.
void QuietAudioBackends();

}  // namespace tessera::platform::sound
