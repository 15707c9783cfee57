/*
 * Converts the setup slot list to and from its byte blob and decides whether a list is consistent.
 * Writing does no checking; reading parses into a local list and accepts it only after the length
 * and the validity rules both hold. The reader and the writer must keep the same field order.
 */
#include "ui/frontend/setup/setup_slot_list.h"

#include <array>

#include "platform/objects/memory_stream.h"
#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {

// The size is 1 + 7 per record + 6 bytes, so four records make 35.
std::vector<std::uint8_t> WriteSetupSlotList(const SetupSlotList& list) {
    platform::objects::MemoryStream out;
    out.WriteUInt8(static_cast<std::uint8_t>(list.records.size()));
    for (const SetupSlotRecord& r : list.records) {
        const std::uint8_t bytes[7] = {r.playerId, r.mapStatus, r.state, r.controller, r.team, r.colour, r.race};
        out.WriteBytes(bytes, sizeof bytes);
    }
    out.WriteUInt32(list.seed);
    out.WriteUInt8(list.flags);
    out.WriteUInt8(list.mapPlayerCount);
    return {out.Data(), out.Data() + out.Length()};
}

bool ReadSetupSlotList(std::span<const std::uint8_t> bytes, SetupSlotList& out) {
    platform::objects::MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint8_t count = in.ReadUInt8();
    // The count is checked before the resize, so a blob can't ask for more than kMaxSetupSlots
    // records.
    if (in.Failed() || count > kMaxSetupSlots) return false;
    SetupSlotList list;
    list.records.resize(count);
    for (SetupSlotRecord& r : list.records) {
        std::uint8_t b[7];
        in.ReadBytes(b, sizeof b);
        r = {b[0], b[1], b[2], b[3], b[4], b[5], b[6]};
    }
    list.seed = in.ReadUInt32();
    list.flags = in.ReadUInt8();
    list.mapPlayerCount = in.ReadUInt8();
    // This one check also covers the record and trailer reads above, which aren't tested one by
    // one.
    if (in.Failed() || !in.AtEnd() || !IsValidSetupSlotList(list)) return false;
    // The caller's list is written only here, so a refused blob leaves it as it was.
    out = std::move(list);
    return true;
}

bool IsValidSetupSlotList(const SetupSlotList& list) {
    const std::size_t count = list.records.size();
    if (count == 0 || count > kMaxSetupSlots || count < list.mapPlayerCount) return false;
    std::array<bool, kMaxSetupSlots> colourSeen{};
    for (std::size_t i = 0; i < count; ++i) {
        const SetupSlotRecord& r = list.records[i];
        if (r.state > kSlotOccupied || r.controller > kControllerObserverPlace || r.team > kNoTeam ||
            r.colour > kNoColour || !IsRaceBits(r.race))
            return false;
        // kNoColour may repeat; the range check above keeps the index inside colourSeen.
        if (r.colour < kNoColour) {
            if (colourSeen[r.colour]) return false;
            colourSeen[r.colour] = true;
        }
        if (r.state != kSlotOccupied) continue;
        if (r.playerId == 0) {
            if (r.controller == kControllerHuman) return false;
            continue;
        }
        if (r.controller != kControllerHuman) return false;
        // Comparing with earlier records is enough, since a pair is met when its later record is
        // reached.
        for (std::size_t j = 0; j < i; ++j) {
            if (list.records[j].state == kSlotOccupied && list.records[j].playerId == r.playerId) return false;
        }
    }
    return true;
}

}  // namespace tessera::frontend
