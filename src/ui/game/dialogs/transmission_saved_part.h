#pragma once
// The transmission frame's part of a saved game, tagged and after the camera's, so that a save
// without it still loads (no transmission runs then). The interface root is made after the loaded
// game starts, so a loaded part waits until the root's transmission frame takes it: a transmission
// that ran when the game was saved runs on for the time it had left.

#include <cstdint>
#include <span>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class TransmissionFrame;

inline constexpr std::uint32_t kTransmissionPartTag = 0x534E5254u;  // "TRNS"

// Appends the running root's transmission record (nothing without a root or its frame).
void AppendTransmissionPart(platform::objects::MemoryStream& out);
// The part's bytes when the stream's next bytes are one, empty otherwise; a part that is there
// but cut short fails the stream.
std::span<const std::uint8_t> NextTransmissionPart(platform::objects::MemoryStream& in);
// Keeps a loaded game's part until the root's frame takes it.
void KeepSavedTransmission(std::span<const std::uint8_t> part);
// Loads the waiting record into the frame and forgets it; a record that does not load leaves the
// frame as it was. False when nothing waited or it did not load.
bool TakeSavedTransmission(TransmissionFrame& frame);

}  // namespace tessera
