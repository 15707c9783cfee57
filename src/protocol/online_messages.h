#pragma once
// The messages of the online service. Each lists its fields once (Fields), which both writes and
// reads it, and bounds every text, byte field and list; a message is accepted only when its fields
// read exactly to the end of its frame. The numbers are the wire's: never reuse one.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "protocol/online_status.h"

namespace tessera::protocol {

// Bounds of the fields. Account fields are read up to a bound wider than the rules allow, so that a
// name of 16 characters is answered with its status rather than refused as a bad message.
inline constexpr std::uint32_t kMaxAccountFieldBytes = 64;
inline constexpr std::uint32_t kMaxChannelBytes = 31;
inline constexpr std::uint32_t kMaxChatBytes = 255;
inline constexpr std::uint32_t kMaxTextBytes = 4096;
inline constexpr std::uint32_t kMaxPathBytes = 260;
inline constexpr std::uint32_t kMaxFileBytes = 48 * 1024;
inline constexpr std::uint32_t kMaxRelayBytes = 16 * 1024;
inline constexpr std::uint32_t kMaxListEntries = 200;
inline constexpr std::uint32_t kMaxResultRecordBytes = 129;
inline constexpr std::uint32_t kMaxGamePlayers = 12;
inline constexpr std::uint32_t kGameEntryBytes = 184;
using GameEntryBytes = std::array<std::uint8_t, kGameEntryBytes>;

// The kinds of file the service hands out by kind (FetchFile with an empty path).
enum class OnlineFileKind : std::uint8_t { kMapPool = 0, kServerList = 1, kOnlineNotice = 2 };

// The chat event types the service sends (the chat screen tells them apart).
enum class ChatEventType : std::uint8_t {
    kUserListed = 1,
    kUserJoined = 2,
    kUserLeft = 3,
    kWhisperReceived = 4,
    kTalk = 5,
    kBroadcast = 6,
    kChannelJoined = 7,
    kUserFlags = 9,
    kWhisperSent = 10,
    kInformation = 18,
    kError = 19,
};

// --- requests ---

// The account the player logged in with last time (empty: none); the service then asks for its
// password at once (the hello's answer is kLoginRequired).
struct Hello {
    static constexpr std::uint16_t kType = 1;
    std::uint32_t clientVersion = 0;
    std::string clientName;
    std::string accountName;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.clientVersion);
        f.Text(m.clientName, kMaxChannelBytes);
        f.Text(m.accountName, kMaxAccountFieldBytes);
    }
};

struct CreateAccount {
    static constexpr std::uint16_t kType = 2;
    std::string name, password;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.Text(m.password, kMaxAccountFieldBytes);
    }
};

struct LogIn {
    static constexpr std::uint16_t kType = 3;
    std::string name, password;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.Text(m.password, kMaxAccountFieldBytes);
    }
};

// Whether an account can log in now (answered with a StatusReply: 1, or why not).
struct CheckAccount {
    static constexpr std::uint16_t kType = 28;
    std::string name;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
    }
};

struct ChangePassword {
    static constexpr std::uint16_t kType = 4;
    std::string name, oldPassword, newPassword;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.Text(m.oldPassword, kMaxAccountFieldBytes);
        f.Text(m.newPassword, kMaxAccountFieldBytes);
    }
};

// A file of the service: by kind when the path is empty, else by its path under the service's files.
struct FetchFile {
    static constexpr std::uint16_t kType = 5;
    std::uint8_t kind = 0;
    std::string path;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.kind);
        f.Text(m.path, kMaxPathBytes);
    }
};

struct JoinChannel {
    static constexpr std::uint16_t kType = 6;
    std::string channel;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.channel, kMaxChannelBytes);
    }
};

// A chat line, or a command ("/w NAME TEXT", "/friend add NAME", "/friend remove NAME").
struct SendCommand {
    static constexpr std::uint16_t kType = 7;
    std::string text;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.text, kMaxChatBytes);
    }
};

// Requests without fields.
template <std::uint16_t Type>
struct EmptyRequest {
    static constexpr std::uint16_t kType = Type;
    template <class F, class M>
    static void Fields(F&, M&) {}
};
using RequestChannelList = EmptyRequest<8>;
using LeaveChat = EmptyRequest<9>;
using StartNews = EmptyRequest<10>;
using StopNews = EmptyRequest<11>;
using StartContacts = EmptyRequest<12>;
using StopContacts = EmptyRequest<13>;
using LeaveGame = EmptyRequest<20>;
using StartGame = EmptyRequest<21>;
using LogOut = EmptyRequest<24>;

// Entering the service's chat, under the name and with the status text given; both are empty for
// the account's own (answered with a ChatEntered).
struct EnterChat {
    static constexpr std::uint16_t kType = 35;
    std::string name, statusText;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.Text(m.statusText, kMaxChatBytes);
    }
};

struct GetProfile {
    static constexpr std::uint16_t kType = 14;
    std::string name;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
    }
};

struct SetProfile {
    static constexpr std::uint16_t kType = 15;
    std::string description;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.description, kMaxChatBytes);
    }
};

struct GetLadder {
    static constexpr std::uint16_t kType = 16;
    std::uint32_t firstRank = 1;
    std::uint16_t count = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.firstRank);
        f.U16(m.count);
    }
};

// The records a profile shows of a user: by game kind, by race and by team.
struct GetLadderRecord {
    static constexpr std::uint16_t kType = 36;
    std::string name;
    std::uint32_t product = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.U32(m.product);
    }
};

// The host of a game not yet started turns away the member of the slot, which has no place in
// it (the reason as the game tells it); the service takes the member out of the game.
struct RefuseMember {
    static constexpr std::uint16_t kType = 37;
    std::uint8_t slot = 0;
    std::uint32_t reason = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.slot);
        f.U32(m.reason);
    }
};

// Games whose name holds the filter (any game when it is empty) that have not started.
struct ListGames {
    static constexpr std::uint16_t kType = 17;
    std::string nameFilter;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.nameFilter, kMaxChannelBytes);
    }
};

// The game's entry as the session writes it: its name and password are read from it, and the
// service writes the creator's account as the host.
struct CreateGame {
    static constexpr std::uint16_t kType = 18;
    GameEntryBytes entry{};
    std::uint8_t places = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Fixed(m.entry);
        f.U8(m.places);
    }
};

struct JoinGame {
    static constexpr std::uint16_t kType = 19;
    std::uint32_t gameId = 0;
    std::string gameName;  // used when the id is 0
    std::string password;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.gameId);
        f.Text(m.gameName, kMaxChannelBytes);
        f.Text(m.password, kMaxAccountFieldBytes);
    }
};

// Game traffic through the service's relay. From a client: the slot it goes to (a member sends only
// to the host, slot 1). From the service: the slot it came from.
struct GameData {
    static constexpr std::uint16_t kType = 22;
    std::uint8_t slot = 0;
    std::vector<std::uint8_t> bytes;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.slot);
        f.Bytes(m.bytes, kMaxRelayBytes);
    }
};

// The race is the player's race bits (1, 2, 4, 8; 0 when the reporter does not know it).
struct PlayerOutcome {
    std::string name;
    std::uint8_t won = 0;  // 1 won, 0 lost
    std::uint8_t race = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.U8(m.won);
        f.U8(m.race);
    }
};

// The result of a game as one of its players saw it, with that player's result record.
struct ReportResult {
    static constexpr std::uint16_t kType = 23;
    std::uint32_t gameId = 0;
    std::vector<PlayerOutcome> outcomes;
    std::vector<std::uint8_t> record;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.gameId);
        f.List(m.outcomes, kMaxGamePlayers);
        f.Bytes(m.record, kMaxResultRecordBytes);
    }
};

// The answer to the invitation the player holds (accept 1, decline 0).
struct AnswerInvitation {
    static constexpr std::uint16_t kType = 25;
    std::uint8_t accept = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.accept);
    }
};

// Banners: the service offers one (BannerOffer: its id and the path to fetch it by); a click on
// the shown banner asks for its address (BannerAddress).
using RequestBanner = EmptyRequest<26>;
struct ClickBanner {
    static constexpr std::uint16_t kType = 27;
    std::uint32_t bannerId = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.bannerId);
    }
};

// What became of the banner a click or a download was about: shown once its picture is up
// (kShown), or its address opened by the player (kAddressOpened, value 1 when the browser
// started, 0 when it could not).
enum class BannerNoticeKind : std::uint8_t { kShown = 1, kAddressOpened = 2 };
struct BannerNotice {
    static constexpr std::uint16_t kType = 29;
    std::uint32_t bannerId = 0;
    std::uint8_t kind = 0;
    std::uint32_t value = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.bannerId);
        f.U8(m.kind);
        f.U32(m.value);
    }
};

// An arranged game: the player's part of the search (the map pool's version, the game type's kind
// code, the pool entry's id, the entry's map files the player takes as bits, the time it started and
// the player's race bits). A team's members each send their own part naming the team (group 0:
// alone); the team searches once every member's part is in, on the leader's map choice. Answered
// with a StatusReply; the search's end comes as a SearchResult.
struct SearchGame {
    static constexpr std::uint16_t kType = 30;
    std::uint32_t poolVersion = 0;
    std::uint8_t kind = 0;
    std::uint8_t entryId = 0;
    std::uint32_t mapChoice = 0;
    std::uint32_t time = 0;
    std::uint32_t race = 0;
    std::uint32_t group = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.poolVersion);
        f.U8(m.kind);
        f.U8(m.entryId);
        f.U32(m.mapChoice);
        f.U32(m.time);
        f.U32(m.race);
        f.U32(m.group);
    }
};
// Ends the search the player (or the player's team) runs; its SearchResult then says 47.
using CancelSearch = EmptyRequest<31>;

// A team for an arranged game: the players the leader (the sender) invites. Answered with a
// StatusReply (the team is made and its invitations sent); the team's forming ends with a
// GroupFormed to every one in it.
struct TeamName {
    std::string name;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
    }
};
struct CreateGroup {
    static constexpr std::uint16_t kType = 32;
    std::vector<TeamName> invited;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.List(m.invited, 3);
    }
};
// Leaves the team the player is in (a leader who leaves ends it).
using LeaveGroup = EmptyRequest<33>;

// Back into a started game after the connection to the service broke: the game, the slot the
// player held, the session token of the connection that broke (the proof), and how many bytes of
// the relay the player had from each other slot. Allowed before a login: it logs the connection in
// as the seat's account. Answered with a GameResumed; then the service sends again what the player
// missed, and the player sends again what the service did not get.
struct RelayCount {
    std::uint8_t slot = 0;
    std::uint32_t bytes = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.slot);
        f.U32(m.bytes);
    }
};
struct ResumeGame {
    static constexpr std::uint16_t kType = 34;
    std::uint32_t gameId = 0;
    std::uint8_t slot = 0;
    std::array<std::uint8_t, 16> sessionToken{};
    std::vector<RelayCount> received;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.gameId);
        f.U8(m.slot);
        f.Fixed(m.sessionToken);
        f.List(m.received, kMaxGamePlayers);
    }
};

// --- answers and events ---

struct StatusReply {
    static constexpr std::uint16_t kType = 100;
    std::uint32_t status = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
    }
};

// With kLoginRequired the account the hello named, as the service spells it.
struct HelloReply {
    static constexpr std::uint16_t kType = 101;
    std::uint32_t status = 0;
    std::string serverName;
    std::string notice;
    std::string accountName;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.serverName, kMaxChannelBytes);
        f.Text(m.notice, kMaxTextBytes);
        f.Text(m.accountName, kMaxAccountFieldBytes);
    }
};

struct LogInReply {
    static constexpr std::uint16_t kType = 102;
    std::uint32_t status = 0;
    std::string accountName;
    std::array<std::uint8_t, 16> sessionToken{};
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.accountName, kMaxAccountFieldBytes);
        f.Fixed(m.sessionToken);
    }
};

struct FileReply {
    static constexpr std::uint16_t kType = 103;
    std::uint32_t status = 0;
    std::uint8_t kind = 0;
    std::string path;
    std::vector<std::uint8_t> bytes;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.U8(m.kind);
        f.Text(m.path, kMaxPathBytes);
        f.Bytes(m.bytes, kMaxFileBytes);
    }
};

struct ChatEvent {
    static constexpr std::uint16_t kType = 104;
    std::uint8_t eventType = 0;
    std::uint32_t userFlags = 0;
    std::string name;
    std::string text;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.eventType);
        f.U32(m.userFlags);
        f.Text(m.name, kMaxAccountFieldBytes);
        f.Text(m.text, kMaxChatBytes);
    }
};

struct ChannelName {
    std::string name;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxChannelBytes);
    }
};

struct ChannelList {
    static constexpr std::uint16_t kType = 105;
    std::vector<ChannelName> channels;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.List(m.channels, kMaxListEntries);
    }
};

// One news item; both values 0 make the text the news title.
struct NewsItem {
    static constexpr std::uint16_t kType = 106;
    std::uint32_t itemTime = 0;
    std::uint32_t itemNumber = 0;
    std::string text;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.itemTime);
        f.U32(m.itemNumber);
        f.Text(m.text, kMaxTextBytes);
    }
};

// Where a contact is: 0 not logged on, 1 logged on, 2 in a chat channel, 3 in a game that forms,
// 4 in a game that runs (the location names the channel or game).
enum class ContactLocation : std::uint8_t {
    kOffline = 0,
    kOnline = 1,
    kChannel = 2,
    kGameForming = 3,
    kGameRunning = 4
};

struct ContactEntry {
    std::string name;
    std::uint8_t online = 0;
    std::uint8_t locationKind = 0;
    std::string location;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.U8(m.online);
        f.U8(m.locationKind);
        f.Text(m.location, kMaxAccountFieldBytes * 2);
    }
};

struct ContactList {
    static constexpr std::uint16_t kType = 107;
    std::vector<ContactEntry> contacts;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.List(m.contacts, kMaxListEntries);
    }
};

struct ProfileReply {
    static constexpr std::uint16_t kType = 108;
    std::uint32_t status = 0;
    std::string name;
    std::string description;
    std::uint32_t wins = 0, losses = 0;
    std::int32_t points = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.name, kMaxAccountFieldBytes);
        f.Text(m.description, kMaxChatBytes);
        f.U32(m.wins);
        f.U32(m.losses);
        f.I32(m.points);
    }
};

struct LadderEntry {
    std::uint32_t rank = 0;
    std::string name;
    std::uint32_t wins = 0, losses = 0;
    std::int32_t points = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.rank);
        f.Text(m.name, kMaxAccountFieldBytes);
        f.U32(m.wins);
        f.U32(m.losses);
        f.I32(m.points);
    }
};

struct LadderReply {
    static constexpr std::uint16_t kType = 109;
    std::uint32_t status = 0;
    std::vector<LadderEntry> entries;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.List(m.entries, kMaxListEntries);
    }
};

// A player of a team.
inline constexpr std::uint32_t kMaxTeamMembers = 4;
struct TeamMember {
    std::string name;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
    }
};

// One ladder of a user: its four-character code ('SOLO' or 'TEAM'); wins in the low 16 bits of
// A and losses in the high; level in byte 0 of B, progress (signed, -127 to 127) in byte 1 and
// experience in the high 16 bits; the rank in C (0 unranked).
inline constexpr std::uint32_t kSoloLadderCode = 0x534f4c4f;  // 'SOLO'
inline constexpr std::uint32_t kTeamLadderCode = 0x5445414d;  // 'TEAM'
inline constexpr std::uint32_t kMaxLadderCodes = 4;
inline constexpr std::uint32_t kMaxRaceRecords = 5;
// The race column of a player's race bits: random (32) 0, then 1, 2, 8 and 4 as columns 1 to 4
// (any other value counts as column 1).
constexpr std::uint32_t RaceColumnOfBits(const std::uint32_t raceBits) {
    switch (raceBits) {
        case 32:
            return 0;
        case 2:
            return 2;
        case 8:
            return 3;
        case 4:
            return 4;
        default:
            return 1;
    }
}
inline constexpr std::uint32_t kMaxTeamRecords = 16;
struct LadderCodeRecord {
    std::uint32_t code = 0, a = 0, b = 0, c = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.code);
        f.U32(m.a);
        f.U32(m.b);
        f.U32(m.c);
    }
};
// Wins and losses with one race, by race column (random, then the four races).
struct RaceRecord {
    std::uint16_t wins = 0, losses = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U16(m.wins);
        f.U16(m.losses);
    }
};
// A team the user played in; the order value is greater for a team that played more lately.
struct TeamRecord {
    std::uint16_t wins = 0, losses = 0;
    std::uint8_t level = 0;
    std::uint8_t progress = 0;  // signed
    std::uint16_t experience = 0;
    std::uint32_t rank = 0;
    std::uint64_t order = 0;
    std::vector<TeamMember> members;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U16(m.wins);
        f.U16(m.losses);
        f.U8(m.level);
        f.U8(m.progress);
        f.U16(m.experience);
        f.U32(m.rank);
        f.U64(m.order);
        f.List(m.members, kMaxTeamMembers);
    }
};
struct LadderRecordReply {
    static constexpr std::uint16_t kType = 120;
    std::uint32_t status = 0;
    std::string name;
    std::vector<LadderCodeRecord> ladders;
    std::vector<RaceRecord> races;
    std::vector<TeamRecord> teams;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.name, kMaxAccountFieldBytes);
        f.List(m.ladders, kMaxLadderCodes);
        f.List(m.races, kMaxRaceRecords);
        f.List(m.teams, kMaxTeamRecords);
    }
};

// A listed game: its entry never holds the game's password. Its listing value is the number of
// places still open in it (0 to kMaxGamePlayers; a client lists no game with a greater one).
struct ListedGame {
    std::uint32_t gameId = 0;
    GameEntryBytes entry{};
    std::uint8_t players = 0;
    std::uint8_t places = 0;
    std::uint32_t listingValue = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.gameId);
        f.Fixed(m.entry);
        f.U8(m.players);
        f.U8(m.places);
        f.U32(m.listingValue);
    }
};

// The listing's answer: kListEnd when every game is in it.
struct GameListing {
    static constexpr std::uint16_t kType = 110;
    std::uint32_t status = 0;
    std::vector<ListedGame> games;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.List(m.games, kMaxListEntries);
    }
};

// The answer to a create or a join: the game, and the slot the player holds in it (1 the host).
struct GameJoined {
    static constexpr std::uint16_t kType = 111;
    std::uint32_t status = 0;
    std::uint32_t gameId = 0;
    std::uint8_t slot = 0;
    GameEntryBytes entry{};
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.U32(m.gameId);
        f.U8(m.slot);
        f.Fixed(m.entry);
    }
};

// A member came (joined 1) into the player's game or left it (0); 2 the game started; 3 its
// connection broke and its seat is kept for it a while (it comes back with 1, or leaves with 0).
struct GameMember {
    static constexpr std::uint16_t kType = 112;
    std::uint8_t change = 0;
    std::uint8_t slot = 0;
    std::string name;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U8(m.change);
        f.U8(m.slot);
        f.Text(m.name, kMaxAccountFieldBytes);
    }
};

// An invitation into another player's team ("/invite NAME"): the inviting player, the team's
// members besides the inviting one, and the seconds it stays open. Withdrawn when the inviting
// player leaves the service (seconds 0).
struct Invitation {
    static constexpr std::uint16_t kType = 113;
    std::string inviter;
    std::vector<TeamMember> members;
    std::uint16_t seconds = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.inviter, kMaxAccountFieldBytes);
        f.List(m.members, kMaxTeamMembers);
        f.U16(m.seconds);
    }
};

struct BannerOffer {
    static constexpr std::uint16_t kType = 114;
    std::uint32_t status = 0;
    std::uint32_t bannerId = 0;
    std::string path;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.U32(m.bannerId);
        f.Text(m.path, kMaxPathBytes);
    }
};
inline constexpr std::uint32_t kMaxAddressBytes = 255;
struct BannerAddress {
    static constexpr std::uint16_t kType = 115;
    std::uint32_t status = 0;
    std::uint32_t bannerId = 0;
    std::string address;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.U32(m.bannerId);
        f.Text(m.address, kMaxAddressBytes);
    }
};

// The end of a team's forming: kOk with the team's id and its players (the leader first), or
// kGroupRefused naming the player it failed on and why (GroupProblem).
enum class GroupProblem : std::uint8_t {
    kNone = 0,
    kNotLoggedOn = 1,
    kDeclined = 2,
    kLapsed = 3,
    kLeft = 4,
    kBusy = 5,  // in a team, a game or a search already, or holding another invitation
};
struct GroupFormed {
    static constexpr std::uint16_t kType = 116;
    std::uint32_t status = 0;
    std::uint32_t group = 0;
    std::vector<TeamMember> members;
    std::string problemName;
    std::uint8_t problemKind = 0;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.U32(m.group);
        f.List(m.members, kMaxTeamMembers);
        f.Text(m.problemName, kMaxAccountFieldBytes);
        f.U8(m.problemKind);
    }
};

// The end of a search: kOk with the game it found (its id, the player's slot, 1 the host; the pool
// entry and the index of the map file both sides take; the game's entry), or why it ended
// (kSearchCancelled, kSearchTimedOut, kMapPoolChanged, kSearchRefused). kPending is no end: a
// team's leader began the team's search on the pool entry, and the other players send their parts.
struct SearchResult {
    static constexpr std::uint16_t kType = 117;
    std::uint32_t status = 0;
    std::uint32_t gameId = 0;
    std::uint8_t slot = 0;
    std::uint8_t entryId = 0;
    std::uint8_t mapIndex = 0;
    GameEntryBytes entry{};
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.U32(m.gameId);
        f.U8(m.slot);
        f.U8(m.entryId);
        f.U8(m.mapIndex);
        f.Fixed(m.entry);
    }
};

// The names the chat knows the player by: the name it shows, the status text it sends with it to
// the channels (as the chat's user lists have it) and the account's name.
struct ChatEntered {
    static constexpr std::uint16_t kType = 119;
    std::uint32_t status = 0;
    std::string ownName, statusText, accountName;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.ownName, kMaxAccountFieldBytes);
        f.Text(m.statusText, kMaxChatBytes);
        f.Text(m.accountName, kMaxAccountFieldBytes);
    }
};

// The answer to ResumeGame: the account and the new session token, and how many bytes of the relay
// the service had from the player for each other slot.
struct GameResumed {
    static constexpr std::uint16_t kType = 118;
    std::uint32_t status = 0;
    std::string accountName;
    std::array<std::uint8_t, 16> sessionToken{};
    std::vector<RelayCount> received;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.accountName, kMaxAccountFieldBytes);
        f.Fixed(m.sessionToken);
        f.List(m.received, kMaxGamePlayers);
    }
};

// A user's profile texts, each named by its key. The three the profile screen shows are
// kProfileTextKeys: the first two their owner writes, the third (the account's title) only the
// service's operator.
inline constexpr std::uint32_t kMaxProfileKeyBytes = 31;
inline constexpr std::uint32_t kMaxProfileTextBytes = 511;
inline constexpr std::uint32_t kMaxProfileTexts = 8;
inline constexpr std::array<const char*, 3> kProfileTextKeys = {"about", "location", "title"};

struct ProfileTextKey {
    std::string key;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.key, kMaxProfileKeyBytes);
    }
};

struct ProfileText {
    std::string key, value;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.key, kMaxProfileKeyBytes);
        f.Text(m.value, kMaxProfileTextBytes);
    }
};

// The named user's texts of the keys (answered with ProfileTexts).
struct GetProfileTexts {
    static constexpr std::uint16_t kType = 38;
    std::string name;
    std::vector<ProfileTextKey> keys;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.List(m.keys, kMaxProfileTexts);
    }
};

// Changes texts of the logged-in account, which the name must be; all are stored or none
// (answered with a StatusReply).
struct SetProfileTexts {
    static constexpr std::uint16_t kType = 39;
    std::string name;
    std::vector<ProfileText> texts;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.Text(m.name, kMaxAccountFieldBytes);
        f.List(m.texts, kMaxProfileTexts);
    }
};

// The texts asked for, one for each key in the order asked (empty for a key the user has no
// text of).
struct ProfileTexts {
    static constexpr std::uint16_t kType = 121;
    std::uint32_t status = 0;
    std::string name;
    std::vector<ProfileText> texts;
    template <class F, class M>
    static void Fields(F& f, M& m) {
        f.U32(m.status);
        f.Text(m.name, kMaxAccountFieldBytes);
        f.List(m.texts, kMaxProfileTexts);
    }
};

using OnlineMessage =
    std::variant<Hello, CreateAccount, LogIn, CheckAccount, ChangePassword, FetchFile, JoinChannel,
                 SendCommand, RequestChannelList, LeaveChat, StartNews, StopNews, StartContacts, StopContacts,
                 GetProfile, SetProfile, GetLadder, ListGames, CreateGame, JoinGame, LeaveGame, StartGame,
                 GameData, ReportResult, LogOut, StatusReply, HelloReply, LogInReply, FileReply, ChatEvent,
                 ChannelList, NewsItem, ContactList, ProfileReply, LadderReply, GameListing, GameJoined,
                 GameMember, AnswerInvitation, Invitation, RequestBanner, ClickBanner, BannerNotice,
                 BannerOffer, BannerAddress, SearchGame, CancelSearch, CreateGroup, LeaveGroup, GroupFormed,
                 SearchResult, ResumeGame, GameResumed, EnterChat, ChatEntered, GetLadderRecord,
                 LadderRecordReply, RefuseMember, GetProfileTexts, SetProfileTexts, ProfileTexts>;

// The wire number of a message.
std::uint16_t MessageType(const OnlineMessage& message);
// True for the messages a client may send before it has logged in.
bool IsOpenRequest(std::uint16_t type);
// True for the messages only the service sends.
bool IsServiceMessage(std::uint16_t type);

}  // namespace tessera::protocol
