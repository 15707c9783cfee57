#pragma once
// Test support: a clock the tests set by hand, for the faders and the camera's repeat windows.

namespace tessera::testing {

inline float& TestNow() {
    static float now = 0.0f;
    return now;
}

inline float TestClock() {
    return TestNow();
}

}  // namespace tessera::testing
