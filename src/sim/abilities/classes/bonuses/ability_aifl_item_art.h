#pragma once
// "AIfl" (below "ABon") and "AIfm", "AIfo", "AIfe", "AIfn": items whose ability only shows art. They
// join their carrier without their effect objects and take only their code from their data row;
// the art (each row's own, through the holder's effect step) appears once ShowArt asks for it (the
// inventory does as the item comes into a carrier's hands), and goes with the item.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/item_carried_ability.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAIfl : public AgentClass<AbilityAIfl, AbilityABon>, public ItemCarriedAbility {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfl");
    static constexpr const char* kClassName = "AIfl";

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnAbilityRemoved(const Agent& leaving) override;
    // Makes the art on the carrier (again).
    void ShowArt();
    void ShowCarriedArt() override { ShowArt(); }
};

class AbilityAIfm : public AgentClass<AbilityAIfm, AbilityAIfl> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfm");
    static constexpr const char* kClassName = "AIfm";
};

class AbilityAIfo : public AgentClass<AbilityAIfo, AbilityAIfl> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfo");
    static constexpr const char* kClassName = "AIfo";
};

class AbilityAIfe : public AgentClass<AbilityAIfe, AbilityAIfl> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfe");
    static constexpr const char* kClassName = "AIfe";
};

class AbilityAIfn : public AgentClass<AbilityAIfn, AbilityAIfl> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfn");
    static constexpr const char* kClassName = "AIfn";
};

}  // namespace tessera
