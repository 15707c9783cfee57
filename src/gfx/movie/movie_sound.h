#pragma once
// Where a movie's sound goes. The program installs an output over its sound library; without one
// (or with the mute flag) a movie plays silent.

#include <cstddef>
#include <cstdint>

#include "base/port.h"

namespace tessera::movie {

class MovieSoundOutput {
  public:
    virtual ~MovieSoundOutput() = default;
    // Starts a stream of 16-bit interleaved samples; false when it cannot play them.
    virtual bool Open(int /*sampleRate*/, int /*channels*/) { return false; }
    // Samples to play after those queued before.
    virtual void Queue(const std::int16_t* /*samples*/, std::size_t /*count*/) {}
    // Once per turn of the movie's loop, so the output can keep its buffers filled.
    virtual void Update() {}
    virtual void Close() {}
};

using MovieSoundPort = Port<MovieSoundOutput>;

}  // namespace tessera::movie
