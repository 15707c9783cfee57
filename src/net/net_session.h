#pragma once
// The network session's life-cycle steps. Until the session is built, NetSessionCreate stores a
// placeholder session (no provider, no connection) in entry 2 of the game context, and every
// query answers as without a remote session.

#include <cstdint>

namespace tessera {

// Creates the session and stores it in context entry 2; needs the game context. Registers the
// session's fatal-error hook with the error reporter.
void NetSessionCreate();
// Destroys the session in entry 2 and clears the entry; safe when none exists.
void NetSessionDestroy();
// Makes the session write its state file; reached only through the error reporter's fatal code.
void NetSessionFatalErrorHook();
// How often the state file was written (diagnostics and tests).
std::uint32_t GetNetSessionStateFileWrites();

// True when a session exists and its provider is neither loopback nor none.
bool NetIsRemoteGame();
// The session's time multiplier (1 to 8), 0 without a session.
int NetGetTimeMultiplier();

}  // namespace tessera
