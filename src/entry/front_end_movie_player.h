#pragma once
// The front end's movies play in the program's full-screen movie window, with the device window
// handed back and its title kept around it.

namespace tessera {

void InstallFrontEndMoviePlayer();
void RemoveFrontEndMoviePlayer();

}  // namespace tessera
