// The folder's bindings: every class it binds makes objects of its own type under its own code
// and name, from its own pool; the class tests of this folder run on these bindings.
#include "sim/abilities/classes/ability_classes.h"

#include <gtest/gtest.h>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "sim/abilities/base/ability_framework_classes.h"
#include "sim/units/types/unit_classes.h"

namespace tessera {

namespace testing {

bool BindTestClasses() {
    const ClassBindingList lists[] = {UnitClassBindings(), AbilityFrameworkClassBindings(),
                                      AbilityClassBindings()};
    return BindAgentClasses(lists);
}

}  // namespace testing

namespace {

TEST(AbilityClasses, EachBoundClassMakesItsOwnObjects) {
    ASSERT_TRUE(testing::BindTestClasses()) << ClassBindingFault();
    testing::ExpectBoundClassesMakeTheirOwnObjects(AbilityClassBindings());
}

}  // namespace
}  // namespace tessera
