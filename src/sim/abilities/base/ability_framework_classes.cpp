// Names each binding by its declaration only, so that the list includes no class header.
#include "sim/abilities/base/ability_framework_classes.h"

namespace tessera {

// In the order of the class table.
#define TESSERA_ABILITY_FRAMEWORK_CLASSES(X) \
    X(Ability)                               \
    X(AbilityAAin)                           \
    X(Buff)                                  \
    X(BuffBAUR)                              \
    X(BuffBDoT)                              \
    X(BuffBlDT)                              \
    X(BuffBMDR)                              \
    X(BuffBBAR)                              \
    X(BuffBINV)                              \
    X(BuffBSPD)                              \
    X(BuffBSTN)                              \
    X(BuffBTLF)                              \
    X(AbilityPowr)                           \
    X(AbilityAAbt)                           \
    X(AbilityAAsp)                           \
    X(AbilityAAsm)                           \
    X(AbilityABon)                           \
    X(AttackAbility)                         \
    X(TargetRegistration)                    \
    X(BuffBTAR)                              \
    X(BuffBdet)                              \
    X(ValueTracker)                          \
    X(MissileBase)                           \
    X(TargetMissile)                         \
    X(PointMissile)                          \
    X(BasicMissile)                          \
    X(BasicPointMissile)                     \
    X(SplashMissile)                         \
    X(BounceMissile)                         \
    X(LineMissile)                           \
    X(SlowMissile)                           \
    X(ArcMissile)                            \
    X(ArcLineMissile)                        \
    X(TimedWorldObject)

// The one class list is expanded twice, here into declarations and below into the entries of the
// table, so a class added to the list gets both and the two cannot drift apart. The declarations
// stand at namespace scope because each binding is defined elsewhere; a listed name that nothing
// defines shows up only at link time.
TESSERA_ABILITY_FRAMEWORK_CLASSES(TESSERA_DECLARE_CLASS_BINDING)

ClassBindingList AbilityFrameworkClassBindings() {
    // Static storage keeps the table alive after the return, so a list that merely refers to it
    // stays valid for the caller. The entries keep the order of the macro list.
    static constexpr ClassBindingFunction kBindings[] = {
        TESSERA_ABILITY_FRAMEWORK_CLASSES(TESSERA_LIST_CLASS_BINDING)};
    // The array converts to the list type here, and its length comes from the initializer, so
    // there is no count to keep in step when a class is added.
    return kBindings;
}

#undef TESSERA_ABILITY_FRAMEWORK_CLASSES

}  // namespace tessera
