#pragma once
// The movies' sound output over the sound library: the running sound manager's when it has one,
// else a device of its own for the length of the movie (the intro plays before the sound manager
// starts). The start-up's hooks install it (layer_hooks.cpp) and close it as they take it back.

namespace tessera {
namespace movie {
class MovieSoundOutput;
}

movie::MovieSoundOutput& LibraryMovieSoundOutput();

}  // namespace tessera
