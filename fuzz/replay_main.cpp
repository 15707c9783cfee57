// Runs one fuzz target over its seed corpus without libFuzzer: `fuzz_replay <target> <folder>...`
// sends every file of each folder (in name order) through the target once; `fuzz_replay --list`
// names the targets. The test build runs it for every target, so a target that stops compiling, or
// a seed that crashes it, fails the tests; the error output names each seed and the one that failed.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "replay_targets.h"

// Present in a sanitizer build: called before a sanitizer's report ends the process.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using tessera::fuzzing::ReplayTarget;

// The message that names the seed in hand, ready to write from a signal handler; empty between seeds.
char g_failing_seed[4096];

// Once: a sanitizer's report may end in an abort as well.
void WriteFailingSeed() {
    const std::size_t length = std::strlen(g_failing_seed);
    if (length == 0) return;
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, g_failing_seed, length);
    g_failing_seed[0] = '\0';
}

extern "C" void OnFatalSignal(const int signal_number) {
    WriteFailingSeed();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void NameSeedOnFailure(const std::string_view target, const std::filesystem::path& seed) {
    std::snprintf(g_failing_seed, sizeof g_failing_seed, "fuzz replay: %.*s failed on seed %s\n",
                  static_cast<int>(target.size()), target.data(), seed.c_str());
}

const ReplayTarget* FindTarget(const std::string_view name) {
    for (const ReplayTarget& target : tessera::fuzzing::ReplayTargets())
        if (name == target.name) return &target;
    return nullptr;
}

int Usage() {
    std::fprintf(stderr, "usage: fuzz_replay <target> <seed folder>...  |  fuzz_replay --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (const ReplayTarget& target : tessera::fuzzing::ReplayTargets()) std::printf("%s\n", target.name);
        return 0;
    }
    if (argc < 2) return Usage();
    const ReplayTarget* const target = FindTarget(argv[1]);
    if (target == nullptr) {
        std::fprintf(stderr, "fuzz replay: no target named \"%s\" (--list names them)\n", argv[1]);
        return 2;
    }
    // The target sees the command line a fuzzer would give it: the program and its folders.
    argv[1] = argv[0];
    ++argv;
    --argc;
    if (target->initialize != nullptr) target->initialize(&argc, &argv);
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        if (error) {
            std::fprintf(stderr, "fuzz replay: cannot read %s: %s\n", argv[i], error.message().c_str());
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "fuzz replay: no seeds\n");
        return 2;
    }
    std::sort(files.begin(), files.end());
    // A sanitizer reports the faults itself and names the seed from its callback; its handlers stay.
    std::signal(SIGABRT, OnFatalSignal);
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(WriteFailingSeed);
    } else {
        for (const int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal_number, OnFatalSignal);
    }
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", path.c_str());
            return 2;
        }
        // An empty vector's data() may be null; the fuzzer hands a valid pointer even for no bytes.
        static const std::uint8_t kNone = 0;
        // Named before it runs as well: a report that ends the process without a callback (the
        // undefined-behaviour check's) still leaves the seed as the last line before it.
        std::fprintf(stderr, "fuzz replay: %s\n", path.c_str());
        NameSeedOnFailure(target->name, path);
        target->one_input(bytes.empty() ? &kNone : bytes.data(), bytes.size());
        g_failing_seed[0] = '\0';
    }
    std::printf("fuzz replay: %zu seeds\n", files.size());
    return 0;
}
