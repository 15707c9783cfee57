// Names each binding by its declaration only, so that the list includes no class header.
#include "sim/abilities/classes/ability_classes.h"

namespace tessera {

// In the order of the class table.
#define TESSERA_ABILITY_CLASSES(X) \
    X(BuffBPSE)                    \
    X(BuffBAOE)                    \
    X(AbilityABqu)                 \
    X(AbilityATrn)                 \
    X(AbilityAsac)                 \
    X(AbilityAUnP)                 \
    X(AbilityABld)                 \
    X(AbilityANbu)                 \
    X(AbilityAHbu)                 \
    X(AbilityAEbu)                 \
    X(AbilityAObu)                 \
    X(AbilityAUbu)                 \
    X(AbilityABbs)                 \
    X(AbilityARal)                 \
    X(AbilityARes)                 \
    X(AbilityAAms)                 \
    X(AbilityAAat)                 \
    X(AbilityAInv)                 \
    X(AbilityAbou)                 \
    X(AbilityAcrg)                 \
    X(AbilityAcar)                 \
    X(AbilityAloa)                 \
    X(AbilityAgld)                 \
    X(AbilityAgmb)                 \
    X(AbilityApgm)                 \
    X(AbilityAhar)                 \
    X(AbilityAhrb)                 \
    X(AbilityAhrl)                 \
    X(AbilityAhrr)                 \
    X(AbilityAlit)                 \
    X(AbilityAmor)                 \
    X(AbilityAmov)                 \
    X(AbilityArep)                 \
    X(AbilityArtn)                 \
    X(AbilityArng)                 \
    X(AbilityArev)                 \
    X(AbilityAsla)                 \
    X(AbilityAupg)                 \
    X(AbilityAInP)                 \
    X(AbilityABnP)                 \
    X(AbilityASnP)                 \
    X(BuffBdef)                    \
    X(BuffBvul)                    \
    X(BuffBsha)                    \
    X(AbilityBtrv)                 \
    X(MissileMfre)                 \
    X(TimedChainObject)            \
    X(MissileMfro)                 \
    X(BlightSpreader)              \
    X(TwoListenerTracker)          \
    X(AbilityAcal)                 \
    X(AbilityAfla)                 \
    X(AbilityAmil)                 \
    X(AbilityAmic)                 \
    X(BuffBinf)                    \
    X(BuffBmil)                    \
    X(FlarePointEffect)            \
    X(AbilityAHav)                 \
    X(AbilityAHds)                 \
    X(AbilityAHfa)                 \
    X(AbilityAHRa)                 \
    X(AbilityAHre)                 \
    X(AbilityAHtb)                 \
    X(AbilityAHtc)                 \
    X(BuffBHav)                    \
    X(BuffBHds)                    \
    X(AbilityAdev)                 \
    X(AbilityAeye)                 \
    X(AbilityAhwd)                 \
    X(BuffBeye)                    \
    X(BuffBhwd)                    \
    X(MissileMens)                 \
    X(AbilityAOmi)                 \
    X(AbilityAOsf)                 \
    X(BuffBOmi)                    \
    X(BuffBspe)                    \
    X(BuffBOsf)                    \
    X(MissileMOcl)                 \
    X(MissileMmir)                 \
    X(TimedObjectXOcl)             \
    X(AbilityAbar)                 \
    X(AbilityAbrf)                 \
    X(AbilityAcyc)                 \
    X(AbilityAeat)                 \
    X(AbilityAfae)                 \
    X(AbilityAmbt)                 \
    X(AbilityArej)                 \
    X(AbilityAren)                 \
    X(AbilityAroa)                 \
    X(AbilityAesn)                 \
    X(AbilityAshm)                 \
    X(BuffBbar)                    \
    X(BuffBcyc)                    \
    X(BuffBfae)                    \
    X(BuffBroa)                    \
    X(MissileMesn)                 \
    X(MarkerXesn)                  \
    X(AbilityAEfn)                 \
    X(AbilityAEmb)                 \
    X(TimedObjectMEmb)             \
    X(AbilityAcri)                 \
    X(AbilityArst)                 \
    X(AbilityAlam)                 \
    X(AbilityAuns)                 \
    X(BuffBcri)                    \
    X(BuffBuns)                    \
    X(MissileMweb)                 \
    X(AbilityAUan)                 \
    X(AbilityAUfn)                 \
    X(AbilityAUsl)                 \
    X(BuffBUan)                    \
    X(BuffBUsl)                    \
    X(BuffBUst)                    \
    X(AbilityACad)                 \
    X(AbilityACdv)                 \
    X(AbilityACsp)                 \
    X(AbilityACtb)                 \
    X(AbilityACtc)                 \
    X(AbilityAIan)                 \
    X(AbilityAIdm)                 \
    X(AbilityAIda)                 \
    X(AbilityAIil)                 \
    X(AbilityAIma)                 \
    X(AbilityAImr)                 \
    X(AbilityAIre)                 \
    X(AbilityAIra)                 \
    X(AbilityAIsp)                 \
    X(AbilityAIvu)                 \
    X(BuffBIil)                    \
    X(BuffBIsv)                    \
    X(SourcePointEffect)           \
    X(AbilityAfbs)                 \
    X(PlainSpell)                  \
    X(MarkerAgyb)                  \
    X(MarkerAsth)                  \
    X(MarkerAimp)                  \
    X(MarkerAmgl)                  \
    X(AuraAbility)                 \
    X(AbilityAHad)                 \
    X(BuffBHad)                    \
    X(AbilityAlsh)                 \
    X(BuffBlsh)                    \
    X(BuffBlsa)                    \
    X(AbilityAOac)                 \
    X(BuffBOac)                    \
    X(AbilityAHer)                 \
    X(AbilityAaha)                 \
    X(AbilityAbgm)                 \
    X(AbilityAinf)                 \
    X(AbilityAOcr)

// Each entry of the list becomes one declaration, so X(BuffBPSE) turns into
// TESSERA_DECLARE_CLASS_BINDING(BuffBPSE). The macro's name is passed without parentheses, which
// keeps it unexpanded until the list applies it to a class name. The list puts nothing between its
// entries and no semicolon follows this line, so the declaring macro has to end each declaration
// itself. The declarations land in namespace tessera, where the class files place their
// TESSERA_BIND_CLASS lines, and they must come before the array below, which uses the same names.
TESSERA_ABILITY_CLASSES(TESSERA_DECLARE_CLASS_BINDING)

ClassBindingList AbilityClassBindings() {
    // The same list expanded a second time, now as array elements, so a class added to it once is
    // both declared and bound and the two uses can't drift apart. The listing macro has to bring
    // its own commas, since the list has none. The array's length follows from the entries and its
    // order is theirs: BuffBPSE sits at index 0, BuffBAOE at index 1 and AbilityAOcr at the end.
    // Nothing here looks for duplicates, so a name entered twice would take two elements. A new
    // last entry needs a backslash on the line before it.
    static constexpr ClassBindingFunction kBindings[] = {TESSERA_ABILITY_CLASSES(TESSERA_LIST_CLASS_BINDING)};
    // The array is turned into a ClassBindingList on return. Its static storage matters here: a
    // list that refers to the elements stays valid after the call, which it would not with an
    // ordinary local array. Being constexpr, the elements are also ready before any start-up code
    // runs, so the call doesn't depend on the order in which other files set up their globals.
    // Calling this binds nothing by itself; a class becomes known only once the list goes through
    // BindAgentClasses, as BindTestClasses does with it after the unit and framework lists.
    return kBindings;
}

#undef TESSERA_ABILITY_CLASSES

}  // namespace tessera
