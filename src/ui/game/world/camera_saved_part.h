#pragma once
// The game camera's part of a saved game. It follows the running game's parts, tagged, so that a
// save without it still loads (the camera then starts as a new game's). The interface root is
// made after the loaded game starts, so a loaded part waits until the root's camera takes it.

#include <cstdint>
#include <span>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class GameCamera;

// The tag before the camera's byte count.
inline constexpr std::uint32_t kCameraPartTag = 0x4D524143u;  // "CAMR"

// Appends the running root's camera (nothing without a root).
void AppendCameraPart(platform::objects::MemoryStream& out);
// The camera part's bytes when the stream's next bytes are one, empty otherwise; a part that is
// there but cut short fails the stream.
std::span<const std::uint8_t> NextCameraPart(platform::objects::MemoryStream& in);
// Keeps a loaded game's camera part until the root's camera takes it.
void KeepSavedCamera(std::span<const std::uint8_t> part);
// Loads the waiting part into the camera and forgets it; a block that does not load leaves the
// camera as it was. False when nothing waited or it did not load.
bool TakeSavedCamera(GameCamera& camera);
void ForgetSavedCamera();

}  // namespace tessera
