#include "net/net_session.h"

#include <atomic>
#include <memory>

#include "base/error_reporter.h"
#include "base/game_context.h"
#include "base/step_trace.h"
#include "platform/support/debug_log.h"

namespace tessera {
namespace {

// Stands in for the session: no provider (so never remote), time multiplier 1.
class PlaceholderSession final : public ContextEntry {
  public:
    std::uint32_t Checksum() const override { return 0; }
    int timeMultiplier() const { return 1; }
};

std::unique_ptr<PlaceholderSession>& OwnedSession() {
    static std::unique_ptr<PlaceholderSession> session;
    return session;
}

std::atomic<std::uint32_t> gStateFileWrites{0};

PlaceholderSession* CurrentSession() {
    // Only the session made here counts; the entry may be gone with its context.
    PlaceholderSession* const owned = OwnedSession().get();
    return owned != nullptr && GetContextEntry(kContextNetSession) == owned ? owned : nullptr;
}

}  // namespace

void NetSessionCreate() {
    TraceStep("NetSessionCreate");
    if (GetGameContext() == nullptr) return;
    if (CurrentSession() == nullptr) {
        OwnedSession() = std::make_unique<PlaceholderSession>();
        SetContextEntry(kContextNetSession, OwnedSession().get());
    }
    SetNetSessionFatalErrorHook(NetSessionFatalErrorHook);
}

void NetSessionDestroy() {
    TraceStep("NetSessionDestroy");
    SetNetSessionFatalErrorHook(nullptr);
    if (CurrentSession() != nullptr) SetContextEntry(kContextNetSession, nullptr);
    OwnedSession().reset();
}

void NetSessionFatalErrorHook() {
    // The placeholder has no state worth a file; the real session writes its state here.
    gStateFileWrites.fetch_add(1);
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "network session: state file written");
}

std::uint32_t GetNetSessionStateFileWrites() {
    return gStateFileWrites.load();
}

bool NetIsRemoteGame() {
    return false;
}

int NetGetTimeMultiplier() {
    const PlaceholderSession* const session = CurrentSession();
    return session != nullptr ? session->timeMultiplier() : 0;
}

}  // namespace tessera
