// Five hundred units fight on the demo map in a single-player game started as the program starts
// one: the records that the game's event queue hands the view side are the same in a second
// process playing the same fight.

#include <gtest/gtest.h>

#include "second_process.h"
#include "single_player_game_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <unistd.h>

#include "game/game.h"
#include "game/game_random.h"
#include "game/simulation_events.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_script.h"
#include "game/simulation_events_sounds.h"
#include "game/simulation_events_texts.h"
#include "game/simulation_events_unit_display.h"
#include "object/handle_table.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

// Turns one scripted fight into a text log, so that two runs can be compared as plain strings.
// PlayFight starts the game, attaches an EventLog to the event queue, sets up both lines, deals
// the blows and returns the log. One test launches a second process that runs the other test,
// which plays the same fight and writes its log to the file named in an environment variable; the
// first test then compares that file with its own log. The comparison depends on both processes
// taking the same steps in the same order, since creation order, blow order and dice rolls all
// shape the log.
constexpr int kUnitsPerSide = 250;
// Each round is one pass over both sides followed by one frame. With fewer rounds than units per
// side, no striker is paired with the same foe twice.
constexpr int kRounds = 40;
// The frames after the last blow in which the dead decay and leave.
constexpr int kAftermathFrames = 400;
// The game's stream the blows draw their damage from.
constexpr std::uint32_t kBlowStream = 3;
// Where the second process writes its records.
constexpr const char* kOutputVariable = "TESSERA_FIGHT_EVENTS_OUTPUT";

// The drained records, one line each; units are named by the order they first appear in, so
// that the log says nothing of the handle table's history in this process.
struct EventLog {
    // Grows by one line per record in the order the queue hands them over, so a change of order
    // shows up as a difference just as a changed value does.
    std::ostringstream lines;
    // Keyed by index and serial together: a handle with the same index but another serial gets a
    // number of its own. Entries are not removed, so a unit keeps its number after it has left.
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> names;

    // Returns a number counted from 0, adding the handle if it is new. The map's size is read
    // before the insertion, and emplace leaves an existing entry alone: the first unit gets 0, the
    // second 1, and the first asked for again is still 0. The call can change the map, so the
    // order in which records ask for names is part of the result.
    std::size_t Name(const ObjectHandle& unit) {
        return names.emplace(std::make_pair(unit.index, unit.serial), names.size()).first->second;
    }
    // Writes one line per record: a tag, then the fields that must match between the processes.
    // Handles go through Name, because their raw index and serial may differ between two processes
    // whose fights are the same.
    void Record(const SimulationEvent& event) {
        // The generic lambda is compiled once for each type the event can hold. The constexpr
        // branches are needed because the records have different fields: with a plain if, each
        // branch would have to compile for every type.
        std::visit(
            [this](const auto& record) {
                using Record = std::decay_t<decltype(record)>;
                // The tags are free text as far as the comparison goes, since both processes write
                // the same ones. They need only tell the kinds of record apart.
                if constexpr (std::is_same_v<Record, UnitDisplayChanged>) {
                    lines << "display " << Name(record.unit) << ' ' << record.shown << '\n';
                } else if constexpr (std::is_same_v<Record, UnitShadowShown>) {
                    lines << "shadow " << Name(record.unit) << ' ' << record.shown << '\n';
                } else if constexpr (std::is_same_v<Record, UnitSecondDecalShown>) {
                    lines << "decal " << Name(record.unit) << ' ' << record.shown << '\n';
                } else if constexpr (std::is_same_v<Record, ImpactSoundDue>) {
                    lines << "sound " << Name(record.widget) << ' ' << record.soundWord << ' ' << record.attackType
                          << '\n';
                } else if constexpr (std::is_same_v<Record, DestructableDeathSoundDue>) {
                    // Destructables, missiles, mines and other widgets draw their numbers from the
                    // same count as units, so one number stands for one handle throughout the log.
                    lines << "fell " << Name(record.destructable) << ' ' << record.sound << '\n';
                } else if constexpr (std::is_same_v<Record, DestructableLeftPlay>) {
                    lines << "gone " << Name(record.destructable) << '\n';
                } else if constexpr (std::is_same_v<Record, DestructableMade>) {
                    // The tag avoids the text "made ", which the comparing test counts to find the
                    // units created.
                    lines << "destructable " << Name(record.destructable) << '\n';
                } else if constexpr (std::is_same_v<Record, UnitForgotten>) {
                    lines << "forgotten " << Name(record.unit) << '\n';
                } else if constexpr (std::is_same_v<Record, UnitLeftPlay>) {
                    lines << "left " << Name(record.unit) << '\n';
                } else if constexpr (std::is_same_v<Record, UnitReturnedToPlay>) {
                    lines << "notice " << Name(record.unit) << '\n';
                } else if constexpr (std::is_same_v<Record, UnitSoundsReleased>) {
                    lines << "silenced " << Name(record.unit) << ' ' << record.type << '\n';
                } else if constexpr (std::is_same_v<Record, HeroRevivalShown>) {
                    lines << "revived " << Name(record.hero) << ' ' << record.owner << '\n';
                } else if constexpr (std::is_same_v<Record, HeroDisplayRefreshDue>) {
                    lines << "hero display " << Name(record.hero) << '\n';
                } else if constexpr (std::is_same_v<Record, InterfaceRefreshDue>) {
                    lines << "refresh " << record.bits << '\n';
                } else if constexpr (std::is_same_v<Record, MissTextShown>) {
                    lines << "miss " << Name(record.unit) << '\n';
                } else if constexpr (std::is_same_v<Record, BountyShown>) {
                    lines << "bounty " << record.bounty << ' ' << record.gainer << ' ' << record.point.x
                          << ' ' << record.point.y << '\n';
                } else if constexpr (std::is_same_v<Record, ItemSoundDue>) {
                    // Cast to int so that the line holds a plain number for the sound.
                    lines << "item sound " << static_cast<int>(record.sound) << '\n';
                } else if constexpr (std::is_same_v<Record, ConstructionNoticeDue>) {
                    lines << "finished " << Name(record.structure) << ' ' << record.notice << '\n';
                } else if constexpr (std::is_same_v<Record, ScriptTextShown>) {
                    // The free text stands last on the line, so spaces inside it cannot be
                    // confused with the gaps between fields.
                    lines << "script text " << record.players << ' ' << record.text << '\n';
                } else if constexpr (std::is_same_v<Record, ScriptSoundDue>) {
                    lines << "script sound " << record.path << '\n';
                } else if constexpr (std::is_same_v<Record, CameraPanDue>) {
                    lines << "camera pan " << record.players << ' ' << record.x << ' ' << record.y << '\n';
                } else if constexpr (std::is_same_v<Record, MineGoldMessageDue>) {
                    lines << "mine gold " << Name(record.mine) << ' ' << record.player << ' '
                          << record.message << '\n';
                } else if constexpr (std::is_same_v<Record, PlacementRefusedDue>) {
                    lines << "placement refused " << Name(record.worker) << ' ' << record.player << ' '
                          << record.answer << '\n';
                } else if constexpr (std::is_same_v<Record, CriticalHitTextShown>) {
                    lines << "critical text " << Name(record.unit) << ' ' << record.amount << '\n';
                } else if constexpr (std::is_same_v<Record, ManaBurnTextShown>) {
                    lines << "mana burn text " << Name(record.unit) << ' ' << record.amount << '\n';
                } else if constexpr (std::is_same_v<Record, ResourceTextDue>) {
                    lines << "resource text " << Name(record.worker) << ' ' << record.amount << ' '
                          << record.lumber << '\n';
                } else if constexpr (std::is_same_v<Record, UnitInterfaceRefreshDue>) {
                    lines << "unit shown " << Name(record.unit) << ' ' << static_cast<int>(record.part) << ' '
                          << record.mode << '\n';
                } else if constexpr (std::is_same_v<Record, UnitPlayerMaskChanged>) {
                    lines << "player mask " << Name(record.unit) << ' ' << record.players << '\n';
                } else if constexpr (std::is_same_v<Record, SelectionRefreshDue>) {
                    lines << "selection " << record.player << '\n';
                } else if constexpr (std::is_same_v<Record, FirstSelectedPanelRefreshDue>) {
                    // This record adds nothing but its tag, so what gets compared is how often and
                    // at which place in the sequence it comes.
                    lines << "first selected\n";
                } else if constexpr (std::is_same_v<Record, OutOfPlayViewerSelected>) {
                    lines << "out of play viewer " << record.owner << '\n';
                } else if constexpr (std::is_same_v<Record, CommandButtonDefined>) {
                    lines << "button " << record.orderId << ' ' << record.icon << '\n';
                } else if constexpr (std::is_same_v<Record, CommandTooltipDefined>) {
                    lines << "tooltip " << record.orderId << ' ' << record.tooltip << '\n';
                } else if constexpr (std::is_same_v<Record, CommandHotkeyDefined>) {
                    lines << "hot key " << record.orderId << ' ' << record.hotkey << '\n';
                } else if constexpr (std::is_same_v<Record, WidgetHoverChanged>) {
                    lines << "hover " << Name(record.widget) << ' ' << record.on << '\n';
                } else if constexpr (std::is_same_v<Record, MineSoundDue>) {
                    lines << "mine sound " << Name(record.mine) << ' ' << static_cast<int>(record.sound)
                          << '\n';
                } else if constexpr (std::is_same_v<Record, JobMessageDue>) {
                    lines << "job message " << record.player << ' ' << record.message << '\n';
                } else if constexpr (std::is_same_v<Record, UnitAttackedAlertDue>) {
                    lines << "attacked " << Name(record.unit) << ' ' << record.owner << ' ' << record.inPlay
                          << ' ' << record.point.x << ' ' << record.point.y << '\n';
                } else if constexpr (std::is_same_v<Record, MissileFlightShown>) {
                    // Just the missile's number is logged; the details of its flight are not part
                    // of the comparison.
                    lines << "flight " << Name(record.missile) << '\n';
                } else if constexpr (std::is_same_v<Record, MissileRouteShown>) {
                    lines << "route " << Name(record.missile) << '\n';
                } else if constexpr (std::is_same_v<Record, RallyMarkerShown>) {
                    lines << "rally " << Name(record.owner) << ' ' << record.point.x << ' ' << record.point.y
                          << '\n';
                } else if constexpr (std::is_same_v<Record, RallyMarkerHidden>) {
                    lines << "rally hidden\n";
                } else if constexpr (std::is_same_v<Record, FadeOutAlphaBound>) {
                    lines << "fade out bound " << Name(record.target) << ' ' << record.alpha << '\n';
                } else if constexpr (std::is_same_v<Record, FadeOutAlphaSet>) {
                    lines << "fade out alpha " << Name(record.target) << ' ' << record.alpha << '\n';
                } else if constexpr (std::is_same_v<Record, FadeOutBlendModeSet>) {
                    lines << "fade out blend " << Name(record.target) << ' ' << record.blendMode << '\n';
                } else if constexpr (std::is_same_v<Record, FadeOutBlendModesRestored>) {
                    lines << "fade out blend restored " << Name(record.target) << '\n';
                } else if constexpr (std::is_same_v<Record, UnitFadeAlphaBound>) {
                    lines << "fade bound " << Name(record.unit) << ' ' << record.bound << '\n';
                } else if constexpr (std::is_same_v<Record, UnitEmittersSwitched>) {
                    lines << "emitters " << Name(record.unit) << ' ' << record.on << '\n';
                } else if constexpr (std::is_same_v<Record, UnitFadeAlphaPushed>) {
                    lines << "fade alpha " << Name(record.unit) << ' ' << record.alpha << '\n';
                } else if constexpr (std::is_same_v<Record, UnitFadedLookRefreshDue>) {
                    lines << "faded look " << Name(record.unit) << '\n';
                } else if constexpr (std::is_same_v<Record, FadedUnitLeftLocalView>) {
                    lines << "faded away " << Name(record.unit) << '\n';
                } else if constexpr (std::is_same_v<Record, ResearchNoticeDue>) {
                    lines << "researched " << Name(record.structure) << ' ' << record.notice << '\n';
                } else {
                    // Catches whatever the branches above leave over. A record type newly added to
                    // the event stops the build here until it gets a branch, instead of being
                    // logged wrongly or dropped.
                    static_assert(std::is_same_v<Record, UnitMade>);
                    // The comparing test counts units by searching for this tag, so the two must
                    // be changed together.
                    lines << "made " << Name(record.unit) << ' ' << record.type << ' ' << record.owner << '\n';
                }
            },
            event);
    }
};

// Both tests share this fixture, so both processes play the fight through the same code.
class EventQueueFight : public testing::SinglePlayerGameTest {
  protected:
    // Gives null when the handle no longer leads to an object, or leads to one that is not a unit.
    // Callers must check before using the result.
    static Unit* Resolve(const ObjectHandle handle) { return dynamic_cast<Unit*>(ResolveHandle(handle)); }

    // Two lines of footmen face each other; every round each living unit strikes a living unit of
    // the other side for a roll of the game's dice.
    std::string PlayFight(std::size_t& survivors) {
        EventLog log;
        if (!StartSinglePlayerGame(map_.c_str())) {
            // ADD_FAILURE with a return stands in for an ASSERT macro, which compiles only in
            // functions returning void. The caller gets an empty log and its survivor count is
            // left as it was.
            ADD_FAILURE() << "no game";
            return {};
        }
        SetGameSetting(kSettingFastDecay, true);
        // The map's own units are announced in the first steps; the log holds the fight's records.
        Frames(5);
        // Attached before the first CreateUnit, so that the log can hold a "made" line for every
        // fighter. The lambda captures nothing and reaches the log through the context pointer.
        GetGame()->Events().AddDrain([](const SimulationEvent& event,
                                        void* context) { static_cast<EventLog*>(context)->Record(event); },
                                     &log);
        // Handles are kept rather than pointers, because frames run between the rounds and a dead
        // unit may be gone by the next one.
        std::vector<ObjectHandle> sides[2];
        for (int i = 0; i < 2 * kUnitsPerSide; ++i) {
            // Even numbers go to player 0 and odd ones to player 1, so the two lines are created
            // in alternation.
            const int side = i % 2;
            // Each side stands in rows of 25, with x running from -800 to 736 in steps of 64.
            Real x = Real(-800 + (i / 2) % 25 * 64);
            // A new row starts every 50 units, 32 further from the enemy. Unit 57, for example,
            // belongs to side 1, column 3 and row 1, and stands at x = -608, y = 332.
            Real y = Real((side == 0 ? -300 : 300) + (i / 50) * 32 * (side == 0 ? -1 : 1));
            Real facing = 0;
            Unit* const unit = CreateUnit(side, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
            if (unit == nullptr) {
                ADD_FAILURE() << "unit " << i;
                return {};
            }
            sides[side].push_back(unit->Handle());
        }
        // The lists do not shrink as units die: the dead keep their places and are passed over,
        // which leaves the pairing below unchanged.
        for (int round = 0; round < kRounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                const std::vector<ObjectHandle>& foes = sides[1 - side];
                for (std::size_t n = 0; n < sides[side].size(); ++n) {
                    Unit* const striker = Resolve(sides[side][n]);
                    // The pairing shifts by one place each round and wraps at the end of the line.
                    // In round 0 striker 249 meets foe 249; in round 39 it meets (249 + 39) % 250
                    // = 38.
                    Unit* const target = Resolve(foes[(n + static_cast<std::size_t>(round)) % foes.size()]);
                    // Checked afresh before each blow, so deaths from earlier blows count at once.
                    // The check comes before the roll, so a skipped pair draws nothing from the
                    // stream; one death that differed between the processes would therefore shift
                    // the later rolls too.
                    if (striker == nullptr || target == nullptr || striker->IsDead() || target->IsDead())
                        continue;
                    // The damage comes from the game's own random stream, not from a generator of
                    // the test, so the fight also exercises that stream's repeatability.
                    DamageInfo blow =
                        InitDamageInfo(RollDice(kBlowStream, 2, 30, 10, 1.0f), 0, striker, 0, 0);
                    ApplyDamageToUnit(*target, blow);
                }
            }
            // Lets the game advance between rounds, so its reactions to the blows mix with the
            // fight instead of piling up at the end.
            Frames(1);
        }
        Frames(kAftermathFrames);
        // Counted after the aftermath. A unit that has left resolves to null and one still lying
        // dead fails IsDead, so neither is a survivor.
        survivors = 0;
        for (const auto& side : sides) {
            for (const ObjectHandle handle : side) {
                const Unit* const unit = Resolve(handle);
                if (unit != nullptr && !unit->IsDead()) ++survivors;
            }
        }
        return log.lines.str();
    }
};

// The second process: plays the fight and writes the records, when asked to.
TEST_F(EventQueueFight, SecondProcess) {
    // The variable is set for the launched process. In an ordinary run of the test program it is
    // absent, and the test skips itself rather than play a fight nobody reads.
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the fight test";
    std::size_t survivors = 0;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the test ends.
    std::ofstream(output) << PlayFight(survivors);
}

TEST_F(EventQueueFight, TwoProcessesHandTheViewSideTheSameRecords) {
    // The process id in the file name keeps test runs going on at the same time from writing to
    // one file.
    testing::SecondProcess second("EventQueueFight.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "fight_events_" + std::to_string(getpid()));
    // Asserted first, so that no fight is played here when there is nothing to compare it with.
    ASSERT_TRUE(second.Started());
    std::size_t survivors = 0;
    const std::string records = PlayFight(survivors);
    // Checked before the output is used: a run that failed may have written an empty or different
    // log, and the comparison would then hide the real cause.
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    // At least one of the 500 must have died. Without this, two logs of a fight in which no one
    // fell could agree and prove little.
    EXPECT_LT(survivors, static_cast<std::size_t>(2 * kUnitsPerSide)) << "a fight, not a parade";
    std::size_t made = 0;
    // Each search resumes one character past the last match, and an empty log gives a count of 0.
    for (std::size_t at = records.find("made "); at != std::string::npos; at = records.find("made ", at + 1))
        ++made;
    // Guards against two logs that agree merely because both are empty or incomplete, and against
    // units other than the fighters being made while the log is attached.
    EXPECT_EQ(made, static_cast<std::size_t>(2 * kUnitsPerSide));
    // Comparing inside EXPECT_TRUE makes a mismatch print this short message, where EXPECT_EQ
    // would print the long logs themselves.
    EXPECT_TRUE(second.Output() == records) << "the second process's records differ";
}

}  // namespace
}  // namespace tessera
