// A slowed unit's buff on the buff bar of a running game: its tip carries the time left, which
// falls as the game runs, holds while the buff is paused, and comes back the same from a game saved
// and loaded through the menus' services; a buff without an end shows no time.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <string>

#include "game/selection.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/buffs/buff_bcri_slow.h"
#include "sim/units/abilities/ability_list.h"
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

class BuffBarTimeLeftCrossTest : public testing::SavedGameTest {
  protected:
    BuffBar* Bar() const {
        auto* const panel = dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
        return panel != nullptr ? panel->buffBar() : nullptr;
    }
    void SelectAlone(Unit& unit) {
        GetGameUI()->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) HostFrames(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        HostFrames(15);  // past the selection area's quarter of a second
    }
    // The seconds the first cell's time line shows ("h:mm:ss"), or -1 without one.
    int SecondsShown() const {
        const BuffBar* const bar = Bar();
        if (bar == nullptr || bar->ShownCount() == 0) return -1;
        const std::string& text = bar->cell(0)->timeLeftText();
        const auto first = text.find(':');
        const auto second = text.rfind(':');
        if (first == std::string::npos || first == second) return -1;
        return std::stoi(text.substr(0, first)) * 3600 + std::stoi(text.substr(first + 1, 2)) * 60 +
               std::stoi(text.substr(second + 1));
    }
    BuffBcri* Slow(Unit& unit, const Real seconds) {
        auto* const buff = dynamic_cast<BuffBcri*>(CreateAgent(BuffBcri::kTypeCode));
        if (buff == nullptr) return nullptr;
        // As the weakening spell slows its target.
        buff->BcriApply(unit, seconds, 0.5f, 0.5f, 0.25f);
        AddAbilityAndNotify(unit, *buff);
        return buff;
    }
};

TEST_F(BuffBarTimeLeftCrossTest, ASlowedUnitsBuffShowsItsTimeLeftFallingAlsoAfterASaveAndALoad) {
    Unit* const footman = MakeUnit(0, 0, 0);
    ASSERT_NE(footman, nullptr);
    const ObjectHandle handle = footman->Handle();
    ASSERT_NE(Slow(*footman, 20.0f), nullptr);
    SelectAlone(*footman);
    ASSERT_NE(Bar(), nullptr);
    ASSERT_EQ(Bar()->ShownCount(), 1);
    const int first = SecondsShown();
    EXPECT_GE(first, 19);
    EXPECT_LE(first, 20);
    const std::string tip = Bar()->cell(0)->tipText();

    HostFrames(150);  // three seconds of game
    const int later = SecondsShown();
    EXPECT_GE(first - later, 2) << "the time left falls as the game runs";
    EXPECT_LE(first - later, 4);
    EXPECT_EQ(Bar()->cell(0)->tipText(), tip) << "the title line stays";

    const std::string path = SavedGamePathOf("Slowed");
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Slowed"));
    const int atSave = SecondsShown();
    HostFrames(250);  // the game goes on past the save
    EXPECT_LT(SecondsShown(), atSave);

    LoadThroughMenus(path);
    Unit* const loaded = LiveUnitOf(handle);
    ASSERT_NE(loaded, nullptr);
    SelectAlone(*loaded);
    ASSERT_NE(Bar(), nullptr);
    ASSERT_EQ(Bar()->ShownCount(), 1);
    const int afterLoad = SecondsShown();
    EXPECT_GE(afterLoad, atSave - 1) << "the loaded buff has the time it was saved with";
    EXPECT_LE(afterLoad, atSave);
    HostFrames(150);
    EXPECT_GE(afterLoad - SecondsShown(), 2) << "and it falls again";

    // It ends when its time is up, and the bar lets it go.
    HostFrames(50 * (SecondsShown() + 1));
    EXPECT_EQ(FindAbility(*loaded, BuffBcri::kTypeCode), nullptr);
    EXPECT_EQ(Bar()->ShownCount(), 0);
}

TEST_F(BuffBarTimeLeftCrossTest, APausedBuffKeepsItsTimeAndAnEndlessOneShowsNone) {
    Unit* const footman = MakeUnit(0, 0, 0);
    ASSERT_NE(footman, nullptr);
    BuffBcri* const slow = Slow(*footman, 10.0f);
    ASSERT_NE(slow, nullptr);
    SelectAlone(*footman);
    const int running = SecondsShown();
    ASSERT_GT(running, 0);

    slow->OnPaused();
    HostFrames(15);
    const int held = SecondsShown();
    EXPECT_GE(held, running - 1);
    HostFrames(150);
    EXPECT_EQ(SecondsShown(), held) << "a paused buff holds its time left";
    slow->OnResumed();
    HostFrames(150);
    EXPECT_LT(SecondsShown(), held);

    slow->expiryTimer.Cancel();
    HostFrames(15);
    ASSERT_EQ(Bar()->ShownCount(), 1);
    EXPECT_EQ(Bar()->cell(0)->timeLeftText(), "") << "a buff without an end has no time line";
}

}  // namespace
}  // namespace tessera
