/*
 * Answers the clients of the online service and keeps what is live between their messages:
 * connections, logged-in names, chat channels and games. A frame enters through Receive, which
 * checks it and spends the sender's budget; Handle then picks the handler by message type.
 * Handlers answer the sender through Reply or Refuse and tell others through Event, all by way of
 * the outlet callback. Connections are owned by one map, and the other tables hold their ids, so
 * Closed must undo those entries before a connection goes. Tick does the work that depends on time
 * passing.
 */
#include "online_service.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "account_rules.h"
#include "news_lines.h"
#include "password_hash.h"
#include "profile_records.h"
#include "profile_texts.h"
#include "protocol/wire_codec.h"
#include "served_files.h"
#include "service_records.h"
#include "user_status_text.h"

namespace tessera::online {

using namespace protocol;

namespace {

// A hello with any other number is refused, so this must change together with the clients.
constexpr std::uint32_t kClientVersion = 1;

// A text longer than the entry's password field is unequal at once, even where its first bytes
// match; without the length test the cut copies could compare equal.
bool SameSecret(const std::string& a, const std::string& b) {
    // Both padded to the entry's width, so the comparison takes the same time whatever they hold.
    std::array<std::uint8_t, kEntryPasswordBytes> left{}, right{};
    std::memcpy(left.data(), a.data(), std::min(a.size(), left.size()));
    std::memcpy(right.data(), b.data(), std::min(b.size(), right.size()));
    return a.size() <= left.size() && b.size() <= right.size() &&
           CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

// The same ASCII folding as account names use, so game names, chat verbs and account names ignore
// case alike. Letters outside A to Z stay as they are.
std::string Lower(std::string text) {
    return NameKey(text);
}

}  // namespace

OnlineService::OnlineService(Storage& storage, ServiceSettings settings, Outlet outlet, Closer closer,
                             Clock clock, Log log)
    : storage_(storage),
      settings_(std::move(settings)),
      outlet_(std::move(outlet)),
      closer_(std::move(closer)),
      clock_(std::move(clock)),
      log_(std::move(log)) {}

OnlineService::~OnlineService() = default;

std::size_t OnlineService::ConnectionCount() const {
    return connections_.size();
}

std::size_t OnlineService::GameCount() const {
    return games_.size();
}

std::size_t OnlineService::SearchCount() const {
    return searches_.size();
}

// Both budgets start full, so a new client can send a burst at once. The opening time is kept for
// Tick, which drops a connection that sends no accepted hello in time. The connection has no
// account and no token yet.
ConnectionId OnlineService::Open(const std::string& peer) {
    auto connection = std::make_unique<Connection>();
    connection->id = nextConnection_++;
    connection->peer = peer;
    connection->messageBudget = settings_.messageBurst;
    connection->relayBudget = settings_.relayBurst;
    connection->budgetTime = clock_();
    connection->openedAt = connection->budgetTime;
    const ConnectionId id = connection->id;
    connections_[id] = std::move(connection);
    return id;
}

// Request number 0 marks a message that answers no request. The frame carries the receiver's own
// token, not the sender's. An id that is no longer connected is ignored, so callers can pass ids
// without a check.
void OnlineService::Event(const ConnectionId connection, const OnlineMessage& message) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    outlet_(connection, EncodeFrame(message, 0, it->second->token));
}

// The request number of the frame being answered is sent back, so the client can match the answer
// to its request.
void OnlineService::Reply(Connection& connection, const FrameHeader& header, const OnlineMessage& message) {
    outlet_(connection.id, EncodeFrame(message, header.requestNumber, connection.token));
}

// Logs the reason and sends only the status code, so the text in why stays on the server. It adds
// no strike: Receive does that for broken or untimely frames, while a handler's refusal, such as a
// wrong password, costs the client none.
void OnlineService::Refuse(Connection& connection, const FrameHeader& header, const OnlineStatus status,
                           const std::string& why) {
    log_("refused " + connection.peer + (connection.account ? " (" + connection.account->name + ")" : "") +
         " message " + std::to_string(header.type) + ": " + why + " [status " +
         std::to_string(StatusCode(status)) + "]");
    Reply(connection, header, StatusReply{StatusCode(status)});
}

// At the limit this destroys the connection, so a caller must not touch its reference afterwards;
// the callers return at once. With maxStrikes 3, the third strike drops it.
void OnlineService::Strike(Connection& connection) {
    if (++connection.strikes < settings_.maxStrikes) return;
    log_("dropped " + connection.peer + ": too many refused messages");
    // The id is copied because Closed frees the object the reference points to. The service
    // forgets the connection before the closer is told.
    const ConnectionId id = connection.id;
    Closed(id);
    closer_(id);
}

// Two budgets that refill with time, one for game data and one for everything else, so busy game
// traffic does not use up the budget for requests. With 2 messages a second, a budget of 0.4 is
// 1.4 after 500 ms; this message takes 1 and leaves 0.4.
bool OnlineService::Spend(Connection& connection, const bool relay) {
    const std::uint64_t now = clock_();
    const double seconds = static_cast<double>(now - connection.budgetTime) / 1000.0;
    connection.budgetTime = now;
    // Both budgets are refilled on each call because they share one time stamp; refilling only the
    // one in use would lose the other's elapsed time. The burst is the ceiling, however long the
    // client was quiet.
    connection.messageBudget =
        std::min(settings_.messageBurst, connection.messageBudget + seconds * settings_.messagesPerSecond);
    connection.relayBudget =
        std::min(settings_.relayBurst, connection.relayBudget + seconds * settings_.relayPerSecond);
    double& budget = relay ? connection.relayBudget : connection.messageBudget;
    if (budget < 1) return false;
    budget -= 1;
    return true;
}

// Drops a connection at once, without a reply or a count of strikes. An id already gone is
// ignored.
void OnlineService::RefuseStream(const ConnectionId id, const std::string& why) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    log_("dropped " + it->second->peer + ": " + why);
    Closed(id);
    closer_(id);
}

// The checks run from the cheapest knowledge to the most: a readable frame, a type clients may
// send, budget, hello, login, token. Handlers rely on this order: past it, a request that is not
// open to everyone has an account and the right token, so they use c.account without a test.
void OnlineService::Receive(const ConnectionId id, const std::span<const std::uint8_t> frame) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& connection = *it->second;
    const DecodedFrame decoded = DecodeFrame(frame);
    if (decoded.error != FrameError::kNone) {
        // A frame of another protocol version gets a status of its own, so that the client can
        // tell it apart from damaged data.
        const OnlineStatus status = decoded.error == FrameError::kVersion ? OnlineStatus::kVersionRefused
                                                                          : OnlineStatus::kProtocolError;
        Refuse(connection, decoded.header, status, FrameErrorText(decoded.error));
        Strike(connection);
        return;
    }
    const std::uint16_t type = decoded.header.type;
    if (IsServiceMessage(type)) {
        Refuse(connection, decoded.header, OnlineStatus::kProtocolError, "a message only the service sends");
        Strike(connection);
        return;
    }
    // The budget is spent before the hello and login checks, so messages refused there use it up
    // as well.
    if (!Spend(connection, type == GameData::kType)) {
        // Game data gets no answer in any case, so a throttled one is dropped without a status;
        // other requests learn that they came too fast.
        if (type != GameData::kType)
            Reply(connection, decoded.header, StatusReply{StatusCode(OnlineStatus::kFlooded)});
        // Logged only while the connection has no strike, so that a flood does not fill the log
        // with the same line.
        if (connection.strikes == 0) log_("throttled " + connection.peer);
        Strike(connection);
        return;
    }
    if (!connection.greeted && type != Hello::kType) {
        Refuse(connection, decoded.header, OnlineStatus::kProtocolError, "no hello yet");
        Strike(connection);
        return;
    }
    if (!IsOpenRequest(type)) {
        if (!connection.account) {
            Refuse(connection, decoded.header, OnlineStatus::kLoginRequired, "not logged in");
            Strike(connection);
            return;
        }
        // Compared in constant time, so the time taken does not tell how many leading bytes of a
        // guessed token were right.
        if (CRYPTO_memcmp(decoded.header.token.data(), connection.token.data(), connection.token.size()) !=
            0) {
            Refuse(connection, decoded.header, OnlineStatus::kBadSession, "session token does not match");
            Strike(connection);
            return;
        }
    }
    Handle(connection, decoded.header, *decoded.message);
}

// The type of the decoded message picks the branch at compile time. The branches here are short
// requests that need little more than the settings or the store; longer ones have a handler of
// their own. A message type without a branch would be ignored without a reply, so a new request
// needs one here.
void OnlineService::Handle(Connection& c, const FrameHeader& h, const OnlineMessage& message) {
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Hello>) {
                OnHello(c, h, m);
            } else if constexpr (std::is_same_v<M, CreateAccount>) {
                OnCreateAccount(c, h, m);
            } else if constexpr (std::is_same_v<M, LogIn>) {
                OnLogIn(c, h, m);
            } else if constexpr (std::is_same_v<M, CheckAccount>) {
                OnCheckAccount(c, h, m);
            } else if constexpr (std::is_same_v<M, ChangePassword>) {
                OnChangePassword(c, h, m);
            } else if constexpr (std::is_same_v<M, FetchFile>) {
                OnFetchFile(c, h, m);
            } else if constexpr (std::is_same_v<M, EnterChat>) {
                OnEnterChat(c, h, m);
            } else if constexpr (std::is_same_v<M, JoinChannel>) {
                OnJoinChannel(c, h, m);
            } else if constexpr (std::is_same_v<M, SendCommand>) {
                OnSendCommand(c, h, m);
            } else if constexpr (std::is_same_v<M, AnswerInvitation>) {
                OnAnswerInvitation(c, h, m);
            } else if constexpr (std::is_same_v<M, CreateGroup>) {
                OnCreateGroup(c, h, m);
            } else if constexpr (std::is_same_v<M, protocol::LeaveGroup>) {
                LeaveTeam(c);
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            } else if constexpr (std::is_same_v<M, SearchGame>) {
                OnSearchGame(c, h, m);
            } else if constexpr (std::is_same_v<M, CancelSearch>) {
                OnCancelSearch(c, h);
            } else if constexpr (std::is_same_v<M, ResumeGame>) {
                OnResumeGame(c, h, m);
            } else if constexpr (std::is_same_v<M, RequestBanner>) {
                if (settings_.banners.empty()) {
                    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kUnavailable)});
                    return;
                }
                // Each connection sees the banners in turn; the id is the banner's place plus one.
                const std::size_t at = c.nextBanner++ % settings_.banners.size();
                Reply(c, h,
                      BannerOffer{StatusCode(OnlineStatus::kOk), static_cast<std::uint32_t>(at + 1),
                                  settings_.banners[at].path});
            } else if constexpr (std::is_same_v<M, ClickBanner>) {
                // Ids run from 1 to the number of banners, and 0 is none, which is why the index
                // below is the id less one. With two banners, id 2 reads entry 1 and id 3 is
                // refused.
                if (m.bannerId == 0 || m.bannerId > settings_.banners.size()) {
                    Reply(c, h, BannerAddress{StatusCode(OnlineStatus::kBadRequest), m.bannerId, {}});
                    return;
                }
                Reply(c, h,
                      BannerAddress{StatusCode(OnlineStatus::kOk), m.bannerId,
                                    settings_.banners[m.bannerId - 1].address});
            } else if constexpr (std::is_same_v<M, BannerNotice>) {
                const bool known = m.bannerId != 0 && m.bannerId <= settings_.banners.size();
                const bool kind = m.kind == static_cast<std::uint8_t>(BannerNoticeKind::kShown) ||
                                  m.kind == static_cast<std::uint8_t>(BannerNoticeKind::kAddressOpened);
                if (!known || !kind) {
                    Refuse(c, h, OnlineStatus::kBadRequest, "a notice of no banner");
                    return;
                }
                // The value matters only for an opened address, where 0 says that the client could
                // not open it.
                log_("banner " + std::to_string(m.bannerId) +
                     (m.kind == static_cast<std::uint8_t>(BannerNoticeKind::kShown)
                          ? " shown to "
                          : (m.value != 0 ? " opened by " : " could not be opened by ")) +
                     c.account->name);
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            } else if constexpr (std::is_same_v<M, RequestChannelList>) {
                ChannelList list;
                // Names come from the live table, which drops a channel when its last member
                // leaves, so empty channels are not listed.
                for (const auto& [name, members] : channels_) list.channels.push_back({name});
                Reply(c, h, list);
            } else if constexpr (std::is_same_v<M, LeaveChat>) {
                LeaveChannel(c);
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            } else if constexpr (std::is_same_v<M, StartNews>) {
                if (settings_.news.empty()) {
                    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kUnavailable)});
                    return;
                }
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
                // The status goes out first, then the title and the items as events, in the order
                // of the file.
                for (const NewsItem& item : NewsItemsOf(settings_.news)) Event(c.id, item);
            } else if constexpr (std::is_same_v<M, StopNews>) {
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            } else if constexpr (std::is_same_v<M, StartContacts>) {
                // While this is on, a change to the contacts sends the list again, as
                // OnContactCommand does.
                c.contactsOn = true;
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
                SendContacts(c);
            } else if constexpr (std::is_same_v<M, StopContacts>) {
                c.contactsOn = false;
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            } else if constexpr (std::is_same_v<M, GetProfile>) {
                const auto account = storage_.FindAccount(m.name);
                if (!account) {
                    Reply(c, h, ProfileReply{StatusCode(OnlineStatus::kNoSuchAccount), m.name, {}, 0, 0, 0});
                    return;
                }
                const Standing standing = storage_.StandingOf(account->id);
                Reply(c, h,
                      ProfileReply{StatusCode(OnlineStatus::kOk), account->name, account->profile,
                                   standing.wins, standing.losses, standing.points});
            } else if constexpr (std::is_same_v<M, GetLadderRecord>) {
                const auto account = storage_.FindAccount(m.name);
                LadderRecordReply reply;
                // The counts are built from the played results in the store at each request. For
                // an unknown account the reply keeps its empty record and carries the asked name
                // back.
                if (account) reply = ProfileRecordsOf(storage_.PlayedResults(), account->id);
                reply.status = StatusCode(account ? OnlineStatus::kOk : OnlineStatus::kNoSuchAccount);
                reply.name = account ? account->name : m.name;
                Reply(c, h, reply);
            } else if constexpr (std::is_same_v<M, SetProfile>) {
                const bool stored = storage_.SetProfile(c.account->id, m.description);
                // The copy held by the connection follows the store only after the write
                // succeeded, so the two agree when the store refuses.
                if (stored) c.account->profile = m.description;
                Reply(c, h, StatusReply{StatusCode(stored ? OnlineStatus::kOk : OnlineStatus::kFailed)});
            } else if constexpr (std::is_same_v<M, protocol::GetProfileTexts>) {
                const auto account = storage_.FindAccount(m.name);
                protocol::ProfileTexts reply{StatusCode(OnlineStatus::kNoSuchAccount), m.name, {}};
                if (account) {
                    reply = ProfileTextsOf(*account, m.keys);
                    reply.status = StatusCode(OnlineStatus::kOk);
                }
                Reply(c, h, reply);
            } else if constexpr (std::is_same_v<M, protocol::SetProfileTexts>) {
                // Only the logged-in account's own texts, and only those its owner writes.
                const std::optional<ProfileTextChange> change = OwnerProfileChange(m.texts);
                if (NameKey(m.name) != NameKey(c.account->name) || !change) {
                    Refuse(c, h, OnlineStatus::kBadRequest, "profile texts not the account's to change");
                    return;
                }
                // A change may hold either text or both; only those present are copied to the
                // connection, again after the store took them.
                const bool stored = storage_.SetProfileTexts(c.account->id, *change);
                if (stored && change->profile) c.account->profile = *change->profile;
                if (stored && change->location) c.account->location = *change->location;
                Reply(c, h, StatusReply{StatusCode(stored ? OnlineStatus::kOk : OnlineStatus::kFailed)});
            } else if constexpr (std::is_same_v<M, GetLadder>) {
                LadderReply reply{StatusCode(OnlineStatus::kOk), {}};
                // Ranks start at 1, and a request for rank 0 is read as rank 1. The entries are
                // numbered on from there: first rank 11 with three standings gives 11, 12 and 13.
                const std::uint32_t first = std::max<std::uint32_t>(m.firstRank, 1);
                const std::uint32_t count = std::min<std::uint32_t>(m.count, kMaxListEntries);
                std::uint32_t rank = first;
                for (const Standing& s : storage_.Ladder(first, count)) {
                    reply.entries.push_back({rank++, s.name, s.wins, s.losses, s.points});
                }
                Reply(c, h, reply);
            } else if constexpr (std::is_same_v<M, ListGames>) {
                // The listing begins as complete. Started and arranged games are left out, and an
                // empty filter matches every name.
                GameListing listing{StatusCode(OnlineStatus::kListEnd), {}};
                const std::string filter = Lower(m.nameFilter);
                for (const auto& [id, game] : games_) {
                    if (game->started || game->arranged) continue;
                    if (!filter.empty() && Lower(game->name).find(filter) == std::string::npos) continue;
                    // This is reached only when one more matching game exists than fits, so kOk
                    // tells the client that the list was cut. Exactly kMaxListEntries matches
                    // still end with kListEnd.
                    if (listing.games.size() == kMaxListEntries) {
                        listing.status = StatusCode(OnlineStatus::kOk);
                        break;
                    }
                    const auto players = static_cast<std::uint8_t>(game->members.size());
                    // The free places are counted only where places exceed players, because the
                    // unsigned subtraction would otherwise wrap round to a huge number.
                    listing.games.push_back({id, game->listedEntry, players, game->places,
                                             game->places > players ? game->places - players : 0u});
                }
                Reply(c, h, listing);
            } else if constexpr (std::is_same_v<M, CreateGame>) {
                OnCreateGame(c, h, m);
            } else if constexpr (std::is_same_v<M, JoinGame>) {
                OnJoinGame(c, h, m);
            } else if constexpr (std::is_same_v<M, protocol::LeaveGame>) {
                LeaveGame(c);
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            } else if constexpr (std::is_same_v<M, StartGame>) {
                OnStartGame(c, h);
            } else if constexpr (std::is_same_v<M, GameData>) {
                OnGameData(c, m);
            } else if constexpr (std::is_same_v<M, RefuseMember>) {
                OnRefuseMember(c, h, m);
            } else if constexpr (std::is_same_v<M, ReportResult>) {
                OnReportResult(c, h, m);
            } else if constexpr (std::is_same_v<M, LogOut>) {
                // The reply goes first, while the token is still set. Channel, team and game are
                // left before the account is reset, since leaving tells the others the account's
                // name. The connection itself stays open and greeted, so the client can log in
                // again.
                Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
                LeaveChannel(c);
                LeaveTeam(c);
                LeaveGame(c);
                online_.erase(NameKey(c.account->name));
                log_("logged out " + c.account->name);
                c.account.reset();
                c.token = {};
            }
        },
        message);
}

// A refused hello leaves the connection ungreeted: other requests stay barred, and Tick drops it
// at the deadline unless a later hello is accepted.
void OnlineService::OnHello(Connection& c, const FrameHeader& h, const Hello& m) {
    if (m.clientVersion != kClientVersion) {
        Refuse(c, h, OnlineStatus::kVersionRefused, "client version " + std::to_string(m.clientVersion));
        return;
    }
    // The asking connection is already in the table, hence the greater-than: with a limit of 100,
    // the hello that finds 101 connections is refused.
    if (connections_.size() > settings_.maxConnections) {
        Refuse(c, h, OnlineStatus::kServerFull, "server full");
        return;
    }
    if (!settings_.closedNotice.empty()) {
        log_("refused " + c.peer + ": the service is closed [status " +
             std::to_string(StatusCode(OnlineStatus::kServiceNotice)) + "]");
        // Sent as a full hello reply instead of a bare status, because the client needs the text
        // that says why the service is closed.
        Reply(
            c, h,
            HelloReply{
                StatusCode(OnlineStatus::kServiceNotice), settings_.serverName, settings_.closedNotice, {}});
        return;
    }
    // Set before the lookup below, because both answers that follow count as an accepted hello.
    c.greeted = true;
    // A hello that names a known account is asked for its password at once; any other goes on to
    // the account screen, so a name that is not (or no longer) an account tells nothing more.
    if (!m.accountName.empty() && m.accountName.size() <= kMaxAccountField)
        if (const auto account = storage_.FindAccount(m.accountName)) {
            // The name returned is the stored spelling, which may differ in case from the one the
            // client sent.
            Reply(c, h,
                  HelloReply{StatusCode(OnlineStatus::kLoginRequired), settings_.serverName, settings_.notice,
                             account->name});
            return;
        }
    Reply(c, h, HelloReply{StatusCode(OnlineStatus::kOk), settings_.serverName, settings_.notice, {}});
}

// Tells a client before the password step whether a login under this name could go on. It changes
// nothing and reserves nothing, so OnLogIn makes its own checks again.
void OnlineService::OnCheckAccount(Connection& c, const FrameHeader& h, const CheckAccount& m) {
    if (c.account) {
        Refuse(c, h, OnlineStatus::kAccountInUse, "already logged in as " + c.account->name);
        return;
    }
    if (m.name.size() < kMinAccountField || m.name.size() > kMaxAccountField) {
        Refuse(c, h,
               m.name.size() < kMinAccountField ? OnlineStatus::kNameTooShort : OnlineStatus::kNameTooLong,
               "name length " + std::to_string(m.name.size()));
        return;
    }
    const std::string key = NameKey(m.name);
    // The lock is looked at before the store, so a locked name is refused without a lookup.
    if (!CheckLock(key, clock_())) {
        Refuse(c, h, OnlineStatus::kTooManyAttempts, "account " + m.name + " locked after wrong passwords");
        return;
    }
    if (!storage_.FindAccount(m.name)) {
        Refuse(c, h, OnlineStatus::kNoSuchAccount, "no account " + m.name);
        return;
    }
    if (online_.count(key) != 0) {
        Refuse(c, h, OnlineStatus::kAccountInUse, m.name + " is logged in elsewhere");
        return;
    }
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

// The field rules come first because hashing is deliberately costly; a name or password that
// breaks a rule costs no hash. Creating an account does not log the client in.
void OnlineService::OnCreateAccount(Connection& c, const FrameHeader& h, const CreateAccount& m) {
    const OnlineStatus rules = CheckAccountFields(m.name, m.password);
    if (rules != OnlineStatus::kOk) {
        Refuse(c, h, rules, "account fields break a rule");
        return;
    }
    const std::string hash = HashPassword(m.password, settings_.passwordCost);
    if (hash.empty()) {
        Refuse(c, h, OnlineStatus::kFailed, "cannot hash a password");
        return;
    }
    // The store alone decides whether the name is free, so there is no separate lookup whose
    // answer could be out of date.
    switch (storage_.CreateAccount(m.name, hash)) {
        case CreateOutcome::kCreated:
            log_("created account " + m.name);
            Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
            return;
        case CreateOutcome::kNameTaken:
            Refuse(c, h, OnlineStatus::kNameTaken, "name taken: " + m.name);
            return;
        case CreateOutcome::kFailed:
            Refuse(c, h, OnlineStatus::kFailed, "the store refused the account");
            return;
    }
}

// True when the name may be tried now, false while it is locked. A name without failures is free,
// and the lock ends at lockedUntil itself. Time alone does not remove the entry, so the count
// lives on after the lock.
bool OnlineService::CheckLock(const std::string& nameKey, const std::uint64_t now) {
    const auto it = failures_.find(nameKey);
    return it == failures_.end() || now >= it->second.lockedUntil;
}

// Each failure from the limit on locks the name for twice as long as the one before. With a limit
// of 3 and a first lock of 1000 ms, the third failure locks for 1000 ms, the fourth for 2000 and
// the fifth for 4000, up to longestLockMs.
void OnlineService::CountFailure(const std::string& nameKey, const std::uint64_t now) {
    Failures& failures = failures_[nameKey];
    ++failures.count;
    if (failures.count < settings_.failuresBeforeLock) return;
    // The subtraction cannot wrap, since the line above returns below the limit. The cap of 20
    // bounds the shift however large the count grows.
    const std::uint32_t doublings =
        std::min<std::uint32_t>(failures.count - settings_.failuresBeforeLock, 20);
    const std::uint64_t lock = std::min(settings_.longestLockMs, settings_.firstLockMs << doublings);
    failures.lockedUntil = now + lock;
}

// The password test that login and password change share, so wrong tries through either count
// toward the same lock. On failure it has already sent the refusal, and the caller only returns.
// It leaves the failure count alone on success, because the caller may still refuse; the caller
// clears it when its work is done.
std::optional<AccountRecord> OnlineService::CheckCredentials(Connection& c, const FrameHeader& h,
                                                             const std::string& name,
                                                             const std::string& password) {
    const std::uint64_t now = clock_();
    const std::string key = NameKey(name);
    // While the lock lasts even the right password is refused, and tries made then are not
    // counted, so they do not lengthen it.
    if (!CheckLock(key, now)) {
        Refuse(c, h, OnlineStatus::kTooManyAttempts, "account " + name + " locked after wrong passwords");
        return std::nullopt;
    }
    auto account = storage_.FindAccount(name);
    if (!account) {
        Refuse(c, h, OnlineStatus::kNoSuchAccount, "no account " + name);
        return std::nullopt;
    }
    if (!CheckPassword(password, account->passwordHash)) {
        // Counted only for accounts that exist, so made-up names do not fill the failure table.
        CountFailure(key, now);
        Refuse(c, h, OnlineStatus::kWrongPassword, "wrong password for " + account->name);
        return std::nullopt;
    }
    return account;
}

// A login sets three things that belong together: the connection's account, its token, and the
// entry in online_ that leads from the name key to the connection. LogOut and Closed take the
// entry out again.
void OnlineService::OnLogIn(Connection& c, const FrameHeader& h, const LogIn& m) {
    if (c.account) {
        Refuse(c, h, OnlineStatus::kAccountInUse, "already logged in as " + c.account->name);
        return;
    }
    const std::string key = NameKey(m.name);
    if (m.name.size() < kMinAccountField || m.name.size() > kMaxAccountField) {
        Refuse(c, h,
               m.name.size() < kMinAccountField ? OnlineStatus::kNameTooShort : OnlineStatus::kNameTooLong,
               "name length " + std::to_string(m.name.size()));
        return;
    }
    const auto account = CheckCredentials(c, h, m.name, m.password);
    if (!account) return;
    // Looked at after the password, so only someone who knows it gets this answer here. An account
    // has one live connection, and the newcomer is turned away rather than the old one dropped.
    if (online_.count(key) != 0) {
        Refuse(c, h, OnlineStatus::kAccountInUse, account->name + " is logged in elsewhere");
        return;
    }
    failures_.erase(key);
    // The account is set only once the token is made. If the random source fails, the connection
    // stays logged out.
    if (RAND_bytes(c.token.data(), static_cast<int>(c.token.size())) != 1) {
        Refuse(c, h, OnlineStatus::kFailed, "no random bytes for a token");
        return;
    }
    c.account = account;
    online_[key] = c.id;
    log_("logged in " + account->name + " from " + c.peer);
    Reply(c, h, LogInReply{StatusCode(OnlineStatus::kOk), account->name, c.token});
}

// Works from the name and old password in the message and does not look at the connection's
// account. The new password is checked against the rules before the old one is tested, so a bad
// new one costs no counted failure.
void OnlineService::OnChangePassword(Connection& c, const FrameHeader& h, const ChangePassword& m) {
    const std::string key = NameKey(m.name);
    const OnlineStatus rules = CheckAccountFields(m.name, m.newPassword);
    if (rules != OnlineStatus::kOk) {
        Refuse(c, h, rules, "new password breaks a rule");
        return;
    }
    const auto account = CheckCredentials(c, h, m.name, m.oldPassword);
    if (!account) return;
    const std::string hash = HashPassword(m.newPassword, settings_.passwordCost);
    // An empty hash means that hashing failed; it must not reach the store as a password.
    if (hash.empty() || !storage_.SetPasswordHash(account->id, hash)) {
        Refuse(c, h, OnlineStatus::kFailed, "the store refused the password");
        return;
    }
    failures_.erase(key);
    log_("changed the password of " + account->name);
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

// An empty path asks by kind and is answered from the bytes loaded at the start. A path is read
// from the files folder at each request, so a file changed there is served without a restart.
void OnlineService::OnFetchFile(Connection& c, const FrameHeader& h, const FetchFile& m) {
    FileReply reply{StatusCode(OnlineStatus::kOk), m.kind, m.path, {}};
    if (m.path.empty()) {
        const auto it = settings_.filesByKind.find(m.kind);
        if (it == settings_.filesByKind.end()) {
            Refuse(c, h, OnlineStatus::kUnavailable, "no file of kind " + std::to_string(m.kind));
            return;
        }
        reply.bytes = it->second;
    } else if (!ReadServedFile(settings_.filesFolder, m.path, reply.bytes)) {
        Refuse(c, h, OnlineStatus::kUnavailable, "no file " + m.path);
        return;
    }
    Reply(c, h, reply);
}

// Needs the account still set whenever a channel is, because its name goes to the others. Without
// a channel it does nothing, so callers need not ask first.
void OnlineService::LeaveChannel(Connection& c) {
    if (c.channel.empty()) return;
    auto it = channels_.find(c.channel);
    if (it != channels_.end()) {
        // The leaver is taken out before the others are told, so it does not get its own
        // departure.
        it->second.erase(c.id);
        for (const ConnectionId other : it->second) {
            Event(other,
                  ChatEvent{static_cast<std::uint8_t>(ChatEventType::kUserLeft), 0, c.account->name, {}});
        }
        // An empty channel is removed at once. References to its member set end here, which
        // matters to OnJoinChannel.
        if (it->second.empty()) channels_.erase(it);
    }
    c.channel.clear();
}

void OnlineService::OnEnterChat(Connection& c, const FrameHeader& h, const EnterChat& m) {
    // A player chats under his own account's name, with the standing the service keeps for it.
    if ((!m.name.empty() && NameKey(m.name) != NameKey(c.account->name)) || !m.statusText.empty()) {
        Refuse(c, h, OnlineStatus::kUnavailable, "chat asked under another name or status");
        return;
    }
    Reply(c, h,
          ChatEntered{StatusCode(OnlineStatus::kOk), c.account->name,
                      UserStatusText(storage_.StandingOf(c.account->id)), c.account->name});
}

// A client is in one channel at a time, and a channel comes into being with its first member. The
// newcomer gets the channel's name first, then one line for each member present, and itself last.
void OnlineService::OnJoinChannel(Connection& c, const FrameHeader& h, const JoinChannel& m) {
    if (m.channel.empty() || m.channel.front() == ' ') {
        Refuse(c, h, OnlineStatus::kChannelRefused, "no channel name");
        return;
    }
    // The old channel is left before the table is searched below. When its only member joins the
    // same channel again, the entry is erased here and made anew; a reference taken earlier would
    // point to the erased one.
    LeaveChannel(c);
    c.channel = m.channel;
    auto& members = channels_[m.channel];
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
    Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kChannelJoined), 0, {}, m.channel});
    const std::string status = UserStatusText(storage_.StandingOf(c.account->id));
    for (const ConnectionId other : members) {
        // Members have an account as long as they are listed, because LogOut and Closed leave the
        // channel before the account goes.
        const auto& account = connections_.at(other)->account;
        Event(other,
              ChatEvent{static_cast<std::uint8_t>(ChatEventType::kUserJoined), 0, c.account->name, status});
        Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kUserListed), 0, account->name,
                              UserStatusText(storage_.StandingOf(account->id))});
    }
    // Added only after the loop, so the newcomer does not hear its own arrival as that of another
    // user.
    members.insert(c.id);
    Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kUserListed), 0, c.account->name, status});
}

// Two lookups, name key to id and id to connection; null when either fails. The pointer lasts only
// until that connection is closed, so it is used within one call and not kept.
OnlineService::Connection* OnlineService::FindOnline(const std::string& name) {
    const auto it = online_.find(NameKey(name));
    if (it == online_.end()) return nullptr;
    const auto connection = connections_.find(it->second);
    return connection == connections_.end() ? nullptr : connection->second.get();
}

// A line that does not begin with a slash is talk for the channel; any other is a command. A
// command that is not known is still answered with kOk, and an error line in the chat tells the
// user.
void OnlineService::OnSendCommand(Connection& c, const FrameHeader& h, const SendCommand& m) {
    const std::string& text = m.text;
    if (text.empty()) {
        Refuse(c, h, OnlineStatus::kBadRequest, "empty chat line");
        return;
    }
    if (text.front() != '/') {
        if (c.channel.empty()) {
            Refuse(c, h, OnlineStatus::kChannelRefused, "not in a channel");
            return;
        }
        // The sender is the logged-in account, whatever the line says.
        for (const ConnectionId other : channels_[c.channel]) {
            // The sender gets no copy of its own line, only the status. Each listener's ignore
            // list is looked at on its own, so one listener's choice does not silence the speaker
            // for others.
            if (other == c.id || Ignores(other, c)) continue;
            Event(other,
                  ChatEvent{static_cast<std::uint8_t>(ChatEventType::kTalk), 0, c.account->name, text});
        }
        Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
        return;
    }
    // "/word first rest"
    std::vector<std::string> words;
    std::size_t at = 1;
    // At most two words are split off, so the rest keeps its blanks. "/w Bob hi there" gives "w"
    // and "Bob" with the rest "hi there"; a lone "/" gives no words and ends as an unknown
    // command.
    while (words.size() < 2 && at < text.size()) {
        const std::size_t end = text.find(' ', at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    const std::string rest = at < text.size() ? text.substr(at) : std::string();
    const std::string verb = words.empty() ? std::string() : Lower(words[0]);
    if ((verb == "w" || verb == "whisper" || verb == "m" || verb == "msg") && words.size() == 2 &&
        !rest.empty()) {
        Connection* target = FindOnline(words[1]);
        // An ignoring player looks as if not logged on: the sender learns nothing more.
        if (target == nullptr || Ignores(target->id, c)) {
            Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kError), 0, words[1],
                                  "That user is not logged on."});
        } else {
            Event(target->id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kWhisperReceived), 0,
                                        c.account->name, rest});
            // The sender's confirmation shows the stored spelling of the name, not the one typed.
            Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kWhisperSent), 0,
                                  target->account->name, rest});
        }
        Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
        return;
    }
    if ((verb == "ignore" || verb == "unignore") && words.size() == 2) {
        OnIgnoreCommand(c, h, words[1], verb == "ignore");
        return;
    }
    if (verb == "invite" && words.size() == 2) {
        OnInviteCommand(c, h, words[1]);
        return;
    }
    if ((verb == "f" || verb == "friends") && words.size() == 2) {
        // Only the first word of the rest is the name: "/f add Bob please" adds Bob. Without a
        // blank, find gives npos and substr takes the whole rest.
        const std::size_t end = rest.find(' ');
        OnContactCommand(c, h, Lower(words[1]), rest.substr(0, end));
        return;
    }
    Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kError), 0, {}, "Unknown command."});
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

// False when the listener is gone or the speaker has no account. The names in the set are keys, so
// a change of case in a name does not get past it.
bool OnlineService::Ignores(const ConnectionId listener, const Connection& speaker) const {
    const auto it = connections_.find(listener);
    return it != connections_.end() && speaker.account &&
           it->second->ignored.count(NameKey(speaker.account->name)) != 0;
}

// The name must be an account, but need not be online; ignoring oneself is refused like an unknown
// name. The list is kept with the connection and is not written to the store. Repeating a command
// leaves the set as it was.
void OnlineService::OnIgnoreCommand(Connection& c, const FrameHeader& h, const std::string& name,
                                    const bool ignore) {
    const auto account = storage_.FindAccount(name);
    if (!account || account->id == c.account->id) {
        Refuse(c, h, OnlineStatus::kNoSuchAccount, "no account to ignore: " + name);
        return;
    }
    if (ignore) {
        c.ignored.insert(NameKey(account->name));
    } else {
        c.ignored.erase(NameKey(account->name));
    }
    // The ignorer's list marks the user (flag 0x20), and a line says what changed.
    const Connection* const other = FindOnline(account->name);
    // The flag event is sent only when both are in the same channel, since only then does the
    // client show that user in its list. A flag value of 0 takes the mark away.
    if (other != nullptr && !c.channel.empty() && other->channel == c.channel)
        Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kUserFlags),
                              ignore ? kIgnoredFlag : 0u,
                              account->name,
                              {}});
    Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kInformation), 0, account->name,
                          ignore ? "You no longer hear this user." : "You hear this user again."});
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

// Takes the short and long forms of add and remove. Changing the order is answered with a line of
// its own, so that the user learns why nothing moves. A contact must exist and differ from the
// asking account.
void OnlineService::OnContactCommand(Connection& c, const FrameHeader& h, const std::string& verb,
                                     const std::string& name) {
    const bool add = verb == "a" || verb == "add";
    const bool remove = verb == "r" || verb == "remove";
    if (verb == "promote" || verb == "demote") {
        Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kError),
                              0,
                              {},
                              "Contacts keep the order they were added in."});
        Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
        return;
    }
    if (!add && !remove) {
        Event(c.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kError), 0, {}, "Unknown command."});
        Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
        return;
    }
    const auto contact = storage_.FindAccount(name);
    if (!contact || contact->id == c.account->id) {
        Refuse(c, h, OnlineStatus::kNoSuchAccount, "no account for a contact: " + name);
        return;
    }
    // The store reports false when it did not make the change, and the user then gets an error
    // line and the kFailed status.
    const bool done = add ? storage_.AddContact(c.account->id, contact->id)
                          : storage_.RemoveContact(c.account->id, contact->id);
    Event(c.id,
          ChatEvent{static_cast<std::uint8_t>(done ? ChatEventType::kInformation : ChatEventType::kError), 0,
                    contact->name,
                    done ? (add ? "Added to your contacts." : "Removed from your contacts.")
                         : "Your contacts did not change."});
    Reply(c, h, StatusReply{StatusCode(done ? OnlineStatus::kOk : OnlineStatus::kFailed)});
    // Sent after the reply and also when nothing changed, so the client's list follows the store
    // either way.
    if (c.contactsOn) SendContacts(c);
}

// Sends the whole list each time, an empty one included, so the client can replace what it had.
// Where a contact is gets worked out at this moment from the live tables; it is not stored.
void OnlineService::SendContacts(Connection& c) {
    ContactList list;
    for (const std::string& name : storage_.Contacts(c.account->id)) {
        ContactEntry entry{name, 0, static_cast<std::uint8_t>(ContactLocation::kOffline), {}};
        if (const Connection* const contact = FindOnline(name)) {
            entry.online = 1;
            // A game comes before a channel: a contact in both is shown with the game. One whose
            // game is no longer in the table falls through to its channel or to plain online.
            const auto game = contact->game != 0 ? games_.find(contact->game) : games_.end();
            if (game != games_.end()) {
                entry.locationKind = static_cast<std::uint8_t>(
                    game->second->started ? ContactLocation::kGameRunning : ContactLocation::kGameForming);
                entry.location = game->second->name;
            } else if (!contact->channel.empty()) {
                entry.locationKind = static_cast<std::uint8_t>(ContactLocation::kChannel);
                entry.location = contact->channel;
            } else {
                entry.locationKind = static_cast<std::uint8_t>(ContactLocation::kOnline);
            }
        }
        list.contacts.push_back(std::move(entry));
    }
    Event(c.id, list);
}

// A connection in a game or a search cannot open another game; 0 in either field means none. The
// creator takes the host slot, and the game is listed from the moment it is in games_.
void OnlineService::OnCreateGame(Connection& c, const FrameHeader& h, const CreateGame& m) {
    if (c.game != 0 || c.search != 0) {
        Refuse(c, h, OnlineStatus::kAlreadyInGame, "already in a game");
        return;
    }
    const std::string name = EntryText(m.entry, kEntryNameOffset, kEntryNameBytes);
    const std::string password = EntryText(m.entry, kEntryPasswordOffset, kEntryPasswordBytes);
    // The name must be shorter than its field in the entry, so one that fills it to the last byte
    // is refused.
    if (name.empty() || !IsPrintableText(name) || name.size() >= kEntryNameBytes) {
        Refuse(c, h, OnlineStatus::kBadRequest, "game without a name");
        return;
    }
    if (m.places < 2 || m.places > kMaxGamePlayers) {
        Refuse(c, h, OnlineStatus::kBadRequest, "game of " + std::to_string(m.places) + " places");
        return;
    }
    // Only open games count. Once a game has started, its name is free for a new one, and arranged
    // games do not block names, since they cannot be joined by name.
    for (const auto& [id, game] : games_) {
        if (!game->started && !game->arranged && Lower(game->name) == Lower(name)) {
            Refuse(c, h, OnlineStatus::kNameTaken, "a game named " + name + " is open");
            return;
        }
    }
    auto game = std::make_unique<Game>();
    game->id = nextGame_++;
    game->name = name;
    game->password = password;
    game->places = m.places;
    // This copy goes out in listings and to joining players, so the password is blanked in it. The
    // real one stays in game->password for OnJoinGame to compare.
    game->listedEntry = m.entry;
    std::fill(game->listedEntry.begin() + kEntryPasswordOffset,
              game->listedEntry.begin() + kEntryPasswordOffset + kEntryPasswordBytes, 0);
    // The host is who created it, whatever the entry says.
    SetEntryText(game->listedEntry, kEntryHostOffset, kEntryHostBytes, c.account->name);
    game->members[kHostSlot] = c.id;
    // The relay counts from the first byte, so that a seat taken back later resumes at the right one.
    KeepSeats(*game);
    c.game = game->id;
    c.slot = kHostSlot;
    log_(c.account->name + " created game " + std::to_string(game->id) + " \"" + name + "\"");
    Reply(c, h, GameJoined{StatusCode(OnlineStatus::kOk), game->id, kHostSlot, game->listedEntry});
    // The move comes last because the lines above still use the game through this pointer.
    games_[game->id] = std::move(game);
}

// Finds the game by id when one is given, otherwise by name, then checks state, password and room
// in that order. The password is asked before the count of places, so only someone who knows it
// learns that a private game is full.
void OnlineService::OnJoinGame(Connection& c, const FrameHeader& h, const JoinGame& m) {
    if (c.game != 0 || c.search != 0) {
        Refuse(c, h, OnlineStatus::kAlreadyInGame, "already in a game");
        return;
    }
    Game* game = nullptr;
    if (m.gameId != 0) {
        const auto it = games_.find(m.gameId);
        // A started game is still found by its id and refused below as started; by name only
        // forming games match, so the same game is reported as not found. Arranged games cannot be
        // reached either way.
        if (it != games_.end() && !it->second->arranged) game = it->second.get();
    } else {
        for (const auto& [id, candidate] : games_) {
            if (!candidate->started && !candidate->arranged && Lower(candidate->name) == Lower(m.gameName))
                game = candidate.get();
        }
    }
    if (game == nullptr) {
        Refuse(c, h, OnlineStatus::kGameNotFound, "no such game");
        return;
    }
    if (game->started) {
        Refuse(c, h, OnlineStatus::kGameStarted, "game " + std::to_string(game->id) + " started");
        return;
    }
    if (!SameSecret(m.password, game->password)) {
        Refuse(c, h, OnlineStatus::kWrongGamePassword, "wrong password for game " + std::to_string(game->id));
        return;
    }
    // Takes the lowest free slot from 2 up, so the place of a player who left is used again. With
    // 4 places and slots 2 and 4 held, the newcomer gets 3; a slot still 0 after the loop means
    // full.
    std::uint8_t slot = 0;
    for (std::uint8_t candidate = 2; candidate <= game->places; ++candidate) {
        if (game->members.count(candidate) == 0) {
            slot = candidate;
            break;
        }
    }
    if (slot == 0) {
        Refuse(c, h, OnlineStatus::kGameFull, "game " + std::to_string(game->id) + " full");
        return;
    }
    // Told before the newcomer is entered, so it gets no notice about itself. In these messages 1
    // stands for a member present, 0 for one gone and 2 for the start.
    for (const auto& [memberSlot, member] : game->members) {
        Event(member, GameMember{1, slot, c.account->name});
    }
    game->members[slot] = c.id;
    KeepSeats(*game);
    c.game = game->id;
    c.slot = slot;
    log_(c.account->name + " joined game " + std::to_string(game->id) + " in slot " + std::to_string(slot));
    // The reply precedes the list of members, so the client knows its game and slot before the
    // first member arrives.
    Reply(c, h, GameJoined{StatusCode(OnlineStatus::kOk), game->id, slot, game->listedEntry});
    // The newcomer learns who is there already.
    for (const auto& [memberSlot, member] : game->members) {
        if (member != c.id) Event(c.id, GameMember{1, memberSlot, connections_.at(member)->account->name});
    }
}

// Only the host may start, only once, and with at least one other member. From then on nobody can
// join, and the game is out of the listings.
void OnlineService::OnStartGame(Connection& c, const FrameHeader& h) {
    const auto it = games_.find(c.game);
    if (it == games_.end() || c.slot != kHostSlot || it->second->started) {
        Refuse(c, h, OnlineStatus::kNotInGame, "start from someone who hosts no forming game");
        return;
    }
    Game& game = *it->second;
    if (game.members.size() < 2) {
        Refuse(c, h, OnlineStatus::kBadRequest, "a game of one");
        return;
    }
    game.started = true;
    // The account ids and names are copied now because members shrinks when players leave. Reports
    // are checked against this copy, so a player who has left can still report and is still
    // counted.
    for (const auto& [slot, member] : game.members) {
        const Connection& player = *connections_.at(member);
        game.players[slot] = {player.account->id, player.account->name};
    }
    KeepSeats(game);
    // Each member gets the start with its own slot in it, the host included.
    for (const auto& [slot, member] : game.members) Event(member, GameMember{2, slot, {}});
    log_("game " + std::to_string(game.id) + " started with " + std::to_string(game.players.size()) +
         " players");
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

// Relays bytes between the host and the other members without reading them. It sends no reply:
// data from a connection in no game, to a wrong slot or to a missing member is dropped silently.
void OnlineService::OnGameData(Connection& c, const GameData& m) {
    const auto it = games_.find(c.game);
    if (it == games_.end()) return;
    Game& game = *it->second;
    // A member speaks to the host only; the host to any member. The slot that goes out is the
    // sender's own.
    if (c.slot != kHostSlot && m.slot != kHostSlot) return;
    // Recorded before the target is looked up, so data for a slot whose member is away still goes
    // through the record. When RecordRelay returns false, nothing is sent.
    if (m.slot == c.slot || !RecordRelay(game, c.slot, m.slot, m.bytes)) return;
    const auto target = game.members.find(m.slot);
    if (target == game.members.end()) return;
    Event(target->second, GameData{c.slot, m.bytes});
}

// Lets a host turn a member away while the game is forming. The reason number from the host only
// goes to the log.
void OnlineService::OnRefuseMember(Connection& c, const FrameHeader& h, const RefuseMember& m) {
    const auto it = games_.find(c.game);
    // Only the host of a game not yet started turns a member away, and not itself.
    if (it == games_.end() || c.slot != kHostSlot || it->second->started || m.slot == kHostSlot) {
        Refuse(c, h, OnlineStatus::kNotInGame,
               "a refusal of slot " + std::to_string(m.slot) + " by a non-host");
        return;
    }
    // Two lookups, slot to id and id to connection; an empty slot and a vanished connection end in
    // the same refusal.
    const auto member = it->second->members.find(m.slot);
    const auto connection =
        member != it->second->members.end() ? connections_.find(member->second) : connections_.end();
    if (connection == connections_.end()) {
        Refuse(c, h, OnlineStatus::kNotInGame,
               "a refusal of slot " + std::to_string(m.slot) + ", held by nobody");
        return;
    }
    log_("game " + std::to_string(it->first) + " refused slot " + std::to_string(m.slot) + " (reason " +
         std::to_string(m.reason) + ")");
    // For the refused member its host is gone: what the host relayed before still reaches it.
    Event(connection->first, GameMember{0, kHostSlot, c.account->name});
    // Called after the event above, since it clears the member's game and slot and tells those who
    // remain. The refused player is not the host, so the game itself stays.
    LeaveGame(*connection->second);
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

// Takes a connection out of its game and decides whether the game lives on. Without a game it only
// clears the two fields. The account must still be set, as its name goes to the others.
void OnlineService::LeaveGame(Connection& c) {
    const auto it = games_.find(c.game);
    c.game = 0;
    // Kept before the field is cleared, because the slot is needed below to remove the member and
    // to see whether the host left.
    const std::uint8_t slot = c.slot;
    c.slot = 0;
    if (it == games_.end()) return;
    Game& game = *it->second;
    // Removed before the others are told, so the one leaving gets no notice about itself.
    game.members.erase(slot);
    game.seats.erase(slot);
    for (const auto& [memberSlot, member] : game.members) Event(member, GameMember{0, slot, c.account->name});
    // A game that never started goes with its host; a started one stays until its reports are in.
    if (!game.started && slot == kHostSlot) {
        // The fields of the members left behind are cleared before the game is erased; otherwise
        // they would name a game that is gone, and those players would be refused as already in
        // one. They have had the notice that the host slot is empty.
        for (const auto& [memberSlot, member] : game.members) {
            const auto connection = connections_.find(member);
            if (connection == connections_.end()) continue;
            connection->second->game = 0;
            connection->second->slot = 0;
        }
        games_.erase(it);
        return;
    }
    // A started game with reports but no decision is kept even when everyone has left: Tick
    // decides it at the deadline, and DecideReports then removes it. With no report there is
    // nothing to decide, so the game can go.
    if (game.members.empty() && !game.SeatKept() && (!game.started || game.decided || game.reports.empty()))
        games_.erase(it);
}

// The game is taken from the message, not from the connection, so a player who has already left it
// can still report. Each account reports once, and the result is decided when the last player's
// report is in.
void OnlineService::OnReportResult(Connection& c, const FrameHeader& h, const ReportResult& m) {
    const auto it = games_.find(m.gameId);
    if (it == games_.end() || !it->second->started) {
        Refuse(c, h, OnlineStatus::kNotInGame,
               "report for game " + std::to_string(m.gameId) + ", which is not playing");
        return;
    }
    Game& game = *it->second;
    const AccountId reporter = c.account->id;
    const bool played = std::any_of(game.players.begin(), game.players.end(), [reporter](const auto& player) {
        return player.second.first == reporter;
    });
    if (!played) {
        Refuse(c, h, OnlineStatus::kNotInGame,
               "report for game " + std::to_string(game.id) + " by a non-player");
        return;
    }
    if (game.decided || game.reports.count(reporter) != 0) {
        Refuse(c, h, OnlineStatus::kReportRefused, "second report for game " + std::to_string(game.id));
        return;
    }
    // The outcomes name every player of the game once, and nobody else.
    std::set<std::string> named;
    for (const PlayerOutcome& outcome : m.outcomes) named.insert(NameKey(outcome.name));
    std::set<std::string> players;
    for (const auto& [slot, player] : game.players) players.insert(NameKey(player.second));
    // The sets alone would miss a name given twice. For players Ann and Bob, the outcomes Ann,
    // Ann, Bob give an equal set of 2 names, but 3 outcomes, and are refused.
    if (named != players || named.size() != m.outcomes.size()) {
        Refuse(c, h, OnlineStatus::kReportRefused,
               "report for game " + std::to_string(game.id) + " names other players");
        return;
    }
    game.reports[reporter] = m;
    // 0 stands for no report yet, so a clock that reads 0 is stored as 1. Later reports do not
    // move the time: the deadline runs from the first.
    if (game.firstReportTime == 0) game.firstReportTime = std::max<std::uint64_t>(clock_(), 1);
    log_(c.account->name + " reported game " + std::to_string(game.id));
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
    // Must be the last step, because deciding may erase the game and leave this reference without
    // an object.
    if (game.reports.size() == game.players.size()) DecideReports(game);
}

// Records a result only when every player reported and all reports tell the same outcomes.
// Otherwise the game is marked decided with nothing stored, and no later report can change that.
// It may erase the game from games_, so callers must not use the reference afterwards.
void OnlineService::DecideReports(Game& game) {
    game.decided = true;
    // The race a player played with as its own report tells it (each player knows its own best),
    // else as the first report that knows it; 0 when none does.
    const auto ReportedRace = [](const Game& played, const std::pair<AccountId, std::string>& player) {
        const auto raceIn = [&player](const ReportResult& report) -> std::uint8_t {
            for (const PlayerOutcome& outcome : report.outcomes)
                if (NameKey(outcome.name) == NameKey(player.second)) return outcome.race;
            return 0;
        };
        // A race of 0 means the report does not know it, so the search goes on to the others. If
        // Ann's own report gives 0 for her and Bob's gives 2, the result holds 2.
        if (const auto own = played.reports.find(player.first); own != played.reports.end())
            if (const std::uint8_t race = raceIn(own->second); race != 0) return race;
        for (const auto& [reporter, report] : played.reports)
            if (const std::uint8_t race = raceIn(report); race != 0) return race;
        return std::uint8_t{0};
    };
    // Every report must tell the same outcome of every player.
    std::map<std::string, std::uint8_t> agreed;
    bool agree = true;
    for (const auto& [reporter, report] : game.reports) {
        std::map<std::string, std::uint8_t> told;
        for (const PlayerOutcome& outcome : report.outcomes)
            told[NameKey(outcome.name)] = outcome.won ? 1 : 0;
        // The first report sets the measure, and the others must equal it as whole maps. If one
        // says Ann won and Bob lost and another the reverse, the maps differ and nothing is
        // recorded.
        if (agreed.empty()) {
            agreed = told;
        } else if (told != agreed) {
            agree = false;
        }
    }
    // The missing case arises when Tick calls at the deadline: two equal reports in a game of
    // three players are not enough.
    if (!agree || game.reports.size() != game.players.size()) {
        log_("game " + std::to_string(game.id) + ": reports " + (agree ? "missing" : "disagree") +
             ", nothing recorded");
    } else {
        GameResult result{game.name, {}};
        for (const auto& [slot, player] : game.players) {
            const auto report = game.reports.find(player.first);
            result.players.push_back(
                {player.first, agreed[NameKey(player.second)] != 0,
                 report != game.reports.end() ? report->second.record : std::vector<std::uint8_t>{},
                 ReportedRace(game, player)});
        }
        if (storage_.RecordResult(result)) {
            log_("game " + std::to_string(game.id) + ": result recorded");
        } else {
            log_("game " + std::to_string(game.id) + ": the store refused the result");
        }
    }
    // Players still in the game keep it alive, and LeaveGame removes it later. With nobody left,
    // no later call would do so, hence this line.
    if (game.members.empty()) games_.erase(game.id);
}

// Has to be called again and again by the owner, since nothing here starts a timer. Deadlines are
// noticed only at a call, so they can pass a little late, but not early.
void OnlineService::Tick() {
    const std::uint64_t now = clock_();
    // The ids are collected first and closed in a second loop, because Closed erases from
    // connections_ and would break the loop over it.
    std::vector<ConnectionId> silent;
    for (const auto& [id, connection] : connections_) {
        if (!connection->greeted && now - connection->openedAt >= settings_.helloDeadlineMs)
            silent.push_back(id);
    }
    for (const ConnectionId id : silent) {
        log_("dropped " + connections_.at(id)->peer + ": no hello within " +
             std::to_string(settings_.helloDeadlineMs / 1000) + " s");
        Closed(id);
        closer_(id);
    }
    TickTeamsAndSearches(now);
    TickSeats(now);
    // Collected first for the same reason: deciding may erase a game from games_. It erases only
    // the game it is given, so the other pointers in the list stay valid.
    std::vector<Game*> due;
    for (const auto& [id, game] : games_) {
        // Any undecided game with a report is due after the deadline, whether or not its players
        // are still there.
        if (!game->decided && game->firstReportTime != 0 &&
            now - game->firstReportTime >= settings_.reportDeadlineMs) {
            due.push_back(game.get());
        }
    }
    for (Game* game : due) DecideReports(*game);
}

// Removes all traces of a connection. An unknown id is ignored, so a second call for the same
// connection does nothing. It does not close the link itself; where the service starts the drop,
// it calls closer_ afterwards.
void OnlineService::Closed(const ConnectionId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& c = *it->second;
    // Channels, teams and games are open only to logged-in clients, so without an account there is
    // nothing to leave.
    if (c.account) {
        LeaveChannel(c);
        LeaveTeam(c);
        // When the seat is kept for a return, LeaveGame is not called, and so the others get no
        // notice from it that the player left.
        if (!KeepSeatOf(c)) LeaveGame(c);
        online_.erase(NameKey(c.account->name));
    }
    // Erased last, because c refers to this entry and the steps above still read its account,
    // channel and game.
    connections_.erase(it);
}

}  // namespace tessera::online
