#include "world/world_type_data.h"

namespace tessera {

std::uint8_t GetDefaultTilesetLetter() {
    return 0;
}

}  // namespace tessera
