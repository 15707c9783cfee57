#pragma once
// What the setup models ask of the network session, as one small interface: the models are then
// tested against a recording fake, and NetSetupSession speaks to the real session.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"

namespace tessera::frontend {

struct GameDescription;
struct MapPlayers;

// Hands a model's session events and player messages to its HandleEvent under their numbers.
template <typename Model>
class ModelSessionListener final : public platform::objects::EventListener {
  public:
    explicit ModelSessionListener(Model& model) : model_(model) {}
    int OnEvent(std::int32_t value, platform::objects::Event* event) override { return model_.HandleEvent(value, event); }

  private:
    Model& model_;
};

// The sender and the one byte of a setup player message (17, 18, 19); false for anything else.
bool ReadSetupMessageByte(const platform::objects::Event* event, std::uint8_t& player, std::uint8_t& value);

// What a model listens to on its record: the session events get handler numbers 0, 1, ... in
// their order, the direct player messages the numbers after them.
struct SessionSubscription {
    std::span<const std::uint32_t> events;
    std::span<const std::uint8_t> messages;
};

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
    // The local player's network slot, and the info bytes of its session entry (a saved game's
    // host names its seat there, as a joining player does).
    virtual std::uint8_t LocalSlot(int record) = 0;
    virtual std::vector<std::uint8_t> LocalSessionInfo(int record) = 0;
    virtual std::uint8_t SlotOfPlayer(std::uint8_t player, int record) = 0;
    // The name the player in the slot connected with; empty when the slot has no player.
    virtual std::string NameOfSlot(std::uint8_t slot, int record) = 0;
    virtual std::uint32_t TickCount() = 0;
    virtual void Subscribe(platform::objects::EventListener& listener, const SessionSubscription& what,
                           int record) = 0;
    virtual void Unsubscribe(platform::objects::EventListener& listener, const SessionSubscription& what,
                             int record) = 0;
    // The map of the game being started becomes the path: the record's description names it and
    // the game opens it. False when the description cannot take it or the map cannot be opened;
    // otherwise the description as it now stands and the map's players.
    virtual bool ApplyMapPath(const char* path, int record, GameDescription& description, MapPlayers& players) = 0;
    // What the map-file test reports of the map: 0 a map of this program, other kinds as the
    // world tells.
    virtual std::uint32_t MapKind(const char* path) = 0;
    // The game cannot go on: leave it with the reason.
    virtual void LeaveGame(std::uint32_t reason, int record) = 0;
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
    std::vector<std::uint8_t> LocalSessionInfo(int record) override;
    std::uint8_t SlotOfPlayer(std::uint8_t player, int record) override;
    std::string NameOfSlot(std::uint8_t slot, int record) override;
    std::uint32_t TickCount() override;
    void Subscribe(platform::objects::EventListener& listener, const SessionSubscription& what, int record) override;
    void Unsubscribe(platform::objects::EventListener& listener, const SessionSubscription& what,
                     int record) override;
    bool ApplyMapPath(const char* path, int record, GameDescription& description, MapPlayers& players) override;
    std::uint32_t MapKind(const char* path) override;
    void LeaveGame(std::uint32_t reason, int record) override;
};

}  // namespace tessera::frontend
