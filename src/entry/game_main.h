#pragma once

namespace tessera {

// Runs the whole life cycle; always returns 0.
int GameMain(void* hostValue);

}  // namespace tessera
