#pragma once
// The network lobby's rules, apart from its frames: whether the host may start with the slots as
// they stand, the countdown every participant sees once the start is asked for, and what a chat
// line becomes before it is sent or shown.

#include <cstdint>
#include <string>

#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera::frontend {

enum class LobbyStartCheck : std::uint8_t { kStart, kOnlyOnePlayer, kOneTeam, kTooFewPlaying };

// Taken slots count as players, those on team 12 as players who do not play. A saved game
// (mode 0) starts whoever is there; any other mode needs two playing players on two teams.
LobbyStartCheck CheckLobbyStart(const SetupSlotList& list, std::uint32_t mode);

// The countdown in whole steps: each step appends a line with the time left, and near the end
// first leaving and then the slots are locked. The step after the last line ends it silently.
class LobbyCountdown {
  public:
    static constexpr std::uint32_t kStepMs = 1000;
    static constexpr std::uint32_t kTotalMs = 5000;
    // From this much time left nothing in the setup changes any more.
    static constexpr std::uint32_t kLockSlotsMs = 2000;

    struct Step {
        bool ended = false;
        // Leaving the lobby is no longer possible from this step on.
        bool lockLeaving = false;
        // The slots are frozen from this step on.
        bool lockSlots = false;
        // The seconds to show (when not ended).
        std::uint32_t secondsLeft = 0;
    };

    void Reset() { elapsedMs_ = 0; }
    Step Advance();
    std::uint32_t elapsedMs() const { return elapsedMs_; }

  private:
    std::uint32_t elapsedMs_ = 0;
};

// A chat line as it may travel and be shown: markup stripped and cut to 255 characters (the
// lobby text's room less its terminator). Empty when nothing is left to say.
std::string MakeLobbyChatText(const char* text, std::size_t length);

}  // namespace tessera::frontend
