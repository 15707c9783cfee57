#pragma once
// The movies' sound output over the sound library: the running sound manager's when it has one,
// else a device of its own for the length of the movie (the intro plays before the sound manager
// starts).

namespace tessera {

void InstallMovieSound();
void RemoveMovieSound();

}  // namespace tessera
