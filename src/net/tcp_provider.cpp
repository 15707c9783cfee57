#include "net/tcp_provider.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "base/game_utilities.h"
#include "base/message_log.h"
#include "net/net_limits.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "net/turn_decoder.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

constexpr int kLogLevel = 5;
// The provider's own frame kinds.
constexpr std::uint8_t kFrameConnect = 200;
constexpr std::uint8_t kFrameCommands = 201;
constexpr std::uint8_t kFrameDirect = 202;
constexpr std::uint8_t kFrameLeave = 203;
constexpr std::uint32_t kFrameHeaderBytes = 6;
constexpr std::uint32_t kMaxFrameBytes = net_limits::kMaxMessageBytes + 2;
// Output a peer may leave unread before it is dropped.
constexpr std::size_t kMaxOutputBytes = 8u * 1024 * 1024;
constexpr std::uint32_t kMaxAcceptsPerUpdate = 4;
constexpr std::uint32_t kMaxReadsPerUpdate = 64;
// How long closing waits, at most, for what is still to be sent to every peer.
constexpr std::uint32_t kCloseWaitMs = 200;

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Bytes waiting to be sent or handled. What is consumed from the front only moves a mark, so a
// partial send or a handled frame copies nothing; the storage is compacted once the consumed
// part is large and at least half of it.
class ByteQueue {
  public:
    const std::uint8_t* Data() const { return bytes_.data() + start_; }
    std::size_t Size() const { return bytes_.size() - start_; }
    bool Empty() const { return Size() == 0; }
    void Append(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void Push(std::uint8_t byte) { bytes_.push_back(byte); }
    void Consume(std::size_t count) {
        start_ += std::min(count, Size());
        if (start_ == bytes_.size()) {
            bytes_.clear();
            start_ = 0;
        } else if (start_ >= kCompactBytes && 2 * start_ >= bytes_.size()) {
            bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
    }

  private:
    static constexpr std::size_t kCompactBytes = 64 * 1024;
    std::vector<std::uint8_t> bytes_;
    std::size_t start_ = 0;
};

}  // namespace

struct TcpProvider::Peer {
    int fd = -1;
    std::uint8_t slot = 0;  // 0 until joined
    bool connecting = false;
    bool closed = false;
    PlayerInfo player;
    ByteQueue in;
    ByteQueue out;
    std::vector<std::uint8_t> commands;
    // Finished loading the started game.
    bool loaded = false;
};

TcpProvider::TcpProvider() = default;

TcpProvider::~TcpProvider() {
    for (const auto& peer : peers_) {
        if (peer->fd >= 0) ::close(peer->fd);
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    if (givenHostFd_ >= 0) ::close(givenHostFd_);
}

TypeCode TcpProvider::Code() const {
    return net_names::kProviderTcp;
}

std::uint32_t TcpProvider::ClientCount() const {
    return static_cast<std::uint32_t>(std::count_if(
        peers_.begin(), peers_.end(), [](const auto& p) { return p->slot != 0 && !p->closed; }));
}

bool TcpProvider::Start(const NetConnectData& data) {
    data_ = data;
    host_ = data.host;
    localSlot_ = 0;
    otherSlots_.clear();
    gameBegun_ = false;
    ownLeft_ = false;
    ownRequestReadable_ = ReadConnectRequest(data.connectRequest, ownRequest_);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(data.port);
    if (inet_pton(AF_INET, data.address.c_str(), &address.sin_addr) != 1) {
        LogMessageF(kLogLevel, "tcp provider: not a numeric address");
        return false;
    }
    // A client must name the host's port; only a host may let the system choose.
    if (!host_ && data.port == 0) return false;
    const bool givenConnection = !host_ && givenHostFd_ >= 0;
    const bool listens = host_ && listens_;
    const int fd = givenConnection     ? std::exchange(givenHostFd_, -1)
                   : host_ && !listens ? -1
                                       : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 && !(host_ && !listens)) return false;
    if (fd >= 0) SetNonBlocking(fd);
    if (host_) {
        if (listens) {
            int one = 1;
            setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(fd, 8) != 0) {
                LogMessageF(kLogLevel, "tcp provider: cannot listen (errno %d)", errno);
                ::close(fd);
                return false;
            }
            socklen_t length = sizeof address;
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
            port_ = ntohs(address.sin_port);
            listenFd_ = fd;
        }
        started_ = true;
        localSlot_ = kHostSlot;
        SessionMessage joined(session_id::kSetupJoined);
        joined.value = 1;
        joined.slot = kHostSlot;
        joined.player = data.player;
        joined.description = data.description;
        NetDeliverSessionMessage(joined, 0);
        // The host has its map: it is ready as soon as the game is.
        if (!data.mapPath.empty()) NetDeliverSessionMessage(MapReadyMessage(), 0);
        if (data.discoveryPort != 0) {
            LanGameAdvert advert;
            advert.gameId = data.gameId;
            advert.port = port_;
            advert.taken = 1;
            advert.total = data.places;
            advert.entry = data.description;
            if (!advertiser_.Start(data.discoveryPort, advert))
                LogMessageF(kLogLevel, "tcp provider: the game cannot be announced (errno %d)", errno);
        }
        return true;
    }
    if (!givenConnection && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        LogMessageF(kLogLevel, "tcp provider: cannot connect (errno %d)", errno);
        ::close(fd);
        return false;
    }
    port_ = data.port;
    started_ = true;
    auto peer = std::make_unique<Peer>();
    peer->fd = fd;
    peer->slot = kHostSlot;
    peer->connecting = true;
    // The request goes out first, once the connection stands.
    SendTo(*peer, kFrameConnect, 0, data.connectRequest);
    peers_.push_back(std::move(peer));
    return true;
}

SessionMessage TcpProvider::MapReadyMessage() const {
    SessionMessage ready(session_id::kMapReady);
    ready.texts = {data_.mapPath, "1"};
    return ready;
}

void TcpProvider::SendMessageTo(Peer& peer, const SessionMessage& message) {
    MemoryStream out;
    if (WriteSessionMessage(message, out)) SendTo(peer, message.id, kHostSlot, WrittenBytes(out));
}

void TcpProvider::ShareSetupBlob(Peer* newcomer) {
    std::uint16_t length = 0;
    std::array<std::uint8_t, net_limits::kSetupBlobBytes> bytes{};
    // Nothing to share before the host's setup has made one.
    if (!NetGetSetupBlob(length, bytes, kGameRecord) || length == 0) return;
    SessionMessage blob(session_id::kSetupBlob);
    blob.bytes.assign(bytes.begin(), bytes.begin() + length);
    if (blob.bytes == sharedBlob_) {
        if (newcomer != nullptr) SendMessageTo(*newcomer, blob);
        return;
    }
    sharedBlob_ = blob.bytes;
    for (const auto& peer : peers_) {
        if (peer->slot != 0 && !peer->closed) SendMessageTo(*peer, blob);
    }
}

void TcpProvider::SendTo(Peer& peer, std::uint8_t kind, std::uint8_t origin,
                         std::span<const std::uint8_t> payload) {
    if (peer.closed || payload.size() + 2 > kMaxFrameBytes) return;
    if (peer.out.Size() > kMaxOutputBytes) {
        LogMessageF(kLogLevel, "tcp provider: slot %u reads nothing; dropped", unsigned{peer.slot});
        Drop(peer);
        return;
    }
    const auto length = static_cast<std::uint32_t>(payload.size() + 2);
    for (int n = 0; n < 4; ++n) peer.out.Push(static_cast<std::uint8_t>(length >> (8 * n)));
    peer.out.Push(kind);
    peer.out.Push(origin);
    peer.out.Append(payload);
}

void TcpProvider::Broadcast(std::uint8_t kind, std::uint8_t origin, std::span<const std::uint8_t> payload,
                            const Peer* except) {
    for (const auto& peer : peers_) {
        if (peer.get() != except && peer->slot != 0) SendTo(*peer, kind, origin, payload);
    }
}

TcpProvider::Peer* TcpProvider::PeerOfSlot(std::uint8_t slot) {
    for (const auto& peer : peers_) {
        if (peer->slot == slot && !peer->closed) return peer.get();
    }
    return nullptr;
}

void TcpProvider::SendRawFrame(std::uint8_t kind, std::span<const std::uint8_t> payload) {
    if (!host_ && !peers_.empty()) SendTo(*peers_.front(), kind, 0, payload);
}

void TcpProvider::BeginMessage(MessageBuffer& buffer, NetMessageKind kind) {
    // One byte that says what the buffer holds; Send reads it back.
    buffer.WriteUInt8(static_cast<std::uint8_t>(kind));
}

bool TcpProvider::Send(MessageBuffer& buffer) {
    if (!started_ || buffer.Length() == 0) return false;
    const auto kind = static_cast<NetMessageKind>(buffer.Data()[0]);
    const std::span<const std::uint8_t> body(buffer.Data() + 1, buffer.Length() - 1);
    switch (kind) {
        case NetMessageKind::kTurnData:
            if (body.empty()) return true;
            if (host_) {
                if (hostCommands_.size() + body.size() <= kMaxPendingCommandBytes)
                    hostCommands_.insert(hostCommands_.end(), body.begin(), body.end());
            } else if (!peers_.empty()) {
                SendTo(*peers_.front(), kFrameCommands, 0, body);
            }
            return true;
        case NetMessageKind::kChecksum:
            if (host_) {
                Broadcast(session_id::kChecksum, kHostSlot, body);
            } else if (!peers_.empty()) {
                SendTo(*peers_.front(), session_id::kChecksum, 0, body);
            }
            return true;
        case NetMessageKind::kDirect:
            break;
    }
    return false;
}

bool TcpProvider::SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) {
    if (!started_ || buffer.Length() == 0 || slots.empty() || slots.size() > 255) return false;
    const std::span<const std::uint8_t> body(buffer.Data() + 1, buffer.Length() - 1);
    if (host_) {
        DirectFrom(kHostSlot, slots, body);
        return true;
    }
    if (peers_.empty()) return false;
    MemoryStream out;
    out.WriteUInt8(static_cast<std::uint8_t>(slots.size()));
    out.WriteBytes(slots.data(), static_cast<std::uint32_t>(slots.size()));
    out.WriteBytes(body.data(), static_cast<std::uint32_t>(body.size()));
    SendTo(*peers_.front(), kFrameDirect, 0, WrittenBytes(out));
    return true;
}

void TcpProvider::DirectFrom(std::uint8_t sender, std::span<const std::uint8_t> slots,
                             std::span<const std::uint8_t> bytes) {
    MemoryStream block;
    if (!WriteTurnBlock(block, sender, bytes)) return;
    // Each slot gets the message once: a list that names one slot many times would have its
    // connection's output grow by the whole message for each (up to 255 times 64 KB), and the
    // slot dropped for it.
    std::array<bool, 256> reached{};
    for (const std::uint8_t slot : slots) {
        if (std::exchange(reached[slot], true)) continue;
        if (slot == kHostSlot) {
            NetDeliverProviderMessage(session_id::kPlayerMessages, WrittenBytes(block),
                                      sender == kHostSlot ? 0 : sender);
        } else if (Peer* const peer = PeerOfSlot(slot)) {
            SendTo(*peer, session_id::kPlayerMessages, sender, WrittenBytes(block));
        }
    }
}

void TcpProvider::Request(NetProviderRequest request) {
    // The start goes out at the next update, after the setup as it then stands.
    if (started_ && host_ && request == NetProviderRequest::kStartGame) startPending_ = true;
}

void TcpProvider::RefusePlayer(const std::uint8_t slot, const std::uint32_t reason) {
    Peer* const peer = host_ && !loading_ && !NetIsGameRunning(kGameRecord) ? PeerOfSlot(slot) : nullptr;
    if (peer == nullptr || peer->closed) return;
    LogMessageF(kLogLevel, "tcp provider: slot %u is refused (reason %u)", unsigned{slot}, reason);
    // The player hears that it left with the reason as its leave code, as a host that ends the
    // game tells it; then its connection goes, which tells everyone else that it left.
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = slot;
    left.words[0] = reason;
    MemoryStream out;
    if (WriteSessionMessage(left, out)) SendTo(*peer, session_id::kPlayerLeft, kHostSlot, WrittenBytes(out));
    Flush(*peer);
    if (!peer->closed) ::shutdown(peer->fd, SHUT_WR);
    Drop(*peer);
}

void TcpProvider::StartGame() {
    startPending_ = false;
    // A started game takes nobody more.
    advertiser_.Stop();
    ShareSetupBlob(nullptr);
    MemoryStream ended;
    ended.WriteUInt32(1);
    NetDeliverProviderMessage(session_id::kRequestEnded, WrittenBytes(ended), 0);
    // The game runs once every machine has loaded it.
    loading_ = true;
    hostLoaded_ = false;
    for (const auto& peer : peers_) peer->loaded = false;
    Tell(session_id::kGameStart, 1);
}

void TcpProvider::Tell(const std::uint8_t id, const std::uint32_t value) {
    SessionMessage message(id);
    message.value = value;
    MemoryStream out;
    if (!WriteSessionMessage(message, out)) return;
    Broadcast(id, kHostSlot, WrittenBytes(out));
    NetDeliverProviderMessage(id, WrittenBytes(out), 0);
}

void TcpProvider::FinishLoading() {
    if (!started_) return;
    if (!host_) {
        // The host answers for this machine's slot, whatever the frame says.
        MemoryStream out;
        SessionMessage loaded(session_id::kPlayerLoaded);
        loaded.value = localSlot_;
        if (loading_ && localSlot_ != 0 && WriteSessionMessage(loaded, out)) {
            SendRawFrame(session_id::kPlayerLoaded, WrittenBytes(out));
            loading_ = false;
        }
        return;
    }
    if (!loading_ || hostLoaded_) return;
    hostLoaded_ = true;
    Tell(session_id::kPlayerLoaded, kHostSlot);
    RunWhenAllLoaded();
}

void TcpProvider::RunWhenAllLoaded() {
    if (!loading_ || !hostLoaded_) return;
    for (const auto& peer : peers_) {
        if (peer->slot != 0 && !peer->closed && !peer->loaded) return;
    }
    loading_ = false;
    Tell(session_id::kGameRunning, 1);
}

void TcpProvider::Close(std::uint32_t reason, std::uint32_t value, std::uint32_t /*extra*/) {
    if (!started_) return;
    started_ = false;
    loading_ = false;
    startPending_ = false;
    advertiser_.Stop();
    pacer_.Stop();
    std::vector<std::uint8_t> others;
    for (const auto& peer : peers_) {
        if (peer->slot == 0 || peer->closed) continue;
        if (host_) {
            // The host leaving ends the game for everyone.
            SessionMessage left(session_id::kPlayerLeft);
            left.slot = peer->slot;
            left.words[0] = reason;
            MemoryStream out;
            if (WriteSessionMessage(left, out))
                SendTo(*peer, session_id::kPlayerLeft, kHostSlot, WrittenBytes(out));
            // Whoever stays, this machine's game has nobody else once it leaves.
            others.push_back(peer->slot);
        } else {
            SendTo(*peer, kFrameLeave, 0, {});
        }
    }
    // A client's game holds every participant the host named, not only the host.
    if (!host_) others = std::exchange(otherSlots_, {});
    // What is pending goes out before the connections close, within one bounded wait for all.
    for (std::uint32_t waitedMs = 0; waitedMs < kCloseWaitMs; ++waitedMs) {
        bool pending = false;
        for (const auto& peer : peers_) {
            if (peer->slot == 0 || peer->closed) continue;
            Flush(*peer);
            pending = pending || (!peer->closed && !peer->out.Empty());
        }
        if (!pending) break;
        ::usleep(1000);
    }
    for (const auto& peer : peers_) {
        if (peer->slot != 0 && !peer->closed) ::shutdown(peer->fd, SHUT_WR);
    }
    for (const auto& peer : peers_) {
        if (peer->fd >= 0) ::close(peer->fd);
    }
    peers_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    DeliverLeaves(others, true, reason, value);
}

void TcpProvider::DeliverLeaves(const std::span<const std::uint8_t> others, const bool ownToo,
                                const std::uint32_t reason, const std::uint32_t value) {
    // As a host's word would: the others leave this machine's game, then the local player, so that
    // its game decides the others' results before its own.
    for (const std::uint8_t slot : others) {
        SessionMessage left(session_id::kPlayerLeft);
        left.slot = slot;
        NetDeliverSessionMessage(left, 0);
    }
    // The local player leaves once: a later close has nobody left to deliver.
    if (!ownToo || localSlot_ == 0 || ownLeft_) return;
    ownLeft_ = true;
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = localSlot_;
    left.words[0] = reason;
    left.words[1] = value;
    NetDeliverSessionMessage(left, 0);
}

void TcpProvider::HostLeft(const std::uint32_t reason, const std::uint32_t value) {
    // Everyone the host named leaves this machine's game, the host among them. A lobby ends with
    // its host; a game under way goes on with this machine's player, who leaves it only when this
    // machine leaves (Close), so that the game's rules decide the others' leaving as any leave.
    DeliverLeaves(std::exchange(otherSlots_, {}), !gameBegun_, reason, value);
}

void TcpProvider::Accept() {
    if (listenFd_ < 0) return;
    for (std::uint32_t n = 0; n < kMaxAcceptsPerUpdate; ++n) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        AdoptClientSocket(fd);
    }
}

void TcpProvider::AdoptClientSocket(const int fd) {
    if (peers_.size() >= kMaxClients) {
        ::close(fd);
        return;
    }
    SetNonBlocking(fd);
    auto peer = std::make_unique<Peer>();
    peer->fd = fd;
    peers_.push_back(std::move(peer));
}

void TcpProvider::UseHostSocket(const int fd) {
    if (givenHostFd_ >= 0) ::close(givenHostFd_);
    givenHostFd_ = fd;
}

void TcpProvider::Drop(Peer& peer) {
    if (peer.closed) return;
    peer.closed = true;
    if (peer.fd >= 0) ::close(peer.fd);
    peer.fd = -1;
    if (!host_) {
        if (!started_) return;
        if (localSlot_ == 0) {
            // The host was never reached, or went before it answered: the connect failed.
            SessionMessage failed(session_id::kConnectFailed);
            failed.value = 5;
            NetDeliverSessionMessage(failed, 0);
            return;
        }
        HostLeft(1, 0);
        return;
    }
    if (peer.slot == 0) return;
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = peer.slot;
    left.words[0] = 1;
    MemoryStream out;
    if (!WriteSessionMessage(left, out)) return;
    Broadcast(session_id::kPlayerLeft, kHostSlot, WrittenBytes(out), &peer);
    NetDeliverProviderMessage(session_id::kPlayerLeft, WrittenBytes(out), 0);
}

void TcpProvider::Flush(Peer& peer) {
    while (!peer.closed && !peer.out.Empty()) {
        const ssize_t sent = ::send(peer.fd, peer.out.Data(), peer.out.Size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN) return;
            Drop(peer);
            return;
        }
        peer.connecting = false;
        peer.out.Consume(static_cast<std::size_t>(sent));
    }
}

void TcpProvider::Pump(Peer& peer) {
    if (peer.closed) return;
    if (peer.connecting) {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(peer.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            LogMessageF(kLogLevel, "tcp provider: connect failed (errno %d)", error);
            Drop(peer);
            return;
        }
        // Still in progress: a send fails with EAGAIN or ENOTCONN until it stands.
    }
    Flush(peer);
    if (peer.closed) return;
    std::uint8_t chunk[16384];
    // A peer's last frames often come with the end of its stream: they are handled before it goes.
    bool ended = false;
    for (std::uint32_t n = 0; n < kMaxReadsPerUpdate; ++n) {
        const ssize_t got = ::recv(peer.fd, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN)) break;
        if (got <= 0) {
            ended = true;
            break;
        }
        peer.connecting = false;
        peer.in.Append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(got)));
    }
    std::size_t at = 0;
    while (!peer.closed && peer.in.Size() - at >= kFrameHeaderBytes) {
        MemoryStream header(peer.in.Data() + at, kFrameHeaderBytes);
        const std::uint32_t length = header.ReadUInt32();
        if (length < 2 || length > kMaxFrameBytes) {
            LogMessageF(kLogLevel, "tcp provider: slot %u sent a frame of %u bytes; dropped",
                        unsigned{peer.slot}, length);
            ++refusedFrames_;
            Drop(peer);
            return;
        }
        if (peer.in.Size() - at < 4 + length) break;
        const std::uint8_t kind = header.ReadUInt8();
        const std::uint8_t origin = header.ReadUInt8();
        const std::span<const std::uint8_t> payload(peer.in.Data() + at + kFrameHeaderBytes, length - 2);
        at += 4 + length;
        OnFrame(peer, kind, origin, payload);
    }
    if (!peer.closed) peer.in.Consume(at);
    if (ended) Drop(peer);
}

void TcpProvider::OnFrame(Peer& peer, std::uint8_t kind, std::uint8_t origin,
                          std::span<const std::uint8_t> payload) {
    if (host_) {
        OnClientFrame(peer, kind, payload);
        return;
    }
    if (kind >= session_id::kNotQueued) return;
    if (kind == session_id::kSetupJoined || kind == session_id::kSetupJoinedNoEdit) {
        SessionMessage joined(kind);
        MemoryStream in(payload.data(), static_cast<std::uint32_t>(payload.size()));
        if (ReadSessionMessage(in, joined) && joined.value == 1) localSlot_ = joined.slot;
    }
    // The host's start: this machine's word that it loaded goes out once.
    if (kind == session_id::kGameStart) {
        loading_ = true;
        gameBegun_ = true;
    }
    if (kind == session_id::kPlayerJoined || kind == session_id::kPlayerLeft) {
        SessionMessage message(kind);
        MemoryStream in(payload.data(), static_cast<std::uint32_t>(payload.size()));
        // One that does not read goes on to the session, which refuses it.
        const bool read = ReadSessionMessage(in, message);
        if (read && kind == session_id::kPlayerLeft && message.slot == localSlot_ && localSlot_ != 0) {
            HostLeft(message.words[0], message.words[1]);
            return;
        }
        if (read) std::erase(otherSlots_, message.slot);
        if (read && kind == session_id::kPlayerJoined && message.slot != localSlot_)
            otherSlots_.push_back(message.slot);
    }
    // The host names the sender of what it passes on; what it says itself is from slot 1.
    NetDeliverProviderMessage(kind, payload, origin != 0 ? origin : kHostSlot);
}

void TcpProvider::OnClientFrame(Peer& peer, std::uint8_t kind, std::span<const std::uint8_t> payload) {
    if (peer.slot == 0) {
        if (kind != kFrameConnect) {
            ++refusedFrames_;
            Drop(peer);
            return;
        }
        Join(peer, payload);
        return;
    }
    switch (kind) {
        case kFrameCommands:
            if (peer.commands.size() + payload.size() > kMaxPendingCommandBytes) {
                LogMessageF(kLogLevel, "tcp provider: slot %u sends more commands than a turn holds",
                            unsigned{peer.slot});
                return;
            }
            peer.commands.insert(peer.commands.end(), payload.begin(), payload.end());
            return;
        case session_id::kChecksum:
            NetDeliverProviderMessage(kind, payload, peer.slot);
            Broadcast(kind, peer.slot, payload, &peer);
            return;
        case kFrameDirect: {
            MemoryStream in(payload.data(), static_cast<std::uint32_t>(payload.size()));
            const std::uint8_t count = in.ReadUInt8();
            if (in.Failed() || count == 0 || in.Remaining() < count) {
                ++refusedFrames_;
                return;
            }
            DirectFrom(peer.slot, payload.subspan(1, count), payload.subspan(1 + count));
            return;
        }
        case session_id::kPlayerLoaded:
            if (!loading_ || peer.loaded) return;
            peer.loaded = true;
            Tell(session_id::kPlayerLoaded, peer.slot);
            RunWhenAllLoaded();
            return;
        case kFrameLeave:
            Drop(peer);
            return;
        default:
            LogMessageF(kLogLevel, "tcp provider: slot %u may not send frame %u", unsigned{peer.slot},
                        unsigned{kind});
            ++refusedFrames_;
            return;
    }
}

void TcpProvider::Join(Peer& peer, std::span<const std::uint8_t> bytes) {
    ConnectRequest request;
    const bool readable = ReadConnectRequest(bytes, request);
    const bool sameBuild = readable && request.systemValues[0] == static_cast<std::uint32_t>(kBuildNumber);
    const bool password =
        readable && ownRequestReadable_ && request.passwordLength == ownRequest_.passwordLength &&
        std::equal(request.password.begin(), request.password.begin() + ownRequest_.passwordLength,
                   ownRequest_.password.begin());
    if (!sameBuild || !password || loading_ || NetIsGameRunning(kGameRecord) ||
        nextSlot_ > net_limits::kMaxSlotId) {
        LogMessageF(kLogLevel, "tcp provider: a client was refused");
        ++refusedFrames_;
        SessionMessage refused(session_id::kSetupJoinedNoEdit);
        refused.value = 0;
        refused.words[0] = readable ? 2 : 1;
        SendMessageTo(peer, refused);
        // Only what goes out at once: the refused client is owed no wait.
        Flush(peer);
        Drop(peer);
        return;
    }
    peer.slot = nextSlot_++;
    peer.player = PlayerInfoWithSessionInfo(request.playerName.data(),
                                            std::span(request.sessionInfo).first(request.sessionInfoLength));
    // A joining client takes part in the host's setup; only the host edits it.
    SessionMessage joined(session_id::kSetupJoinedNoEdit);
    joined.value = 1;
    joined.slot = peer.slot;
    joined.player = peer.player;
    joined.description = data_.description;
    SendMessageTo(peer, joined);
    // The newcomer learns of everyone already there, and everyone of the newcomer.
    auto tell = [&](Peer* to, std::uint8_t slot, const PlayerInfo& player) {
        SessionMessage message(session_id::kPlayerJoined);
        message.slot = slot;
        message.player = player;
        MemoryStream bytesOut;
        if (!WriteSessionMessage(message, bytesOut)) return;
        if (to) {
            SendTo(*to, message.id, kHostSlot, WrittenBytes(bytesOut));
        } else {
            NetDeliverProviderMessage(message.id, WrittenBytes(bytesOut), 0);
        }
    };
    tell(&peer, kHostSlot, data_.player);
    for (const auto& other : peers_) {
        if (other.get() == &peer || other->slot == 0 || other->closed) continue;
        tell(&peer, other->slot, other->player);
        tell(other.get(), peer.slot, peer.player);
    }
    tell(nullptr, peer.slot, peer.player);
    // The newcomer finds the host's map among its own and sees the setup so far.
    if (!data_.mapPath.empty()) SendMessageTo(peer, MapReadyMessage());
    ShareSetupBlob(&peer);
}

void TcpProvider::SendTurn() {
    MemoryStream turn;
    WriteTurnHeader(turn, kTurnMs);
    if (!hostCommands_.empty()) WriteTurnBlock(turn, kHostSlot, hostCommands_);
    hostCommands_.clear();
    for (const auto& peer : peers_) {
        if (peer->slot == 0 || peer->closed || peer->commands.empty()) continue;
        // The slot is the connection's, whatever the commands say.
        WriteTurnBlock(turn, peer->slot, peer->commands);
        peer->commands.clear();
    }
    Broadcast(session_id::kTurn, kHostSlot, WrittenBytes(turn));
    NetDeliverProviderMessage(session_id::kTurn, WrittenBytes(turn), 0);
    ++turnsSent_;
}

void TcpProvider::ServeTurns(std::uint32_t nowMs) {
    for (std::uint32_t n = pacer_.Due(nowMs); n > 0 && !(turnLimit_ != 0 && turnsSent_ >= turnLimit_); --n) {
        SendTurn();
    }
}

void TcpProvider::Update(std::uint32_t nowMs) {
    if (!started_) return;
    if (host_) Accept();
    for (std::size_t n = 0; n < peers_.size(); ++n) Pump(*peers_[n]);
    std::erase_if(peers_, [](const auto& peer) { return peer->closed; });
    if (host_ && started_) {
        ShareSetupBlob(nullptr);
        if (advertiser_.running()) {
            advertiser_.SetTaken(1 + ClientCount());
            advertiser_.Update(nowMs);
        }
        if (startPending_) StartGame();
        // A machine that left while the others loaded is waited for no longer.
        RunWhenAllLoaded();
        ServeTurns(nowMs);
        for (const auto& peer : peers_) Flush(*peer);
    }
}

std::unique_ptr<NetProvider> MakeTcpProvider() {
    return std::make_unique<TcpProvider>();
}

}  // namespace tessera
