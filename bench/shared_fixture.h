// A fixture that several benchmarks of one program share: made at its first use and destroyed
// after the program's last benchmark, before the process ends. A static fixture would be
// destroyed during the exit, after the engine's own statics that it still names (tables, queues,
// registries), and crash there; this one is gone while they still stand. Fixtures go newest first.
#pragma once

#include <functional>

namespace tessera::bench {

// Runs at the end of the benchmarks, after those given later.
void AtBenchmarksEnd(std::function<void()> teardown);
// Runs every teardown given, newest first (the programs' main calls it once they ran).
void RunBenchmarkTeardowns();

template <typename Fixture>
Fixture& SharedFixture() {
    static Fixture* fixture = nullptr;
    if (fixture == nullptr) {
        fixture = new Fixture();
        AtBenchmarksEnd([] {
            delete fixture;
            fixture = nullptr;
        });
    }
    return *fixture;
}

}  // namespace tessera::bench
