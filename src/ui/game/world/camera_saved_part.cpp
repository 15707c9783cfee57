/*
 * Writes the camera into a saved game as a tagged block and brings it back in two steps:
 * KeepSavedCamera copies the loaded bytes into a static buffer, and TakeSavedCamera later feeds
 * them to a camera. Only one block waits at a time.
 */
#include "ui/game/world/camera_saved_part.h"

#include <vector>

#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/saved_game_body.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

std::vector<std::uint8_t>& Waiting() {
    static std::vector<std::uint8_t> block;
    return block;
}

}  // namespace

void AppendCameraPart(MemoryStream& out) {
    GameUI* const root = GetGameUI();
    if (root == nullptr) return;
    MemoryStream block;
    root->view().camera().Save(block);
    AppendTaggedSavedGamePart(out, kCameraPartTag, block);
}

std::span<const std::uint8_t> NextCameraPart(MemoryStream& in) {
    return NextTaggedSavedGamePart(in, kCameraPartTag);
}

void KeepSavedCamera(const std::span<const std::uint8_t> part) {
    Waiting().assign(part.begin(), part.end());
}

bool TakeSavedCamera(GameCamera& camera) {
    std::vector<std::uint8_t> block;
    // The swap empties the store before loading, so a block that fails is not offered again to the
    // next caller.
    block.swap(Waiting());
    if (block.empty()) return false;
    MemoryStream in(block.data(), static_cast<std::uint32_t>(block.size()));
    if (camera.Load(in)) return true;
    platform::support::DebugLog(platform::support::LogLevel::kError,
                                "saved game: the camera's part does not load");
    return false;
}

void ForgetSavedCamera() {
    Waiting().clear();
}

}  // namespace tessera
