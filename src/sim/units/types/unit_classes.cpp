// Names each binding by its declaration only, so that the list includes no class header.
#include "sim/units/types/unit_classes.h"

namespace tessera {

// In the order of the class table.
#define TESSERA_UNIT_CLASSES(X)      \
    X(UnitOwnedAgent)                \
    X(Order)                         \
    X(PointOrder)                    \
    X(TwoPointOrder)                 \
    X(TargetOrder)                   \
    X(TwoTargetOrder)                \
    X(ValueOrder)                    \
    X(UnitRefOrder)                  \
    X(Task)                          \
    X(OrderIdTask)                   \
    X(ParamTask)                     \
    X(PointTask)                     \
    X(TwoPointTask)                  \
    X(PointTargetTask)               \
    X(TargetTask)                    \
    X(TwoTargetTask)                 \
    X(GotoTask)                      \
    X(AnimTask)                      \
    X(RealTask)                      \
    X(AreaRecord)                    \
    X(MineShaftRecord)               \
    X(DetectorRecord)                \
    X(ResultRecord)                  \
    X(PlayerUpgrade)                 \
    X(UpgradeEffect)                 \
    X(UpgradeEffectArmor)            \
    X(UpgradeEffectTypeDamage)       \
    X(UpgradeEffectDamage)           \
    X(UpgradeEffectLineFalloff)      \
    X(UpgradeEffectDamageDice)       \
    X(UpgradeEffectAttackRange)      \
    X(UpgradeEffectAttackRate)       \
    X(UpgradeEffectLineDistance)     \
    X(UpgradeEffectLineRadius)       \
    X(UpgradeEffectTargetCount)      \
    X(UpgradeEffectAuraBonus)        \
    X(UpgradeEffectWeaponEnable)     \
    X(UpgradeEffectMineLink)         \
    X(UpgradeEffectLifePercent)      \
    X(UpgradeEffectLife)             \
    X(UpgradeEffectLifeRegen)        \
    X(UpgradeEffectLumberCapacity)   \
    X(UpgradeEffectRemoveBuffs)      \
    X(UpgradeEffectManaPercent)      \
    X(UpgradeEffectMana)             \
    X(UpgradeEffectManaRegen)        \
    X(UpgradeEffectGoldCapacity)     \
    X(UpgradeEffectMoveSpeedPercent) \
    X(UpgradeEffectMoveSpeed)        \
    X(UpgradeEffectExtraDuration)    \
    X(UpgradeEffectRootedWeapons)    \
    X(UpgradeEffectSight)            \
    X(UpgradeEffectThorns)           \
    X(UpgradeEffectUprootedWeapons)  \
    X(EffectObject)                  \
    X(PointEffect)                   \
    X(DetachedModelEffect)           \
    X(TwoPointEffect)                \
    X(MaskRecord)                    \
    X(Widget)                        \
    X(Destructable)                  \
    X(WidgetGhost)                   \
    X(DecalWidget)                   \
    X(Unit)                          \
    X(Item)                          \
    X(DelayedAreaDamage)             \
    X(DetectionRecord)               \
    X(ShareRecord)                   \
    X(UnitEventData)                 \
    X(UnitEventDataUsld)             \
    X(UnitEventDataUdad)             \
    X(UnitEventDataUued)             \
    X(UnitEventDataUred)             \
    X(UnitEventDataUeed)             \
    X(UnitEventDataUhed)             \
    X(UnitEventDataUeoe)             \
    X(UnitEventDataUtsd)             \
    X(UnitEventDataUoed)             \
    X(UnitEventDataUehs)             \
    X(UnitEventDataUitt)             \
    X(UnitEventDataUite)

// The list takes a macro as its argument and applies it to each name, here to declare that class's
// binding. The declarations must come before UnitClassBindings, whose array refers to them.
// Nothing separates the entries in the list, so the macro passed in has to bring its own
// punctuation. As only declarations stand here, a name whose binding is defined nowhere compiles
// and fails when the program is linked.
TESSERA_UNIT_CLASSES(TESSERA_DECLARE_CLASS_BINDING)

ClassBindingList UnitClassBindings() {
    // The same list expanded a second time, now into one array entry per name, in the list's
    // order. Since both expansions come from one list, a class gets its declaration and its entry
    // from a single X line and the two cannot drift apart. The array is static so that it outlives
    // the call, which a list that merely points at it relies on, and constexpr so that it is
    // filled before any code runs.
    static constexpr ClassBindingFunction kBindings[] = {TESSERA_UNIT_CLASSES(TESSERA_LIST_CLASS_BINDING)};
    // The array itself is converted to the list type, so no count is kept by hand that a new class
    // would have to change.
    return kBindings;
}

#undef TESSERA_UNIT_CLASSES

}  // namespace tessera
