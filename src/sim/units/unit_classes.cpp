// Names each binding by its declaration only, so that the list includes no class header.
#include "sim/units/unit_classes.h"

namespace tessera {

// In the order of the class table.
#define TESSERA_UNIT_CLASSES(X) \
    X(UnitOwnedAgent)           \
    X(Order)                    \
    X(PointOrder)               \
    X(TwoPointOrder)            \
    X(TargetOrder)              \
    X(TwoTargetOrder)           \
    X(ValueOrder)               \
    X(Task)                     \
    X(OrderIdTask)              \
    X(ParamTask)                \
    X(PointTask)                \
    X(TwoPointTask)             \
    X(PointTargetTask)          \
    X(TargetTask)               \
    X(TwoTargetTask)            \
    X(GotoTask)                 \
    X(AnimTask)                 \
    X(RealTask)                 \
    X(AreaRecord)               \
    X(ShiftRecord)              \
    X(DetectorRecord)           \
    X(ResultRecord)             \
    X(PlayerUpgrade)            \
    X(UpgradeEffect)            \
    X(UpgradeEffectRarm)        \
    X(UpgradeEffectRatt)        \
    X(UpgradeEffectRatx)        \
    X(UpgradeEffectRadl)        \
    X(UpgradeEffectRatd)        \
    X(UpgradeEffectRatr)        \
    X(UpgradeEffectRats)        \
    X(UpgradeEffectRasd)        \
    X(UpgradeEffectRasr)        \
    X(UpgradeEffectRatc)        \
    X(UpgradeEffectRaud)        \
    X(UpgradeEffectRenw)        \
    X(UpgradeEffectRent)        \
    X(UpgradeEffectRhpo)        \
    X(UpgradeEffectRhpx)        \
    X(UpgradeEffectRhpr)        \
    X(UpgradeEffectRlum)        \
    X(UpgradeEffectRmim)        \
    X(UpgradeEffectRman)        \
    X(UpgradeEffectRmnx)        \
    X(UpgradeEffectRmnr)        \
    X(UpgradeEffectRmin)        \
    X(UpgradeEffectRmov)        \
    X(UpgradeEffectRmvx)        \
    X(UpgradeEffectRrai)        \
    X(UpgradeEffectRroo)        \
    X(UpgradeEffectRsig)        \
    X(UpgradeEffectRspi)        \
    X(UpgradeEffectRuro)        \
    X(EffectObject)             \
    X(PointEffect)              \
    X(ShortValueEffect)         \
    X(TwoPointEffect)           \
    X(MaskRecord)               \
    X(Widget)                   \
    X(Destructable)             \
    X(DecalWidget)              \
    X(Unit)                     \
    X(Item)                     \
    X(DelayedDamage)            \
    X(DetectionRecord)          \
    X(ShareRecord)              \
    X(UnitEventData)            \
    X(UnitEventDataUsld)        \
    X(UnitEventDataUdad)        \
    X(UnitEventDataUued)        \
    X(UnitEventDataUred)        \
    X(UnitEventDataUeed)        \
    X(UnitEventDataUhed)        \
    X(UnitEventDataUeoe)        \
    X(UnitEventDataUtsd)        \
    X(UnitEventDataUoed)        \
    X(UnitEventDataUehs)        \
    X(UnitEventDataUitt)        \
    X(UnitEventDataUite)

// The list is a macro that applies the macro X to each name, so X(Unit) becomes
// TESSERA_DECLARE_CLASS_BINDING(Unit) here. This first pass declares the bindings, and the second,
// in UnitClassBindings, puts them in the table. Both read the same names, so a class added to the
// list gets its declaration and its row together. The declarations must come before the function,
// whose table refers to them. The list writes nothing between its entries, so each macro passed in
// has to bring its own semicolon or comma.
TESSERA_UNIT_CLASSES(TESSERA_DECLARE_CLASS_BINDING)

ClassBindingList UnitClassBindings() {
    // Rows follow the order of the list, from UnitOwnedAgent to UnitEventDataUite, so moving a
    // name moves its row. As the array is constexpr, its entries must be constant expressions, and
    // no code runs at startup to fill it.
    static constexpr ClassBindingFunction kBindings[] = {TESSERA_UNIT_CLASSES(TESSERA_LIST_CLASS_BINDING)};
    // The array is static so that a list which merely refers to the rows stays valid after the
    // return; a plain local array would be gone by then.
    return kBindings;
}

#undef TESSERA_UNIT_CLASSES

}  // namespace tessera
