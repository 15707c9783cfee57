#pragma once
// A single-player game hosted from a screen: the loopback provider hosts the request, and once the
// session has created the game and its start request has ended, the screen is told the game is
// ready (the game start of the session then switches to the launch row). A refusal on the way
// resets the provider and tells the screen which text says why.

#include <cstdint>

#include "platform/objects/event_dispatch.h"

namespace tessera::frontend {

struct HostedGameRequest;

class LoopbackGameHost final : public platform::objects::EventListener {
  public:
    class Client {
      public:
        virtual void OnHostedGameReady() = 0;
        // The definition string that says why.
        virtual void OnHostedGameFailed(const char* stringName) = 0;

      protected:
        ~Client() = default;
    };

    explicit LoopbackGameHost(Client& client) : client_(client) {}
    ~LoopbackGameHost();
    LoopbackGameHost(const LoopbackGameHost&) = delete;
    LoopbackGameHost& operator=(const LoopbackGameHost&) = delete;

    // False (the provider reset, nothing registered) when the provider does not host it.
    bool Host(const HostedGameRequest& request);
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void Unregister();
    void Fail(const char* stringName);

    Client& client_;
};

}  // namespace tessera::frontend
