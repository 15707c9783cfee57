#pragma once
// Real: the simulation's number, a 32-bit IEEE float. Every participant of a game must compute the
// same bits, so the build never contracts or reorders float arithmetic (see CMakeLists.txt).

namespace tessera {

using Real = float;

}  // namespace tessera
