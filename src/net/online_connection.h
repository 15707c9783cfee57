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

#include "protocol/online_messages.h"

namespace tessera {

struct GameDescription;

// The session events the screens listen for.
namespace online_event {
inline constexpr std::uint32_t kConnected = 0x400900c8;
inline constexpr std::uint32_t kConnectionLost = 0x400900c9;
inline constexpr std::uint32_t kAccountCreated = 0x400900ca;
inline constexpr std::uint32_t kLoggedIn = 0x400900cb;
inline constexpr std::uint32_t kPasswordChanged = 0x400900cc;
inline constexpr std::uint32_t kNewsItem = 0x400900d3;
inline constexpr std::uint32_t kChannelList = 0x400900dd;
inline constexpr std::uint32_t kChatEvent = 0x400900de;
inline constexpr std::uint32_t kFileDownloaded = 0x400900e2;
inline constexpr std::uint32_t kListingEnded = 0x40090068;
inline constexpr std::uint32_t kGameListed = 0x40090069;
inline constexpr std::uint32_t kGameCreated = 0x40090073;
inline constexpr std::uint32_t kJoinedByName = 0x40090077;
inline constexpr std::uint32_t kJoined = 0x40090078;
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

class NetOnlineConnection {
  public:
    virtual ~NetOnlineConnection() = default;

    virtual void SetEventHandler(std::function<void(const OnlineEvent&)> /*handler*/) {}
    virtual std::uint32_t OnlineLogIn(const std::string& /*name*/, const std::string& /*password*/) {
        return 0;
    }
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
    virtual std::uint32_t OnlineJoinChannel(const std::string& /*channel*/) { return 0; }
    // A chat line or a command ("/w NAME TEXT", "/friends add NAME", "/friends remove NAME").
    virtual std::uint32_t OnlineSendCommand(const std::string& /*text*/) { return 0; }
    virtual std::uint32_t OnlineRequestChannelList() { return 0; }
    virtual std::uint32_t OnlineLeaveChat() { return 0; }
    // Back from a game: rejoins the channel the player was in.
    virtual std::uint32_t OnlineAfterGame() { return 0; }
    virtual std::uint32_t OnlineStartNews() { return 0; }
    virtual std::uint32_t OnlineStopNews() { return 0; }
    virtual std::uint32_t OnlineStartContacts() { return 0; }
    virtual std::uint32_t OnlineStopContacts() { return 0; }
    virtual std::uint32_t OnlineGetProfile(const std::string& /*name*/) { return 0; }
    virtual std::uint32_t OnlineSetProfile(const std::string& /*description*/) { return 0; }
    virtual std::uint32_t OnlineGetLadder(std::uint32_t /*firstRank*/, std::uint16_t /*count*/) { return 0; }
    // Lists the open games whose name holds the filter now and every few seconds until stopped:
    // each game as kGameListed, each round closed by kListingEnded.
    virtual std::uint32_t NetStartGameListing(const std::string& /*filter*/) { return 0; }
    virtual void NetStopGameListing() {}
    // Offers a game: this machine hosts it through the service's relay once it is created.
    virtual std::uint32_t OnlineCreateGame(const GameDescription& /*entry*/, std::uint8_t /*places*/,
                                           const std::string& /*mapPath*/) {
        return 0;
    }
    virtual std::uint32_t JoinGame(std::uint32_t /*gameId*/, const std::string& /*password*/) { return 0; }
    virtual std::uint32_t NetJoinGameByName(const std::string& /*name*/, const std::string& /*password*/) {
        return 0;
    }
    virtual std::uint32_t OnlineLeaveGame() { return 0; }
};

}  // namespace tessera
