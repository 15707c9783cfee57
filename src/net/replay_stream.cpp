/*
 * Converts replays between bytes and decoded form. ParseReplayFile checks the head, walks the
 * whole body with ReadReplayRecord and then has ReadGameRecords decode the leading setup records;
 * ReadReplayFile puts the disk access in front of that. In the other direction ReplayFileBytes
 * sets a head before records that are already encoded, and ReplayInfoBytes first encodes such
 * records from a decoded game. ReplayStream's two append methods grow its buffer under one cap and
 * keep nothing of what they refuse.
 */
#include "net/replay_stream.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "net/net_names.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/files.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

// No record but a turn is longer than this: a record that fails to read within it, with zeros
// after its bytes, is damaged rather than cut short.
constexpr std::uint32_t kMaxFieldRecordBytes = 1024;

// Tells a cut record from a damaged one by reading it again with zeros behind it: if the layout
// now reads, only bytes were missing.
bool ReadsWhenPadded(std::uint8_t id, std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kMaxFieldRecordBytes) return false;
    // Twice the bound leaves at least 1025 zeros after the at most 1023 real bytes, so a field
    // record cannot fail here for want of input.
    std::array<std::uint8_t, 2 * kMaxFieldRecordBytes> padded{};
    std::copy(bytes.begin(), bytes.end(), padded.begin());
    MemoryStream in(padded.data(), static_cast<std::uint32_t>(padded.size()));
    SessionMessage message(id);
    return ReadSessionFields(in, message);
}

}  // namespace

bool ReplayStream::Append(std::span<const std::uint8_t> bytes) {
    // Comparing with the room left avoids a sum that could overflow. It needs bytes_ to be within
    // the cap already, or the subtraction would wrap.
    if (bytes.size() > kMaxReplayBytes - bytes_.size()) return false;
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
}

// The id is not checked, so the caller must pass one that IsReplayRecordId accepts if the record
// is to read back. Payloads other than a turn's go in without a length and must end where their
// layout does.
bool ReplayStream::AppendRecord(std::uint8_t id, std::span<const std::uint8_t> payload) {
    // A turn's length is stored in 16 bits; a longer payload would be written with a wrapped
    // length.
    if (id == session_id::kTurn && payload.size() > 0xFFFF) return false;
    // A turn of 300 bytes takes 303: the id, the length as 0x2C 0x01, and the payload.
    const std::size_t extra = 1 + (id == session_id::kTurn ? 2 : 0) + payload.size();
    // The whole record is measured before the first push_back, so a refusal never leaves a lone id
    // or length behind.
    if (extra > kMaxReplayBytes - bytes_.size()) return false;
    bytes_.push_back(id);
    if (id == session_id::kTurn) {
        bytes_.push_back(static_cast<std::uint8_t>(payload.size() & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    }
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    return true;
}

// ReadReplayRecord reports an id not listed here as damage, so a message that is to be recorded
// needs its case here.
bool IsReplayRecordId(std::uint8_t id) {
    switch (id) {
        case 16: case 22: case 23: case 25: case 26: case 27: case 28: case 30: case 32: case 33:
            return true;
        default:
            return false;
    }
}

// Sets out only when it returns kWhole; its payload points into stream and lasts no longer than
// those bytes do.
ReplayRead ReadReplayRecord(std::span<const std::uint8_t> stream, std::uint32_t position, std::uint32_t limit,
                            ReplayRecord& out) {
    limit = std::min<std::uint32_t>(limit, static_cast<std::uint32_t>(stream.size()));
    // Standing exactly at the limit counts as short, which is how a caller walking the records
    // learns that the data has run out.
    if (position >= limit) return ReplayRead::kShort;
    const std::uint8_t id = stream[position];
    if (!IsReplayRecordId(id)) return ReplayRead::kDamaged;
    const std::uint32_t start = position + 1;
    const std::span<const std::uint8_t> rest = stream.subspan(start, limit - start);
    if (id == session_id::kTurn) {
        if (rest.size() < 2) return ReplayRead::kShort;
        // With the bytes 30, 9, 0, 1 the length is 9 but only one payload byte follows, so the
        // record is short.
        const std::uint32_t length = rest[0] | (std::uint32_t{rest[1]} << 8);
        if (rest.size() - 2 < length) return ReplayRead::kShort;
        out = {id, rest.subspan(2, length), start + 2 + length};
        return ReplayRead::kWhole;
    }
    MemoryStream in(rest.data(), static_cast<std::uint32_t>(rest.size()));
    SessionMessage message(id);
    // No length is stored for these ids: the place where the layout stops reading is the end of
    // the record, and whatever follows in rest belongs to the next one.
    if (ReadSessionFields(in, message)) {
        out = {id, rest.first(in.Position()), start + in.Position()};
        return ReplayRead::kWhole;
    }
    return ReadsWhenPadded(id, rest) ? ReplayRead::kShort : ReplayRead::kDamaged;
}

namespace {

// Accepts one setup record, then any number of joined players, then the blob, and stops there
// without looking at later records. On failure info may already be partly filled.
bool ReadGameRecords(std::span<const std::uint8_t> records, ReplayGameInfo& info, std::string& error) {
    std::uint32_t position = 0;
    bool first = true;
    while (true) {
        ReplayRecord record;
        // ParseReplayFile has refused damaged records before it calls this, so what fails here is
        // data that ends before the blob.
        if (ReadReplayRecord(records, position, static_cast<std::uint32_t>(records.size()), record) !=
            ReplayRead::kWhole) {
            error = "its game setup is incomplete";
            return false;
        }
        position = record.end;
        if (first && record.id != session_id::kSetupJoined) {
            error = "it does not begin with its game setup";
            return false;
        }
        MemoryStream in(record.payload.data(), static_cast<std::uint32_t>(record.payload.size()));
        SessionMessage message(record.id);
        // The turn test comes first so that a turn's payload is never handed to
        // ReadSessionMessage.
        if (record.id == session_id::kTurn || !ReadSessionMessage(in, message)) {
            error = "its game setup is out of order";
            return false;
        }
        if (first) {
            info.description = message.description;
            info.firstSlot = message.slot;
            info.firstPlayer = message.player;
            first = false;
        } else if (record.id == session_id::kPlayerJoined) {
            info.players.push_back({message.slot, message.player});
        } else if (record.id == session_id::kSetupBlob) {
            info.blob = message.bytes;
            return true;
        } else {
            error = "its game setup is out of order";
            return false;
        }
    }
}

}  // namespace

// On failure records stays empty, though info may hold the head or some of the setup; error is
// written only on failure.
bool ParseReplayFile(std::span<const std::uint8_t> file, ReplayGameInfo& info, std::vector<std::uint8_t>& records,
                     std::string& error) {
    info = ReplayGameInfo{};
    records.clear();
    // The comparison and the pointer arithmetic below need these 32 bytes to exist.
    if (file.size() < kReplayFileHeadBytes) {
        error = "it is too short for a replay";
        return false;
    }
    std::array<char, kReplayHeadTextBytes> text{};
    // strncpy fills the rest of the array with zeros, so the comparison covers the padding as well
    // as the text.
    std::strncpy(text.data(), net_names::kReplayHeadText, text.size());
    if (std::memcmp(file.data(), text.data(), text.size()) != 0) {
        error = "it is not a replay";
        return false;
    }
    MemoryStream in(file.data() + kReplayHeadTextBytes, static_cast<std::uint32_t>(file.size() - kReplayHeadTextBytes));
    info.head.value = in.ReadUInt32();
    info.head.buildWord = in.ReadUInt32();
    info.head.gameTimeMs = in.ReadUInt32();
    const std::uint32_t length = in.ReadUInt32();
    // The match must be exact: one byte too many fails just as one too few does.
    if (in.Failed() || length != in.Remaining()) {
        error = "its length does not match its records";
        return false;
    }
    const std::span<const std::uint8_t> body(file.data() + kReplayFileHeadBytes, length);
    // Every record reads; only the last may be cut short (it then never plays).
    std::uint32_t position = 0;
    while (position < length) {
        ReplayRecord record;
        const ReplayRead read = ReadReplayRecord(body, position, length, record);
        // The cut bytes stay in body and are handed out with the whole records.
        if (read == ReplayRead::kShort) break;
        if (read == ReplayRead::kDamaged) {
            error = "its record at byte " + std::to_string(position) + " is damaged";
            return false;
        }
        position = record.end;
    }
    if (!ReadGameRecords(body, info, error)) return false;
    records.assign(body.begin(), body.end());
    return true;
}

bool ReadReplayFile(const char* path, ReplayGameInfo& info, std::vector<std::uint8_t>& records,
                    std::string& error) {
    const std::string found = platform::support::FindPathNoCase(path != nullptr ? path : "");
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file(found.empty() ? nullptr : std::fopen(found.c_str(), "rb"));
    if (file == nullptr) {
        error = "it cannot be opened";
        return false;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        error = "it cannot be read";
        return false;
    }
    const long size = std::ftell(file.get());
    // The negative case is tested first because the cast would turn -1 into a huge size. The
    // largest file taken is 67108864 + 32 bytes.
    if (size < 0 || static_cast<unsigned long>(size) > kMaxReplayBytes + kReplayFileHeadBytes) {
        error = size < 0 ? "it cannot be read" : "it is too large";
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::rewind(file.get());
    // An empty file skips the read and goes on to the parser, which reports it as too short.
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        error = "it cannot be read";
        return false;
    }
    return ParseReplayFile(bytes, info, records, error);
}

// The records are copied as they are, without a check that they read.
std::vector<std::uint8_t> ReplayFileBytes(const ReplayHead& head, std::span<const std::uint8_t> records) {
    MemoryStream out;
    std::array<char, kReplayHeadTextBytes> text{};
    std::strncpy(text.data(), net_names::kReplayHeadText, text.size());
    out.WriteBytes(text.data(), kReplayHeadTextBytes);
    out.WriteUInt32(head.value);
    out.WriteUInt32(head.buildWord);
    out.WriteUInt32(head.gameTimeMs);
    out.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    out.WriteBytes(records.data(), static_cast<std::uint32_t>(records.size()));
    return std::vector<std::uint8_t>(out.Data(), out.Data() + out.Length());
}

std::vector<std::uint8_t> ReplayInfoBytes(const ReplayGameInfo& info) {
    std::vector<std::uint8_t> records;
    const auto append = [&records](const SessionMessage& message) {
        MemoryStream out;
        // A message that does not write adds nothing, so records never holds an id without its
        // payload.
        if (!WriteSessionMessage(message, out)) return;
        records.push_back(message.id);
        records.insert(records.end(), out.Data(), out.Data() + out.Length());
    };
    // The order setup, players, blob is the one ReadGameRecords insists on.
    SessionMessage first(session_id::kSetupJoined);
    first.slot = info.firstSlot;
    first.player = info.firstPlayer;
    first.value = 1;
    first.description = info.description;
    append(first);
    for (const ReplayGameInfo::Player& player : info.players) {
        SessionMessage joined(session_id::kPlayerJoined);
        joined.slot = player.slot;
        joined.player = player.info;
        append(joined);
    }
    SessionMessage blob(session_id::kSetupBlob);
    blob.bytes = info.blob;
    append(blob);
    return ReplayFileBytes(info.head, records);
}

bool WriteReplayFile(const char* path, const ReplayHead& head, std::span<const std::uint8_t> records) {
    const std::vector<std::uint8_t> bytes = ReplayFileBytes(head, records);
    return platform::support::WriteFileWhole(path, bytes.data(), bytes.size());
}

}  // namespace tessera
