#pragma once
// What the renderer tells the library about frames: a mark after every presented frame (1) and
// after a long operation such as bringing the device back (0), and whether the frame under way is
// drawn at all. Kept for the library's frame timing; main thread only.

#include <cstdint>

namespace tessera::platform::objects {

void FrameTimingMark(int presented);
void NotifyFrameDrawing(int drawing);

struct FrameTiming {
    std::uint32_t marks = 0;
    std::uint32_t lastMarkMs = 0;
    int lastMark = -1;
    int drawing = -1;
};
FrameTiming GetFrameTiming();
void ResetFrameTiming();

}  // namespace tessera::platform::objects
