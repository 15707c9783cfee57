/*
 * Unpacks the ladder's map pool from bytes, packs it again, and keeps one record of the
 * connection, the pool and the player's map choices. GetOnlineState makes that record on first use
 * and registers a listener with it, through which session events reach HandleEvent and set the
 * connected flag. LoadMapPool takes a pool only when it parses whole, then rebuilds the kind slots
 * and sizes the choices. The choices are indexed by pool position, so a kind slot must first be
 * turned into a position by GetGameTypeIndex.
 */
#include "ui/frontend/online/online_service_state.h"

#include <algorithm>
#include <utility>

#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "protocol/online_status.h"
#include "ui/frontend/setup/setup_session.h"

namespace tessera::frontend {

namespace {

using platform::objects::MemoryStream;

constexpr std::uint32_t kMapNameBytes = 128;
constexpr std::uint32_t kMapFilePathBytes = 260;
constexpr std::uint32_t kMapDescriptionBytes = 512;
// The place in this array is the handler number: GetOnlineState counts it up from 0 while
// registering, and HandleEvent tests for 1 and 2. Reordering the entries changes what HandleEvent
// sees.
constexpr std::uint32_t kStateEvents[] = {online_event::kFileDownloaded, online_event::kConnected,
                                          online_event::kConnectionLost};

// Reads into a zero-filled buffer and copies up to the first zero, so no padding reaches the
// string. A failed read leaves the text empty.
bool ReadPoolText(MemoryStream& in, std::uint32_t width, std::string& out) {
    std::string buffer(width, '\0');
    const bool read = in.ReadText(buffer.data(), width);
    out = read ? buffer.c_str() : "";
    return read;
}

// The kind slot a game type of the kind serves; kKindSlotCount for none.
std::uint32_t SlotOfKind(std::uint8_t kind) {
    switch (kind) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 3;
        default:
            return kKindSlotCount;
    }
}

// The listener refers to the state, so it is declared second and therefore destroyed first.
struct Held {
    std::unique_ptr<OnlineState> state;
    std::unique_ptr<ModelSessionListener<OnlineState>> listener;
};

Held& HeldState() {
    static Held held;
    return held;
}

}  // namespace

bool ReadMapPool(const std::span<const std::uint8_t> bytes, MapPool& out) {
    if (bytes.empty()) return false;
    MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    MapPool pool;
    pool.version = in.ReadUInt32();
    // Counts are bytes: no count can ask for more than 255 of anything.
    pool.gameTypes.resize(in.ReadUInt8());
    for (MapPoolGameType& type : pool.gameTypes) {
        type.kind = in.ReadUInt8();
        type.maps.resize(in.ReadUInt8());
        for (MapPoolMap& map : type.maps) {
            map.id = in.ReadUInt8();
            if (!ReadPoolText(in, kMapNameBytes, map.name)) return false;
            map.files.resize(in.ReadUInt8());
            for (MapPoolFile& file : map.files) {
                if (!ReadPoolText(in, kMapFilePathBytes, file.path)) return false;
                file.value = in.ReadUInt32();
            }
            if (!ReadPoolText(in, kMapDescriptionBytes, map.description)) return false;
            // Tested once per map, so a stream that fails on a number stops here and not after the
            // remaining maps.
            if (in.Failed()) return false;
        }
    }
    // The position test refuses bytes left over after the last description, even a single one.
    if (in.Failed() || in.Position() != bytes.size()) return false;
    out = std::move(pool);
    return true;
}

// Counts are narrowed to one byte, so the caller must keep to at most 255 game types, maps per
// type and files per map.
std::vector<std::uint8_t> WriteMapPool(const MapPool& pool) {
    MemoryStream out;
    out.WriteUInt32(pool.version);
    out.WriteUInt8(static_cast<std::uint8_t>(pool.gameTypes.size()));
    for (const MapPoolGameType& type : pool.gameTypes) {
        out.WriteUInt8(type.kind);
        out.WriteUInt8(static_cast<std::uint8_t>(type.maps.size()));
        for (const MapPoolMap& map : type.maps) {
            out.WriteUInt8(map.id);
            out.WriteText(map.name.c_str());
            out.WriteUInt8(static_cast<std::uint8_t>(map.files.size()));
            for (const MapPoolFile& file : map.files) {
                out.WriteText(file.path.c_str());
                out.WriteUInt32(file.value);
            }
            out.WriteText(map.description.c_str());
        }
    }
    return {out.Data(), out.Data() + out.Length()};
}

bool OnlineState::LoadMapPool(const std::span<const std::uint8_t> bytes) {
    if (!ReadMapPool(bytes, pool_)) return false;
    // The slots hold positions in the pool just replaced. Without the reset, a kind absent from
    // the new pool would still point at an old position.
    gameTypeOfSlot_.fill(kNoGameType);
    // A later game type of the same kind wins.
    for (std::uint32_t n = 0; n < pool_.gameTypes.size(); ++n) {
        const std::uint32_t slot = SlotOfKind(pool_.gameTypes[n].kind);
        if (slot < kKindSlotCount) gameTypeOfSlot_[slot] = n;
    }
    SizeMapChoices();
    return true;
}

// Loading the same version again keeps the player's choices. A new version resets them to map 0
// and mask -1, and version 0 leaves them untouched.
void OnlineState::SizeMapChoices() {
    if (pool_.version == 0 || choicesVersion_ == pool_.version) return;
    choicesVersion_ = pool_.version;
    // With six game types only positions 0 to 3 get choices; the getters answer 0 or -1 for the
    // others.
    const std::size_t n = std::min<std::size_t>(pool_.gameTypes.size(), kKindSlotCount);
    selectedMaps_.assign(n, 0);
    choiceMasks_.resize(n);
    for (std::size_t i = 0; i < n; ++i) choiceMasks_[i].assign(pool_.gameTypes[i].maps.size(), -1);
}

std::uint32_t OnlineState::GetGameTypeIndex(const std::uint32_t slot) const {
    return slot < kKindSlotCount ? gameTypeOfSlot_[slot] : kNoGameType;
}

std::uint32_t OnlineState::GetSelectedMap(const std::uint32_t position) const {
    return position < selectedMaps_.size() ? selectedMaps_[position] : 0;
}

void OnlineState::SetSelectedMap(const std::uint32_t position, const std::uint8_t index) {
    if (position < selectedMaps_.size()) selectedMaps_[position] = index;
}

// Map 259 reads entry 3, since 259 % 256 is 3. A mask that was not yet set also reads as -1, so
// the answer does not tell it from an index out of range.
std::int32_t OnlineState::GetMapChoiceMask(const std::uint32_t position, const std::uint32_t map) const {
    if (position >= choiceMasks_.size() || map % 256 >= choiceMasks_[position].size()) return -1;
    return choiceMasks_[position][map % 256];
}

void OnlineState::SetMapChoiceMask(const std::uint32_t position, const std::uint32_t map, const std::int32_t mask) {
    if (position < choiceMasks_.size() && map % 256 < choiceMasks_[position].size())
        choiceMasks_[position][map % 256] = mask;
}

const std::string& OnlineState::ServiceText(const int index) const {
    // A reference is returned, so the empty text for a bad index has to outlive the call.
    static const std::string kNone;
    return index >= 0 && index < kServiceTextCount ? serviceTexts_[static_cast<std::size_t>(index)] : kNone;
}

void OnlineState::SetServiceText(const int index, std::string text) {
    if (index >= 0 && index < kServiceTextCount)
        serviceTexts_[static_cast<std::size_t>(index)] = std::move(text);
}

int OnlineState::HandleEvent(const std::int32_t handler, const platform::objects::Event* const event) {
    // The main menu takes the files the service sends: a finished transfer is not this record's.
    // A connect answer other than 1 (a refusal) is no connection, but for 16: connected, the
    // service asks for a password first.
    if (handler == 1) {
        const OnlineEvent* const connected = OnlineEventOf(event);
        // Every connect answer sets the flag anew, so a refusal also clears an earlier connection,
        // as does an event that carries no online data.
        connected_ = connected != nullptr &&
                     (connected->status == protocol::StatusCode(protocol::OnlineStatus::kOk) ||
                      connected->status == protocol::StatusCode(protocol::OnlineStatus::kLoginRequired));
    }
    if (handler == 2) connected_ = false;
    return handler == 1 || handler == 2 ? 1 : 0;
}

OnlineState& GetOnlineState() {
    Held& held = HeldState();
    if (held.state == nullptr) {
        held.state = std::make_unique<OnlineState>();
        held.listener = std::make_unique<ModelSessionListener<OnlineState>>(*held.state);
        std::int32_t handler = 0;
        // Registered only when the record is made, so later calls do not add the handlers a second
        // time.
        for (const std::uint32_t code : kStateEvents) NetRegisterHandler(code, handler++, held.listener.get(), 0);
    }
    return *held.state;
}

void ReleaseOnlineState() {
    Held& held = HeldState();
    if (held.state == nullptr) return;
    // The session holds the listener's address, so the handlers go first, then the listener, and
    // last the state it refers to.
    for (const std::uint32_t code : kStateEvents) NetUnregisterHandler(code, held.listener.get(), 0);
    held.listener.reset();
    held.state.reset();
}

// Looks without making the record, unlike GetOnlineState.
bool HasOnlineState() {
    return HeldState().state != nullptr;
}

}  // namespace tessera::frontend
