#pragma once
// A run of the program on a copy of the demo data, whose road through the front end is walked by
// a function called every frame (the elapsed-time event of the object library).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entry/entry_test_support.h"
#include "net/replay_stream.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::testing {

// The source tree, which holds the demo data and the seed files.
inline std::filesystem::path SourceRoot() {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

class FrontEndRoadTest : public LifeCycleTest {
  protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        for (const char* part : {"base", "fonts", "maps"})
            std::filesystem::copy(
                SourceRoot() / "data" / part, std::filesystem::path(data_.path()) / part,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (step_ != nullptr) platform::objects::UnregisterLibraryEventHandler(kEveryFrame, step_);
        step_ = nullptr;
        LifeCycleTest::TearDown();
    }
    // The function walks the road from the next frame on.
    void WalkEveryFrame(const platform::objects::EventHandlerFn step) {
        step_ = step;
        platform::objects::RegisterLibraryEventHandler(kEveryFrame, step_);
    }

  private:
    static constexpr std::uint32_t kEveryFrame = platform::objects::kLibraryEventElapsedTime;
    platform::objects::EventHandlerFn step_ = nullptr;
};

// The demo game's recorded replay written again at the path as the build recorded it; the
// reader's error when it does not read.
inline std::string WriteDemoReplayOfBuild(const std::filesystem::path& path, const std::uint32_t build) {
    const std::filesystem::path recorded =
        SourceRoot() / "fuzz" / "corpus" / "replay_file" / "demo_game.trpl";
    ReplayGameInfo info;
    std::vector<std::uint8_t> records;
    std::string error;
    if (!ReadReplayFile(recorded.c_str(), info, records, error)) return error;
    ReplayHead head = info.head;
    head.buildWord = build;
    return WriteReplayFile(path.c_str(), head, records) ? "" : "the replay was not written";
}

}  // namespace tessera::testing
