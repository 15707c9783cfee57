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
    // While not empty the service is closed: every hello is answered with this text (status 20).
    std::string closedNotice;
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
    // A connection that has not said hello this long after it opened (its TLS handshake unfinished,
    // or silent after it) is dropped, so that idle sockets cannot hold the service's places.
    std::uint64_t helloDeadlineMs = 10 * 1000;
    // An arranged search that finds no match this long ends with kSearchTimedOut.
    std::uint64_t searchLimitMs = 5 * 60 * 1000;
    // A player of a started game whose connection breaks keeps the seat this long; the relay keeps
    // this many of the last bytes it sent each seat from each other one, to send them again.
    std::uint64_t seatKeptMs = 30 * 1000;
    std::size_t relayHistoryBytes = 128 * 1024;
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

    std::size_t SearchCount() const;

    struct Connection;
    struct Game;
    struct Team;
    struct Search;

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
    void OnEnterChat(Connection& c, const protocol::FrameHeader& h, const protocol::EnterChat& m);
    void OnJoinChannel(Connection& c, const protocol::FrameHeader& h, const protocol::JoinChannel& m);
    void OnSendCommand(Connection& c, const protocol::FrameHeader& h, const protocol::SendCommand& m);
    void OnContactCommand(Connection& c, const protocol::FrameHeader& h, const std::string& verb,
                          const std::string& name);
    void OnInviteCommand(Connection& c, const protocol::FrameHeader& h, const std::string& name);
    void OnIgnoreCommand(Connection& c, const protocol::FrameHeader& h, const std::string& name, bool ignore);
    void OnAnswerInvitation(Connection& c, const protocol::FrameHeader& h,
                            const protocol::AnswerInvitation& m);
    void OnCreateGame(Connection& c, const protocol::FrameHeader& h, const protocol::CreateGame& m);
    void OnJoinGame(Connection& c, const protocol::FrameHeader& h, const protocol::JoinGame& m);
    void OnStartGame(Connection& c, const protocol::FrameHeader& h);
    void OnGameData(Connection& c, const protocol::GameData& m);
    void OnRefuseMember(Connection& c, const protocol::FrameHeader& h, const protocol::RefuseMember& m);
    void OnReportResult(Connection& c, const protocol::FrameHeader& h, const protocol::ReportResult& m);
    void SendContacts(Connection& c);

    // Teams and arranged searches (team_search.cpp).
    void OnCreateGroup(Connection& c, const protocol::FrameHeader& h, const protocol::CreateGroup& m);
    void OnSearchGame(Connection& c, const protocol::FrameHeader& h, const protocol::SearchGame& m);
    void OnCancelSearch(Connection& c, const protocol::FrameHeader& h);
    Team& NewTeam(Connection& leader, bool arranged);
    void Invite(Team& team, Connection& inviter, Connection& target);
    // Ends the team: each player still in it hears why (a GroupFormed of kGroupRefused naming the
    // player and the problem), each open invitation is withdrawn, a search it runs is cancelled.
    void EndTeam(std::uint32_t teamId, const std::string& name, protocol::GroupProblem problem);
    void LeaveTeam(Connection& c);
    void FinishForming(Team& team);
    // Ends the search: each of its players hears the status.
    void EndSearch(std::uint32_t searchId, protocol::OnlineStatus status);
    void MatchSearch(Search& search);
    void StartArrangedGame(Search& first, Search& second, std::uint8_t mapIndex);
    void TickTeamsAndSearches(std::uint64_t now);
    std::optional<std::uint32_t> ServedPoolVersion() const;

    // The relay's seats (relay_resume.cpp): one for each member from the moment it is in the game.
    void KeepSeats(Game& game);
    // Counts and keeps what goes through the relay of a started game; false when the target is
    // away, so that it is not sent now.
    bool RecordRelay(Game& game, std::uint8_t from, std::uint8_t to, const std::vector<std::uint8_t>& bytes);
    // The connection broke: true when its seat is kept for it (a started, undecided game).
    bool KeepSeatOf(Connection& c);
    void OnResumeGame(Connection& c, const protocol::FrameHeader& h, const protocol::ResumeGame& m);
    void TickSeats(std::uint64_t now);

    void LeaveChannel(Connection& connection);
    void LeaveGame(Connection& connection);
    void DecideReports(Game& game);
    Connection* FindOnline(const std::string& name);
    // Whether the listening connection ignores the speaker's account.
    bool Ignores(ConnectionId listener, const Connection& speaker) const;
    static constexpr std::uint32_t kIgnoredFlag = 0x20;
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
    std::uint32_t nextTeam_ = 1;
    std::map<std::uint32_t, std::unique_ptr<Team>> teams_;
    std::uint32_t nextSearch_ = 1;
    std::map<std::uint32_t, std::unique_ptr<Search>> searches_;
    struct Failures {
        std::uint32_t count = 0;
        std::uint64_t lockedUntil = 0;
    };
    std::map<std::string, Failures> failures_;
};

}  // namespace tessera::online
