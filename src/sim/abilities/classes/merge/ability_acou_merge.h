#pragma once
// "Acou" (below "powr") and its ordered forms "Acoa" and "Acoh": two units ordered onto each other
// walk together; when the second of them reaches the first within the merge range both leave
// play and one unit of the merged type takes their place, its life at the pair's summed share.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAcou : public AgentClass<AbilityAcou, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acou");
    static constexpr const char* kClassName = "Acou";
    static constexpr TypeCode kMergedType = CodeFromString("ehpr");
    // The plain merge has no button of its own: it answers to the neutral order id.
    static constexpr std::uint32_t kMergeOrder = 0xD0142;
    static constexpr std::uint32_t kSmartOrder = 0xD0003;
    // The order a partner is given to come to the unit that asked for the merge.
    static constexpr std::uint32_t kComeOrder = 0xD00AD;
    // The task that fires when the two meet, and the end of the owner's order.
    static constexpr std::uint32_t kContactTask = 0xD018A;
    static constexpr std::uint32_t kOrderEndEvent = 0xD0144;
    static constexpr std::uint32_t kStopOrder = 0xD0004;
    static constexpr std::int32_t kStatusWrongPartner = 54;
    // In contact, waiting for the partner; and the owner's contact task still waits on the stack.
    static constexpr std::uint32_t kFlagWaiting = 0x80;
    static constexpr std::uint32_t kFlagHoldsTask = 0x4;
    static constexpr std::uint32_t kUnitFlagLocked = 0x40000000;

    // The unit type a partner must have (the owner's own for the plain merge).
    virtual TypeCode PartnerType() const;
    virtual std::uint32_t MergeOrderId() const { return kMergeOrder; }
    virtual std::int32_t WrongPartnerStatus() const { return kStatusWrongPartner; }
    virtual std::int32_t FlagQuery() const { return 1; }

    std::uint32_t GetOrderId() const override { return MergeOrderId(); }
    bool UsesOrder(OrderId orderId) const override { return orderId == MergeOrderId(); }
    // A partner right-clicked is merged with before the move ability follows it.
    std::int32_t OrderPriority(OrderId orderId) const override { return orderId == kSmartOrder ? -1 : 0; }
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    // 0 when the owner may merge with the target now, else why not.
    std::int32_t CheckPartner(const Agent* target) const;
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool IsWaiting() const { return (flags & kFlagWaiting) != 0; }
    Unit* Partner() const;
    // The merged unit's life: the pair's summed life over their summed maximum, of its maximum.
    static Real MergedLife(const Unit& a, const Unit& b, Real mergedMaximum);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("mergeRange", self.mergeRange);
        v("partner", self.partner);
    }

    RealMember mergeRange;
    AgentHandleField partner;

  private:
    void StartMerge(Order& order);
    void Contact(Unit& met);
    void PerformMerge(Unit& owner, Unit& other);
    void Cancel();
    void ListenForOrders(bool on);
};

class AbilityAcoa : public AgentClass<AbilityAcoa, AbilityAcou> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acoa");
    static constexpr const char* kClassName = "Acoa";
    static constexpr std::uint32_t kOrderId = 0xD00AF;
    TypeCode PartnerType() const override { return CodeFromString("ehip"); }
    std::uint32_t MergeOrderId() const override { return kOrderId; }
    std::int32_t WrongPartnerStatus() const override { return 55; }
    std::int32_t FlagQuery() const override { return 0; }
};

class AbilityAcoh : public AgentClass<AbilityAcoh, AbilityAcou> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acoh");
    static constexpr const char* kClassName = "Acoh";
    static constexpr std::uint32_t kOrderId = 0xD00AE;
    TypeCode PartnerType() const override { return CodeFromString("earc"); }
    std::uint32_t MergeOrderId() const override { return kOrderId; }
    std::int32_t WrongPartnerStatus() const override { return 56; }
};

}  // namespace tessera
