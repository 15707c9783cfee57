#pragma once
// Shared by the tests that draw off-screen: what such a test does on a machine without EGL, and
// the screenshot key that the headless game tests press.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/egl_offscreen.h"
#include "platform/app/windows.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::platform::app {

// CI sets TESSERA_REQUIRE_GL=1 where a missing device must fail rather than skip.
inline bool EglRequiredByEnvironment() {
    const char* const required = std::getenv("TESSERA_REQUIRE_GL");
    return required != nullptr && std::string(required) == "1";
}

// Posts the print-screen key as the window layer does.
inline void PostScreenshotKey() {
    auto key = objects::LibraryEvent::WithWord(objects::kLibraryEventSystemMessage, kScreenshotKeyMessage);
    objects::PostLibraryEvent(key);
}

}  // namespace tessera::platform::app

// Skips the calling test (or its SetUp) where no off-screen context can be made.
#define TESSERA_SKIP_WITHOUT_EGL()                                                        \
    do {                                                                                  \
        std::string eglWhy;                                                               \
        if (!::tessera::platform::app::EglAvailable(&eglWhy)) {                           \
            if (::tessera::platform::app::EglRequiredByEnvironment())                     \
                FAIL() << "no EGL device: " << eglWhy;                                    \
            GTEST_SKIP() << "no EGL device: " << eglWhy;                                  \
        }                                                                                 \
    } while (false)
