// The folder's bindings: every class it binds makes objects of its own type under its own code
// and name, from its own pool; the class tests of this folder run on these bindings.
#include "sim/units/types/unit_classes.h"

#include <gtest/gtest.h>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"

namespace tessera {

namespace testing {

bool BindTestClasses() {
    const ClassBindingList lists[] = {UnitClassBindings()};
    return BindAgentClasses(lists);
}

}  // namespace testing

namespace {

TEST(UnitClasses, EachBoundClassMakesItsOwnObjects) {
    ASSERT_TRUE(testing::BindTestClasses()) << ClassBindingFault();
    testing::ExpectBoundClassesMakeTheirOwnObjects(UnitClassBindings());
}

}  // namespace
}  // namespace tessera
