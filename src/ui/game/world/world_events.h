#pragma once
// The events the world view posts to its receivers for presses and hovers over the world. The
// ground point is always the pick's ground point (the far sentinel when the ray met no ground);
// agents travel by handle.

#include <cstdint>

#include "base/vector3.h"
#include "object/object_handle.h"
#include "ui/frames/frame.h"

namespace tessera {

inline constexpr std::uint32_t kWorldObjectClickEvent = 0x1A0064u;
inline constexpr std::uint32_t kWorldGhostClickEvent = 0x1A0065u;
inline constexpr std::uint32_t kWorldObjectHoverEvent = 0x1A0066u;
inline constexpr std::uint32_t kWorldGhostHoverEvent = 0x1A0067u;
inline constexpr std::uint32_t kWorldGroundPressEvent = 0x1A0068u;
inline constexpr std::uint32_t kWorldTrackableHoverEvent = 0x1A006Au;

// The window layer's mouse buttons: 1 left, 2 right, 4 middle.
inline constexpr std::uint32_t kLeftMouseButton = 1;
inline constexpr std::uint32_t kRightMouseButton = 2;

// 0x1A0064 and 0x1A0065.
class WorldClickEvent : public FrameEvent {
  public:
    explicit WorldClickEvent(std::uint32_t code) : FrameEvent(code) {}
    std::uint32_t word = 0;
    float screenX = 0.0f;
    float screenY = 0.0f;
    Vector3 ground;
    std::uint32_t button = 0;
    ObjectHandle agent;
};

// 0x1A0066, 0x1A0067 and 0x1A006A.
class WorldHoverEvent : public FrameEvent {
  public:
    explicit WorldHoverEvent(std::uint32_t code) : FrameEvent(code) {}
    Vector3 ground;
    ObjectHandle agent;
    bool entering = false;
};

// 0x1A0068.
class WorldGroundPressEvent : public FrameEvent {
  public:
    WorldGroundPressEvent() : FrameEvent(kWorldGroundPressEvent) {}
    std::uint32_t modifiers = 0;
    float screenX = 0.0f;
    float screenY = 0.0f;
    Vector3 ground;
    std::uint32_t button = 0;
};

}  // namespace tessera
