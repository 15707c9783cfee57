#pragma once
// Test support for the cross tests of the interface's frames: the demo data they need copied into
// the test's data folder, and input posted as the program's own input events, which the frame
// layer routes at the next frame.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "platform/app/input_events.h"

namespace tessera::testing {

// The named folders of the source tree's data (such as "base/ui" and "fonts") into `to`.
inline void CopyDemoData(const std::filesystem::path& to, const std::initializer_list<const char*> parts) {
    namespace fs = std::filesystem;
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    const fs::path demo = fs::path(source != nullptr ? source : ".") / "data";
    for (const char* part : parts) {
        fs::create_directories(to / part);
        fs::copy(demo / part, to / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

inline void PostMouseMove(const float x, const float y) {
    platform::app::PostMouseInput(platform::app::kInputMouseMove, 0, 0, x, y, 0);
}

// A press and release of the first button where the mouse is; the frame under it was found by
// the last update.
inline void PostClick(const float x, const float y) {
    platform::app::PostMouseInput(platform::app::kInputMouseDown, 1, 1, x, y, 0);
    platform::app::PostMouseInput(platform::app::kInputMouseUp, 1, 0, x, y, 0);
}

inline void PostKeyPress(const std::uint32_t key) {
    platform::app::PostKeyInput(platform::app::kInputKeyDown, key);
    platform::app::PostKeyInput(platform::app::kInputKeyUp, key);
}

}  // namespace tessera::testing
