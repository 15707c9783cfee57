#pragma once
// "ANpi" (below "APas") and its item variant "AIcf": a passive ability that keeps its area buff
// ("BNpi", "BIcf": the draining area without a drain) on its owner while the ability runs. The
// buff comes when the ability is enabled and goes when it is disabled or removed; an owner coming
// back into play without it gets a new one.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityANpi : public AgentClass<AbilityANpi, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANpi");
    static constexpr const char* kClassName = "ANpi";
    static constexpr std::uint32_t kOrderId = 0xD010C;
    static constexpr std::uint32_t kReturnedToPlayEvent = 0xD01A7;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The code of the buff the class keeps on its owner.
    virtual TypeCode AreaBuffCode() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // A buff from the current level on the owner, unless the one it keeps is still there.
    void CreateAreaBuff();
    void RemoveAreaBuff();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buffHandle", self.buffHandle);
    }

    AgentHandleField buffHandle;
};

class AbilityAIcf : public AgentClass<AbilityAIcf, AbilityANpi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIcf");
    static constexpr const char* kClassName = "AIcf";
    std::uint32_t GetOrderId() const override { return 0xD0141; }
    TypeCode AreaBuffCode() const override;
};

}  // namespace tessera
