#pragma once
// "AOmi" (below "AAsp"): hides its caster for a moment, then sends "Mmir" missiles to points on a
// circle around it: at one the caster reappears, at the others illusions of it (buff "BOmi").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class AbilityAOmi : public AgentClass<AbilityAOmi, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOmi");
    static constexpr const char* kClassName = "AOmi";
    static constexpr AbilityAnswers<5> kAnswers = {0, 1, 0, 0xD009B, 1};
    static constexpr std::int32_t kImageSlots = 10;

    static constexpr std::uint32_t kOrderId = 0xD009B;
    // appearTimer's event: the images go out.
    static constexpr std::uint32_t kAppearEvent = 0xD01C1;
    // The random stream that picks the real caster's place.
    static constexpr std::uint32_t kRandomStream = 12;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }

    // The cast: the caster is marked at its point, hidden and held (every ability disabled) until
    // appearTimer sends the images out after dataD.
    void SpellEffect() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // int(dataA) illusions and the caster go to the int(dataA) + 1 points evenly spread on a circle
    // of castRange around the caster, turned by its facing; which point is the caster's is rolled.
    void CreateImages();
    // Whether any of the images still lives.
    bool HasLiveImages() const;
    // The timer stops and the marker goes with the spell.
    void OnRemoval() override;

    // Field block: AAsp's, then markerObject, the images (count, then that many handles) and
    // wasSelected. State: AAsp's, then appearTimer, then castEffect as its link index and serial.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.appearTimer);
        v(self.castEffect);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("markerObject", self.markerObject);
        v("images", self.images);
        v("wasSelected", self.wasSelected);
    }

    // The "-det" object at the cast point until the real caster's missile takes it.
    AgentHandleField markerObject;
    CountedArray<AgentHandleField, kImageSlots> images;
    TimerMember appearTimer;
    // Whom the local player had selected is the interface's to know: the simulation keeps 0 here
    // so that every participant saves the same bytes.
    std::uint32_t wasSelected = 0;
    TypedRef<EffectObject::kTypeCode> castEffect;
};

}  // namespace tessera
