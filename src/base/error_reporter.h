#pragma once
// The two callbacks the life cycle hands the base support library: the error reporter, which
// writes one line per reported error to a log file and reacts to the two fatal codes, and the
// notification forwarder.

#include <cstdint>

#include "base/port.h"

namespace tessera {

// The codes on which the network session writes its state file.
inline constexpr std::uint32_t kFatalErrorCodeA = 0x85100000u;
inline constexpr std::uint32_t kFatalErrorCodeB = 0x85100084u;

// Releases the cursor clip, writes one line with the code and the four values (for the support
// library's own errors, the text value1 points to) to the log file and, for a fatal code, runs
// OnFatalErrorCode. The log opens on the first report: the file named by the settings
// (kRegistryErrorLogSection / kRegistryErrorLogValue; an empty name turns it off), else
// kDefaultErrorLogName in the user's state folder. Safe from any thread: reports never
// interleave. Returns 1.
int ErrorReporter(std::uint32_t code, std::uintptr_t value1, std::uintptr_t value2, std::uintptr_t value3,
                  std::uintptr_t value4);
// At most once per process: when called on the main thread (the identity StartSubsystems
// stores), runs the network session's fatal-error hook. A first call on another thread uses up
// the one chance.
void OnFatalErrorCode();
// Hands the two values to the current game object; dropped without one. Returns 1.
int ForwardLibraryNotification(std::uintptr_t value1, std::uintptr_t value2);

// The main thread identity: 0 while not set. StartSubsystems stores it as its last act,
// StopSubsystems clears it first.
void SetMainThreadIdentity(std::uint32_t identity);
std::uint32_t GetMainThreadIdentity();

// What the reporter asks of the higher layers (base never includes them), installed by the
// entry at start-up. The defaults do nothing.
class ErrorReporterHooks {
  public:
    virtual ~ErrorReporterHooks() = default;
    // Releases the cursor confinement (graphics device).
    virtual void ReleaseCursor() const {}
    // Makes the network session write its state file.
    virtual void NetSessionFatalError() const {}
    // Hands a library notification to the current game object; false when there is none.
    virtual bool NotifyGame(std::uintptr_t /*value1*/, std::uintptr_t /*value2*/) const { return false; }
};
using ErrorReporterPort = Port<const ErrorReporterHooks>;

// Test support: closes the log file and forgets that it was tried, clears the fatal flag, the
// main thread identity and takes the port back, so a test starts as a fresh process would.
void ResetErrorReporter();

}  // namespace tessera
