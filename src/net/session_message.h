#pragma once
// The session messages and event messages of the network session, and their bytes.
//
// A session message is an id byte (0 to 63 session messages, 64 to 127 event messages) and a
// payload. Each id has one layout, a list of fields read and written in order by one reader and
// one writer, little-endian:
//
// | field        | bytes                                                                    |
// |--------------|--------------------------------------------------------------------------|
// | value, word  | u32                                                                      |
// | watch, slot  | u8                                                                       |
// | player info  | 16-byte name, u8 length (at most 8), that many bytes of text             |
// | description  | 184 bytes                                                                |
// | text         | u16 length (at most 256; long texts 1024), that many bytes               |
// | list         | u8 count (at most 64), count x {u8 slot id, u32 value}                   |
// | blob         | u16 length (at most 128), that many bytes                                |
// | short bytes  | u8 length (at most 64), that many bytes                                  |
// | values       | u8 count (at most 64), count x {u8 slot id, u8 length (at most 16), 16 bytes} |
// | rest         | every byte left                                                          |
//
// | ids                                              | layout                                   |
// |--------------------------------------------------|------------------------------------------|
// | 1-5, 7-10, 13-15, 19, 24, 26-29, 36-40           | value                                    |
// | 6, 17, 20                                        | text, text, text                         |
// | 11, 12, 34, 42                                   | list                                     |
// | 16, 21 (setup joined)                            | value (result), watch flags, slot, player info,
// description, word (failure code) | | 18, 41                                           | text | | 22 (player
// joined)                               | slot, player info                        | | 23 (player left) |
// value, slot, word (leave code), word (close value) | | 25 (setup blob)                                  |
// blob                                     | | 32 (checksum)                                    | short bytes
// | | 33 (checksum record)                             | value, short bytes, list                 | | 35
// (acknowledgement)                             | slot                                     | | 43 | text,
// text                               | | 44 (player values)                               | values | | 65 |
// long text, long text, long text          | | 66, 68-71, 75, 76, 78, 79, 81, 82                | nothing |
// | 72, 74, 77                                       | text                                     |
// | 73                                               | text, long text                          |
// | 80                                               | text, text                               |
// | 83-89, 96, 101                                   | rest                                     |
// | 104                                              | value, rest                              |
//
// Turns (30) and direct player messages (31) have layouts of their own (net/turn_decoder.h).
// Every other id has no layout and is ignored. A message is delivered only when its reader ends
// exactly at the end of the payload.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/net_limits.h"
#include "object/command_message.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

namespace session_id {
inline constexpr std::uint8_t kConnectFailed = 1;
inline constexpr std::uint8_t kSetupJoined = 16;
inline constexpr std::uint8_t kSetupJoinedNoEdit = 21;
inline constexpr std::uint8_t kPlayerJoined = 22;
inline constexpr std::uint8_t kPlayerLeft = 23;
// A machine finished loading the started game: the value is its slot.
inline constexpr std::uint8_t kPlayerLoaded = 24;
inline constexpr std::uint8_t kSetupBlob = 25;
inline constexpr std::uint8_t kRequestEnded = 26;
inline constexpr std::uint8_t kGameStart = 27;
inline constexpr std::uint8_t kGameRunning = 28;
inline constexpr std::uint8_t kTurn = 30;
inline constexpr std::uint8_t kPlayerMessages = 31;
inline constexpr std::uint8_t kChecksum = 32;
inline constexpr std::uint8_t kChecksumRecord = 33;
inline constexpr std::uint8_t kAckList = 34;
inline constexpr std::uint8_t kAck = 35;
inline constexpr std::uint8_t kWaitBegin = 36;
inline constexpr std::uint8_t kWaitEnd = 38;
// The map of the game being set up is ready: its path and the launch state as decimal text.
inline constexpr std::uint8_t kMapReady = 43;
inline constexpr std::uint8_t kPlayerValues = 44;
inline constexpr std::uint8_t kFirstEventMessage = 64;
inline constexpr std::uint8_t kRawEventMessage = 104;
// Ids of 128 and above are never queued.
inline constexpr std::uint8_t kNotQueued = 128;
}  // namespace session_id

// Event codes the session raises beside those of its messages.
namespace session_event {
inline constexpr std::uint32_t kRecordsIdle = 0x40090081;
inline constexpr std::uint32_t kAcknowledged = 0x40090084;
inline constexpr std::uint32_t kSimulationStep = 0x4009008E;
inline constexpr std::uint32_t kGameTimeAdvanced = 0x4009008F;
inline constexpr std::uint32_t kRealTimeElapsed = 0x40090090;
inline constexpr std::uint32_t kTimedPauseEnded = 0x40090092;
}  // namespace session_event

// The event code a message id is delivered under; 0 for ids that are not delivered as their own
// event (30 to 33, ignored ids).
std::uint32_t SessionEventCode(std::uint8_t id);

// The field order of each id's layout.
enum class SessionField : std::uint8_t {
    kValue,
    kWatchFlags,
    kSlot,
    kPlayerInfo,
    kDescription,
    kWord,
    kText,
    kLongText,
    kList,
    kBlob,
    kShortBytes,
    kPlayerValues,
    kRest,
};
// The layout of an id; empty for ids without one. hasLayout tells an empty layout apart.
std::span<const SessionField> SessionLayout(std::uint8_t id, bool* hasLayout = nullptr);

inline constexpr std::uint32_t kPlayerNameBytes = 16;
inline constexpr std::uint32_t kGameDescriptionBytes = 184;
// Offsets of the three texts inside the game description.
inline constexpr std::uint32_t kDescriptionTextOffsets[3] = {0, 32, 48};

// A player's name and second text, each kept with a terminator.
struct PlayerInfo {
    std::array<char, kPlayerNameBytes + 1> name{};
    std::uint8_t textLength = 0;
    std::array<char, net_limits::kPlayerTextBytes + 1> text{};

    // Keeps at most 16 characters of the name and 8 of the text.
    static PlayerInfo Make(const char* name, const char* text = "");
    friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};
// The text's bytes, as many as its length says (a byte string, zero bytes included).
std::span<const std::uint8_t> SessionInfoOf(const PlayerInfo& player);
// The name, with the given bytes as the text (at most 8 kept).
PlayerInfo PlayerInfoWithSessionInfo(const char* name, std::span<const std::uint8_t> info);

// The 184 bytes of a game description. Each of its three texts (at 0, 32 and 48) keeps a
// terminator in its last byte, whatever a peer sent.
struct GameDescription {
    std::array<std::uint8_t, kGameDescriptionBytes> bytes{};

    void Assign(std::span<const std::uint8_t> from);
    // Empties the three texts.
    void ClearTexts();
    friend bool operator==(const GameDescription&, const GameDescription&) = default;
};

struct SlotValue {
    std::uint8_t slot = 0;
    std::uint32_t value = 0;
    friend bool operator==(const SlotValue&, const SlotValue&) = default;
};

struct PlayerValueEntry {
    std::uint8_t slot = 0;
    std::uint8_t length = 0;
    std::array<std::uint8_t, net_limits::kPlayerValueBytes> data{};
};

// Every session and event message as its event object: the members its layout fills. The record
// index is the NetMessage origin.
class SessionMessage : public NetMessage {
  public:
    explicit SessionMessage(std::uint8_t messageId = 0);

    std::uint8_t id = 0;
    std::uint32_t value = 0;
    std::uint8_t watchFlags = 0;
    std::uint8_t slot = 0;
    PlayerInfo player;
    GameDescription description;
    std::uint32_t words[2] = {};
    std::vector<std::string> texts;
    std::vector<SlotValue> list;
    std::vector<std::uint8_t> bytes;  // blob, short bytes
    std::vector<PlayerValueEntry> values;
    // The rest of the payload (not owned: valid while the message is handled).
    std::span<const std::uint8_t> rest;
};

// Reads the id's layout; false when the payload is short, a length passes its field's bound, or
// bytes are left over (the stream is failed then). False for ids without a layout.
bool ReadSessionMessage(platform::objects::MemoryStream& in, SessionMessage& message);
// The bytes written into a stream so far (valid while the stream is unchanged).
std::span<const std::uint8_t> WrittenBytes(const platform::objects::MemoryStream& stream);
// The same without the end test: the fields of a message that other bytes follow (a record of a
// replay stream).
bool ReadSessionFields(platform::objects::MemoryStream& in, SessionMessage& message);
// Writes the message's layout (the fields its layout names). False when a member passes its
// field's bound or the id has no layout.
bool WriteSessionMessage(const SessionMessage& message, platform::objects::MemoryStream& out);

}  // namespace tessera
