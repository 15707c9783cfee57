// Linked into every test program above the platform layers: the audio library reads its choice
// of output once, when it is first touched in a process, so every test of a program hears its
// sounds on the null output whichever test touches the library first. A choice made in the
// environment before the run is kept.

#include <cstdlib>

namespace tessera {
namespace {

const bool kNullAudioOutputChosen = [] { return ::setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

}  // namespace
}  // namespace tessera
