#pragma once
// What a saved game keeps of the transmission frame, so that a transmission running when the
// game was saved goes on after it is loaded. Little-endian, in this order:
//
//   u32 active; then, only when active is not 0:
//   u32 unit type, u32 colour, text name, text message (zero-terminated, at most 1023
//   characters kept), float savedA, float savedB, float time left, float talk time left.
//
// An idle frame saves a single 0.

#include <cstdint>
#include <string>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

inline constexpr std::uint32_t kTransmissionTextLimit = 1024;

struct TransmissionRecord {
    bool active = false;
    std::uint32_t unitType = 0;
    std::uint32_t colour = 0;
    std::string name;
    std::string message;
    float savedA = 0.0f;
    float savedB = 0.0f;
    float timeLeft = 0.0f;
    float talkTimeLeft = 0.0f;

    friend bool operator==(const TransmissionRecord&, const TransmissionRecord&) = default;
};

void SaveTransmission(const TransmissionRecord& record, platform::objects::MemoryStream& stream);
// False, and the record unchanged, when the stream ends early or a text has no end, or a time
// is not a finite number.
bool LoadTransmission(platform::objects::MemoryStream& stream, TransmissionRecord& record);

}  // namespace tessera
