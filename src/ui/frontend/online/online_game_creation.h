#pragma once
// The wait of a screen that asks the online service to host a game: the service's answer and the
// session's word that the game was made on this machine both have to come before the lobby
// shows; either refusing ends the wait, and a seat the service gave is then given up.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/objects/event_dispatch.h"

namespace tessera {

struct GameDescription;

// What the two results of a creation (the service's answer and the session's word that the game
// was made, each empty until it has come) lead to: either refusing ends it at once.
enum class CreationStep : std::uint8_t { kWait, kLobby, kFail };
CreationStep NextCreationStep(std::optional<std::uint32_t> serviceResult,
                              std::optional<std::uint32_t> sessionResult);
// The message a failed creation shows: the service's refusal when it refused, else the generic one.
const char* GameCreationFailureString(std::uint32_t serviceResult);

class OnlineGameCreation {
  public:
    // The results reach the screen as events of the handler number; it hands them to Answer.
    OnlineGameCreation(platform::objects::EventListener& screen, std::int32_t handler)
        : screen_(screen), handler_(handler) {}
    ~OnlineGameCreation();
    OnlineGameCreation(const OnlineGameCreation&) = delete;
    OnlineGameCreation& operator=(const OnlineGameCreation&) = delete;

    // Asks the service to host the game of the entry (a saved game's host at its saved seat);
    // kFail (nothing left waiting) when the request cannot be sent.
    CreationStep Start(const GameDescription& entry, std::uint8_t places, const std::string& mapPath,
                       std::uint32_t hostSeat = 0);
    // One result; kLobby or kFail end the wait (on kFail failureString() names the message).
    CreationStep Answer(platform::objects::Event* event);
    // Gives up a wait still running (the screen goes away).
    void Abandon();

    bool running() const { return running_; }
    const char* failureString() const;

  private:
    CreationStep Next();
    void StopWatch();

    platform::objects::EventListener& screen_;
    std::int32_t handler_;
    bool running_ = false;
    std::optional<std::uint32_t> serviceResult_;
    std::optional<std::uint32_t> sessionResult_;
};

}  // namespace tessera
