#pragma once
// "Mmir" (below "B-Mi").

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class MissileMmir : public AgentClass<MissileMmir, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mmir");
    static constexpr const char* kClassName = "Mmir";
    // How high above the ground the image flies.
    static constexpr Real kFlyingHeight = 60.0f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("mirrorHandle", self.mirrorHandle);
        v("mirrorWord", self.mirrorWord);
    }

    // The missile's state (VisibleAgent's, then the timer), then stateWord.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.stateWord);
    }

    // The current position; with replaceHeight its height is FlyingHeight()'s.
    virtual Vector3 GetMirrorPosition(bool replaceHeight) const;
    // The ground height under the object (the selector picks the ground) plus FlyingHeight().
    virtual Real GetMirrorHeight(std::int32_t groundSelector) const;
    virtual Real FlyingHeight() const { return kFlyingHeight; }
    virtual std::int32_t MirrorQueryA() const { return -1; }
    virtual std::int32_t MirrorQueryB() const { return 0; }

    AgentHandleField mirrorHandle;
    std::uint32_t mirrorWord = 0;
    // Travels in the state; zero from the start so that two runs save the same bytes.
    std::int32_t stateWord = 0;
};

}  // namespace tessera
