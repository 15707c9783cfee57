// The TCP host against a raw client socket on 127.0.0.1: who it lets join and what it refuses.
#include "net/tcp_provider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "net/connect_request.h"
#include "net/net_test_support.h"

namespace tessera {
namespace {

using testing::Bytes;
using testing::FakeNowMs;
using testing::SessionTest;

// One frame as the provider writes it: {u32 length, kind, origin slot, payload}.
Bytes FrameBytes(std::uint8_t kind, std::uint8_t origin, const Bytes& payload) {
    Bytes frame;
    const auto length = static_cast<std::uint32_t>(payload.size() + 2);
    for (int n = 0; n < 4; ++n) frame.push_back(static_cast<std::uint8_t>(length >> (8 * n)));
    frame.push_back(kind);
    frame.push_back(origin);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// A client that speaks the frames by hand.
class RawClient {
  public:
    explicit RawClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval wait{0, 20'000};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawClient() { ::close(fd_); }
    bool Connected() const { return connected_; }
    void Send(std::uint8_t kind, const Bytes& payload) {
        const Bytes frame = FrameBytes(kind, 0, payload);
        ASSERT_EQ(::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    }
    // Reads what arrived; false once the host closed the connection.
    bool Read() {
        std::uint8_t chunk[4096];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got == 0) return false;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        in.insert(in.end(), chunk, chunk + got);
        return true;
    }
    struct Frame {
        std::uint8_t kind;
        Bytes payload;
    };
    // The whole frames received.
    std::vector<Frame> Frames() const {
        std::vector<Frame> frames;
        for (std::size_t at = 0; at + 6 <= in.size();) {
            std::uint32_t length = 0;
            std::memcpy(&length, in.data() + at, 4);
            if (at + 4 + length > in.size()) break;
            frames.push_back({in[at + 4], Bytes(in.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                                in.begin() + static_cast<std::ptrdiff_t>(at + 4 + length))});
            at += 4 + length;
        }
        return frames;
    }
    std::vector<std::uint8_t> Kinds() const {
        std::vector<std::uint8_t> kinds;
        for (const Frame& frame : Frames()) kinds.push_back(frame.kind);
        return kinds;
    }
    Bytes in;

  private:
    int fd_ = -1;
    bool connected_ = false;
};

Bytes RequestBytes(const char* password) {
    platform::objects::MemoryStream out;
    WriteConnectRequest(
        MakeConnectRequest(CodeFromString("enUS"), "raw",
                           std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(password),
                                                         std::strlen(password))),
        out);
    return Bytes(out.Data(), out.Data() + out.Length());
}

// A loopback socket bound to a port of the system's choice that it never listens on: a connect to
// the port is refused, and nobody else can take the port while it stands.
class ClosedPort {
  public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    std::uint16_t Port() const { return port_; }
    int Fd() const { return fd_; }

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

struct TcpHostTest : SessionTest {
    TcpProvider& Host(const std::string& mapPath = {}) {
        NetConnectData data;
        data.host = true;
        data.mapPath = mapPath;
        data.player = PlayerInfo::Make("host");
        EXPECT_TRUE(NetConnect(net_names::kProviderTcp, data));
        auto* tcp = dynamic_cast<TcpProvider*>(session->Provider());
        EXPECT_NE(tcp, nullptr);
        EXPECT_NE(tcp->Port(), 0);
        return *tcp;
    }
    // A few rounds of the host and the client, bounded.
    void Exchange(TcpProvider& host, RawClient& client, bool& open) {
        for (int round = 0; round < 20 && open; ++round) {
            FakeNowMs() += 10;
            host.Update(FakeNowMs());
            open = client.Read();
            session->ProcessPending(false);
        }
    }
};

TEST_F(TcpHostTest, AClientJoinsWithARequestOfThisBuildAndPassword) {
    session->SetPassword("");
    TcpProvider& host = Host();
    session->ProcessPending(false);
    RawClient client(host.Port());
    ASSERT_TRUE(client.Connected());
    client.Send(200, RequestBytes(""));
    bool open = true;
    Exchange(host, client, open);
    EXPECT_TRUE(open);
    EXPECT_EQ(host.ClientCount(), 1u);
    // The client joins the host's setup without editing it.
    EXPECT_EQ(client.Kinds(),
              (std::vector<std::uint8_t>{session_id::kSetupJoinedNoEdit, session_id::kPlayerJoined}));
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 2u);
    EXPECT_STREQ(NetGetPlayerName(NetGetPlayerOfSlot(2, kGameRecord), kGameRecord), "raw");

    // A joined client may not send turns or the host's messages: refused, the game goes on.
    client.Send(session_id::kTurn, testing::Turn(100, {{1, Bytes{98}}}));
    client.Send(session_id::kPlayerLeft, Bytes(12, 0));
    Exchange(host, client, open);
    EXPECT_EQ(host.RefusedFrames(), 2u);
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 2u);
    EXPECT_TRUE(session->Queue().Empty());
}

// What a joining player's session info says (the seat of a saved game it takes again) reaches
// the host's entry of that player, and through it the host's setup.
TEST_F(TcpHostTest, AJoiningPlayersSessionInfoReachesItsEntryAtTheHost) {
    session->SetPassword("");
    TcpProvider& host = Host();
    session->ProcessPending(false);
    RawClient client(host.Port());
    ASSERT_TRUE(client.Connected());
    const std::uint8_t seat[] = {2};
    platform::objects::MemoryStream request;
    WriteConnectRequest(MakeConnectRequest(CodeFromString("enUS"), "raw", {}, seat), request);
    client.Send(200, Bytes(request.Data(), request.Data() + request.Length()));
    bool open = true;
    Exchange(host, client, open);
    PlayerInfo joined;
    ASSERT_TRUE(NetGetPlayerInfo(NetGetPlayerOfSlot(2, kGameRecord), joined, kGameRecord));
    EXPECT_STREQ(joined.name.data(), "raw");
    ASSERT_EQ(joined.textLength, 1);
    EXPECT_EQ(joined.text[0], 2);
}

TEST_F(TcpHostTest, AMessageForChosenSlotsReachesEachSlotOnceHoweverOftenTheListNamesIt) {
    session->SetPassword("");
    TcpProvider& host = Host();
    session->ProcessPending(false);
    bool open = true;
    RawClient first(host.Port());
    first.Send(200, RequestBytes(""));
    Exchange(host, first, open);
    RawClient second(host.Port());
    second.Send(200, RequestBytes(""));
    Exchange(host, second, open);
    ASSERT_EQ(host.ClientCount(), 2u);
    // Slot 3 (the second client) four times over, then the bytes of one message.
    first.Send(202, Bytes{4, 3, 3, 3, 3, 16, 'h', 'i', 0});
    second.in.clear();
    Exchange(host, second, open);
    const std::vector<std::uint8_t> kinds = second.Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), session_id::kPlayerMessages), 1);
}

TEST_F(TcpHostTest, TheGamePasswordIsThePlayersSetting) {
    ASSERT_TRUE(platform::support::RegistrySetText(net_names::kPasswordSettingsSection,
                                                   net_names::kPasswordSettingsKey, "open"));
    // A session made now reads the setting.
    testing::RemoveSessionPorts();
    NetSessionDestroy();
    NetSessionCreate();
    testing::InstallSessionPorts();
    session = GetNetSession();
    ASSERT_NE(session, nullptr);
    TcpProvider& host = Host();
    session->ProcessPending(false);
    for (const char* const password : {"", "open"}) {
        SCOPED_TRACE(password);
        RawClient client(host.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(200, RequestBytes(password));
        bool open = true;
        Exchange(host, client, open);
        EXPECT_EQ(open, std::string(password) == "open");
    }
    EXPECT_EQ(host.ClientCount(), 1u);
}

TEST_F(TcpHostTest, TheHostRefusesAWrongPasswordAnUnreadableRequestOrAnythingBeforeIt) {
    session->SetPassword("open");
    TcpProvider& host = Host();
    session->ProcessPending(false);
    struct Case {
        const char* what;
        std::uint8_t kind;
        Bytes payload;
    };
    const Bytes good = RequestBytes("open");
    for (const Case& c : {Case{"wrong password", 200, RequestBytes("shut")},
                          Case{"short request", 200, Bytes(good.begin(), good.end() - 1)},
                          Case{"commands first", 201, Bytes{98}}}) {
        SCOPED_TRACE(c.what);
        const std::uint32_t refusedBefore = host.RefusedFrames();
        RawClient client(host.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(c.kind, c.payload);
        bool open = true;
        Exchange(host, client, open);
        EXPECT_FALSE(open) << "the host closed the connection";
        EXPECT_EQ(host.RefusedFrames(), refusedBefore + 1);
        EXPECT_EQ(host.ClientCount(), 0u);
    }
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 1u);
}

TEST_F(TcpHostTest, AJoiningClientGetsTheMapAndTheSetupAndTheStartFollowsTheSetupAsItThenStands) {
    session->SetPassword("");
    TcpProvider& host = Host("maps\\duel.tmap");
    session->ProcessPending(false);
    const Bytes first{1, 2, 3};
    ASSERT_TRUE(NetSetSetupBlob(first, kGameRecord));
    RawClient client(host.Port());
    ASSERT_TRUE(client.Connected());
    client.Send(200, RequestBytes(""));
    bool open = true;
    Exchange(host, client, open);
    auto frames = client.Frames();
    ASSERT_EQ(client.Kinds(),
              (std::vector<std::uint8_t>{session_id::kSetupJoinedNoEdit, session_id::kPlayerJoined,
                                         session_id::kMapReady, session_id::kSetupBlob}));
    SessionMessage ready(session_id::kMapReady);
    platform::objects::MemoryStream readyBytes(frames[2].payload.data(),
                                               static_cast<std::uint32_t>(frames[2].payload.size()));
    ASSERT_TRUE(ReadSessionMessage(readyBytes, ready));
    EXPECT_EQ(ready.texts, (std::vector<std::string>{"maps\\duel.tmap", "1"}));
    EXPECT_EQ(frames[3].payload, (Bytes{3, 0, 1, 2, 3}));

    // The setup changes just before the start: the client sees the change before the start.
    const Bytes second{4, 5};
    ASSERT_TRUE(NetSetSetupBlob(second, kGameRecord));
    NetStartActiveRecordRequest(kGameRecord);
    client.in.clear();
    Exchange(host, client, open);
    frames = client.Frames();
    ASSERT_EQ(client.Kinds(), (std::vector<std::uint8_t>{session_id::kSetupBlob, session_id::kGameStart}));
    EXPECT_EQ(frames[0].payload, (Bytes{2, 0, 4, 5}));

    // The game runs once the host and every client have loaded it; each machine's word goes to
    // all, with the slot the host knows the sender by, whatever slot it names.
    const auto loadedSlots = [&] {
        std::vector<std::uint32_t> slots;
        for (const RawClient::Frame& frame : client.Frames()) {
            if (frame.kind != session_id::kPlayerLoaded) continue;
            SessionMessage loaded(frame.kind);
            platform::objects::MemoryStream in(frame.payload.data(),
                                               static_cast<std::uint32_t>(frame.payload.size()));
            if (ReadSessionMessage(in, loaded)) slots.push_back(loaded.value);
        }
        return slots;
    };
    client.in.clear();
    NetFinishLoading(kGameRecord);
    Exchange(host, client, open);
    EXPECT_EQ(loadedSlots(), (std::vector<std::uint32_t>{1}));
    EXPECT_FALSE(NetIsGameRunning(kGameRecord)) << "the client still loads";
    SessionMessage claim(session_id::kPlayerLoaded);
    claim.value = 7;
    platform::objects::MemoryStream claimBytes;
    ASSERT_TRUE(WriteSessionMessage(claim, claimBytes));
    client.in.clear();
    client.Send(session_id::kPlayerLoaded, Bytes(claimBytes.Data(), claimBytes.Data() + claimBytes.Length()));
    Exchange(host, client, open);
    EXPECT_EQ(loadedSlots(), (std::vector<std::uint32_t>{2}));
    const std::vector<std::uint8_t> kinds = client.Kinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), session_id::kGameRunning), kinds.end());
    EXPECT_TRUE(NetIsGameRunning(kGameRecord));
}

// A client that leaves while the others load is waited for no longer.
TEST_F(TcpHostTest, AClientThatLeavesWhileLoadingIsNotWaitedFor) {
    session->SetPassword("");
    TcpProvider& host = Host("maps\\duel.tmap");
    session->ProcessPending(false);
    bool open = true;
    {
        RawClient client(host.Port());
        client.Send(200, RequestBytes(""));
        Exchange(host, client, open);
        NetStartActiveRecordRequest(kGameRecord);
        Exchange(host, client, open);
        NetFinishLoading(kGameRecord);
        Exchange(host, client, open);
        EXPECT_FALSE(NetIsGameRunning(kGameRecord));
    }
    for (int round = 0; round < 20; ++round) {
        FakeNowMs() += 10;
        host.Update(FakeNowMs());
        session->ProcessPending(false);
    }
    EXPECT_TRUE(NetIsGameRunning(kGameRecord));
}

// A client over one end of a socket pair in place of its connection: the host's frames, cut into
// single bytes that arrive one update apart, are put back together, and a frame of a length no
// frame has ends the connection.
int gHostEnd = -1;
std::unique_ptr<NetProvider> MakeClientOverPair() {
    auto provider = std::make_unique<TcpProvider>();
    provider->UseHostSocket(std::exchange(gHostEnd, -1));
    return provider;
}

Bytes HostFrame(const SessionMessage& message) {
    return FrameBytes(message.id, kHostSlot, testing::Written(message));
}

// A client connected over one end of a socket pair, whose other end plays the host.
void ConnectClientOverPair(const int clientEnd) {
    gHostEnd = clientEnd;
    RegisterNetProvider(net_names::kProviderTcp, MakeClientOverPair);
    NetConnectData data;
    data.port = 1;
    ASSERT_TRUE(NetConnect(net_names::kProviderTcp, data));
}

// The host's frames that seat the client in slot 2 beside the host.
Bytes JoinedAndHostFrames() {
    SessionMessage joined(session_id::kSetupJoinedNoEdit);
    joined.value = 1;
    joined.slot = 2;
    SessionMessage host(session_id::kPlayerJoined);
    host.slot = kHostSlot;
    host.player = PlayerInfo::Make("host");
    return testing::Concat({HostFrame(joined), HostFrame(host)});
}

// A client seated in slot 2 beside its host over a socket pair, whose second end plays the host.
void SeatClientOverPair(NetSession& session, int (&ends)[2]) {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ASSERT_NO_FATAL_FAILURE(ConnectClientOverPair(ends[0]));
    const Bytes words = JoinedAndHostFrames();
    ASSERT_EQ(::send(ends[1], words.data(), words.size(), MSG_NOSIGNAL), static_cast<ssize_t>(words.size()));
    session.Provider()->Update(FakeNowMs() += 10);
    session.ProcessPending(false);
    ASSERT_EQ(NetGetPlayerCount(kGameRecord), 2u);
}

void RestoreTcpProvider() {
    NetResetProvider();
    RegisterNetProvider(net_names::kProviderTcp, MakeTcpProvider);
}

TEST_F(SessionTest, AClientPutsItsHostsFramesBackTogetherAndDropsAFrameOfNoLength) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ASSERT_NO_FATAL_FAILURE(ConnectClientOverPair(ends[0]));
    const Bytes words = JoinedAndHostFrames();
    for (const std::uint8_t byte : words) {
        ASSERT_EQ(::send(ends[1], &byte, 1, MSG_NOSIGNAL), 1);
        session->Provider()->Update(FakeNowMs() += 10);
        session->ProcessPending(false);
    }
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 2u);
    EXPECT_EQ(NetGetSlotOfPlayer(NetGetLocalPlayer(kGameRecord), kGameRecord), 2);
    EXPECT_STREQ(NetGetPlayerName(NetGetPlayerOfSlot(kHostSlot, kGameRecord), kGameRecord), "host");

    // The client's first frame was its connect request.
    std::uint8_t sent[8] = {};
    ASSERT_EQ(::recv(ends[1], sent, sizeof sent, MSG_DONTWAIT), static_cast<ssize_t>(sizeof sent));
    EXPECT_EQ(sent[4], 200);

    const Bytes empty{1, 0, 0, 0, session_id::kTurn, kHostSlot};
    ASSERT_EQ(::send(ends[1], empty.data(), empty.size(), MSG_NOSIGNAL), static_cast<ssize_t>(empty.size()));
    session->Provider()->Update(FakeNowMs() += 10);
    std::uint8_t rest[4096];
    while (::recv(ends[1], rest, sizeof rest, MSG_DONTWAIT) > 0) {
    }
    EXPECT_EQ(::recv(ends[1], rest, sizeof rest, MSG_DONTWAIT), 0) << "the client closed its end";
    ::close(ends[1]);
    RestoreTcpProvider();
}

// A client that leaves hears nobody leave after it; its own game must still end.
TEST_F(SessionTest, AClientThatLeavesEndsItsGameAsIfTheHostHadLeftFirst) {
    int ends[2];
    ASSERT_NO_FATAL_FAILURE(SeatClientOverPair(*session, ends));

    session->Provider()->Close(1, 0, 0);
    session->ProcessPending(false);
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 0u);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
    ::close(ends[1]);
    RestoreTcpProvider();
}

// The slots of the leaves waiting in the session's queue, in their order.
std::vector<std::uint8_t> QueuedLeaves(const NetSession& session) {
    std::vector<std::uint8_t> slots;
    session.Queue().ForEach([&](const QueuedMessage& queued) {
        if (queued.id != session_id::kPlayerLeft) return;
        SessionMessage left(queued.id);
        platform::objects::MemoryStream in(queued.Data(), queued.length);
        if (ReadSessionMessage(in, left)) slots.push_back(left.slot);
    });
    return slots;
}

// A host that says its last words and closes at once: the client reads both in one update and
// takes the words before it hears the host go (a seat, then everyone leaving, not a failed connect).
TEST_F(SessionTest, AClientTakesItsHostsLastFramesThatCameWithTheEndOfTheStream) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ASSERT_NO_FATAL_FAILURE(ConnectClientOverPair(ends[0]));
    const Bytes words = JoinedAndHostFrames();
    ASSERT_EQ(::send(ends[1], words.data(), words.size(), MSG_NOSIGNAL), static_cast<ssize_t>(words.size()));
    ::shutdown(ends[1], SHUT_WR);
    session->Provider()->Update(FakeNowMs() += 10);
    std::vector<std::uint8_t> ids;
    session->Queue().ForEach([&](const QueuedMessage& queued) { ids.push_back(queued.id); });
    EXPECT_EQ(std::count(ids.begin(), ids.end(), session_id::kConnectFailed), 0);
    EXPECT_EQ(QueuedLeaves(*session), (std::vector<std::uint8_t>{kHostSlot, 2}));
    session->ProcessPending(false);
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
    ::close(ends[1]);
    RestoreTcpProvider();
}

// However a client's game of three ends (it leaves, the host ends the game, the host's connection
// goes), every other participant leaves it, the other guest too, before this machine's own player,
// so that its game decides the others' results first. In a lobby the host's going ends this
// machine's part too; a game under way goes on with this machine's player until it leaves itself.
TEST_F(SessionTest, AClientHearsEveryoneElseOfAGameOfThreeLeaveAndItsOwnPlayerOnlyAsItLeaves) {
    enum class End { kClientLeaves, kHostEndsTheGame, kHostConnectionCloses };
    struct Case {
        const char* what;
        bool started;
        End end;
        std::vector<std::uint8_t> leaves;
    };
    const std::vector<std::uint8_t> everyone{kHostSlot, 3, 2};
    const std::vector<std::uint8_t> theOthers{kHostSlot, 3};
    for (const Case& c :
         {Case{"the client leaves the lobby", false, End::kClientLeaves, everyone},
          Case{"the host ends the lobby", false, End::kHostEndsTheGame, everyone},
          Case{"the host's connection closes in the lobby", false, End::kHostConnectionCloses, everyone},
          Case{"the client leaves the game", true, End::kClientLeaves, everyone},
          Case{"the host leaves the game", true, End::kHostEndsTheGame, theOthers},
          Case{"the host's connection closes in the game", true, End::kHostConnectionCloses, theOthers}}) {
        SCOPED_TRACE(c.what);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        ASSERT_NO_FATAL_FAILURE(ConnectClientOverPair(ends[0]));
        SessionMessage other(session_id::kPlayerJoined);
        other.slot = 3;
        other.player = PlayerInfo::Make("other guest");
        SessionMessage start(session_id::kGameStart);
        start.value = 1;
        const Bytes words = testing::Concat(
            {JoinedAndHostFrames(), HostFrame(other), c.started ? HostFrame(start) : Bytes{}});
        ASSERT_EQ(::send(ends[1], words.data(), words.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(words.size()));
        session->Provider()->Update(FakeNowMs() += 10);
        session->ProcessPending(false);
        ASSERT_EQ(NetGetPlayerCount(kGameRecord), 3u);

        if (c.end == End::kClientLeaves) {
            session->Provider()->Close(1, 0, 0);
        } else {
            // The host's last word and the end of its stream come in one read.
            SessionMessage ended(session_id::kPlayerLeft);
            ended.slot = 2;
            const Bytes frame = c.end == End::kHostEndsTheGame ? HostFrame(ended) : Bytes{};
            ASSERT_EQ(::send(ends[1], frame.data(), frame.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(frame.size()));
            ::shutdown(ends[1], SHUT_WR);
            session->Provider()->Update(FakeNowMs() += 10);
        }
        EXPECT_EQ(QueuedLeaves(*session), c.leaves);
        session->ProcessPending(false);
        // The session closes the provider after its own player left: nobody leaves twice.
        EXPECT_TRUE(QueuedLeaves(*session).empty());
        session->ProcessPending(false);
        if (c.leaves.back() != 2) {
            EXPECT_EQ(NetGetPlayerCount(kGameRecord), 1u);
            EXPECT_EQ(NetGetSlotOfPlayer(NetGetLocalPlayer(kGameRecord), kGameRecord), 2);
            EXPECT_NE(session->Record(kGameRecord).State(), kRecordIdle);
            // Its own player leaves once this machine leaves.
            session->Provider()->Close(1, 0, 0);
            EXPECT_EQ(QueuedLeaves(*session), (std::vector<std::uint8_t>{2}));
            session->ProcessPending(false);
            session->ProcessPending(false);
        }
        EXPECT_EQ(NetGetPlayerCount(kGameRecord), 0u);
        EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
        ::close(ends[1]);
        RestoreTcpProvider();
    }
}

TEST_F(SessionTest, ATcpConnectThatCannotStartOrNeverReachesTheHostIsAFailedConnect) {
    ClosedPort closed;
    // A port that a socket listens on already: the host cannot take it.
    ClosedPort taken;
    ASSERT_EQ(::listen(taken.Fd(), 1), 0);
    struct Case {
        const char* what;
        bool host;
        const char* address;
        std::uint16_t port;
        bool starts;
    };
    for (const Case& c : {Case{"a host on a taken port", true, "127.0.0.1", taken.Port(), false},
                          Case{"an address that is no number", false, "localhost", closed.Port(), false},
                          Case{"a client without a port", false, "127.0.0.1", 0, false},
                          Case{"a port nobody listens on", false, "127.0.0.1", closed.Port(), true}}) {
        SCOPED_TRACE(c.what);
        NetConnectData data;
        data.host = c.host;
        data.address = c.address;
        data.port = c.port;
        EXPECT_EQ(NetConnect(net_names::kProviderTcp, data), c.starts);
        EXPECT_EQ(NetGetProvider(), c.starts ? net_names::kProviderTcp : net_names::kProviderNone);
        for (int round = 0; round < 50 && session->Queue().Empty(); ++round) {
            if (NetProvider* const provider = session->Provider()) provider->Update(FakeNowMs() += 10);
            ::usleep(1000);
        }
        ASSERT_FALSE(session->Queue().Empty());
        const QueuedMessage& failed = session->Queue().Front();
        EXPECT_EQ(failed.id, session_id::kConnectFailed);
        EXPECT_EQ(Bytes(failed.Data(), failed.Data() + failed.length), (Bytes{5, 0, 0, 0}));
        session->ProcessPending(false);
        NetResetProvider();
        session->ProcessPending(false);
        EXPECT_TRUE(session->Queue().Empty()) << "nothing more: the client never joined";
    }
}

// A host turns away a joined player it has no place for: that player hears it left with the
// reason and loses its connection, the others hear it left; nobody else can be refused.
TEST_F(TcpHostTest, TheHostRefusesAJoinedPlayerWithTheReasonAndTheOthersHearItLeave) {
    session->SetPassword("");
    TcpProvider& host = Host();
    session->ProcessPending(false);
    RawClient refused(host.Port());
    RawClient other(host.Port());
    bool open = true;
    refused.Send(200, RequestBytes(""));
    Exchange(host, refused, open);
    other.Send(200, RequestBytes(""));
    Exchange(host, other, open);
    ASSERT_EQ(NetGetPlayerCount(kGameRecord), 3u);
    ASSERT_NE(NetGetPlayerOfSlot(2, kGameRecord), kNoPlayerRef);

    struct Case {
        const char* what;
        std::uint8_t slot;
        bool refused;
    };
    for (const Case& c : {Case{"the host itself", kHostSlot, false}, Case{"a slot nobody holds", 9, false},
                          Case{"the first guest", 2, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NetRefusePlayer(c.slot, 12, kGameRecord), c.refused);
    }
    bool refusedOpen = true;
    Exchange(host, refused, refusedOpen);
    EXPECT_FALSE(refusedOpen) << "the refused player's connection is closed";
    const auto frames = refused.Frames();
    ASSERT_FALSE(frames.empty());
    SessionMessage left(session_id::kPlayerLeft);
    platform::objects::MemoryStream in(frames.back().payload.data(),
                                       static_cast<std::uint32_t>(frames.back().payload.size()));
    ASSERT_EQ(frames.back().kind, session_id::kPlayerLeft);
    ASSERT_TRUE(ReadSessionMessage(in, left));
    EXPECT_EQ(left.slot, 2);
    EXPECT_EQ(left.words[0], 12u);

    open = true;
    Exchange(host, other, open);
    EXPECT_EQ(other.Kinds().back(), session_id::kPlayerLeft);
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 2u);
    EXPECT_EQ(host.ClientCount(), 1u);
}

std::uint32_t gLeaveCode = 0;
int KeepLeaveCode(std::int32_t, platform::objects::Event* event) {
    if (const auto* notice = dynamic_cast<const SessionNotice*>(event)) gLeaveCode = notice->values[1];
    return 1;
}

// A guest cannot refuse anyone; refused by its host, its game ends with the reason as the leave code.
TEST_F(SessionTest, ARefusedGuestsGameEndsWithTheReasonAndAGuestRefusesNobody) {
    int ends[2];
    ASSERT_NO_FATAL_FAILURE(SeatClientOverPair(*session, ends));
    EXPECT_FALSE(NetRefusePlayer(kHostSlot, 12, kGameRecord));

    gLeaveCode = 0;
    NetRegisterCallback(session_event::kRecordsIdle, &KeepLeaveCode, 0, kGameRecord);
    SessionMessage refusal(session_id::kPlayerLeft);
    refusal.slot = 2;
    refusal.words[0] = 12;
    const Bytes frame = HostFrame(refusal);
    ASSERT_EQ(::send(ends[1], frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    ::shutdown(ends[1], SHUT_WR);
    session->Provider()->Update(FakeNowMs() += 10);
    session->ProcessPending(false);
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
    EXPECT_EQ(gLeaveCode, 12u);
    NetUnregisterCallback(session_event::kRecordsIdle, &KeepLeaveCode, kGameRecord);
    ::close(ends[1]);
    RestoreTcpProvider();
}

}  // namespace
}  // namespace tessera
