#pragma once
// The end of a summoned or raised unit's timed life: the buff leaves the unit first, then the
// unit dies (unless it is dead already).

namespace tessera {

class BuffBTLF;

namespace platform::objects {
class Event;
}

// For the buff's expiry event.
void EndTimedLifeAndUnit(BuffBTLF& buff, platform::objects::Event& expiry);

}  // namespace tessera
