// Each target debuff and hold of the demo, cast through its caster's order in a running game:
// the target's buff bar shows it with its time left, which falls as the game runs and comes back
// the same from a game saved and loaded through the menus' services, and the buff ends on time. The
// unsummoning lasts until its building has drained away: it shows with no time, also after a load.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <algorithm>
#include <string>

#include "game/selection.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/ability_auns_unsummon.h"
#include "sim/abilities/classes/abilities/ability_ausl_sleep.h"
#include "sim/abilities/classes/debuffs/ability_aeer_roots.h"
#include "sim/abilities/classes/debuffs/ability_aeev_evasion_and_curse.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"
#include "sim/abilities/classes/debuffs/ability_aslo_slow.h"
#include "sim/abilities/classes/debuffs/ability_aufa_frost_armor.h"
#include "sim/abilities/classes/debuffs/ability_auhf_frenzy.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/selection/buff_bar.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

// One row of the table at the end. The buff code also serves as the saved game's name and as the
// test's name, so no two rows may share one. A row with timed false takes the short branch of the
// test, which checks no countdown and no end.
struct DebuffCase {
    const char* what;
    const char* caster;
    std::uint32_t order;
    const char* target;
    int targetOwner;
    const char* buff;
    bool timed = true;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's words in
// its messages in place of the struct's raw bytes.
void PrintTo(const DebuffCase& c, std::ostream* out) {
    *out << c.what;
}

class DebuffBarCrossTest : public testing::SavedGameTest, public ::testing::WithParamInterface<DebuffCase> {
  protected:
    // Looks the panel up by name on each call and keeps no pointer, so checks after a load don't
    // reach for a frame found before it. Null when no panel of that name and type exists.
    BuffBar* Bar() const {
        auto* const panel = dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
        return panel != nullptr ? panel->buffBar() : nullptr;
    }
    void SelectAlone(Unit& unit) {
        GetGameUI()->input().selectionController().ClickSelect(unit, false, true);
        // The click doesn't have to change the selection at once, so frames run until the unit is
        // in it, 100 at most.
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) HostFrames(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        HostFrames(15);  // past the selection area's quarter of a second
    }
    // The longest time left a cell of the bar shows ("h:mm:ss"), in seconds; -1 without one.
    int SecondsShown() const {
        // Without a bar the loop never runs and the result is -1, the same as for a bar whose
        // cells show no time. Callers check ShownCount first to tell the two apart.
        const BuffBar* const bar = Bar();
        int longest = -1;
        for (int i = 0; bar != nullptr && i < bar->ShownCount(); ++i) {
            const std::string& text = bar->cell(i)->timeLeftText();
            const auto first = text.find(':');
            const auto second = text.rfind(':');
            // A text without a colon, such as an empty one, or with a single colon is no "h:mm:ss"
            // and is passed over. "0:01:05" has its colons at 1 and 4 and gives 0 + 60 + 5 = 65.
            if (first == std::string::npos || first == second) continue;
            longest = std::max(longest, std::stoi(text.substr(0, first)) * 3600 +
                                            std::stoi(text.substr(first + 1, 2)) * 60 +
                                            std::stoi(text.substr(second + 1)));
        }
        return longest;
    }
    static bool Carries(const Unit& unit, const char* buff) {
        return FindAbility(unit, CodeFromString(buff)) != nullptr;
    }
};

TEST_P(DebuffBarCrossTest, TheDebuffShowsItsTimeLeftOnTheBarAlsoAfterASaveAndALoadAndEndsOnTime) {
    const DebuffCase& c = GetParam();
    Unit* const caster = MakeUnit(0, 0, 0, c.caster);
    Unit* const target = MakeUnit(c.targetOwner, 250, 0, c.target);
    ASSERT_TRUE(caster != nullptr && target != nullptr);
    // The handle outlives the pointer: after a load the unit is found again through it, and the
    // old pointer is not used any more.
    const ObjectHandle handle = target->Handle();
    OrderTargetArgs aim;
    aim.target = target;
    QueueUnitOrder(*caster, CreateTargetOrder(c.order, 0, aim), true, true);
    // Stops at the first frame with the buff, so nearly all of its time is still left for the
    // checks below.
    for (int frame = 0; frame < 250 && !Carries(*target, c.buff); ++frame) HostFrames(1);
    ASSERT_TRUE(Carries(*target, c.buff)) << "cast on its target";

    SelectAlone(*target);
    ASSERT_NE(Bar(), nullptr);
    ASSERT_GE(Bar()->ShownCount(), 1);
    if (!c.timed) {
        EXPECT_EQ(SecondsShown(), -1) << "a buff without an end shows no time";
        const std::string path = SavedGamePathOf(c.buff);
        ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), c.buff));
        LoadThroughMenus(path);
        Unit* const loaded = LiveUnitOf(handle);
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(Carries(*loaded, c.buff));
        SelectAlone(*loaded);
        EXPECT_GE(Bar()->ShownCount(), 1);
        EXPECT_EQ(SecondsShown(), -1);
        return;
    }
    const int first = SecondsShown();
    ASSERT_GT(first, 0) << "the bar shows its time left";
    HostFrames(50);
    const int later = SecondsShown();
    EXPECT_LT(later, first) << "the time left falls as the game runs";

    const std::string path = SavedGamePathOf(c.buff);
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), c.buff));
    // Read before another frame runs, so it is the time at the moment of saving.
    const int atSave = SecondsShown();
    // Two more seconds pass at fifty frames each, so a time that was not restored would stand out.
    // Saved at 40, the running game is down to 38; after the load 39 or 40 passes and 38 fails.
    // The one second of slack covers the frames SelectAlone runs.
    HostFrames(100);
    LoadThroughMenus(path);
    Unit* const loaded = LiveUnitOf(handle);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(Carries(*loaded, c.buff)) << "the loaded game has it";
    SelectAlone(*loaded);
    const int afterLoad = SecondsShown();
    EXPECT_GE(afterLoad, atSave - 1) << "the loaded buff has the time it was saved with";
    EXPECT_LE(afterLoad, atSave);

    // Two seconds beyond the time shown: 10 left means 600 frames.
    HostFrames(50 * (afterLoad + 2));
    // Looked up anew, since the unit may be gone by now; that counts as the buff having ended.
    Unit* const still = LiveUnitOf(handle);
    EXPECT_TRUE(still == nullptr || !Carries(*still, c.buff)) << "it ends when its time is up";
}

// Player numbers as MakeUnit takes them; the caster belongs to player 0.
constexpr int kFoe = 1;
constexpr int kOwn = 0;

// Test names come from the buff codes because GoogleTest accepts only letters, digits and
// underscores there, and "stun bolt" has a space.
INSTANTIATE_TEST_SUITE_P(
    DemoDebuffs, DebuffBarCrossTest,
    ::testing::Values(DebuffCase{"slow", "sdry", AbilityAslo::kCastOrderId, "kfot", kFoe, "Bslo"},
                      DebuffCase{"curse", "hgst", AbilityAcrs::kCastOrderId, "kfot", kFoe, "Bcrs"},
                      DebuffCase{"stun bolt", "nbdl", AbilityAHtb::kOrderId, "kfot", kFoe, "BPSE"},
                      DebuffCase{"roots", "sthn", AbilityAEer::kOrderId, "kfot", kFoe, "BEer"},
                      DebuffCase{"net", "nntc", AbilityAens::kOrderId, "kfot", kFoe, "Beng"},
                      DebuffCase{"sleep", "hbcl", AbilityAUsl::kOrderId, "kfot", kFoe, "BUsl"},
                      DebuffCase{"rime armor", "hgst", AbilityAUfa::kOrderId, "kspr", kOwn, "BUfa"},
                      DebuffCase{"frenzy", "hbcl", AbilityAuhf::kOrderId, "kfot", kOwn, "Buhf"},
                      DebuffCase{"unsummon", "sthn", AbilityAuns::kOrderId, "sgro", kOwn, "Buns", false}),
    [](const ::testing::TestParamInfo<DebuffCase>& info) { return std::string(info.param.buff); });

}  // namespace
}  // namespace tessera
