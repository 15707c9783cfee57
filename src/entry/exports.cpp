// The library's exported entries; the version script keeps every other symbol local.
#include "entry/editor_main.h"
#include "entry/game_main.h"

extern "C" __attribute__((visibility("default"))) int GameMain(void* hostValue) {
    return tessera::GameMain(hostValue);
}

extern "C" __attribute__((visibility("default"))) int EditorMain(void* hostValue) {
    return tessera::EditorMain(hostValue);
}
