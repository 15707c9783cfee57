#pragma once
// A network host's wait for the session's word that its game was created (on the live or the
// observer record): the screen's handler hears it once, and the wait ends with the screen.

#include <cstdint>

#include "platform/objects/event_dispatch.h"

namespace tessera::frontend {

class GameCreatedWatch {
  public:
    GameCreatedWatch() = default;
    GameCreatedWatch(const GameCreatedWatch&) = delete;
    GameCreatedWatch& operator=(const GameCreatedWatch&) = delete;
    ~GameCreatedWatch() { Stop(); }

    // The listener's handler hears the creation result; a running wait is replaced.
    void Start(platform::objects::EventListener* listener, std::int32_t handler);
    void Stop();
    bool watching() const { return listener_ != nullptr; }

    // The result the handler heard says the game was created.
    static bool Created(const platform::objects::Event* event);

  private:
    platform::objects::EventListener* listener_ = nullptr;
};

}  // namespace tessera::frontend
