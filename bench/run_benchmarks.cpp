// The main of every benchmark program: the benchmarks, then the fixtures they shared
// (shared_fixture.h), while the engine's statics still stand.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "shared_fixture.h"

namespace tessera::bench {
namespace {

std::vector<std::function<void()>>& Teardowns() {
    static std::vector<std::function<void()>> teardowns;
    return teardowns;
}

}  // namespace

void AtBenchmarksEnd(std::function<void()> teardown) {
    Teardowns().push_back(std::move(teardown));
}

void RunBenchmarkTeardowns() {
    std::vector<std::function<void()>>& teardowns = Teardowns();
    // A teardown may give further ones: each is taken off before it runs.
    while (!teardowns.empty()) {
        const std::function<void()> teardown = std::move(teardowns.back());
        teardowns.pop_back();
        teardown();
    }
}

}  // namespace tessera::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    tessera::bench::RunBenchmarkTeardowns();
    benchmark::Shutdown();
    return 0;
}
