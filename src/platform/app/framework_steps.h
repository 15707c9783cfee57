#pragma once

namespace tessera::platform::app {

// Set-up and stop steps the library calls at fixed points of its start and stop orders. None has
// an effect of its own here beyond a debug log line; they exist so the orders stay complete.
void FrameworkInitStep();                                 // start-up, before the option store
void FrameworkInitValueStep(int value);                   // start-up, second step (50)
void FrameworkInitFinishStep();                           // start-up, third step
void FrameworkArchiveModeStep(int overrideFlag);          // archives, with the override flag
void FrameworkDeviceStep(int value);                      // device creation, before the probe (1)
void FrameworkPostDeviceStep();                           // after the device exists
void FrameworkPostDeviceValueStep(int value);             // after the device exists (1)
void FrameworkPostDevicePairStep(int first, int second);  // after the device exists (2, 0)
void FrameworkStartStep();                                // first step of the start callback
void FrameworkStopStep();                                 // late step of the stop callback
void FrameworkShutdownStep();                             // shut-down, first of two
void FrameworkShutdownFinishStep();                       // shut-down, second of two
void FrameworkPostDeviceReleaseStep();                    // shut-down, after the device is destroyed

// Recorded names of files loaded on the library's behalf; no other effect.
void AddLibraryFileName(const char* fileName);
// Called right after a data archive is closed; counted.
void NotifyArchiveClosed();
unsigned GetArchiveClosedCount();
bool IsLibraryFileName(const char* fileName);
// Forgets the recorded names and the archive count.
void ResetLibraryFileNames();

}  // namespace tessera::platform::app
