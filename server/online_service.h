#pragma once
// The online service's rules, apart from sockets: it takes each connection's frames, answers them
// and sends events through the outlet it is given. A connection says hello first, then logs in;
// from then on every message must carry the session token the login gave, and everything the
// player does is done under the account the login proved: a name a client sends never stands for
// the sender. Chat channels, games and their relay live in memory; accounts, profiles, contacts,
// results and the ladder live in the store.
//
// Floods are throttled per connection: each has a budget of messages that refills with time, and a
// message beyond it is answered with kFlooded (the relay has a budget of its own). Repeated wrong
// passwords lock the account for a time that doubles with each further failure; attempts while it
// is locked are refused without a check.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "password_hash.h"
#include "protocol/online_frame.h"
#include "storage.h"

namespace tessera::online {

using ConnectionId = std::uint64_t;

struct ServiceSettings {
    std::string serverName = "Tessera Online";
    std::string notice;
    std::vector<std::string> news;
    // The banners offered in turn: each one's path under the files folder and its web address.
    struct Banner {
        std::string path;
        std::string address;
    };
    std::vector<Banner> banners;
    // The files served by kind (FetchFile with an empty path), by kind number.
    std::map<std::uint8_t, std::vector<std::uint8_t>> filesByKind;
    // The folder under which files are served by path (empty: none).
    std::string filesFolder;
    std::uint32_t maxConnections = 4096;
    // Message budget: burst and refill per second.
    double messageBurst = 40;
    double messagesPerSecond = 20;
    double relayBurst = 4000;
    double relayPerSecond = 2000;
    // Refused messages (bad frames, bad tokens, floods) after which a connection is dropped.
    std::uint32_t maxStrikes = 50;
    // Wrong passwords before the account locks, the first lock and the longest.
    std::uint32_t failuresBeforeLock = 3;
    std::uint64_t firstLockMs = 2000;
    std::uint64_t longestLockMs = 5 * 60 * 1000;
    // The work factor of new password hashes.
    ScryptCost passwordCost;
    // Reports of a started game are decided when all are in, or this long after the first.
    std::uint64_t reportDeadlineMs = 10 * 60 * 1000;
};

class OnlineService {
  public:
    using Outlet = std::function<void(ConnectionId, std::vector<std::uint8_t>)>;
    using Closer = std::function<void(ConnectionId)>;
    using Clock = std::function<std::uint64_t()>;
    using Log = std::function<void(const std::string&)>;

    OnlineService(Storage& storage, ServiceSettings settings, Outlet outlet, Closer closer, Clock clock,
                  Log log);
    ~OnlineService();

    ConnectionId Open(const std::string& peer);
    // One whole frame from the connection.
    void Receive(ConnectionId connection, std::span<const std::uint8_t> frame);
    // A broken stream (a length beyond the bound): logged, the connection closed.
    void RefuseStream(ConnectionId connection, const std::string& why);
    // The connection went away: it leaves its channel and its game.
    void Closed(ConnectionId connection);
    // Decides reports whose deadline passed.
    void Tick();

    std::size_t ConnectionCount() const;
    std::size_t GameCount() const;

    struct Connection;
    struct Game;

  private:
    void Handle(Connection& connection, const protocol::FrameHeader& header,
                const protocol::OnlineMessage& message);
    void Reply(Connection& connection, const protocol::FrameHeader& header,
               const protocol::OnlineMessage& message);
    void Event(ConnectionId connection, const protocol::OnlineMessage& message);
    void Refuse(Connection& connection, const protocol::FrameHeader& header, protocol::OnlineStatus status,
                const std::string& why);
    void Strike(Connection& connection);
    bool Spend(Connection& connection, bool relay);

    void OnHello(Connection& c, const protocol::FrameHeader& h, const protocol::Hello& m);
    void OnCreateAccount(Connection& c, const protocol::FrameHeader& h, const protocol::CreateAccount& m);
    void OnLogIn(Connection& c, const protocol::FrameHeader& h, const protocol::LogIn& m);
    void OnCheckAccount(Connection& c, const protocol::FrameHeader& h, const protocol::CheckAccount& m);
    void OnChangePassword(Connection& c, const protocol::FrameHeader& h, const protocol::ChangePassword& m);
    void OnFetchFile(Connection& c, const protocol::FrameHeader& h, const protocol::FetchFile& m);
    void OnJoinChannel(Connection& c, const protocol::FrameHeader& h, const protocol::JoinChannel& m);
    void OnSendCommand(Connection& c, const protocol::FrameHeader& h, const protocol::SendCommand& m);
    void OnContactCommand(Connection& c, const protocol::FrameHeader& h, const std::string& verb,
                          const std::string& name);
    void OnInviteCommand(Connection& c, const protocol::FrameHeader& h, const std::string& name);
    void OnAnswerInvitation(Connection& c, const protocol::FrameHeader& h,
                            const protocol::AnswerInvitation& m);
    void OnCreateGame(Connection& c, const protocol::FrameHeader& h, const protocol::CreateGame& m);
    void OnJoinGame(Connection& c, const protocol::FrameHeader& h, const protocol::JoinGame& m);
    void OnStartGame(Connection& c, const protocol::FrameHeader& h);
    void OnGameData(Connection& c, const protocol::GameData& m);
    void OnReportResult(Connection& c, const protocol::FrameHeader& h, const protocol::ReportResult& m);
    void SendContacts(Connection& c);

    void LeaveChannel(Connection& connection);
    void LeaveGame(Connection& connection);
    void DecideReports(Game& game);
    Connection* FindOnline(const std::string& name);
    bool CheckLock(const std::string& nameKey, std::uint64_t now);
    // The account when it is not locked and the password is its own; otherwise refused (a wrong
    // password counted) and nothing.
    std::optional<AccountRecord> CheckCredentials(Connection& c, const protocol::FrameHeader& h,
                                                  const std::string& name, const std::string& password);
    void CountFailure(const std::string& nameKey, std::uint64_t now);

    Storage& storage_;
    ServiceSettings settings_;
    Outlet outlet_;
    Closer closer_;
    Clock clock_;
    Log log_;
    ConnectionId nextConnection_ = 1;
    std::uint32_t nextGame_ = 1;
    std::map<ConnectionId, std::unique_ptr<Connection>> connections_;
    // Logged-in accounts by name key.
    std::map<std::string, ConnectionId> online_;
    std::map<std::string, std::set<ConnectionId>> channels_;
    std::map<std::uint32_t, std::unique_ptr<Game>> games_;
    struct Failures {
        std::uint32_t count = 0;
        std::uint64_t lockedUntil = 0;
    };
    std::map<std::string, Failures> failures_;
};

}  // namespace tessera::online
