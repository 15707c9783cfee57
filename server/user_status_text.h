#pragma once
// The status text the service sends with each user of a channel: the product code least
// significant byte first ("XLRQ"), then the level, the race digit, the count of ladder wins and
// the tag, each after a blank. The level grows with the ladder's points: one for each game's
// worth above nothing, from 1 up to 999; no race is chosen (digit 0) and no tag is given.

#include <string>

#include "storage.h"

namespace tessera::online {

std::uint32_t LevelOfStanding(const Standing& standing);
std::string UserStatusText(const Standing& standing);

}  // namespace tessera::online
