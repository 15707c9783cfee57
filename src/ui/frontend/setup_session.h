#pragma once
// What the setup models ask of the network session, as one small interface: the models are then
// tested against a recording fake, and NetSetupSession speaks to the real session.

#include <cstdint>
#include <span>

namespace tessera::frontend {

class SetupSession {
  public:
    virtual ~SetupSession() = default;
    // This client may change the record's setup (no provider, or it hosts a record not yet
    // loading).
    virtual bool MayEdit(int record) = 0;
    virtual bool IsHost(int record) = 0;
    // Stores the bytes as the record's game data (reaching every participant); host only.
    virtual void StoreGameData(std::span<const std::uint8_t> bytes, int record) = 0;
    // Tells the provider how many places are open.
    virtual void SetGroupSize(std::uint32_t count) = 0;
    virtual void RefusePlayer(std::uint8_t slot, std::uint32_t reason) = 0;
    virtual void KickPlayer(std::uint8_t slot, std::uint32_t reason) = 0;
    virtual void ReportSetupError(std::uint32_t code) = 0;
    // A direct player message {id, value} to the host.
    virtual void SendToHost(std::uint8_t messageId, std::uint8_t value, int record) = 0;
    // The local player's network slot.
    virtual std::uint8_t LocalSlot(int record) = 0;
    virtual std::uint32_t TickCount() = 0;
};

// The live network session.
class NetSetupSession final : public SetupSession {
  public:
    bool MayEdit(int record) override;
    bool IsHost(int record) override;
    void StoreGameData(std::span<const std::uint8_t> bytes, int record) override;
    void SetGroupSize(std::uint32_t count) override;
    void RefusePlayer(std::uint8_t slot, std::uint32_t reason) override;
    void KickPlayer(std::uint8_t slot, std::uint32_t reason) override;
    void ReportSetupError(std::uint32_t code) override;
    void SendToHost(std::uint8_t messageId, std::uint8_t value, int record) override;
    std::uint8_t LocalSlot(int record) override;
    std::uint32_t TickCount() override;
};

}  // namespace tessera::frontend
