#pragma once
// The local loopback provider "LOOP": a game on one machine, single-player games included, played
// through exactly the path of a network game. It answers the setup messages a host would send
// (joined, request ended, game start, game running, the local player leaving) and, while record 0
// runs, sends timed turns without commands: kLoopTurnMs of turn time for each kLoopTurnMs of clock
// time (times the time multiplier), kLoopLeadTurns of them ahead when the game starts running. The
// session's own loopback turns carry the commands with turn time 0.

#include <cstdint>
#include <memory>

#include "net/net_limits.h"
#include "net/net_provider.h"
#include "net/turn_pacer.h"

namespace tessera {

class LoopbackProvider final : public NetProvider {
  public:
    TypeCode Code() const override;
    bool Start(const NetConnectData& data) override;
    void Close(std::uint32_t reason, std::uint32_t value, std::uint32_t extra) override;
    void BeginMessage(MessageBuffer& /*buffer*/, NetMessageKind /*kind*/) override {}
    // Nobody else takes part: turn data and reports go nowhere.
    bool Send(MessageBuffer& /*buffer*/) override { return true; }
    // Only the local player's slot can be reached: the message comes back as message 31.
    bool SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) override;
    void Request(NetProviderRequest request) override;
    void FinishLoading() override;
    void Update(std::uint32_t nowMs) override;

    std::uint32_t TurnsSent() const { return turnsSent_; }

  private:
    void SendTurns(std::uint32_t count);

    bool started_ = false;
    bool loading_ = false;
    TurnPacer pacer_{net_limits::kLoopTurnMs, net_limits::kLoopLeadTurns, net_limits::kLoopMaxTurnsPerUpdate};
    std::uint32_t turnsSent_ = 0;
};

std::unique_ptr<NetProvider> MakeLoopbackProvider();

}  // namespace tessera
