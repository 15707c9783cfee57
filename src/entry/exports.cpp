// The library's one exported entry; the version script keeps every other symbol local.
#include "entry/game_main.h"

extern "C" __attribute__((visibility("default"))) int GameMain(void* hostValue) {
    return tessera::GameMain(hostValue);
}
