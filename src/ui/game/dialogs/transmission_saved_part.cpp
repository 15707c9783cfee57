/*
 * Carries the transmission frame's state between a saved game and the interface. Saving wraps the
 * frame's own record in a tagged part. Loading takes two steps: the part's bytes are first kept in
 * a buffer shared by the whole process, and later handed to a frame once one exists.
 */
#include "ui/game/dialogs/transmission_saved_part.h"

#include <vector>

#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "ui/game/dialogs/transmission_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/saved_game_body.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

std::vector<std::uint8_t>& Waiting() {
    static std::vector<std::uint8_t> record;
    return record;
}

}  // namespace

void AppendTransmissionPart(MemoryStream& out) {
    GameUI* const root = GetGameUI();
    const TransmissionFrame* const frame = root != nullptr ? root->transmission() : nullptr;
    if (frame == nullptr) return;
    MemoryStream record;
    frame->Save(record);
    AppendTaggedSavedGamePart(out, kTransmissionPartTag, record);
}

std::span<const std::uint8_t> NextTransmissionPart(MemoryStream& in) {
    return NextTaggedSavedGamePart(in, kTransmissionPartTag);
}

void KeepSavedTransmission(const std::span<const std::uint8_t> part) {
    // Replaces whatever waited before; an empty part therefore clears it.
    Waiting().assign(part.begin(), part.end());
}

bool TakeSavedTransmission(TransmissionFrame& frame) {
    std::vector<std::uint8_t> record;
    // The swap empties the buffer before the load is tried, so a record is used at most once, even
    // when it fails.
    record.swap(Waiting());
    if (record.empty()) return false;
    MemoryStream in(record.data(), static_cast<std::uint32_t>(record.size()));
    if (frame.Load(in) && in.AtEnd()) return true;
    platform::support::DebugLog(platform::support::LogLevel::kError,
                                "saved game: the transmission's part does not load");
    return false;
}

}  // namespace tessera
