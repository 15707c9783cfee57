/*
 * Takes one of two peers through the online service, from connecting to sitting in a shared game,
 * and later reads the result from the ladder. Requests return a number, and their answers arrive
 * as events that a handler appends to events_. The methods therefore send, run frames through
 * WaitFor, and look for the matching event with Find. The log is not cleared, so an event that
 * came early is still found later. MeetAndJoin has to run first, since it opens the connection and
 * sets provider_.
 */
#include "session_peer_online.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/online_provider.h"
#include "platform/support/registry.h"
#include "ui/frontend/setup/game_description.h"

namespace tessera::testing {

using namespace protocol;

namespace {

constexpr const char* kPassword = "secret123";
constexpr const char* kChannel = "Lobby";

const char* AccountOf(const bool host) {
    return host ? "hostplayer" : "guestplayer";
}

}  // namespace

OnlinePeer::OnlinePeer(const bool host, const bool arranged, std::function<void()> frame)
    : host_(host), arranged_(arranged), frame_(std::move(frame)) {}

// An empty folder name means MeetAndJoin never redirected the registry, so there is nothing to
// restore. Otherwise the registry is reset before the folder it was given is deleted. The error
// code overload keeps a failed removal from throwing out of the destructor.
OnlinePeer::~OnlinePeer() {
    if (settingsFolder_.empty()) return;
    platform::support::ResetRegistry();
    std::error_code ignored;
    std::filesystem::remove_all(settingsFolder_, ignored);
}

// Runs frames until the condition holds, because events come in only while frames run. The
// condition is tested before the clock, so one that already holds costs no frame. The limit is
// checked between frames, so a slow frame, or a wait nested in the condition, can overrun it. The
// steady clock keeps changes of the system time out of it.
bool OnlinePeer::WaitFor(const std::function<bool()>& done, const int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame_();
    }
    return true;
}

// Returns the oldest match. The pointer leads into a vector that grows as events arrive, so it
// must not be kept across another frame; callers look the event up again or use it at once.
const OnlineEvent* OnlinePeer::Find(const std::function<bool(const OnlineEvent&)>& match) const {
    for (const OnlineEvent& event : events_) {
        if (match(event)) return &event;
    }
    return nullptr;
}

// Null until MeetAndJoin has found the provider.
TcpProvider* OnlinePeer::GameTransport() const {
    return provider_ ? provider_->GameTransport() : nullptr;
}

int OnlinePeer::MeetAndJoin(const std::uint16_t port, const std::string& fingerprint) {
    char folder[] = "/tmp/session-peer-online-XXXXXX";
    // mkdtemp writes the unique name over the X's, so from here on folder holds the real path.
    // Each peer gets its own, which keeps two peers on one machine from sharing settings.
    if (::mkdtemp(folder) == nullptr) return 20;
    settingsFolder_ = folder;
    platform::support::ResetRegistry(folder);
    // Stored before NetConnect, so the pin is already in the settings when the connection is made.
    if (!platform::support::RegistrySetText(kOnlineSettingsSection, kOnlinePinValue, fingerprint.c_str()))
        return 20;

    NetConnectData data;
    data.address = "127.0.0.1";
    data.port = port;
    data.player = PlayerInfo::Make(AccountOf(host_));
    if (!NetConnect(net_names::kProviderOnline, data)) return 21;
    provider_ = dynamic_cast<OnlineProvider*>(GetNetSession()->Provider());
    NetOnlineConnection* connection = NetGetOnlineConnection();
    // The session's provider and the online connection must be one object seen through two types;
    // otherwise the events and GameTransport would belong to different connections.
    if (provider_ == nullptr || connection != provider_) return 21;
    // The handler holds this, so the peer has to outlive the events the connection delivers.
    connection->SetEventHandler([this](const OnlineEvent& event) { events_.push_back(event); });
    // Builds a wait condition for one request. Code and number must both match, since the log also
    // holds answers to earlier requests. Both are copied into the condition, so number can be
    // reused for the next request.
    const auto answered = [this](const std::uint32_t code, const std::uint32_t number) {
        return [this, code, number] {
            return Find([&](const OnlineEvent& e) { return e.code == code && e.requestNumber == number; }) !=
                   nullptr;
        };
    };
    // Callers test the wait first and read the status only after it succeeded, so the event is in
    // the log by then; the 0 is for a missing event.
    const auto statusOf = [this](const std::uint32_t code, const std::uint32_t number) {
        const OnlineEvent* e =
            Find([&](const OnlineEvent& e) { return e.code == code && e.requestNumber == number; });
        return e ? e->status : 0u;
    };
    if (!WaitFor(
            [this] { return Find([](const OnlineEvent& e) { return e.code == online_event::kConnected; }); },
            60) ||
        !provider_->Connected()) {
        return 22;
    }
    const std::string name = AccountOf(host_);
    std::uint32_t number = connection->OnlineCreateAccount(name, kPassword);
    if (!WaitFor(answered(online_event::kAccountCreated, number), 60) ||
        statusOf(online_event::kAccountCreated, number) != StatusCode(OnlineStatus::kOk)) {
        return 23;
    }
    number = connection->OnlineLogIn(name, kPassword);
    if (!WaitFor(answered(online_event::kLoggedIn, number), 60) ||
        statusOf(online_event::kLoggedIn, number) != StatusCode(OnlineStatus::kOk)) {
        return 24;
    }
    number = connection->OnlineJoinChannel(kChannel);
    if (!WaitFor(answered(online_event::kAnswer, number), 60)) return 25;
    // Matches a talk event with exactly this sender and text, so other chat events do not count.
    // The two pointers are kept as they are, which works because callers pass string literals.
    const auto heard = [this](const char* from, const char* text) {
        return [this, from, text] {
            return Find([&](const OnlineEvent& e) {
                       const auto* chat = e.message ? std::get_if<ChatEvent>(&*e.message) : nullptr;
                       return chat && chat->eventType == static_cast<std::uint8_t>(ChatEventType::kTalk) &&
                              chat->name == from && chat->text == text;
                   }) != nullptr;
        };
    };
    const auto ready = [this] {
        return Find([](const OnlineEvent& e) { return e.code == online_event::kGameReady; }) != nullptr;
    };
    if (arranged_ && host_) {
        // The host searches before it says it is listening and waits for the guest's greeting
        // before answering, so the guest is there to hear the welcome. Code 30 means the search
        // did not start, 27 that no greeting came, 31 that no match was made.
        number = Search(*connection);
        if (!WaitFor(answered(online_event::kSearchStarted, number), 60) ||
            statusOf(online_event::kSearchStarted, number) != StatusCode(OnlineStatus::kOk)) {
            return 30;
        }
        std::fprintf(stderr, "session_peer: listening\n");
        std::fflush(stderr);
        if (!WaitFor(heard(AccountOf(false), "hello host"), 120)) return 27;
        connection->OnlineSendCommand("welcome");
        std::fprintf(stderr, "session_peer: chatted in %s\n", kChannel);
        if (!WaitFor(ready, 120)) return 31;
        std::fprintf(stderr, "session_peer: hosts arranged game %u\n", provider_->GameId());
        return 0;
    }
    if (host_) {
        frontend::GameDescription description;
        frontend::SetDescriptionText(description.name, "online duel");
        frontend::SetDescriptionText(description.mapPath, "maps\\peer.tmap");
        frontend::SetDescriptionText(description.hostName, name.c_str());
        description.playerCount = 2;
        description.gameFlags = 1;
        // Two types share this name: the frontend one carries the readable fields, and
        // WriteGameEntry turns it into the one OnlineCreateGame takes.
        GameDescription entry;
        frontend::WriteGameEntry(description, entry);
        number = connection->OnlineCreateGame(entry, 2, {}, 0);
        // The game must exist before the host says it is listening, so that a guest started on
        // that line can find it in the listing.
        if (!WaitFor(answered(online_event::kGameCreated, number), 60) ||
            statusOf(online_event::kGameCreated, number) != StatusCode(OnlineStatus::kOk)) {
            return 26;
        }
        std::fprintf(stderr, "session_peer: listening\n");
        std::fflush(stderr);
        if (!WaitFor(heard(AccountOf(false), "hello host"), 120)) return 27;
        connection->OnlineSendCommand("welcome");
        std::fprintf(stderr, "session_peer: chatted in %s\n", kChannel);
        return 0;
    }
    connection->OnlineSendCommand("hello host");
    if (!WaitFor(heard(AccountOf(true), "welcome"), 60)) return 27;
    std::fprintf(stderr, "session_peer: chatted in %s\n", kChannel);
    if (arranged_) {
        number = Search(*connection);
        // The search's own answer is not looked at here: one that never started ends as a timeout
        // with 31.
        if (!WaitFor(ready, 120)) return 31;
        std::fprintf(stderr, "session_peer: found and joined arranged game %u\n", provider_->GameId());
        return 0;
    }
    connection->NetStartGameListing("duel");
    std::uint32_t gameId = 0;
    if (!WaitFor(
            [&] {
                const OnlineEvent* listed =
                    Find([](const OnlineEvent& e) { return e.code == online_event::kGameListed; });
                // The first game of the first listing is taken, so this relies on the host's game
                // being the one on offer under that name.
                if (listed) gameId = std::get<GameListing>(*listed->message).games[0].gameId;
                return listed != nullptr;
            },
            60)) {
        return 28;
    }
    connection->NetStopGameListing();
    number = connection->JoinGame(gameId, {}, 0);
    if (!WaitFor(answered(online_event::kJoined, number), 60) ||
        statusOf(online_event::kJoined, number) != StatusCode(OnlineStatus::kOk)) {
        return 29;
    }
    std::fprintf(stderr, "session_peer: found and joined game %u\n", gameId);
    return 0;
}

// Returns the number of the search request, or 0 when no usable pool came: no answer in 60
// seconds, a reply that is not a file, or fewer than four bytes. The host then waits in vain for a
// search numbered 0 and gives up with 30.
std::uint32_t OnlinePeer::Search(NetOnlineConnection& connection) {
    const std::uint32_t fetch =
        connection.OnlineFetchFile(static_cast<std::uint8_t>(OnlineFileKind::kMapPool), {});
    const OnlineEvent* pool = nullptr;
    // The result can be ignored, because pool stays null on a timeout and the check below catches
    // that.
    WaitFor(
        [&] {
            pool = Find([&](const OnlineEvent& e) { return e.requestNumber == fetch; });
            return pool != nullptr;
        },
        60);
    const auto* file = pool && pool->message ? std::get_if<FileReply>(&*pool->message) : nullptr;
    if (file == nullptr || file->bytes.size() < 4) return 0;
    SearchGame search;
    // The pool's first four bytes are its version, copied in the machine's byte order: 7, 0, 0, 0
    // reads as 7 on a little-endian machine. Copying also avoids reading an unaligned integer.
    std::memcpy(&search.poolVersion, file->bytes.data(), 4);
    search.entryId = 1;
    search.mapChoice = 1;
    search.race = 32;
    frontend::GameDescription description;
    frontend::SetDescriptionText(description.name, "arranged duel");
    frontend::SetDescriptionText(description.mapPath, "maps\\peer.tmap");
    frontend::SetDescriptionText(description.hostName, AccountOf(host_));
    description.playerCount = 2;
    description.gameFlags = 1;
    ArrangedMap map;
    frontend::WriteGameEntry(description, map.entry);
    return connection.OnlineSearchGame(search, {map});
}

// Gives "no connection" without an online connection and "none" when no ladder with two entries
// came in time.
std::string OnlinePeer::LadderOnceDecided() {
    NetOnlineConnection* connection = NetGetOnlineConnection();
    if (connection == nullptr) return "no connection";
    // A guest leaves the game first, so that the host, which waits for it, reports too.
    if (!host_) connection->OnlineLeaveGame();
    std::string ladder;
    // Set a second back, so the first question goes out at once instead of after 250 ms.
    auto asked = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    WaitFor(
        [&] {
            // Once in a while: asking in every frame would be a flood, which the service throttles.
            if (std::chrono::steady_clock::now() - asked < std::chrono::milliseconds(250)) return false;
            asked = std::chrono::steady_clock::now();
            const std::uint32_t number = connection->OnlineGetLadder(1, 10);
            // This wait runs frames inside the outer condition, so the outer 60 seconds can
            // stretch by up to about 30 more.
            const bool answered = WaitFor(
                [&] {
                    return Find([&](const OnlineEvent& e) { return e.requestNumber == number; }) != nullptr;
                },
                30);
            if (!answered) return false;
            const OnlineEvent* e = Find([&](const OnlineEvent& e) { return e.requestNumber == number; });
            const auto* reply = e->message ? std::get_if<LadderReply>(&*e->message) : nullptr;
            // Both players must be listed; with fewer, the result is not in yet and the ladder is
            // asked for again.
            if (reply == nullptr || reply->entries.size() < 2) return false;
            ladder.clear();
            for (const LadderEntry& entry : reply->entries) {
                // An entry with 1 win, 0 losses and 25 points adds "name:1:0:25,", with a comma
                // after the last entry too.
                ladder += entry.name + ":" + std::to_string(entry.wins) + ":" + std::to_string(entry.losses) +
                          ":" + std::to_string(entry.points) + ",";
            }
            return true;
        },
        60);
    return ladder.empty() ? "none" : ladder;
}

}  // namespace tessera::testing
