#pragma once
// What the replay targets share: quiet logs, and a session in a fresh game context on a clock the
// target drives, taken down with its game after each input.

#include <cstdint>

#include "base/game_context.h"
#include "base/message_log.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "net/net_session.h"
#include "platform/support/debug_log.h"

namespace replay_fuzz {

inline std::uint32_t& NowMs() {
    static std::uint32_t now = 0;
    return now;
}
inline tessera::NetClock& Clock() {
    static tessera::ManualNetClock clock(NowMs());
    return clock;
}

inline void QuietLogs() {
    static const bool quiet = [] {
        tessera::SetMessageLogEnabled(0);
        tessera::platform::support::SetDebugLogLevel(tessera::platform::support::LogLevel::kError);
        return true;
    }();
    (void)quiet;
}

struct FuzzSession {
    FuzzSession() {
        tessera::CreateGameContext();
        tessera::NetSessionCreate();
        tessera::NetClockPort::Install(Clock());
        NowMs() = 1000;
        session = tessera::GetNetSession();
    }
    ~FuzzSession() {
        tessera::NetSessionDestroy();
        tessera::EndGame();
        tessera::DestroyGameContext();
        tessera::ClearStepTrace();
    }
    // Clock updates of the given length.
    void Frames(int count, std::uint32_t ms) {
        for (int frame = 0; frame < count; ++frame) {
            NowMs() += ms;
            tessera::NetSessionUpdateCallback(0, nullptr);
        }
    }
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;
    tessera::NetSession* session = nullptr;
};

}  // namespace replay_fuzz
