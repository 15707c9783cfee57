// The command card of a unit in a single-player game on the demo map: a passive ability shows its
// button while it is in its normal form and neither adds nor updates it while its active form
// lasts.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdint>

#include "object/class_pool.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/effects/marker_passives.h"
#include "sim/units/abilities/ability_list.h"
#include "ui/game/command/ability_command_reporter.h"
#include "ui/game/input/command_card.h"

namespace tessera {
namespace {

// A passive with a button whose active form is switched from the test.
class SwitchedPassive : public AgentClass<SwitchedPassive, MarkerAgyb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Xswp");
    static constexpr const char* kClassName = "Xswp";
    std::int32_t GetActiveState() const override { return active ? 1 : 0; }
    bool active = false;
};

using PassiveCommandButtonsCrossTest = testing::GameInterfaceTest;

TEST_F(PassiveCommandButtonsCrossTest, APassiveInItsActiveFormShowsNoButton) {
    RegisterPooledClass<SwitchedPassive, 1>(MarkerAgyb::kTypeCode);
    Unit* const footman = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(footman, nullptr);
    auto* const passive = dynamic_cast<SwitchedPassive*>(CreateAgent(SwitchedPassive::kTypeCode));
    ASSERT_NE(passive, nullptr);
    passive->AttachAbilityToOwner(*footman);
    AddAbility(*footman, *passive);
    const auto shown = [&] {
        CommandCard card;
        AbilityCommandReporter().Report(*footman, false, false, card);
        return card.FindCommand(MarkerAgyb::kMarkerOrderId) != nullptr;
    };
    EXPECT_TRUE(shown()) << "its normal form";
    passive->active = true;
    EXPECT_FALSE(shown()) << "its active form";
    passive->active = false;
    EXPECT_TRUE(shown());
    RemoveAbility(*footman, passive);
}

}  // namespace
}  // namespace tessera
