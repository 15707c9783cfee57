#pragma once
// The replay stream: the session messages that decide a game, one record after another, with a
// head that says which build recorded it and how long the game ran.
//
// A record, little-endian: the message id (16, 22, 23, 25, 26, 27, 28, 30, 32 or 33); for id 30 a
// u16 payload length; then the payload, for every id but 30 exactly as the message's layout
// reads it (net/session_message.h).
//
// A replay file: the head text (16 bytes, zero-padded), u32 head value 0x10000, u32 build word
// (the build number, bit 31 set when the game was a network game), u32 recorded game time (ms),
// u32 length of the records, the records.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/session_message.h"

namespace tessera {

inline constexpr std::uint32_t kReplayHeadValue = 0x10000;
inline constexpr std::uint32_t kReplayNetworkFlag = 0x80000000u;
inline constexpr std::uint32_t kReplayHeadTextBytes = 16;
inline constexpr std::uint32_t kReplayFileHeadBytes = kReplayHeadTextBytes + 16;
// Replays longer than this are refused (about 40 hours of a busy game).
inline constexpr std::uint32_t kMaxReplayBytes = 64u * 1024u * 1024u;

struct ReplayHead {
    std::uint32_t value = kReplayHeadValue;
    std::uint32_t buildWord = 0;
    std::uint32_t gameTimeMs = 0;

    std::uint32_t Build() const { return buildWord & ~kReplayNetworkFlag; }
    bool IsNetworkGame() const { return (buildWord & kReplayNetworkFlag) != 0; }
};

// The records being written or read, and the head they were begun with.
class ReplayStream {
  public:
    void Reset() {
        bytes_.clear();
        head_ = ReplayHead{};
        begun_ = false;
    }
    void BeginHead(const ReplayHead& head) {
        head_ = head;
        begun_ = true;
    }
    bool HasHead() const { return begun_; }
    const ReplayHead& Head() const { return head_; }
    ReplayHead& Head() { return head_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    // False (nothing kept) when the stream would pass its cap.
    bool Append(std::span<const std::uint8_t> bytes);
    // A record: the id, for id 30 the length, the payload.
    bool AppendRecord(std::uint8_t id, std::span<const std::uint8_t> payload);
    // Takes over a whole stream read from a file.
    void Assign(const ReplayHead& head, std::vector<std::uint8_t> bytes) {
        head_ = head;
        begun_ = true;
        bytes_ = std::move(bytes);
    }

  private:
    std::vector<std::uint8_t> bytes_;
    ReplayHead head_;
    bool begun_ = false;
};

bool IsReplayRecordId(std::uint8_t id);

enum class ReplayRead : std::uint8_t {
    kWhole,    // a record was read; its end is the next position
    kShort,    // the record runs past the limit: it waits for more data
    kDamaged,  // an id that no record has, or bytes no layout reads
};

struct ReplayRecord {
    std::uint8_t id = 0;
    // The payload (for every id but 30 as its layout read it; not owned).
    std::span<const std::uint8_t> payload;
    std::uint32_t end = 0;
};

// Reads the record at the position, using no byte at or past the limit.
ReplayRead ReadReplayRecord(std::span<const std::uint8_t> stream, std::uint32_t position, std::uint32_t limit,
                            ReplayRecord& out);

// What a replay's first records say of its game: the description and first player (message 16),
// the further players (22), the setup blob (25).
struct ReplayGameInfo {
    ReplayHead head;
    GameDescription description;
    std::uint8_t firstSlot = 0;
    PlayerInfo firstPlayer;
    struct Player {
        std::uint8_t slot = 0;
        PlayerInfo info;
    };
    std::vector<Player> players;
    std::vector<std::uint8_t> blob;
};

// Reads a replay file's bytes: its head, its records (whose every record must read, but for a
// last one cut short) and the game of its first records. False with the reason in error.
bool ParseReplayFile(std::span<const std::uint8_t> file, ReplayGameInfo& info, std::vector<std::uint8_t>& records,
                     std::string& error);
// Reads the file from a path (its size checked first). False with the reason in error.
bool ReadReplayFile(const char* path, ReplayGameInfo& info, std::vector<std::uint8_t>& records,
                    std::string& error);
// The file's bytes for a head and its records.
std::vector<std::uint8_t> ReplayFileBytes(const ReplayHead& head, std::span<const std::uint8_t> records);
// A replay's game as a replay file of no turns: the head, then the setup records (the first
// player with the description, the further players, the setup blob), so ParseReplayFile reads it.
std::vector<std::uint8_t> ReplayInfoBytes(const ReplayGameInfo& info);
// Writes the file whole (a temporary file, then a rename over the path).
bool WriteReplayFile(const char* path, const ReplayHead& head, std::span<const std::uint8_t> records);

}  // namespace tessera
