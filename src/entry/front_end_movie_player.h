#pragma once
// The front end's movies play in the program's full-screen movie window, with the device window
// handed back and its title kept around it. The start-up's hooks install it (layer_hooks.cpp).

namespace tessera {

class FrontEndMoviePlayer;

FrontEndMoviePlayer& MovieWindowMoviePlayer();

}  // namespace tessera
