#pragma once
// What the interface does with the session's commands and events: the pause and resume commands
// freeze and free the interface's display, the speed commands change the game speed and the
// replay's time multiplier, the lag and connection-wait events open and close their dialogs, a
// player who leaves while holding the pause ends it, and the speed keys and the window's focus
// send the commands a local game needs. Nothing here changes the simulation: the commands travel
// through the session and these handlers run when every participant executes them.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class GameUI;
class WaitingPlayersDialog;
class WaitNotice;

// The session event codes the handlers hear.
namespace session_handler_event {
inline constexpr std::uint32_t kPlayerLeft = 0x4009007Au;
inline constexpr std::uint32_t kLagList = 0x40090082u;
inline constexpr std::uint32_t kLagPlayerBack = 0x40090083u;
inline constexpr std::uint32_t kLagEnded = 0x40090084u;
inline constexpr std::uint32_t kWaitBegin = 0x40090085u;
inline constexpr std::uint32_t kWaitNotice = 0x40090086u;
inline constexpr std::uint32_t kWaitEnd = 0x40090087u;
inline constexpr std::uint32_t kWaitShow = 0x40090088u;
inline constexpr std::uint32_t kWaitHide = 0x40090089u;
inline constexpr std::uint32_t kTimedPauseEnded = 0x40090092u;
// A notice of the online service: its kind (the value) and two texts.
inline constexpr std::uint32_t kOnlineNotice = 0x400900DEu;
}  // namespace session_handler_event

// The handler numbers the session hands back with each of them.
namespace session_handler {
inline constexpr std::int32_t kOnlineNotice = 2;
inline constexpr std::int32_t kPause = 3;
inline constexpr std::int32_t kResume = 4;
inline constexpr std::int32_t kTimedPauseEnd = 5;
inline constexpr std::int32_t kSetSpeed = 6;
inline constexpr std::int32_t kFaster = 7;
inline constexpr std::int32_t kSlower = 8;
inline constexpr std::int32_t kReplayFaster = 9;
inline constexpr std::int32_t kReplaySlower = 10;
inline constexpr std::int32_t kPlayerLeft = 11;
inline constexpr std::int32_t kLagList = 12;
inline constexpr std::int32_t kLagEnded = 13;
inline constexpr std::int32_t kLagPlayerBack = 14;
inline constexpr std::int32_t kWaitBegin = 15;
inline constexpr std::int32_t kWaitNotice = 16;
inline constexpr std::int32_t kWaitEnd = 17;
inline constexpr std::int32_t kWaitShow = 18;
inline constexpr std::int32_t kWaitHide = 19;
}  // namespace session_handler

// A player the game waits for and for how long (milliseconds).
struct LaggingPlayer {
    std::uint8_t player = 0;
    std::uint32_t waitingMs = 0;
};

class SessionHandlers final : public platform::objects::EventListener {
  public:
    // A connection wait shows its dialog only when it lasts this long.
    static constexpr float kWaitDialogDelaySeconds = 4.0f;
    // The lag dialog lists at most this many players.
    static constexpr std::size_t kLagListLimit = 12;
    static constexpr std::uint32_t kMaxSpeedIndex = 2;
    // Player 255: a pause or resume of nobody (the session's timed pause).
    static constexpr std::uint8_t kNoPlayer = 255;

    explicit SessionHandlers(GameUI& ui);
    ~SessionHandlers();
    SessionHandlers(const SessionHandlers&) = delete;
    SessionHandlers& operator=(const SessionHandlers&) = delete;

    // Registers with the session's records (the online service's notices only when the session
    // runs on that service); Remove takes every registration back.
    void Install();
    void Remove();

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    // The wait dialog's delay, on the interface's clock (seconds).
    void Poll(float now);

    // The display's pause: paused with display, latch holds it against an ordinary resume.
    void SetPaused(bool paused, std::uint8_t player, bool display, bool resumeValue, bool latch);
    // "+" or "=" raise the speed, "-" or "_" lower it (the replay's multiplier while a replay
    // runs); 1 when the character was one of them and used.
    int OnCharacter(std::uint32_t character);
    // The window's focus: a local game pauses when it loses it and resumes when it comes back.
    int OnActivation(bool active);
    // The Pause key pauses the game, or resumes the game it paused, for a player who may pause
    // (a network game counts each player's pauses); a pause it made outlasts the focus going and
    // coming back. False during a replay, whose panel pauses it.
    bool OnPauseKey();

    bool pausedByCommand() const { return pausedByCommand_; }
    bool pauseHeldA() const { return pauseHeldA_; }
    bool pauseHeldB() const { return pauseHeldB_; }
    bool lagDialogShown() const { return lagShown_; }
    const std::vector<LaggingPlayer>& laggingPlayers() const { return lagging_; }
    bool waitDialogShown() const { return waitShown_; }
    bool waitTimerPending() const { return waitDueAt_ >= 0.0f; }
    std::uint32_t speedIndex() const;
    // The lag dialog, made from its definition when it first opens; null before or without one.
    WaitingPlayersDialog* lagDialog() const { return lagDialog_.Get(); }
    // The connection wait's notice, shown while the wait dialog is.
    const WaitNotice& waitNotice() const { return *waitNotice_; }

  private:
    void OnSpeedCommand(std::int32_t handler, std::uint8_t value);
    // The line among the game's messages that names the game speed now in force.
    void ShowSpeedLine(std::uint32_t index);
    void OnReplaySpeed(bool faster);
    void OnLagList(const platform::objects::Event& event);
    void OnOnlineNotice(const platform::objects::Event& event);
    void ShowLagDialog(bool on);
    void FillLagDialog();
    void ShowWaitDialog(bool on);
    void ShowPauseLine(bool paused, std::uint8_t player);
    void SetDisplayPaused(bool paused, bool resumeValue);

    GameUI& ui_;
    bool installed_ = false;
    bool noticesHeard_ = false;
    bool pausedByCommand_ = false;
    bool displayPaused_ = false;
    bool pauseHeldA_ = false;
    bool pauseHeldB_ = false;
    bool lagShown_ = false;
    platform::objects::RefPtr<WaitingPlayersDialog> lagDialog_;
    std::vector<LaggingPlayer> lagging_;
    bool waitShown_ = false;
    std::unique_ptr<WaitNotice> waitNotice_;
    // When the wait dialog is due; negative while no wait is pending.
    float waitDueAt_ = -1.0f;
};

}  // namespace tessera
