/*
 * Carries the online screens' requests to the service and runs a game's traffic through the same
 * connection. Requests go out through Call, which notes the kind of answer expected; Update pumps
 * the link, and Handle turns each frame into an event by that note or, for number 0, by its type.
 * Once a game is created, joined or found, EnterGame starts a TcpProvider whose peers are local
 * socket pairs, and RelayIn and RelayOut move bytes between those pipes and GameData messages. If
 * the link breaks in a started game, LinkLost and Resume try to take the seat back while the game
 * keeps running.
 */
#include "net/online_provider.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/message_log.h"
#include "net/connect_request.h"
#include "net/net_names.h"
#include "net/tcp_provider.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/registry.h"
#include "protocol/online_client_link.h"

namespace tessera {

using namespace protocol;

namespace {

constexpr int kLogLevel = 5;
// Sent in each Hello, both at the first connection and when a broken one is taken up again.
constexpr std::uint32_t kClientVersion = 1;

// A game's session info as a join names it: one byte, the seat (a larger value names none).
std::vector<std::uint8_t> SeatInfo(const std::uint32_t seat) {
    // A seat above 255 is cut to 255 instead of wrapping: 300 becomes 255, while a plain cast
    // would make it 44, which could name a real seat.
    return {static_cast<std::uint8_t>(std::min<std::uint32_t>(seat, 0xFF))};
}
// Time between two rounds of a running game listing, counted from the moment the last round was
// asked for.
constexpr std::uint32_t kListingEveryMs = 2000;
// The slot of the machine that hosts. A gameSlot_ equal to this selects the host's side
// throughout, with one pipe for each member; any other slot has a single pipe, kept under this
// key.
constexpr std::uint8_t kHostSlot = 1;
// How long a broken connection is tried again during a started game (the service keeps the seat
// 30 seconds), how often, and how much of what each pipe sent is kept to send again.
constexpr std::uint32_t kResumeForMs = 25000;
// With 25 seconds to try in, one new attempt a second gives about 25 tries at most, and giving up
// comes 5 seconds before the service drops the seat.
constexpr std::uint32_t kResumeEveryMs = 1000;
// The limit holds for each pipe on its own, so a host keeps up to 262144 bytes for every member.
// Bytes that have fallen out of it cannot be sent again by Resumed.
constexpr std::size_t kRelayHistoryBytes = 256 * 1024;

// The game's name, the first text of its entry.
std::string EntryName(const GameEntryBytes& entry) {
    // The name ends at the first zero byte or after 32 bytes, so a name that fills the whole field
    // needs no terminator.
    constexpr std::size_t kNameBytes = 32;
    std::string name;
    for (std::size_t i = 0; i < kNameBytes && entry[i] != 0; ++i) name.push_back(static_cast<char>(entry[i]));
    return name;
}

// Game names are the same without regard to ASCII letter case, as the service compares them.
bool SameGameName(const std::string& a, const std::string& b) {
    // The sizes are compared first, because std::equal with three iterators reads as many
    // characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const char x, const char y) {
               // The cast matters for bytes above 127: std::tolower is undefined for a negative
               // char value.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Reads the status of any message type at compile time: a type with a status member answers it,
// and one without counts as kOk. Handle relies on this to treat a reply that carries plain data as
// a success.
std::uint32_t StatusOf(const OnlineMessage& message) {
    return std::visit(
        [](const auto& m) -> std::uint32_t {
            if constexpr (requires { m.status; }) {
                return m.status;
            } else {
                return StatusCode(OnlineStatus::kOk);
            }
        },
        message);
}

}  // namespace

OnlineProvider::OnlineProvider() = default;

OnlineProvider::~OnlineProvider() {
    // The pipe ends are bare descriptors that nothing else closes, so they have to be released
    // here even when Close was not called.
    LeaveGameTransport();
}

TypeCode OnlineProvider::Code() const {
    return net_names::kProviderOnline;
}

bool OnlineProvider::Connected() const {
    // An open link is not enough: greeted_ is set only once the service has answered the Hello.
    // Call checks the link alone, since the Hello itself has to go out before that.
    return link_ && link_->Open() && greeted_;
}

// True means that the link was begun and the Hello sent, not that the service accepted it. The
// outcome arrives later as kConnected, with the status of the Hello's answer or of the failure.
bool OnlineProvider::Start(const NetConnectData& data) {
    connectData_ = data;
    std::string address = data.address;
    // A port given in the data wins over one written in the address, and the default is used when
    // neither names one. With "host:7000" and data.port 0 the port is 7000; with data.port 8000 it
    // is 8000. In both cases the address is cut to "host".
    std::uint16_t port = data.port != 0 ? data.port : kOnlineDefaultPort;
    if (const std::size_t colon = address.find(':'); colon != std::string::npos) {
        const long named = std::strtol(address.c_str() + colon + 1, nullptr, 10);
        // The text after the colon has to give a number from 1 to 65535 even when data.port
        // overrides it; otherwise the start fails.
        if (named <= 0 || named > 65535) {
            LogMessageF(kLogLevel, "online provider: the service's port does not read");
            return false;
        }
        if (data.port == 0) port = static_cast<std::uint16_t>(named);
        address.resize(colon);
    }
    char pin[160] = {};
    if (!platform::support::RegistryGetText(kOnlineSettingsSection, kOnlinePinValue, pin, sizeof pin) ||
        pin[0] == '\0') {
        LogMessageF(kLogLevel,
                    "online provider: no certificate fingerprint of the service in the settings (%s/%s)",
                    kOnlineSettingsSection, kOnlinePinValue);
        return false;
    }
    // Address, port and fingerprint are kept as members because Resume opens the link again
    // through OpenLink, long after Start's data is gone.
    serviceAddress_ = address;
    servicePort_ = port;
    pin_ = pin;
    std::string error;
    if (!OpenLink(error)) {
        LogMessageF(kLogLevel, "online provider: %s", error.c_str());
        return false;
    }
    Call(Hello{kClientVersion, "tessera", data.player.name.data()}, Pending::kHello);
    return true;
}

bool OnlineProvider::OpenLink(std::string& error) {
    // On failure link_ is left null and error holds the reason. An earlier link is replaced either
    // way.
    link_ = OnlineClientLink::Connect(serviceAddress_, servicePort_, pin_, error);
    return link_ != nullptr;
}

void OnlineProvider::Close(const std::uint32_t reason, const std::uint32_t value, const std::uint32_t extra) {
    // Noted before LeaveGameTransport clears game_, as it decides below whether the service is
    // told of a leave.
    const bool inGame = game_ != nullptr;
    if (game_) game_->Close(reason, value, extra);
    // The transport's last words (a host's leave for each member) go to the service before the
    // pipes close, and before the service hears that this machine left.
    if (!lost_ && !resuming_) RelayOut();
    LeaveGameTransport();
    // Leaving a game keeps the player on the service (the service is told); only the session's
    // reset of its provider (reason 0) ends the connection.
    if (reason != 0) {
        if (inGame && link_ && !lost_) Call(LeaveGame{}, Pending::kOther);
        return;
    }
    if (link_) {
        // The Pump gives the link a turn to write the LogOut before the reset destroys it.
        link_->Send(LogOut{});
        link_->Pump();
    }
    link_.reset();
}

void OnlineProvider::BeginMessage(MessageBuffer& buffer, const NetMessageKind kind) {
    if (game_) game_->BeginMessage(buffer, kind);
}

bool OnlineProvider::Send(MessageBuffer& buffer) {
    return game_ && game_->Send(buffer);
}

bool OnlineProvider::SendToSlots(const std::span<const std::uint8_t> slots, MessageBuffer& buffer) {
    return game_ && game_->SendToSlots(slots, buffer);
}

void OnlineProvider::Request(const NetProviderRequest request) {
    // Without a game the request is dropped, and the service is not told of a start either.
    if (!game_) return;
    // The service stops listing the game and fixes who plays it, for the reports.
    if (request == NetProviderRequest::kStartGame && gameSlot_ == kHostSlot)
        Call(StartGame{}, Pending::kOther);
    game_->Request(request);
}

void OnlineProvider::RefusePlayer(const std::uint8_t slot, const std::uint32_t reason) {
    // Only the host can refuse a player, and only until the service has announced the start, which
    // sets gameStarted_ in Handle.
    if (!game_ || gameSlot_ != kHostSlot || gameStarted_) return;
    const auto end = relayEnds_.find(slot);
    if (end == relayEnds_.end()) return;
    // The game's word to the member goes over the relay before the service takes it out.
    game_->RefusePlayer(slot, reason);
    RelayOut();
    ::close(end->second.fd);
    // With the entry gone, later bytes from this slot find no pipe in RelayIn and are dropped, and
    // MemberJoined can make a new pipe if the slot is filled again.
    relayEnds_.erase(end);
    Call(RefuseMember{slot, reason}, Pending::kOther);
}

void OnlineProvider::FinishLoading() {
    if (game_) game_->FinishLoading();
}

void OnlineProvider::FillSetupBlob(const std::span<std::uint8_t> buffer) {
    if (game_) game_->FillSetupBlob(buffer);
}

void OnlineProvider::Report(const std::span<const PlayerResult> results, const char* /*kind*/,
                            const char* /*form*/, const std::span<const std::uint8_t> record) {
    // LeaveGameTransport sets gameId_ to 0, so a report has to come before the game is closed.
    if (gameId_ == 0 || !Connected()) {
        LogMessageF(kLogLevel, "online provider: a result with no game of the service to report it to");
        return;
    }
    ReportResult report;
    report.gameId = gameId_;
    for (const PlayerResult& result : results) {
        // The service knows players by name, so each slot is looked up in members_. A player who
        // left keeps his entry there and is still reported; a slot that never had a member is
        // skipped.
        const auto member = members_.find(result.slot);
        if (member == members_.end()) continue;
        // A player's first result word is 0 when the player won.
        report.outcomes.push_back(
            {member->second, static_cast<std::uint8_t>(result.first == 0 ? 1 : 0), result.race});
    }
    report.record.assign(record.begin(), record.end());
    Call(report, Pending::kReport);
}

void OnlineProvider::SetEventHandler(std::function<void(const OnlineEvent&)> handler) {
    // Events already waiting are not handed to the new handler; they stay in waiting_ until
    // TakeEvents collects them.
    handler_ = std::move(handler);
}

std::vector<OnlineEvent> OnlineProvider::TakeEvents() {
    // The exchange leaves an empty list behind, so each event is handed out once.
    return std::exchange(waiting_, {});
}

// Sends a request and notes under its number how Handle should read the answer. The number is what
// the screens later find in the event; 0 means that nothing was sent and no answer will come.
std::uint32_t OnlineProvider::Call(const OnlineMessage& message, const Pending pending) {
    if (!link_ || !link_->Open()) return 0;
    const std::uint32_t number = link_->Send(message);
    pending_[number] = pending;
    return number;
}

std::uint32_t OnlineProvider::OnlineLogIn(const std::string& name, const std::string& password) {
    return Call(LogIn{name, password}, Pending::kLogIn);
}

std::uint32_t OnlineProvider::OnlineCheckAccount(const std::string& name) {
    return Call(CheckAccount{name}, Pending::kCheckAccount);
}

std::uint32_t OnlineProvider::OnlineCreateAccount(const std::string& name, const std::string& password) {
    return Call(CreateAccount{name, password}, Pending::kCreateAccount);
}

std::uint32_t OnlineProvider::OnlineChangePassword(const std::string& name, const std::string& oldPassword,
                                                   const std::string& newPassword) {
    return Call(ChangePassword{name, oldPassword, newPassword}, Pending::kChangePassword);
}

std::uint32_t OnlineProvider::OnlineFetchFile(const std::uint8_t kind, const std::string& path) {
    return Call(FetchFile{kind, path}, Pending::kFile);
}

std::uint32_t OnlineProvider::OnlineEnterChat(const std::string& name, const std::string& statusText) {
    return Call(EnterChat{name, statusText}, Pending::kEnterChat);
}

std::uint32_t OnlineProvider::OnlineJoinChannel(const std::string& channel) {
    // Remembered when asked for, not when the service agrees, so that OnlineAfterGame can go back
    // to it.
    channel_ = channel;
    return Call(JoinChannel{channel}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineSendCommand(const std::string& text) {
    return Call(protocol::SendCommand{text}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineRequestChannelList() {
    return Call(RequestChannelList{}, Pending::kChannels);
}

std::uint32_t OnlineProvider::OnlineLeaveChat() {
    return Call(LeaveChat{}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineAfterGame() {
    // A player who asked for no channel has none to go back to and gets the channel list instead,
    // which arrives as kChannelList and not as a plain answer.
    if (channel_.empty()) return Call(RequestChannelList{}, Pending::kChannels);
    return Call(JoinChannel{channel_}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineAnswerInvitation(const bool accept) {
    return Call(AnswerInvitation{static_cast<std::uint8_t>(accept ? 1 : 0)}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineRequestBanner() {
    return Call(RequestBanner{}, Pending::kBanner);
}

std::uint32_t OnlineProvider::OnlineClickBanner(const std::uint32_t bannerId) {
    return Call(ClickBanner{bannerId}, Pending::kBannerClick);
}

std::uint32_t OnlineProvider::OnlineBannerNotice(const std::uint32_t bannerId, const std::uint8_t kind,
                                                 const std::uint32_t value) {
    return Call(BannerNotice{bannerId, kind, value}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineStartNews() {
    return Call(StartNews{}, Pending::kNews);
}

std::uint32_t OnlineProvider::OnlineStopNews() {
    return Call(StopNews{}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineStartContacts() {
    return Call(StartContacts{}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineStopContacts() {
    return Call(StopContacts{}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineGetProfile(const std::string& name) {
    return Call(GetProfile{name}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineSetProfile(const std::string& description) {
    return Call(SetProfile{description}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineGetLadder(const std::uint32_t firstRank, const std::uint16_t count) {
    return Call(GetLadder{firstRank, count}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineRequestProfile(const std::string& name,
                                                   const std::vector<std::string>& keys) {
    protocol::GetProfileTexts request{name, {}};
    for (const std::string& key : keys) request.keys.push_back({key});
    return Call(request, Pending::kProfileTexts);
}

std::uint32_t OnlineProvider::OnlineSetProfileFields(const std::string& name,
                                                     const std::vector<std::string>& keys,
                                                     const std::vector<std::string>& values) {
    // A key without its value is not sent.
    if (keys.size() != values.size()) return 0;
    protocol::SetProfileTexts request{name, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) request.texts.push_back({keys[i], values[i]});
    return Call(request, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineRequestLadderRecord(const std::string& name,
                                                        const std::uint32_t product) {
    return Call(GetLadderRecord{name, product}, Pending::kLadderRecord);
}

std::uint32_t OnlineProvider::NetStartGameListing(const std::string& filter) {
    listing_ = true;
    listingFilter_ = filter;
    // The first round goes out now and Update asks for the next one 2000 ms later. The number
    // returned belongs to the first round; each later round has its own.
    nextListingMs_ = nowMs_ + kListingEveryMs;
    return Call(ListGames{filter}, Pending::kListing);
}

void OnlineProvider::NetStopGameListing() {
    // Only further rounds are stopped. The answer to a round already asked for still arrives as
    // kGameListed and kListingEnded events.
    listing_ = false;
}

std::uint32_t OnlineProvider::OnlineCreateGame(const GameDescription& entry, const std::uint8_t places,
                                               const std::string& mapPath, const std::uint32_t hostSeat) {
    // A 0 here can also mean that a game is still held. The same guard stands in JoinGame,
    // NetJoinGameByName and OnlineSearchGame, since there is one game_ and one set of pipes.
    if (game_) return 0;
    gameSessionInfo_ = SeatInfo(hostSeat);
    // Entry and map path wait here until the service confirms the game, because EnterGame hosts
    // from these members and the answer does not supply the map path.
    offeredEntry_ = entry;
    gameMapPath_ = mapPath;
    CreateGame create;
    create.entry = entry.bytes;
    create.places = places;
    return Call(create, Pending::kCreateGame);
}

std::uint32_t OnlineProvider::JoinGame(const std::uint32_t gameId, const std::string& password,
                                       const std::uint32_t joinValue) {
    if (game_) return 0;
    gameSessionInfo_ = SeatInfo(joinValue);
    return Call(protocol::JoinGame{gameId, {}, password}, Pending::kJoinGame);
}

std::uint32_t OnlineProvider::NetJoinGameByName(const std::string& name, const std::string& /*password*/) {
    if (game_) return 0;
    // Only a look-up: the screen checks the game's map before it joins by the game's id.
    byName_ = name;
    return Call(ListGames{name}, Pending::kFindByName);
}

std::uint32_t OnlineProvider::OnlineLeaveGame() {
    // The pipes and the game go first, whether or not the link can still carry the LeaveGame.
    LeaveGameTransport();
    return Call(LeaveGame{}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineSearchGame(const SearchGame& request,
                                               const std::vector<ArrangedMap>& maps) {
    if (game_) return 0;
    // Kept until the search ends: the result's mapIndex is an index into this list, so the order
    // has to match the entry's files.
    searchMaps_ = maps;
    return Call(request, Pending::kSearch);
}

std::uint32_t OnlineProvider::OnlineCancelSearch() {
    return Call(CancelSearch{}, Pending::kOther);
}

std::uint32_t OnlineProvider::OnlineCreateGroup(const std::vector<std::string>& names) {
    CreateGroup create;
    for (const std::string& name : names) create.invited.push_back({name});
    return Call(create, Pending::kCreateGroup);
}

std::uint32_t OnlineProvider::OnlineLeaveGroup() {
    return Call(LeaveGroup{}, Pending::kOther);
}

// Takes a finished search through to a running game. The screens get kSearchEnded, then kJoined,
// and kGameReady only if the transport came up; a search that found nothing stops after the first.
void OnlineProvider::SearchEnded(const SearchResult& result) {
    const bool found = result.status == StatusCode(OnlineStatus::kOk);
    const bool host = result.slot == kHostSlot;
    // With two maps offered, the valid indexes are 0 and 1, so an index of 2 is refused. Only a
    // host is checked, since a client reads nothing from searchMaps_.
    if (found && host && result.mapIndex >= searchMaps_.size()) {
        // The service chose a map this machine did not offer: it cannot host the game.
        LogMessageF(kLogLevel, "online provider: the arranged game's map %u was not offered",
                    result.mapIndex);
        Post(online_event::kSearchEnded, 0, StatusCode(OnlineStatus::kFailed), result);
        // The service has already seated this machine, so it has to be told that the seat is given
        // up.
        Call(LeaveGame{}, Pending::kOther);
        return;
    }
    Post(online_event::kSearchEnded, 0, result.status, result);
    if (!found) return;
    if (host) {
        offeredEntry_ = searchMaps_[result.mapIndex].entry;
        gameMapPath_ = searchMaps_[result.mapIndex].mapPath;
    }
    // An arranged game's players are seated by the search, with what they connected with.
    const std::span<const std::uint8_t> connected = SessionInfoOf(connectData_.player);
    gameSessionInfo_.assign(connected.begin(), connected.end());
    EnterGame(GameJoined{result.status, result.gameId, result.slot, result.entry}, host);
    // EnterGame returns nothing; on failure it leaves game_ null, which is what is tested here and
    // below.
    const std::uint32_t status = StatusCode(game_ ? OnlineStatus::kOk : OnlineStatus::kFailed);
    Post(online_event::kJoined, 0, status, result);
    if (game_) Post(online_event::kGameReady, 0, status, result);
}

void OnlineProvider::Post(const std::uint32_t code, const std::uint32_t requestNumber,
                          const std::uint32_t status, const OnlineMessage& message) {
    // With a handler the event is delivered inside this call, before Handle goes on. State that a
    // screen may ask about therefore has to be set before Post is called.
    if (!handler_) {
        waiting_.push_back(OnlineEvent{code, requestNumber, status, message});
        return;
    }
    handler_(OnlineEvent{code, requestNumber, status, message});
}

// Sorts one frame of the service. Number 0 marks what it sent unasked, told apart by message type;
// any other number answers a request and is read by the kind that Call noted.
void OnlineProvider::Handle(const DecodedFrame& frame) {
    if (!frame.message) {
        LogMessageF(kLogLevel, "online provider: a message of the service does not read (%s)",
                    FrameErrorText(frame.error));
        return;
    }
    const OnlineMessage& message = *frame.message;
    const std::uint32_t number = frame.header.requestNumber;
    if (number == 0) {
        if (const auto* data = std::get_if<GameData>(&message)) {
            RelayIn(data->slot, data->bytes);
        } else if (const auto* chat = std::get_if<ChatEvent>(&message)) {
            Post(online_event::kChatEvent, 0, StatusCode(OnlineStatus::kOk), *chat);
        } else if (const auto* news = std::get_if<NewsItem>(&message)) {
            Post(online_event::kNewsItem, 0, StatusCode(OnlineStatus::kOk), *news);
        } else if (const auto* search = std::get_if<SearchResult>(&message)) {
            // A pending result is not an end: it tells the team's other players that their leader
            // began a search. Any other status ends this machine's own search.
            if (search->status == StatusCode(OnlineStatus::kPending)) {
                Post(online_event::kTeamSearchAsked, 0, search->status, *search);
            } else {
                SearchEnded(*search);
            }
        } else if (const auto* group = std::get_if<GroupFormed>(&message)) {
            Post(online_event::kGroupFormed, 0, group->status, *group);
        } else if (const auto* invitation = std::get_if<Invitation>(&message)) {
            // An invitation with no seconds left to run is the withdrawal of an earlier one.
            Post(invitation->seconds == 0 ? online_event::kInvitationWithdrawn : online_event::kInvitation, 0,
                 StatusCode(OnlineStatus::kOk), *invitation);
        } else {
            if (const auto* member = std::get_if<GameMember>(&message)) {
                // The change is 1 for a member who came in, 2 for the start of the game and 0 for
                // a member who left. The event is posted afterwards in every case, so the screens
                // see the change once the pipes match it.
                if (member->change == 1) {
                    members_[member->slot] = member->name;
                    // Only the host needs a pipe for each newcomer; a client's one pipe, to its
                    // host, is made in EnterGame.
                    if (gameSlot_ == kHostSlot) MemberJoined(member->slot);
                } else if (member->change == 2) {
                    // From here on a broken connection is tried again by LinkLost instead of being
                    // reported at once, and RefusePlayer does nothing.
                    gameStarted_ = true;
                } else if (member->change == 0) {
                    const auto end = relayEnds_.find(member->slot);
                    // The member's end closes, which its TCP provider hears as the member leaving.
                    if (end != relayEnds_.end() && gameSlot_ == kHostSlot) {
                        ::close(end->second.fd);
                        relayEnds_.erase(end);
                    }
                    // A client's end to its host closes once what the host sent is written, so its
                    // TCP provider reads the host's last words and then hears the host go.
                    if (end != relayEnds_.end() && gameSlot_ != kHostSlot && member->slot == kHostSlot)
                        end->second.hostGone = true;
                }
            }
            Post(online_event::kAnswer, 0, StatusCode(OnlineStatus::kOk), message);
        }
        return;
    }
    // The note is removed as it is read, so it serves for one answer. A number without a note is
    // passed on as a plain answer.
    const auto it = pending_.find(number);
    const Pending pending = it != pending_.end() ? it->second : Pending::kOther;
    if (it != pending_.end()) pending_.erase(it);
    const std::uint32_t status = StatusOf(message);
    const bool ok = status == StatusCode(OnlineStatus::kOk);
    switch (pending) {
        case Pending::kHello:
            // Asked for a password, the connection is greeted all the same.
            greeted_ = ok || status == StatusCode(OnlineStatus::kLoginRequired);
            Post(online_event::kConnected, number, status, message);
            return;
        case Pending::kLogIn:
            if (const auto* login = std::get_if<LogInReply>(&message); login && ok) {
                // The token goes to the link for its further messages and is also kept here,
                // because ResumeGame has to show it on a new link. The account name is what
                // EnterGame later seats the player under.
                link_->SetToken(login->sessionToken);
                sessionToken_ = login->sessionToken;
                accountName_ = login->accountName;
            }
            Post(online_event::kLoggedIn, number, status, message);
            return;
        case Pending::kCheckAccount:
            // One answer ends the check: its progress is whole when it comes.
            Post(online_event::kLoginProgress, number, 100, message);
            Post(online_event::kLoginChecked, number, status, message);
            return;
        case Pending::kCreateAccount:
            Post(online_event::kAccountCreated, number, status, message);
            return;
        case Pending::kChangePassword:
            Post(online_event::kPasswordChanged, number, status, message);
            return;
        case Pending::kFile:
            Post(online_event::kFileDownloaded, number, status, message);
            return;
        case Pending::kChannels:
            Post(online_event::kChannelList, number, status, message);
            return;
        case Pending::kEnterChat:
            Post(online_event::kChatEntered, number, status, message);
            return;
        case Pending::kLadderRecord:
            Post(online_event::kLadderRecord, number, status, message);
            return;
        case Pending::kProfileTexts:
            Post(online_event::kProfileTexts, number, status, message);
            return;
        case Pending::kListing:
            if (const auto* listing = std::get_if<GameListing>(&message)) {
                // Each game gets an event of its own, holding a listing of one. Three games give
                // three kGameListed events and one kListingEnded, all with the same number; a
                // reply that is no listing gives only the last, with its status.
                for (const ListedGame& game : listing->games) {
                    Post(online_event::kGameListed, number, StatusCode(OnlineStatus::kOk),
                         GameListing{listing->status, {game}});
                }
            }
            Post(online_event::kListingEnded, number, status, message);
            return;
        case Pending::kFindByName: {
            // Not found is the starting answer, so an empty listing needs no case of its own.
            GameJoined found{StatusCode(OnlineStatus::kGameNotFound), 0, 0, {}};
            if (const auto* listing = std::get_if<GameListing>(&message)) {
                for (const ListedGame& game : listing->games) {
                    // The service lists names that merely contain the text, so the whole name is
                    // compared: a search for "duel" may list "Duel 2", which is passed over, while
                    // "DUEL" matches.
                    if (!SameGameName(EntryName(game.entry), byName_)) continue;
                    found = GameJoined{StatusCode(OnlineStatus::kOk), game.gameId, 0, game.entry};
                    break;
                }
            } else {
                found.status = status;
            }
            Post(online_event::kJoinedByName, number, found.status, found);
            return;
        }
        case Pending::kCreateGame:
        case Pending::kJoinGame:
        case Pending::kJoinByName:
            // The game is entered before the event goes out, since a handler runs at once and may
            // turn to the game straight away.
            if (const auto* joined = std::get_if<GameJoined>(&message); joined && ok) {
                EnterGame(*joined, pending == Pending::kCreateGame);
            }
            if (pending == Pending::kJoinByName) Post(online_event::kJoinedByName, number, status, message);
            Post(pending == Pending::kCreateGame ? online_event::kGameCreated : online_event::kJoined, number,
                 status, message);
            return;
        case Pending::kResumeHello:
            // The resume that follows it says whether the seat is back.
            return;
        case Pending::kResume:
            if (const auto* resumed = std::get_if<GameResumed>(&message); resumed && ok) {
                Resumed(*resumed);
            } else {
                LogMessageF(kLogLevel, "online provider: the service did not give the seat back (status %u)",
                            status);
                // Cleared before the loss is reported, which also ends the frame loop in Resume;
                // Update then sees lost_ and goes on with the game alone.
                resuming_ = false;
                ReportLost("the seat was not given back");
            }
            return;
        case Pending::kSearch:
            Post(online_event::kSearchStarted, number, status, message);
            return;
        case Pending::kCreateGroup:
            Post(online_event::kGameCreated, number, status, message);
            return;
        case Pending::kBanner:
            Post(online_event::kBannerOffered, number, status, message);
            break;
        case Pending::kBannerClick:
            Post(online_event::kBannerAddress, number, status, message);
            break;
        case Pending::kNews:
        case Pending::kReport:
        case Pending::kOther:
            Post(online_event::kAnswer, number, status, message);
            return;
    }
}

// Builds the game's transport for the seat the service gave. A host starts without listening and
// gets its members through MemberJoined; a client gets one socket pair that stands in for its
// connection to the host.
void OnlineProvider::EnterGame(const GameJoined& joined, const bool host) {
    gameId_ = joined.gameId;
    gameSlot_ = joined.slot;
    members_.clear();
    // The service's member events fill in the others; the own seat is entered here so that Report
    // finds a name for it.
    members_[gameSlot_] = accountName_;
    game_ = std::make_unique<TcpProvider>();
    NetConnectData data = connectData_;
    // The game knows the player by the account the service seated, not by the name it connected
    // with, and by the seat this game was created or joined for (a saved game's).
    const std::string name =
        accountName_.empty() ? std::string(connectData_.player.name.data()) : accountName_;
    data.player = PlayerInfoWithSessionInfo(name.c_str(), gameSessionInfo_);
    // A client's host reads both from the connect request.
    ConnectRequest request;
    if (ReadConnectRequest(data.connectRequest, request)) {
        request.playerName.fill('\0');
        // At most one byte less than the field is copied, so the zeros filled in before always
        // leave a terminator after a long name.
        std::memcpy(request.playerName.data(), name.data(),
                    std::min(name.size(), request.playerName.size() - 1));
        request.sessionInfo.fill(0);
        request.sessionInfoLength = static_cast<std::uint8_t>(gameSessionInfo_.size());
        std::copy(gameSessionInfo_.begin(), gameSessionInfo_.end(), request.sessionInfo.begin());
        platform::objects::MemoryStream written;
        if (WriteConnectRequest(request, written))
            data.connectRequest.assign(written.Data(), written.Data() + written.Length());
    }
    data.host = host;
    // A host describes the game it offered, while a client takes the entry the service sent with
    // the seat.
    data.description.bytes = host ? offeredEntry_.bytes : joined.entry;
    data.mapPath = host ? gameMapPath_ : std::string();
    data.address = "127.0.0.1";
    data.discoveryPort = 0;
    if (host) {
        data.port = 0;
        game_->HostWithoutListening();
    } else {
        int ends[2];
        // The pair must not block, because RelayOut writes and reads it inside Update until
        // nothing more moves. One end goes to the game and the other stays in relayEnds_.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
            LogMessageF(kLogLevel, "online provider: no socket pair for the relay (errno %d)", errno);
            game_.reset();
            return;
        }
        game_->UseHostSocket(ends[1]);
        relayEnds_[kHostSlot].fd = ends[0];
        // The client's TCP provider talks over the given socket; the port only has to be named.
        data.port = 1;
    }
    if (!game_->Start(data)) {
        LogMessageF(kLogLevel, "online provider: the game's transport did not start");
        // Closes the relay's end and clears game_, by which SearchEnded knows that the game did
        // not start.
        LeaveGameTransport();
    }
}

void OnlineProvider::MemberJoined(const std::uint8_t slot) {
    // A member announced twice keeps the first pipe; a second one would overwrite its descriptor
    // and leave the game with a peer nobody serves.
    if (!game_ || relayEnds_.count(slot) != 0) return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
        LogMessageF(kLogLevel, "online provider: no socket pair for the relay (errno %d)", errno);
        return;
    }
    game_->AdoptClientSocket(ends[1]);
    relayEnds_[slot].fd = ends[0];
}

void OnlineProvider::RelayIn(const std::uint8_t slot, const std::vector<std::uint8_t>& bytes) {
    // A client hears only its host; the service names the sender, so a slot without a pipe is
    // someone this machine does not play with.
    const auto end = relayEnds_.find(gameSlot_ == kHostSlot ? slot : kHostSlot);
    if (end == relayEnds_.end() || (gameSlot_ != kHostSlot && slot != kHostSlot)) return;
    // Counted on arrival, not when written to the pipe: bytes waiting in unwritten are already
    // here, and a resume must not ask for them again.
    end->second.received += static_cast<std::uint32_t>(bytes.size());
    // Nothing is written here. Appending keeps the order behind bytes that the pipe could not take
    // yet, and RelayOut writes them out.
    end->second.unwritten.insert(end->second.unwritten.end(), bytes.begin(), bytes.end());
}

// Moves bytes both ways for every pipe: first what the service brought into the game's socket,
// then what the game wrote out to the service.
void OnlineProvider::RelayOut() {
    if (!link_) return;
    std::uint8_t buffer[kMaxRelayBytes];
    for (auto& [slot, end] : relayEnds_) {
        // A client's pipe closed after its host left stays in the map with -1, so it is passed
        // over here.
        if (end.fd < 0) continue;
        while (!end.unwritten.empty()) {
            // The socket may take only part: of 1500 bytes it may accept 1000, and the other 500
            // stay at the front for the next pass. MSG_NOSIGNAL keeps a pipe the game has closed
            // from ending the process with SIGPIPE.
            const ssize_t n = ::send(end.fd, end.unwritten.data(), end.unwritten.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            end.unwritten.erase(end.unwritten.begin(), end.unwritten.begin() + n);
        }
        if (end.hostGone && end.unwritten.empty()) {
            ::close(end.fd);
            end.fd = -1;
            continue;
        }
        for (;;) {
            const ssize_t n = ::recv(end.fd, buffer, sizeof buffer, 0);
            // Both an empty pipe and one closed at the game's end stop the reading; neither is
            // treated as an error.
            if (n <= 0) break;
            link_->Send(GameData{slot, std::vector<std::uint8_t>(buffer, buffer + n)});
            // What was sent is remembered as well, because a link that breaks may have lost bytes
            // already handed to it; Resumed asks this history for them.
            end.sent.Add(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)),
                         kRelayHistoryBytes);
        }
    }
}

void OnlineProvider::LeaveGameTransport() {
    // Closes this side of each pipe, then drops the game and clears its state. gameId_ 0
    // afterwards means no game, and clearing resuming_ gives up a resume under way. The link to
    // the service is left alone.
    for (auto& [slot, end] : relayEnds_) {
        if (end.fd >= 0) ::close(end.fd);
    }
    relayEnds_.clear();
    game_.reset();
    gameId_ = 0;
    gameSlot_ = 0;
    gameStarted_ = false;
    resuming_ = false;
}

void OnlineProvider::LinkLost() {
    if (lost_ || resuming_) return;
    const std::string why = link_ ? link_->Error() : std::string();
    // A seat is worth taking back only in a started game on a greeted connection. An error that
    // speaks of the pinned certificate is excluded, since trying again would meet the same
    // refusal.
    if (game_ && gameStarted_ && greeted_ && why.find("pinned") == std::string::npos) {
        LogMessageF(kLogLevel, "online provider: the service's connection broke (%s); taking the seat back",
                    why.c_str());
        resuming_ = true;
        resumeUntilMs_ = nowMs_ + kResumeForMs;
        // Due at once, so the next Update makes the first attempt without waiting a second. The
        // game is not told of the break and keeps its pipes.
        nextResumeMs_ = nowMs_;
        link_.reset();
        return;
    }
    ReportLost(why);
}

void OnlineProvider::Resume() {
    // The signed difference stays right when the 32-bit millisecond clock wraps: with an end of
    // 0xFFFFFFF0 and a present time of 0x10 it is 32, so the time is up, although the plain number
    // is smaller.
    if (static_cast<std::int32_t>(nowMs_ - resumeUntilMs_) >= 0) {
        resuming_ = false;
        link_.reset();
        ReportLost("the service could not be reached again");
        return;
    }
    if (link_) {
        if (link_->Pump()) {
            // Stops as soon as Resumed or a refusal clears resuming_. After a success Update goes
            // on in the same call and takes the remaining frames in the ordinary way.
            while (resuming_ && link_) {
                auto frame = link_->Next();
                if (!frame) break;
                Handle(*frame);
            }
            return;
        }
        // An attempt whose link failed is dropped, and a new one starts once a second has passed
        // since it was begun.
        link_.reset();
    }
    if (static_cast<std::int32_t>(nowMs_ - nextResumeMs_) < 0) return;
    nextResumeMs_ = nowMs_ + kResumeEveryMs;
    std::string error;
    if (!OpenLink(error)) return;
    // Both messages go out together without waiting for the Hello's answer; the answer to the
    // ResumeGame alone decides.
    Call(Hello{kClientVersion, "tessera", ""}, Pending::kResumeHello);
    ResumeGame resume{gameId_, gameSlot_, sessionToken_, {}};
    // Tells the service how many bytes of each slot arrived here, the counterpart of the counts it
    // returns to Resumed.
    for (const auto& [slot, end] : relayEnds_) resume.received.push_back({slot, end.received});
    Call(resume, Pending::kResume);
}

void OnlineProvider::Resumed(const GameResumed& resumed) {
    resuming_ = false;
    greeted_ = true;
    // The service hands out a new token with the seat, and it is kept too, so that a later break
    // can be resumed in turn.
    link_->SetToken(resumed.sessionToken);
    sessionToken_ = resumed.sessionToken;
    // What the service did not get is sent again, from where it stopped.
    for (const RelayCount& count : resumed.received) {
        const auto end = relayEnds_.find(count.slot);
        if (end == relayEnds_.end()) continue;
        // If 70500 bytes went to a slot and the service reports 70000, the last 500 are sent
        // again. An empty result means that the history no longer reaches back that far.
        auto pieces = end->second.sent.Since(count.bytes);
        if (!pieces) {
            LogMessageF(kLogLevel,
                        "online provider: what went to slot %u is no longer kept; the game cannot go on",
                        unsigned{count.slot});
            continue;
        }
        // Sent on the link directly and not added to the history, which already holds these bytes.
        // New game output waits in the pipes until RelayOut runs again, so it follows the old
        // bytes in order.
        for (auto& piece : *pieces) link_->Send(GameData{count.slot, std::move(piece)});
    }
    LogMessageF(kLogLevel, "online provider: back in seat %u of game %u", unsigned{gameSlot_}, gameId_);
}

void OnlineProvider::ReportLost(const std::string& why) {
    // The loss is reported once; lost_ also keeps Update from using the link afterwards.
    if (lost_) return;
    lost_ = true;
    LogMessageF(kLogLevel, "online provider: the service's connection is down (%s)", why.c_str());
    const bool certificate = why.find("pinned") != std::string::npos;
    const std::uint32_t status =
        StatusCode(certificate ? OnlineStatus::kCertificateRefused : OnlineStatus::kConnectionLost);
    // Before the greeting the screen still waits for kConnected, so the failure is delivered as
    // that event's status; afterwards it arrives as kConnectionLost.
    Post(greeted_ ? online_event::kConnectionLost : online_event::kConnected, 0, status, StatusReply{status});
    greeted_ = false;
}

// One turn of the provider. nowMs_ is set first because the listing and resume timers read it,
// also from calls made between updates.
void OnlineProvider::Update(const std::uint32_t nowMs) {
    nowMs_ = nowMs;
    if (resuming_) {
        Resume();
        if (resuming_ || !link_) {
            // While the seat is being taken back the game still runs, but RelayOut is not called:
            // its output gathers in the pipes until the service has said what it is missing.
            if (game_) game_->Update(nowMs);
            return;
        }
    }
    if (!link_ || lost_) {
        if (game_) game_->Update(nowMs);
        return;
    }
    if (!link_->Pump()) {
        LinkLost();
        return;
    }
    while (auto frame = link_->Next()) Handle(*frame);
    // Rounds wait until the service has greeted this connection; stopping the listing ends them
    // here.
    if (listing_ && nowMs >= nextListingMs_ && greeted_) {
        nextListingMs_ = nowMs + kListingEveryMs;
        Call(ListGames{listingFilter_}, Pending::kListing);
    }
    // The first pass puts the bytes just received into the pipes, so the game reads them in this
    // same update. The second takes what the game wrote in answer, and the last Pump gives the
    // link a turn to send it now and not an update later.
    RelayOut();
    if (game_) game_->Update(nowMs);
    RelayOut();
    link_->Pump();
}

std::unique_ptr<NetProvider> MakeOnlineProvider() {
    // The new provider has no link yet; requests answer 0 until Start has opened one.
    return std::make_unique<OnlineProvider>();
}

}  // namespace tessera
