#pragma once
// The calls the online screens make of the online service's connection, which the "ZLNK" provider
// keeps (NetGetOnlineConnection). Every call answers the request's number, or 0 when there is no
// connection to the service (the screens show their not-connected message, status 5); the answer
// arrives later as an OnlineEvent carrying the same number, the service's status and its message.
// What the service sends unasked (chat events, listed games, news items, members of the player's
// game) arrives as events of number 0.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/session_message.h"
#include "platform/objects/event_dispatch.h"
#include "protocol/online_messages.h"

namespace tessera {

// The session events the screens listen for.
namespace online_event {
inline constexpr std::uint32_t kConnected = 0x400900c8;
inline constexpr std::uint32_t kConnectionLost = 0x400900c9;
inline constexpr std::uint32_t kAccountCreated = 0x400900ca;
inline constexpr std::uint32_t kLoggedIn = 0x400900cb;
inline constexpr std::uint32_t kPasswordChanged = 0x400900cc;
// An account check under way: its progress in percent (the status), then its end (the status: 1
// the account can log in, else why not).
inline constexpr std::uint32_t kLoginProgress = 0x400900cd;
inline constexpr std::uint32_t kLoginChecked = 0x400900ce;
inline constexpr std::uint32_t kBannerOffered = 0x400900cf;
inline constexpr std::uint32_t kBannerAddress = 0x400900d0;
inline constexpr std::uint32_t kNewsItem = 0x400900d3;
// The chat entered: the names the service knows the player by there (a ChatEntered), or why not.
inline constexpr std::uint32_t kChatEntered = 0x400900dc;
inline constexpr std::uint32_t kChannelList = 0x400900dd;
// A user's profile texts (a protocol::ProfileTexts), or why not.
inline constexpr std::uint32_t kProfileTexts = 0x400900da;
// A user's ladder records by game kind, race and team (a LadderRecordReply), or why not.
inline constexpr std::uint32_t kLadderRecord = 0x400900e0;
inline constexpr std::uint32_t kChatEvent = 0x400900de;
inline constexpr std::uint32_t kFileDownloaded = 0x400900e2;
inline constexpr std::uint32_t kInvitation = 0x4009006e;
inline constexpr std::uint32_t kInvitationWithdrawn = 0x40090070;
inline constexpr std::uint32_t kListingEnded = 0x40090068;
inline constexpr std::uint32_t kGameListed = 0x40090069;
inline constexpr std::uint32_t kGameCreated = 0x40090073;
inline constexpr std::uint32_t kJoinedByName = 0x40090077;
inline constexpr std::uint32_t kJoined = 0x40090078;
// An arranged search: its request's answer, its end (status 1 found, else why not; the message is
// the service's SearchResult), and, once this machine is in the game it found, the game ready.
inline constexpr std::uint32_t kSearchStarted = 0x40090071;
inline constexpr std::uint32_t kSearchEnded = 0x40090072;
inline constexpr std::uint32_t kGameReady = 0x4009007d;
// A team for an arranged game: the request's answer (kGameCreated), then the end of its forming
// (status 1 formed, or kGroupRefused naming whom it failed on; the message is a GroupFormed).
inline constexpr std::uint32_t kGroupFormed = 0x40090075;
// The team's leader began the team's search (the message is a SearchResult naming the pool entry):
// each other player of the team sends his part.
inline constexpr std::uint32_t kTeamSearchAsked = 0x400900e4;
// Answers and events without a session event of their own (profiles, the ladder, contacts,
// members of the player's game, plain statuses): the screens tell them apart by the message.
inline constexpr std::uint32_t kAnswer = 0;
}  // namespace online_event

struct OnlineEvent {
    std::uint32_t code = online_event::kAnswer;
    std::uint32_t requestNumber = 0;
    std::uint32_t status = 0;
    std::optional<protocol::OnlineMessage> message;
};

// An online event as the session delivers it on record 0 to the screens registered for its code.
class OnlineSessionEvent final : public platform::objects::Event {
  public:
    explicit OnlineSessionEvent(OnlineEvent event) : Event(event.code), online(std::move(event)) {}
    OnlineEvent online;
};

// The online event a session event carries; null for any other event.
inline const OnlineEvent* OnlineEventOf(const platform::objects::Event* const event) {
    const auto* const online = dynamic_cast<const OnlineSessionEvent*>(event);
    return online != nullptr ? &online->online : nullptr;
}

// A game this machine may host when an arranged search makes it the host: the game's entry and map
// for one map file of the pool entry searched.
struct ArrangedMap {
    GameDescription entry;
    std::string mapPath;
};

class NetOnlineConnection {
  public:
    virtual ~NetOnlineConnection() = default;

    // With a handler every event goes to it at once; without one the events wait until the
    // session takes them after the provider's update (TakeEvents) and delivers them on record 0.
    virtual void SetEventHandler(std::function<void(const OnlineEvent&)> /*handler*/) {}
    virtual std::vector<OnlineEvent> TakeEvents() { return {}; }
    virtual std::uint32_t OnlineLogIn(const std::string& /*name*/, const std::string& /*password*/) {
        return 0;
    }
    // Whether the account can log in now: kLoginProgress, then kLoginChecked.
    virtual std::uint32_t OnlineCheckAccount(const std::string& /*name*/) { return 0; }
    virtual std::uint32_t OnlineCreateAccount(const std::string& /*name*/, const std::string& /*password*/) {
        return 0;
    }
    virtual std::uint32_t OnlineChangePassword(const std::string& /*name*/,
                                               const std::string& /*oldPassword*/,
                                               const std::string& /*newPassword*/) {
        return 0;
    }
    // A file by kind (protocol::OnlineFileKind) when the path is empty, else by its path.
    virtual std::uint32_t OnlineFetchFile(std::uint8_t /*kind*/, const std::string& /*path*/) { return 0; }
    // Enters the service's chat under the name, with the status text (both empty: the account's
    // own); kChatEntered follows.
    virtual std::uint32_t OnlineEnterChat(const std::string& /*name*/, const std::string& /*statusText*/) {
        return 0;
    }
    virtual std::uint32_t OnlineJoinChannel(const std::string& /*channel*/) { return 0; }
    // A chat line or a command ("/w NAME TEXT", "/friends add NAME", "/friends remove NAME",
    // "/invite NAME").
    virtual std::uint32_t OnlineSendCommand(const std::string& /*text*/) { return 0; }
    virtual std::uint32_t OnlineRequestChannelList() { return 0; }
    virtual std::uint32_t OnlineLeaveChat() { return 0; }
    // Back from a game: rejoins the channel the player was in.
    virtual std::uint32_t OnlineAfterGame() { return 0; }
    // Answers the invitation into a team that the player holds (kInvitation).
    virtual std::uint32_t OnlineAnswerInvitation(bool /*accept*/) { return 0; }
    // A banner offer (kBannerOffered), whose picture is fetched by its path; a click on the shown
    // banner asks for its address (kBannerAddress).
    virtual std::uint32_t OnlineRequestBanner() { return 0; }
    virtual std::uint32_t OnlineClickBanner(std::uint32_t /*bannerId*/) { return 0; }
    // Tells the service a banner was shown, or its address opened (protocol::BannerNoticeKind).
    virtual std::uint32_t OnlineBannerNotice(std::uint32_t /*bannerId*/, std::uint8_t /*kind*/,
                                             std::uint32_t /*value*/) {
        return 0;
    }
    virtual std::uint32_t OnlineStartNews() { return 0; }
    virtual std::uint32_t OnlineStopNews() { return 0; }
    virtual std::uint32_t OnlineStartContacts() { return 0; }
    virtual std::uint32_t OnlineStopContacts() { return 0; }
    virtual std::uint32_t OnlineGetProfile(const std::string& /*name*/) { return 0; }
    virtual std::uint32_t OnlineSetProfile(const std::string& /*description*/) { return 0; }
    // The user's texts of the keys (protocol::kProfileTextKeys): kProfileTexts follows.
    virtual std::uint32_t OnlineRequestProfile(const std::string& /*name*/,
                                               const std::vector<std::string>& /*keys*/) {
        return 0;
    }
    // Changes the own account's texts of the keys (the values in the same order).
    virtual std::uint32_t OnlineSetProfileFields(const std::string& /*name*/,
                                                 const std::vector<std::string>& /*keys*/,
                                                 const std::vector<std::string>& /*values*/) {
        return 0;
    }
    virtual std::uint32_t OnlineGetLadder(std::uint32_t /*firstRank*/, std::uint16_t /*count*/) { return 0; }
    // The user's records by game kind, race and team, for the user's product: kLadderRecord follows.
    virtual std::uint32_t OnlineRequestLadderRecord(const std::string& /*name*/, std::uint32_t /*product*/) {
        return 0;
    }
    // Lists the open games whose name holds the filter now and every few seconds until stopped:
    // each game as kGameListed, each round closed by kListingEnded.
    virtual std::uint32_t NetStartGameListing(const std::string& /*filter*/) { return 0; }
    virtual void NetStopGameListing() {}
    // Offers a game: this machine hosts it through the service's relay once it is created, seated
    // in a saved game at the given seat.
    virtual std::uint32_t OnlineCreateGame(const GameDescription& /*entry*/, std::uint8_t /*places*/,
                                           const std::string& /*mapPath*/, std::uint32_t /*hostSeat*/) {
        return 0;
    }
    // Joins a listed game; a saved game's join value names the seat this player takes again.
    virtual std::uint32_t JoinGame(std::uint32_t /*gameId*/, const std::string& /*password*/,
                                   std::uint32_t /*joinValue*/) {
        return 0;
    }
    virtual std::uint32_t NetJoinGameByName(const std::string& /*name*/, const std::string& /*password*/) {
        return 0;
    }
    virtual std::uint32_t OnlineLeaveGame() { return 0; }
    // An arranged game: alone (group 0) or as a part of the player's team. The maps are the
    // searched entry's files by index, what this machine hosts when the search makes it the host.
    virtual std::uint32_t OnlineSearchGame(const protocol::SearchGame& /*request*/,
                                           const std::vector<ArrangedMap>& /*maps*/) {
        return 0;
    }
    // Ends the search under way; its end then arrives as kSearchEnded.
    virtual std::uint32_t OnlineCancelSearch() { return 0; }
    // A team for an arranged game with the players named, led by this one.
    virtual std::uint32_t OnlineCreateGroup(const std::vector<std::string>& /*names*/) { return 0; }
    virtual std::uint32_t OnlineLeaveGroup() { return 0; }
};

}  // namespace tessera
