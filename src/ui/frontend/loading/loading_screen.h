#pragma once
// What the loading screen decides while a game loads, apart from its frames: its state, how long
// a map's loading text stays up after loading, who has finished loading, and the progress bar's
// total and shown values. The frame that shows it reads these.
//
// In description mode (the map has a loading screen of its own) a network game keeps the text up
// for its reading time counted from the start of loading, and a single-player game waits for
// Enter or a click however long loading took; in player-list mode loading ends the screen at once.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessera::frontend {

enum class LoadingState : std::uint8_t { kLoading = 0, kWaitingForUser = 1, kWaitingForOthers = 2, kIdle = 3 };

// Reading time, in seconds of the clock: per character and a base, up to a maximum.
inline constexpr float kReadingSecondsPerCharacter = 0.04f;
inline constexpr float kReadingBaseSeconds = 2.0f;
inline constexpr float kReadingMaxSeconds = 15.0f;
float LoadingReadingTime(std::size_t characters);

// The keys that end the wait for the user.
inline constexpr int kKeyEnter = 513;

class LoadingScreenFlow {
  public:
    // finish: the session is told that this machine finished loading.
    LoadingScreenFlow(bool descriptionMode, bool networkGame, float readingTime, float startTime,
                      std::function<void()> finish);

    LoadingState State() const { return state_; }
    bool DescriptionMode() const { return descriptionMode_; }
    bool Finished() const { return finished_; }
    // Seconds the wait timer runs for after loading; 0 when it does not run.
    float TimerSeconds() const { return timerSeconds_; }

    // The session's word that loading finished, at the clock's time.
    void OnLoadingFinished(float now);
    void OnTimer();
    // Enter (513) or a click (any key value when click is set) ends the wait for the user.
    void OnKey(int key, bool click = false);

    // A player reported that it finished loading; false when it was already listed.
    bool AddLoadedPlayer(std::uint8_t player);
    // The players listed since the last call, in the order reported.
    std::vector<std::uint8_t> TakeNewlyLoaded();

  private:
    void Finish();

    bool descriptionMode_;
    bool networkGame_;
    float readingTime_;
    float startTime_;
    std::function<void()> finish_;
    LoadingState state_ = LoadingState::kLoading;
    bool finished_ = false;
    float timerSeconds_ = 0.0f;
    std::vector<std::uint8_t> loaded_;
    std::size_t marked_ = 0;
};

// The progress bar: the loader adds amounts to the total; the bar's shown value follows it in
// steps, a large one while it trails by more than that step.
class LoadingProgress {
  public:
    static constexpr float kLargeStep = 0.05f;
    static constexpr float kSmallStep = 0.005f;

    void Reset() { total_ = shown_ = 0.0f; }
    // A non-zero amount first brings the shown value up to the total.
    void Report(float amount);
    // Advances the shown value once and answers the bar's animation time: min(shown, 1) times
    // the length.
    float Advance(float animationLength);
    float Total() const { return total_; }
    float Shown() const { return shown_; }

  private:
    float total_ = 0.0f;
    float shown_ = 0.0f;
};

// The player list: every listed player of each force in turn, a force's heading before its first
// player when headings tell something (the playing count differs from the force count and there
// is more than one force), then the observers under their own heading. Observers are never placed
// in a force.
struct LoadingListSlot {
    bool listed = false;  // in the game, played by a user or the computer
    bool playing = false;
    bool observer = false;
};
struct LoadingListLine {
    enum Kind : std::uint8_t { kForceHeading, kObserverHeading, kPlayer } kind = kPlayer;
    int number = 0;  // the force from 1, or the player
};
std::vector<LoadingListLine> PlanLoadingPlayerList(const std::array<LoadingListSlot, 12>& slots,
                                                   const std::vector<std::uint32_t>& forceMasks);

// The definition string of a race's text: one each for races 1, 2, 4, 8 and random (32), the
// default for anything else; bit 0x40 does not count.
const char* LoadingRaceStringName(std::uint8_t race);

}  // namespace tessera::frontend
