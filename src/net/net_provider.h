#pragma once
// A provider carries the session's messages between the participants of a game: it connects,
// sends the turn buffer and the session's reports, and hands what it receives back to the session
// with NetDeliverProviderMessage. Every message it delivers names the slot of the connection it
// came in on (0 for what the provider makes up itself); the session accepts the messages that
// only a host may send only from slot 1 or from the provider itself.
//
// A provider that assembles turns (a host) writes each player block's slot id from the
// connection its commands came in on, and the slot id of a message 31 block from its sender's
// connection.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "net/connection_record.h"
#include "net/online_connection.h"
#include "net/session_message.h"

namespace tessera {

class MessageBuffer;

// What a connect hands the provider: the local player and the game it offers or joins, and for a
// network provider whether this machine hosts, where to listen or connect (a numeric address;
// port 0 lets a host choose), and the connect request the session fills in.
struct NetConnectData {
    PlayerInfo player;
    GameDescription description;
    // The map a host offers: a loopback game reports it ready at once (message 43: the path and
    // the launch state 1). Empty for a game that brings no map of its own (a replay).
    std::string mapPath;
    // Bit 0: the game is watched (a replay plays on it), as the setup's watch flags say.
    std::uint8_t watchFlags = 0;
    bool host = false;
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;
    std::vector<std::uint8_t> connectRequest;
    // A network host announces its game on this UDP port of the local network (0: not at all)
    // until the game starts, as a game of this many places under this id.
    std::uint16_t discoveryPort = 0;
    std::uint32_t places = 0;
    std::uint32_t gameId = 0;
};

// The kinds of message the session asks a provider to begin.
enum class NetMessageKind : std::uint8_t { kTurnData, kChecksum, kDirect };

// The requests the screens make of the active record's provider.
enum class NetProviderRequest : std::uint8_t { kStartGame, kRequest1, kRequest2, kRequest3 };

class NetProvider {
  public:
    virtual ~NetProvider() = default;

    virtual TypeCode Code() const = 0;
    // The provider runs from here on and delivers what it receives; false (nothing delivered)
    // when it cannot start, such as a host that cannot listen or an address that does not read.
    virtual bool Start(const NetConnectData& data) = 0;
    // Closes the connection or leaves the game.
    virtual void Close(std::uint32_t reason, std::uint32_t value, std::uint32_t extra) = 0;
    // Prepares a buffer for a message of the kind (may write a header).
    virtual void BeginMessage(MessageBuffer& buffer, NetMessageKind kind) = 0;
    // Sends a prepared buffer (turn data or a report) to every participant.
    virtual bool Send(MessageBuffer& buffer) = 0;
    // Sends a prepared buffer to the listed slots only.
    virtual bool SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) = 0;
    virtual void Request(NetProviderRequest request) = 0;
    // A host turns away a player who joined but has no place (before the game starts): the player
    // hears that it left with the reason as its leave code, and the others that it left. Only a
    // provider that takes joining players has anyone to refuse.
    virtual void RefusePlayer(std::uint8_t /*slot*/, std::uint32_t /*reason*/) {}
    // This machine finished loading the started game. A provider that starts games answers, once
    // every machine has, with message 28 (the game runs); until then each machine's word comes
    // back as message 24 with its slot as the value.
    virtual void FinishLoading() {}
    // Fills a setup blob buffer {u16 length, bytes} with what the provider adds to the setup; the
    // local providers add nothing.
    virtual void FillSetupBlob(std::span<std::uint8_t> /*buffer*/) {}
    // The game's result as the local player leaves: the record's result entries, two texts that
    // say what is reported, and the local player's result record (empty without a local player).
    // Only a provider of a service that keeps results has anyone to tell.
    virtual void Report(std::span<const PlayerResult> /*results*/, const char* /*kind*/, const char* /*form*/,
                        std::span<const std::uint8_t> /*record*/) {}
    // Once per clock update, before the clock runs, with the clock's time.
    virtual void Update(std::uint32_t nowMs) = 0;
    // The connection object a provider keeps with the online service (none for the others).
    virtual NetOnlineConnection* OnlineConnection() { return nullptr; }
    // The number the front end hands the provider (the user's network port setting); a provider
    // that has no use for it ignores it.
    virtual void SetNumber(std::uint32_t /*number*/) {}
};

// Makes the provider of a code; the loopback is built in, the network providers register theirs.
using NetProviderFactory = std::unique_ptr<NetProvider> (*)();
void RegisterNetProvider(TypeCode code, NetProviderFactory factory);
NetProviderFactory FindNetProvider(TypeCode code);

// A message the provider received: it becomes a queued message of record flag 1.
// Answers false when the session dropped it (no session, provider "NONE", or refused).
bool NetDeliverProviderMessage(std::uint8_t id, std::span<const std::uint8_t> payload,
                               std::uint8_t senderSlot);
// The same for a message the provider makes up or read itself, written by its layout first.
bool NetDeliverSessionMessage(const SessionMessage& message, std::uint8_t senderSlot);

}  // namespace tessera
