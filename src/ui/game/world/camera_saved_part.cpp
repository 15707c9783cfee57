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
    GameUI* const root = GetGameUI(0, 0);
    if (root == nullptr) return;
    MemoryStream block;
    root->camera().Save(block);
    out.WriteUInt32(kCameraPartTag);
    out.WriteUInt32(block.Length());
    out.Append(block);
}

std::span<const std::uint8_t> NextCameraPart(MemoryStream& in) {
    if (in.Remaining() < 4) return {};
    MemoryStream tag(in.Data() + in.Position(), 4);
    if (tag.ReadUInt32() != kCameraPartTag) return {};
    in.ReadUInt32();
    return NextSavedGamePart(in);
}

void KeepSavedCamera(const std::span<const std::uint8_t> part) {
    Waiting().assign(part.begin(), part.end());
}

bool TakeSavedCamera(GameCamera& camera) {
    std::vector<std::uint8_t> block;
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
