#pragma once
// "AAns" (below "AAbt"): a service a building sells to other players for gold and lumber (a
// negative price pays the player), to a player with a hero held at the building when it has a
// hero registry ("Aneu"). "ANgl" takes gold and gives lumber, "ANlg" takes lumber and gives gold;
// a building with "ANgl" gets the matching "ANlg" with it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/shops/shop_purse.h"

namespace tessera {

class AbilityDataRow;
class Order;
class Unit;

class AbilityAAns : public AgentClass<AbilityAAns, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAns");
    static constexpr const char* kClassName = "AAns";
    // Refusals: not this service, or no hero of the player at the building; gold or lumber short.
    static constexpr std::int32_t kStatusRefused = 170;
    static constexpr std::int32_t kStatusGoldShort = shop_status::kGoldShort;
    static constexpr std::int32_t kStatusLumberShort = shop_status::kLumberShort;
    // Bits of the order's target kinds that pick the service's form.
    static constexpr std::uint32_t kTargetNoneBit = 0x1;
    static constexpr std::uint32_t kTargetPointBit = 0x4;

    // The target words, then the six values from the first level's duration, cast range and
    // dataA to dataD.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    bool UsesOrder(OrderId orderId) const override { return orderId == GetOrderId(); }
    // A service aimed at a point (its order's target kinds have the point bit and not the
    // no-target one) takes only the point form of its order; the others only the form without.
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    OrderCheckStatus CanDoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y) override;
    std::int32_t TakeOrderWhileBusy(Order& order) override;
    // The checks again (the purse may have changed while the order waited), then the service.
    void DeliverOrder(OrderId orderId, Order& order) override;

    // Whole gold and lumber the service takes (negative: gives).
    virtual std::int32_t GetGoldAmount() const { return 0; }
    virtual std::int32_t GetLumberAmount() const { return 0; }
    // The gold the player pays: the same for every buyer unless the service prices by buyer.
    virtual std::int32_t GoldAmountFor(std::int32_t /*player*/) const { return GetGoldAmount(); }
    // 0, or 8 (gold) or 9 (lumber) when the player's purse is short of the price.
    std::int32_t CanAfford(std::int32_t player) const;
    // The price taken from (or paid to) the player.
    void Pay(std::int32_t player) const;
    // The service without a target: its price.
    virtual void ExecuteNoTarget(std::int32_t player) { Pay(player); }
    // The service at a point of the ground: its price, then what the class does there.
    virtual void ExecuteOnPoint(std::int32_t player, Real /*x*/, Real /*y*/) { Pay(player); }
    bool TakesPoint() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("serviceValue1", self.serviceValue1);
        v("serviceValue2", self.serviceValue2);
        v("serviceValue3", self.serviceValue3);
        v("serviceValue4", self.serviceValue4);
        v("serviceValue5", self.serviceValue5);
        v("serviceValue6", self.serviceValue6);
    }

    RealMember serviceValue1;
    RealMember serviceValue2;
    RealMember serviceValue3;
    RealMember serviceValue4;
    RealMember serviceValue5;
    RealMember serviceValue6;

  private:
    // 170 when the building holds heroes and none of the player's.
    std::int32_t CheckHero(std::int32_t player) const;
    // The hero check, then the purse.
    std::int32_t CanSell(std::int32_t player) const;
};

class AbilityANgl : public AgentClass<AbilityANgl, AbilityAAns> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANgl");
    static constexpr const char* kClassName = "ANgl";
    static constexpr std::uint32_t kOrderId = 0xD0109;
    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The gold it takes is dataA, the lumber it gives dataB; dataC and dataD are the gold the
    // matching "ANlg" gives and the lumber it takes.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::int32_t GetGoldAmount() const override;
    std::int32_t GetLumberAmount() const override;
};

class AbilityANlg : public AgentClass<AbilityANlg, AbilityAAns> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANlg");
    static constexpr const char* kClassName = "ANlg";
    static constexpr std::uint32_t kOrderId = 0xD010A;
    std::uint32_t GetOrderId() const override { return kOrderId; }
    void AttachWithAmounts(Unit& unit, Real lumber, Real gold);
    std::int32_t GetGoldAmount() const override;
    std::int32_t GetLumberAmount() const override;
};

}  // namespace tessera
