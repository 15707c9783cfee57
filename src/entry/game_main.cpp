#include "entry/game_main.h"

namespace tessera {

int GameMain(void* /*hostValue*/) { return 0; }

}  // namespace tessera
