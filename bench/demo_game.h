// The demo data and a running game on it, for the benchmarks that measure what the game does with
// its own files: made as the program makes them, and taken down in the reverse order when the
// benchmark ends, so that nothing is left for the end of the process.
#pragma once

#include <functional>
#include <string>

#include "platform/support/archives.h"

namespace tessera::bench {

// The demo map's file.
std::string DemoMapPath();

// The bundled demo data opened as the program opens it: the base archive, the game context, the
// game constants, the game text and the object data tables. The log keeps to errors meanwhile.
class DemoData {
  public:
    DemoData();
    ~DemoData();
    DemoData(const DemoData&) = delete;
    DemoData& operator=(const DemoData&) = delete;
    bool ok() const { return ok_; }

  private:
    platform::support::ArchiveHandle archive_ = 0;
    bool ok_ = false;
};

// The demo map loaded into a game of its own, with no session, interface or device: the classes
// bound and registered and the game's hooks in, as the game makes them. The benchmark drives the
// game's clock itself.
class DemoWorld {
  public:
    DemoWorld();
    ~DemoWorld();
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;
    bool ok() const { return ok_; }

  private:
    DemoData data_;
    bool ok_ = false;
};

// A single-player game on the demo map with its interface, started as the program starts one:
// the classes bound, the loopback session on a clock of its own, the model resources, the frame
// tree with the frame definitions. `openDevice`, when given, makes the render device once the
// model resources are up (false: the game is not started).
class DemoSinglePlayerGame {
  public:
    explicit DemoSinglePlayerGame(const std::function<bool()>& openDevice = {});
    ~DemoSinglePlayerGame();
    DemoSinglePlayerGame(const DemoSinglePlayerGame&) = delete;
    DemoSinglePlayerGame& operator=(const DemoSinglePlayerGame&) = delete;
    bool ok() const { return ok_; }
    // One frame of the host's loop, `count` times: the interface's pass of 20 ms, then the
    // session's.
    static void Frames(int count);
    // The session's 20 ms alone.
    static void StepSession();

  private:
    DemoData data_;
    bool ok_ = false;
};

}  // namespace tessera::bench
