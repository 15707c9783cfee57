#pragma once
// The TCP provider "TCPN": a game of several machines over TCP. One participant hosts: it listens,
// takes joining clients (each sends its connect request first), and is the turn server. Clients
// speak only to the host. Sockets are non-blocking and polled once per clock update on the main
// thread; nothing runs beside the simulation.
//
// The host builds every turn itself: each kTurnMs of its clock it sends one turn of that turn time
// holding a block per participant with the commands that came in on that participant's
// connection, the block's slot id being that connection's slot. Player messages and checksum
// reports pass through the host, which names their real sender; a client may send nothing else
// (a turn or a host's message from a client is refused and counted).
//
// A host that offers a map reports it ready to itself and to each client that joins (message 43),
// so that every participant opens the map that the game names; it sends record 0's setup blob
// (message 25) to a newcomer and to everyone whenever it changes, and the start of the game goes
// out at the next update, after the setup as it then stands. A client that never reaches the host
// learns it as a failed connect (message 1 {5}).
//
// On the wire every frame is {u32 length L, u8 kind, u8 origin slot, L - 2 bytes}: kinds below 128
// are session messages, the others the provider's own (connect request, commands, player messages
// for chosen slots, leaving). The origin is what the host says; a host ignores a client's.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/connect_request.h"
#include "net/lan_discovery.h"
#include "net/net_provider.h"
#include "net/turn_pacer.h"

namespace tessera {

class TcpProvider final : public NetProvider {
  public:
    static constexpr std::uint16_t kTurnMs = 100;
    static constexpr std::uint32_t kLeadTurns = 2;
    static constexpr std::uint32_t kMaxTurnsPerUpdate = 40;
    // Commands the host keeps for one participant until the next turn; beyond it they are dropped.
    static constexpr std::uint32_t kMaxPendingCommandBytes = 4096;
    static constexpr std::uint32_t kMaxClients = 11;

    TcpProvider();
    ~TcpProvider() override;

    TypeCode Code() const override;
    bool Start(const NetConnectData& data) override;
    void Close(std::uint32_t reason, std::uint32_t value, std::uint32_t extra) override;
    void BeginMessage(MessageBuffer& buffer, NetMessageKind kind) override;
    bool Send(MessageBuffer& buffer) override;
    bool SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) override;
    void Request(NetProviderRequest request) override;
    void RefusePlayer(std::uint8_t slot, std::uint32_t reason) override;
    void FinishLoading() override;
    void Update(std::uint32_t nowMs) override;

    bool IsHost() const { return host_; }
    // The port the host listens on (its own choice when the connect data named 0).
    std::uint16_t Port() const { return port_; }
    std::uint32_t ClientCount() const;
    std::uint32_t TurnsSent() const { return turnsSent_; }
    // A host serves at most this many turns (0: no bound), for games of a fixed length.
    void SetTurnLimit(std::uint32_t turns) { turnLimit_ = turns; }
    // Frames refused from peers: kinds a peer may not send, and bad connect requests.
    std::uint32_t RefusedFrames() const { return refusedFrames_; }
    bool IsAdvertising() const { return advertiser_.running(); }
    // Sends one frame as it stands: for tests that play a misbehaving client.
    void SendRawFrame(std::uint8_t kind, std::span<const std::uint8_t> payload);
    // Stand-ins for the network, for tests and fuzzing that hand the provider bytes through one
    // end of a socket pair: a host takes the connected stream socket as a client that has just
    // connected, as it takes one it accepts; a client given one before Start talks to its host
    // over it in place of the connection Start would open. The provider owns the socket.
    void AdoptClientSocket(int fd);
    void UseHostSocket(int fd);
    // A host that takes its clients only through AdoptClientSocket (a game relayed by the online
    // service): it opens no port that anyone could join past the service. Call before Start.
    void HostWithoutListening() { listens_ = false; }

    struct Peer;

  private:
    void Accept();
    // Sends what the socket takes now; reads nothing.
    void Flush(Peer& peer);
    // Flushes, reads and handles whole frames.
    void Pump(Peer& peer);
    void OnFrame(Peer& peer, std::uint8_t kind, std::uint8_t origin, std::span<const std::uint8_t> payload);
    void OnClientFrame(Peer& peer, std::uint8_t kind, std::span<const std::uint8_t> payload);
    void Join(Peer& peer, std::span<const std::uint8_t> request);
    void Drop(Peer& peer);
    void SendTo(Peer& peer, std::uint8_t kind, std::uint8_t origin, std::span<const std::uint8_t> payload);
    void Broadcast(std::uint8_t kind, std::uint8_t origin, std::span<const std::uint8_t> payload,
                   const Peer* except = nullptr);
    Peer* PeerOfSlot(std::uint8_t slot);
    void ServeTurns(std::uint32_t nowMs);
    void SendTurn();
    void DirectFrom(std::uint8_t sender, std::span<const std::uint8_t> slots,
                    std::span<const std::uint8_t> bytes);
    void SendMessageTo(Peer& peer, const SessionMessage& message);
    SessionMessage MapReadyMessage() const;
    // Sends record 0's setup blob to every client when it changed since it was last sent, else to
    // the newcomer only.
    void ShareSetupBlob(Peer* newcomer);
    void StartGame();
    // The others leave this machine's game, then, when asked, the local player (once).
    void DeliverLeaves(std::span<const std::uint8_t> others, bool ownToo, std::uint32_t reason,
                       std::uint32_t value);
    // A client's host is gone or ended the game for it.
    void HostLeft(std::uint32_t reason, std::uint32_t value);
    // Message id with its value to every client and to this machine.
    void Tell(std::uint8_t id, std::uint32_t value);
    void RunWhenAllLoaded();

    bool host_ = false;
    bool started_ = false;
    TurnPacer pacer_{kTurnMs, kLeadTurns, kMaxTurnsPerUpdate};
    int listenFd_ = -1;
    bool listens_ = true;
    // A client's connection to its host handed in before Start; -1 once Start took it.
    int givenHostFd_ = -1;
    std::uint16_t port_ = 0;
    std::uint8_t localSlot_ = 0;
    // A client's other participants as its host named them, the host among them.
    std::vector<std::uint8_t> otherSlots_;
    // A client heard its host start the game.
    bool gameBegun_ = false;
    // This machine's player left its game: nothing delivers its leave again.
    bool ownLeft_ = false;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<std::uint8_t> hostCommands_;
    std::uint8_t nextSlot_ = 2;
    NetConnectData data_;
    // This machine's own connect request, read once: a host checks each joining one against it.
    ConnectRequest ownRequest_;
    bool ownRequestReadable_ = false;
    std::uint32_t turnsSent_ = 0;
    std::uint32_t turnLimit_ = 0;
    std::uint32_t refusedFrames_ = 0;
    std::vector<std::uint8_t> sharedBlob_;
    bool startPending_ = false;
    // Host: the machines load the started game. Client: its word that it loaded is owed.
    bool loading_ = false;
    bool hostLoaded_ = false;
    // A host's game on the local network's lists, while it takes players.
    LanGameAdvertiser advertiser_;
};

std::unique_ptr<NetProvider> MakeTcpProvider();

}  // namespace tessera
