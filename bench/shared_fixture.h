// A fixture that several benchmarks of one program share: made at its first use and destroyed
// after the program's last benchmark, before the process ends. A static fixture would be
// destroyed during the exit, after the engine's own statics that it still names (tables, queues,
// registries), and crash there; this one is gone while they still stand. Fixtures go newest first.
#pragma once

#include <functional>
#include <memory>
#include <optional>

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

// A shared fixture made from a key, one at a time: asking for another key ends the one before it
// (a large setup is not kept beside the next), and the last ends with the benchmarks.
template <typename Fixture, typename Key>
Fixture& SharedFixtureFor(const Key& key) {
    static std::unique_ptr<Fixture> fixture;
    static std::optional<Key> madeFor;
    static bool teardownGiven = false;
    if (fixture == nullptr || madeFor != key) {
        fixture.reset();
        fixture = std::make_unique<Fixture>(key);
        madeFor = key;
    }
    if (!teardownGiven) {
        AtBenchmarksEnd([] { fixture.reset(); });
        teardownGiven = true;
    }
    return *fixture;
}

}  // namespace tessera::bench
