/*
 * Judges the slots in a fixed order of checks, turns whole countdown steps into a number to show
 * and two one-time lock signals, and reduces chat to bounded plain text, all without touching
 * frames or the session.
 */
#include "ui/frontend/lan/lobby_rules.h"

#include <array>
#include <cstring>

#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {
namespace {

constexpr std::uint8_t kObserverTeam = 12;
constexpr std::size_t kChatTextBytes = 256;

}  // namespace

LobbyStartCheck CheckLobbyStart(const SetupSlotList& list, const std::uint32_t mode) {
    std::uint32_t players = 0;
    std::uint32_t playing = 0;
    std::uint8_t firstTeam = 0;
    bool teams = false;
    for (const SetupSlotRecord& slot : list.records) {
        if (slot.state != kSlotOccupied) continue;
        ++players;
        if (slot.team == kObserverTeam) continue;
        if (playing++ == 0) {
            firstTeam = slot.team;
        } else if (slot.team != firstTeam) {
            teams = true;
        }
    }
    // Tested before any count, so a lone player may resume a saved game. Otherwise one occupied
    // slot is refused first, and an empty list falls through to kTooFewPlaying.
    if (mode == kModeSavedGame) return LobbyStartCheck::kStart;
    if (players == 1) return LobbyStartCheck::kOnlyOnePlayer;
    if (playing > 1 && !teams) return LobbyStartCheck::kOneTeam;
    if (playing <= 1) return LobbyStartCheck::kTooFewPlaying;
    return LobbyStartCheck::kStart;
}

LobbyCountdown::Step LobbyCountdown::Advance() {
    Step step;
    elapsedMs_ += kStepMs;
    if (elapsedMs_ >= kTotalMs) {
        step.ended = true;
        return step;
    }
    const std::uint32_t left = kTotalMs - elapsedMs_;
    // Both locks compare for equality, so the totals must stay multiples of kStepMs. The steps
    // leave 4000, 3000 (leaving locks), 2000 (slots lock) and 1000 ms; the fifth ends.
    step.lockLeaving = left == kLockSlotsMs + kStepMs;
    step.lockSlots = left == kLockSlotsMs;
    step.secondsLeft = (left + 500) / 1000;
    return step;
}

std::string MakeLobbyChatText(const char* const text, const std::size_t length) {
    std::array<char, kChatTextBytes> plain{};
    StripTextMarkup(text, length, plain.data(), plain.size());
    plain.back() = '\0';
    return std::string(plain.data(), strnlen(plain.data(), plain.size() - 1));
}

}  // namespace tessera::frontend
