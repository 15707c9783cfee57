#pragma once
// The online provider "ZLNK": the connection to the online service (tessera-online) and the games
// played through it. It speaks the service's protocol over TLS, trusting only the certificate whose
// fingerprint the settings pin (Online/CertificateFingerprint); without a pin it does not connect.
//
// A game created or joined through the service is played by the TCP provider's lock-step code over
// the service's relay: the host's TCP provider takes each member as a client on one end of a socket
// pair, and the bytes between the other end and the relay go through the service, which names
// their real sender. A client's TCP provider talks to its host the same way. Nothing listens on
// the player's machine.
//
// When the connection to the service breaks during a started game, the provider connects again
// for a while and takes its seat back with the broken connection's session token (ResumeGame);
// both sides then send again what the other missed, so the game's byte streams go on unbroken and
// the game only waits meanwhile. The connection counts as lost only when that does not work.
//
// The connect result is session event kConnected (status 1, or the service's refusal; 52 when it
// cannot be reached, 21 when its certificate is not the pinned one; 16 when the service asks at
// once for the password of the account the hello named: the connect data's player name, the
// account the player logged in with last).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/net_provider.h"
#include "net/online_connection.h"
#include "protocol/relay_history.h"

namespace tessera {

namespace protocol {
class OnlineClientLink;
struct DecodedFrame;
}  // namespace protocol

class TcpProvider;

// Where the fingerprint of the service's certificate is kept in the settings.
inline constexpr const char* kOnlineSettingsSection = "Online";
inline constexpr const char* kOnlinePinValue = "CertificateFingerprint";
inline constexpr std::uint16_t kOnlineDefaultPort = 7460;

class OnlineProvider final : public NetProvider, public NetOnlineConnection {
  public:
    OnlineProvider();
    ~OnlineProvider() override;

    // NetProvider
    TypeCode Code() const override;
    // Connects to data.address ("IPv4[:port]"; data.port when not 0).
    bool Start(const NetConnectData& data) override;
    void Close(std::uint32_t reason, std::uint32_t value, std::uint32_t extra) override;
    void BeginMessage(MessageBuffer& buffer, NetMessageKind kind) override;
    bool Send(MessageBuffer& buffer) override;
    bool SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) override;
    void Request(NetProviderRequest request) override;
    void RefusePlayer(std::uint8_t slot, std::uint32_t reason) override;
    void FinishLoading() override;
    void FillSetupBlob(std::span<std::uint8_t> buffer) override;
    void Report(std::span<const PlayerResult> results, const char* kind, const char* form,
                std::span<const std::uint8_t> record) override;
    void Update(std::uint32_t nowMs) override;
    NetOnlineConnection* OnlineConnection() override { return this; }
    // Kept only: the service's relay carries the games, so nothing here listens on the port.
    void SetNumber(std::uint32_t number) override { number_ = number; }
    std::uint32_t Number() const { return number_; }

    // NetOnlineConnection
    void SetEventHandler(std::function<void(const OnlineEvent&)> handler) override;
    std::vector<OnlineEvent> TakeEvents() override;
    std::uint32_t OnlineLogIn(const std::string& name, const std::string& password) override;
    std::uint32_t OnlineCheckAccount(const std::string& name) override;
    std::uint32_t OnlineCreateAccount(const std::string& name, const std::string& password) override;
    std::uint32_t OnlineChangePassword(const std::string& name, const std::string& oldPassword,
                                       const std::string& newPassword) override;
    std::uint32_t OnlineFetchFile(std::uint8_t kind, const std::string& path) override;
    std::uint32_t OnlineEnterChat(const std::string& name, const std::string& statusText) override;
    std::uint32_t OnlineJoinChannel(const std::string& channel) override;
    std::uint32_t OnlineSendCommand(const std::string& text) override;
    std::uint32_t OnlineRequestChannelList() override;
    std::uint32_t OnlineLeaveChat() override;
    std::uint32_t OnlineAfterGame() override;
    std::uint32_t OnlineAnswerInvitation(bool accept) override;
    std::uint32_t OnlineRequestBanner() override;
    std::uint32_t OnlineClickBanner(std::uint32_t bannerId) override;
    std::uint32_t OnlineBannerNotice(std::uint32_t bannerId, std::uint8_t kind, std::uint32_t value) override;
    std::uint32_t OnlineStartNews() override;
    std::uint32_t OnlineStopNews() override;
    std::uint32_t OnlineStartContacts() override;
    std::uint32_t OnlineStopContacts() override;
    std::uint32_t OnlineGetProfile(const std::string& name) override;
    std::uint32_t OnlineSetProfile(const std::string& description) override;
    std::uint32_t OnlineGetLadder(std::uint32_t firstRank, std::uint16_t count) override;
    std::uint32_t OnlineRequestLadderRecord(const std::string& name, std::uint32_t product) override;
    std::uint32_t OnlineRequestProfile(const std::string& name,
                                       const std::vector<std::string>& keys) override;
    std::uint32_t OnlineSetProfileFields(const std::string& name, const std::vector<std::string>& keys,
                                         const std::vector<std::string>& values) override;
    std::uint32_t NetStartGameListing(const std::string& filter) override;
    void NetStopGameListing() override;
    std::uint32_t OnlineCreateGame(const GameDescription& entry, std::uint8_t places,
                                   const std::string& mapPath, std::uint32_t hostSeat) override;
    std::uint32_t JoinGame(std::uint32_t gameId, const std::string& password,
                           std::uint32_t joinValue) override;
    std::uint32_t NetJoinGameByName(const std::string& name, const std::string& password) override;
    std::uint32_t OnlineLeaveGame() override;
    std::uint32_t OnlineSearchGame(const protocol::SearchGame& request,
                                   const std::vector<ArrangedMap>& maps) override;
    std::uint32_t OnlineCancelSearch() override;
    std::uint32_t OnlineCreateGroup(const std::vector<std::string>& names) override;
    std::uint32_t OnlineLeaveGroup() override;

    bool Connected() const;
    const std::string& AccountName() const { return accountName_; }
    std::uint32_t GameId() const { return gameId_; }
    std::uint8_t GameSlot() const { return gameSlot_; }
    // The lock-step transport of the game under way (null outside a game).
    TcpProvider* GameTransport() const { return game_.get(); }

  private:
    enum class Pending : std::uint8_t {
        kOther,
        kHello,
        kLogIn,
        kCheckAccount,
        kCreateAccount,
        kChangePassword,
        kFile,
        kNews,
        kBanner,
        kBannerClick,
        kChannels,
        kEnterChat,
        kLadderRecord,
        kProfileTexts,
        kListing,
        kCreateGame,
        kJoinGame,
        kJoinByName,
        kFindByName,
        kReport,
        kSearch,
        kCreateGroup,
        kResumeHello,
        kResume
    };
    std::uint32_t Call(const protocol::OnlineMessage& message, Pending pending);
    void Handle(const protocol::DecodedFrame& frame);
    void Post(std::uint32_t code, std::uint32_t requestNumber, std::uint32_t status,
              const protocol::OnlineMessage& message);
    void EnterGame(const protocol::GameJoined& joined, bool host);
    void SearchEnded(const protocol::SearchResult& result);
    void MemberJoined(std::uint8_t slot);
    void RelayIn(std::uint8_t slot, const std::vector<std::uint8_t>& bytes);
    void RelayOut();
    void LeaveGameTransport();
    void LinkLost();
    void ReportLost(const std::string& why);
    bool OpenLink(std::string& error);
    void Resume();
    void Resumed(const protocol::GameResumed& resumed);

    std::uint32_t number_ = 0;
    std::unique_ptr<protocol::OnlineClientLink> link_;
    std::function<void(const OnlineEvent&)> handler_;
    std::vector<OnlineEvent> waiting_;
    std::map<std::uint32_t, Pending> pending_;
    NetConnectData connectData_;
    std::string serviceAddress_;
    std::uint16_t servicePort_ = 0;
    std::string pin_;
    std::array<std::uint8_t, 16> sessionToken_{};
    // Getting the seat back after the connection broke in a started game: until when, and when
    // the next try connects.
    bool gameStarted_ = false;
    bool resuming_ = false;
    std::uint32_t resumeUntilMs_ = 0;
    std::uint32_t nextResumeMs_ = 0;
    bool greeted_ = false;
    bool lost_ = false;
    std::string accountName_;
    std::string channel_;
    // The name a join by name looks for.
    std::string byName_;
    std::uint32_t nowMs_ = 0;
    // The listing.
    bool listing_ = false;
    std::string listingFilter_;
    std::uint32_t nextListingMs_ = 0;
    // The game under way: its id, this machine's slot, what it offers, the members' names by slot
    // and this machine's end of each relay pipe (a member's by its slot; a client's to slot 1).
    std::uint32_t gameId_ = 0;
    std::uint8_t gameSlot_ = 0;
    std::string gameMapPath_;
    GameDescription offeredEntry_;
    // This machine's session info in the game it creates or joins: the seat of a saved game.
    std::vector<std::uint8_t> gameSessionInfo_;
    std::map<std::uint8_t, std::string> members_;
    // What went through each pipe's relay: bytes sent (the last of them kept, to send again after
    // a break) and received.
    struct RelayEnd {
        int fd = -1;
        std::vector<std::uint8_t> unwritten;
        protocol::RelayHistory sent;
        std::uint32_t received = 0;
        // A client's end after the service said its host left: it closes once written.
        bool hostGone = false;
    };
    std::map<std::uint8_t, RelayEnd> relayEnds_;
    // The maps of the arranged search under way, by file index.
    std::vector<ArrangedMap> searchMaps_;
    std::unique_ptr<TcpProvider> game_;
};

std::unique_ptr<NetProvider> MakeOnlineProvider();

}  // namespace tessera
