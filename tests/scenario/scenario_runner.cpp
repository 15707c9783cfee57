/*
 * Plays the rows of a scenario in a real game and reports each broken expectation as a test
 * failure. RunScenario starts the game and makes the units, then PlayTo moves a fake clock forward
 * slice by slice and sends the commands that are due. The session calls back after a simulation
 * step, and from there AfterStep hands units over, checks the rows of that step and records
 * checkpoints. Those callbacks are plain functions that find the game through gRunning, so one
 * ScenarioGame listens at a time. With a save step the stretch after the save is played twice, and
 * the checkpoints of both playings are compared.
 */
#include "scenario_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <variant>

#include "ai/ai_player.h"
#include "base/crc32.h"
#include "base/real_math.h"
#include "base/vector3.h"
#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "net/net_test_support.h"
#include "object/agent.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/widgets/widget.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "world/world_overlay_facade.h"

namespace tessera::scenario {

namespace {

// The one game the session's callbacks report to.
ScenarioGame* gRunning = nullptr;

// The game flags of a single-player game.
constexpr std::uint32_t kSinglePlayerGame = 1;

// The command actions the runner sends: the order commands (16 to 21) and the selection
// commands (22 to 27).
constexpr std::uint8_t kFirstCommandAction = 16;
constexpr std::uint8_t kLastCommandAction = 27;
// An event's id is this base with the action in its low bits, so action 16 (0x10) is heard as
// 0xA0010 and action 27 (0x1B) as 0xA001B. The low bits of the base are zero, which is why a plain
// OR joins the two.
constexpr std::uint32_t kCommandEventBase = 0xA0000;

// A clock that stops for good: a bounded number of slices per step asked.
constexpr int kSlicesPerStepBound = 2;
// Added to the bound however near the step is: with 100 steps to go PlayTo allows 100 * 2 + 400 =
// 600 slices before it gives up, and with 1 step to go it still allows 402.
constexpr int kSliceBoundSlack = 400;

std::string CodeText(const TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

// Puts a range into words for the failure messages. Exactly(1, 0) has equal bounds and reads "1",
// while Exactly(5) carries its tolerance of 0.001 and reads "between 4.999 and 5.001". The
// infinities that AtMost and AtLeast put in mark the open side.
std::string RangeText(const Range& range) {
    std::ostringstream text;
    if (range.low == range.high) {
        text << range.low;
    } else if (range.low == -std::numeric_limits<Real>::infinity()) {
        text << "at most " << range.high;
    } else if (range.high == std::numeric_limits<Real>::infinity()) {
        text << "at least " << range.low;
    } else {
        text << "between " << range.low << " and " << range.high;
    }
    return text.str();
}

std::uint32_t Crc(const void* bytes, const std::size_t count) {
    std::uint32_t crc = 0;
    TableCrc32(bytes, count, crc);
    return crc;
}

// The handle an event record is about, when it names one.
std::optional<ObjectHandle> SubjectOf(const SimulationEvent& event) {
    // The members are tried at compile time in this order, and the first one a record has decides:
    // a record with both a unit and a widget counts as being about the unit. A record with none of
    // these names has no subject, so it is counted in rows that name no unit and matches no row
    // that names one.
    return std::visit(
        [](const auto& record) -> std::optional<ObjectHandle> {
            if constexpr (requires { record.unit; }) return record.unit;
            if constexpr (requires { record.hero; }) return record.hero;
            if constexpr (requires { record.structure; }) return record.structure;
            if constexpr (requires { record.destructable; }) return record.destructable;
            if constexpr (requires { record.widget; }) return record.widget;
            return std::nullopt;
        },
        event);
}

// A handle that resolves to nothing, or to an object that is no Order, gives kNone, the same value
// a row uses to expect a unit without an order.
OrderId CurrentOrderOf(const Unit& unit) {
    const auto* const order = dynamic_cast<const Order*>(ResolveHandle(unit.currentOrder.Handle()));
    return order != nullptr ? order->orderId : order_ids::kNone;
}

Real Distance(const Point& a, const Point& b) {
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    return RealSqrt(dx * dx + dy * dy);
}

// Attaches an object of the class to the unit as its kind asks.
bool AttachClass(Unit& unit, const TypeCode code, const Real buffSeconds) {
    // The result is false just when no object could be made. An object that is neither buff nor
    // ability is left unattached and still counts as a success.
    Agent* const agent = CreateAgentOfClass(code);
    if (agent == nullptr) return false;
    // The buff test comes first and the branches exclude each other, so an object that passes both
    // casts is attached for its seconds and does not go through the loading of ability data.
    if (auto* const buff = dynamic_cast<Buff*>(agent)) {
        buff->BuffAttach(unit, buffSeconds, true);
        AddAbility(unit, *buff);
    } else if (auto* const ability = dynamic_cast<Ability*>(agent)) {
        ability->AbilityLoadData(unit, AbilityDataRow(code));
        AddAbility(unit, *ability);
    }
    return true;
}

// While it is set, the computer player of the owner takes a new unit as it takes the map's own
// units at the start (as it chooses its main town): the unit gets a guard post where it stands in
// place of a group to walk to.
class TakenAsPlaced {
  public:
    // Keeps the player's flags as they are and then sets the one bit. For an owner without a
    // computer player nothing is touched and Holds() is false, which the caller must check.
    explicit TakenAsPlaced(const std::int32_t owner) : player_(ComputerPlayerOf(owner)) {
        if (player_ == nullptr) return;
        kept_ = player_->aiFlags;
        player_->aiFlags |= AIPlayer::kFlagChoosingMainTown;
    }
    // Puts back the whole flag word and not just the one bit. A bit that was set before stays set,
    // and any other flag changed during this object's life returns to its kept value, so the life
    // should span no more than the making of one unit.
    ~TakenAsPlaced() {
        if (player_ != nullptr) player_->aiFlags = kept_;
    }
    // A copy would write the kept flags back a second time, at a moment when they may be out of
    // date.
    TakenAsPlaced(const TakenAsPlaced&) = delete;
    TakenAsPlaced& operator=(const TakenAsPlaced&) = delete;
    bool Holds() const { return player_ != nullptr; }

  private:
    AIPlayer* player_;
    std::uint32_t kept_ = 0;
};

}  // namespace

const char* EventName(const EventKind kind) {
    // The place in this list is the record's index in the SimulationEvent variant, so the names
    // must stand in the order of the variant's alternatives. A new record's name goes at the same
    // place as the record.
    static constexpr const char* kNames[] = {
        "UnitDisplayChanged",
        "UnitShadowShown",
        "UnitSecondDecalShown",
        "ImpactSoundDue",
        "UnitForgotten",
        "UnitMade",
        "DestructableDeathSoundDue",
        "DestructableLeftPlay",
        "DestructableMade",
        "UnitLeftPlay",
        "UnitReturnedToPlay",
        "HeroRevivalShown",
        "UnitSoundsReleased",
        "HeroDisplayRefreshDue",
        "InterfaceRefreshDue",
        "BountyShown",
        "MissTextShown",
        "CriticalHitTextShown",
        "ItemSoundDue",
        "ConstructionNoticeDue",
        "ScriptTextShown",
        "ScriptSoundDue",
        "CameraPanDue",
        "MineGoldMessageDue",
        "ResourceTextDue",
        "PlacementRefusedDue",
        "UnitInterfaceRefreshDue",
        "UnitPlayerMaskChanged",
        "SelectionRefreshDue",
        "FirstSelectedPanelRefreshDue",
        "OutOfPlayViewerSelected",
        "CommandButtonDefined",
        "CommandTooltipDefined",
        "CommandHotkeyDefined",
        "WidgetHoverChanged",
        "ManaBurnTextShown",
        "MineSoundDue",
        "JobMessageDue",
        "UnitAttackedAlertDue",
        "MissileFlightShown",
        "MissileRouteShown",
        "RallyMarkerShown",
        "RallyMarkerHidden",
        "FadeOutAlphaBound",
        "FadeOutAlphaSet",
        "FadeOutBlendModeSet",
        "FadeOutBlendModesRestored",
        "UnitFadeAlphaBound",
        "UnitEmittersSwitched",
        "UnitFadeAlphaPushed",
        "UnitFadedLookRefreshDue",
        "FadedUnitLeftLocalView",
        "ResearchNoticeDue",
    };
    // Compares the two counts and not the order: a missing name stops the build, two swapped names
    // do not.
    static_assert(std::size(kNames) == std::variant_size_v<SimulationEvent>, "a name for every record");
    // The default kind of an EventCount is std::variant_npos, the largest std::size_t, so it ends
    // here as "no record" and does not read past the list.
    return kind < std::size(kNames) ? kNames[kind] : "no record";
}

// Writes the state of the agents as text that two games can be compared by, line by line. Each
// agent starts with a line "== code index:serial"; ExpectSameCheckpoints looks for that "== " to
// say which agent a differing line belongs to, so the two must change together.
std::string DumpAgents() {
    // Class by class: the codes named only as parents are roots of their own.
    std::vector<Agent*> agents;
    if (TypeRegistry* const registry = GetTypeRegistry()) {
        for (const auto& record : registry->Records()) {
            // Asks for the exact class, without subclasses. The loop visits the registered classes
            // one after another, so with subclasses included an agent would be listed again under
            // its parents.
            const std::vector<Agent*> ofClass = CollectAgentsOfType<Agent>(record->code, false);
            agents.insert(agents.end(), ofClass.begin(), ofClass.end());
        }
    }
    // Sorted by handle, so the text does not depend on the order in which the classes are
    // registered or the agents collected. The serial settles the order where two handles share an
    // index.
    std::ranges::sort(agents, [](const Agent* a, const Agent* b) {
        const ObjectHandle ha = a->Handle();
        const ObjectHandle hb = b->Handle();
        return ha.index != hb.index ? ha.index < hb.index : ha.serial < hb.serial;
    });
    std::string text;
    for (const Agent* const agent : agents) {
        const ObjectHandle handle = agent->Handle();
        text += "== " + CodeText(agent->GetTypeCode()) + " " + std::to_string(handle.index) + ":" +
                std::to_string(handle.serial) + "\n";
        DumpSink sink;
        agent->DumpFields(sink);
        text += sink.Text();
        // The unit's body lives in the world, outside its fields: where it stands, to the bit.
        if (const auto* const unit = dynamic_cast<const Unit*>(agent)) {
            const Vector3 at = unit->position.GetPosition();
            char place[96];
            // %a writes the value in hexadecimal without rounding, so two positions that differ in
            // their last bit give different lines; a rounded decimal could make them look alike.
            std::snprintf(place, sizeof place, "stands at %a %a\n", static_cast<double>(at.x),
                          static_cast<double>(at.y));
            text += place;
        }
    }
    return text;
}

ScenarioGame::ScenarioGame(const Scenario& scenario) : scenario_(scenario) {}

// RunScenario leaves by several early returns, and this is what ends the game on all of them.
ScenarioGame::~ScenarioGame() {
    End();
}

Step ScenarioGame::CurrentStep() const {
    // Worked out from the game's clock and not counted here, so after a load it gives the loaded
    // game's own step without any correction.
    return static_cast<Step>(NetGetGameTime() / kStepMs);
}

std::string ScenarioGame::Where(const Step step) const {
    std::ostringstream text;
    // A row after the save step is checked in both playings; the added words tell whether the game
    // that went on or the loaded one failed it.
    text << "scenario \"" << scenario_.name << "\", step " << step << " (" << step * kStepMs / 1000.0 << " s"
         << (loadedAt_ >= 0 ? ", after the load at step " + std::to_string(loadedAt_) : std::string()) << ")";
    return text.str();
}

// Turns the callbacks and the record drain on or off. Load and End call it with false while the
// old game is still there, because the drain hangs on that game object and must be taken off it
// before the game is replaced or ended.
void ScenarioGame::Listen(const bool on) {
    // The records are kept as what the checks read of them, so the runner's header needs no list.
    constexpr auto kHear = [](const SimulationEvent& event, void* const context) {
        auto* const game = static_cast<ScenarioGame*>(context);
        // The step is the one the clock shows when the record is drained. CheckEvents counts by
        // this step.
        game->events_.push_back({game->CurrentStep(), event.index(), SubjectOf(event)});
    };
    // Everything is taken off first, also when listening is being turned on, so a second call with
    // true does not leave a callback registered twice and count steps or commands double.
    NetUnregisterCallback(session_event::kSimulationStep, &OnStep, kGameRecord);
    for (std::uint8_t action = kFirstCommandAction; action <= kLastCommandAction; ++action)
        NetUnregisterCallback(kCommandEventBase | action, &OnCommandDelivered, kGameRecord);
    // The lambda captures nothing, so +kHear is a plain function pointer and the same one in every
    // call. Together with the context it names the drain that an earlier call added.
    if (Game* const game = GetGame()) game->Events().RemoveDrain(+kHear, this);
    gRunning = nullptr;
    if (!on) return;
    gRunning = this;
    // After the game's own step hook, so that each check sees the step done.
    NetRegisterCallback(session_event::kSimulationStep, &OnStep, 0, kGameRecord);
    for (std::uint8_t action = kFirstCommandAction; action <= kLastCommandAction; ++action)
        NetRegisterCallback(kCommandEventBase | action, &OnCommandDelivered, 0, kGameRecord);
    if (Game* const game = GetGame()) game->Events().AddDrain(+kHear, this);
}

bool ScenarioGame::Start(const std::string& mapPath) {
    End();
    // With the map's own seats the game goes through the hosted start, whose setting keeps the
    // players fixed. Rows that need a computer player, such as standsGuard or seatsTakingItems,
    // fail later if their seat has none.
    const bool started = scenario_.mapSeats ? StartHostedGame(mapPath.c_str(), kSinglePlayerGame,
                                                              frontend::kSettingPlayersFixed)
                                            : StartSinglePlayerGame(mapPath.c_str());
    if (!started) {
        ADD_FAILURE() << Where(0) << ": the game does not start on " << mapPath;
        return false;
    }
    // Set before the units are made: if MakeUnits then fails, End still knows that there is a game
    // to end.
    running_ = true;
    Listen(true);
    return MakeUnits();
}

// Builds the world of the tables before the clock moves: resources, seats, units with what they
// carry, then items on the ground. The first row that cannot be made reports a failure and stops
// the set-up, and RunScenario then returns no checkpoints.
bool ScenarioGame::MakeUnits() {
    for (const ResourceRow& row : scenario_.resources) {
        Player* const player = GetGame() != nullptr ? GetGame()->GetPlayer(row.player) : nullptr;
        if (player == nullptr) {
            ADD_FAILURE() << Where(0) << ": the game has no player " << row.player << " to give resources";
            return false;
        }
        // The game keeps them ten times over.
        player->SetStat(kStatGold, row.gold * 10);
        player->SetStat(kStatLumber, row.lumber * 10);
    }
    for (const std::int32_t seat : scenario_.seatsTakingItems) {
        AIPlayer* const computer = ComputerPlayerOf(seat);
        if (computer == nullptr) {
            ADD_FAILURE() << Where(0) << ": seat " << seat << " has no computer player to take items";
            return false;
        }
        // Set before the units are made. TakenAsPlaced keeps and restores the whole flag word, so
        // this bit outlasts the making of a guard.
        computer->aiFlags |= AIPlayer::kFlagPicksUpItems;
    }
    for (const UnitRow& row : scenario_.units) {
        Real x = row.at.x;
        Real y = row.at.y;
        Real facing = 0;
        // Stays empty for a unit that does not stand guard, so the computer player's flags are
        // changed for guards alone.
        std::optional<TakenAsPlaced> placed;
        // The test on standsGuard comes first, so emplace runs for guards only. It sets the flag
        // at once, before CreateUnit, and Holds() then tells whether the owner has a computer
        // player at all.
        if (row.standsGuard && !placed.emplace(row.owner).Holds()) {
            ADD_FAILURE() << Where(0) << ": \"" << row.name << "\" has no computer player to stand guard for";
            return false;
        }
        // Made finished, as a map's placed units are: a structure provides its food.
        Unit* const unit = CreateUnit(row.owner, CodeFromString(row.type), x, y, facing,
                                      kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply, 0, 0);
        // Takes the flag off as soon as the unit exists, so its abilities and items and the rows
        // after it are made under the computer player's usual flags.
        placed.reset();
        if (unit == nullptr) {
            ADD_FAILURE() << Where(0) << ": no unit of type " << row.type << " for \"" << row.name << "\"";
            return false;
        }
        // The name is the key by which commands, handovers and expectations find the unit, so a
        // second unit of the same name is refused: a row could not tell which of the two it means.
        if (!units_.emplace(row.name, unit->Handle()).second) {
            ADD_FAILURE() << Where(0) << ": two units are named \"" << row.name << "\"";
            return false;
        }
        // OR keeps the flags that the creation itself has set.
        unit->unitFlags |= row.unitFlags;
        // A unit a computer player controls has its abilities switched on, as the adoption does.
        if ((row.unitFlags & Unit::kFlagComputerControlled) != 0) SetAbilitiesActive(*unit, true);
        if (row.life) unit->SetLife(*row.life);
        for (const char* const id : row.abilities) {
            CreateAbilityById(*unit, CodeFromString(id));
            // Looks the ability up on the unit to learn whether it was made, so an id that gives
            // nothing fails here with its name and not later as a puzzling expectation.
            if (FindAbility(*unit, CodeFromString(id), false, true, true, false) == nullptr) {
                ADD_FAILURE() << Where(0) << ": \"" << row.name << "\" got no ability " << id
                              << " (no data row, or its class is no ability made by id)";
                return false;
            }
        }
        for (const char* const type : row.items) {
            // The item first lies at the unit's place and is then given to it. An item that could
            // not be made skips the giving and fails in the same way as one the unit does not
            // take.
            Item* const item = CreateItemAtPoint(CodeFromString(type), x, y);
            if (item == nullptr || !GiveItemToUnit(*unit, *item)) {
                ADD_FAILURE() << Where(0) << ": \"" << row.name << "\" cannot carry an item of type " << type;
                return false;
            }
        }
        for (const char* const code : row.classes) {
            if (!AttachClass(*unit, CodeFromString(code), row.classBuffSeconds)) {
                ADD_FAILURE() << Where(0) << ": no object of class " << code << " for \"" << row.name << "\"";
                return false;
            }
        }
    }
    for (const GroundItemRow& row : scenario_.groundItems) {
        Item* const item = CreateItemAtPoint(CodeFromString(row.type), row.at.x, row.at.y);
        if (item == nullptr) {
            ADD_FAILURE() << Where(0) << ": no item of type " << row.type << " for \"" << row.name << "\"";
            return false;
        }
        groundItems_.emplace(row.name, item->Handle());
    }
    return true;
}

// Resolves a row's name to a unit. A unit of the made table gets its name at the first lookup that
// finds a fitting one; until then each lookup searches again and gives null. From then on the name
// stays with that handle, so it still means the same unit after its death, and gives null once the
// handle resolves to no unit.
Unit* ScenarioGame::FindUnit(const std::string& name) {
    if (!units_.contains(name)) AdoptMadeUnit(name);
    const auto it = units_.find(name);
    return it == units_.end() ? nullptr : dynamic_cast<Unit*>(ResolveHandle(it->second));
}

// Tells a name that stands in no table, which is a mistake in the scenario, from a unit that is
// not made yet or is already gone, for which FindUnit gives null as well.
bool ScenarioGame::Names(const std::string& name) const {
    return units_.contains(name) ||
           std::ranges::any_of(scenario_.made, [&name](const MadeRow& row) { return row.name == name; });
}

void ScenarioGame::AdoptMadeUnit(const std::string& name) {
    const auto row =
        std::ranges::find_if(scenario_.made, [&name](const MadeRow& r) { return r.name == name; });
    if (row == scenario_.made.end()) return;
    // The callback is a plain function without captures, so what it looks for and what it finds
    // travel through this struct behind the void pointer.
    struct Search {
        const ScenarioGame* game;
        TypeCode type;
        std::int32_t owner;
        Unit* found;
    } search{this, CodeFromString(row->type), row->owner, nullptr};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* out) {
            auto& s = *static_cast<Search*>(out);
            // Once a unit is found it stays the answer, even if the callback is called again.
            if (s.found != nullptr) return 0;
            Unit* const unit = AsUnit(agent);
            if (unit == nullptr || unit->IsDead() || unit->typeRecord != s.type ||
                unit->ownerIndex != s.owner)
                return 1;
            // Units that already have a name are passed over, so two made rows of the same type
            // and owner end up on two different units: the first name looked up takes the first
            // unit, the second name the next one.
            const bool named = std::ranges::any_of(
                s.game->units_, [unit](const auto& entry) { return entry.second == unit->Handle(); });
            if (named) return 1;
            s.found = unit;
            return 0;
        },
        &search, true);
    if (search.found != nullptr) units_.emplace(name, search.found->Handle());
}

// Sends one row as up to two commands, the selection and then the order, because the order goes to
// whatever is selected. False means that the session took no command or a name could not be
// resolved.
bool ScenarioGame::Send(const CommandRow& row) {
    if (!row.select.empty()) {
        std::vector<Unit*> selection;
        for (const std::string& name : row.select) {
            Unit* const unit = FindUnit(name);
            // A name that stands in no table fails here. A named unit that is gone or not made yet
            // goes into the selection as a null pointer.
            if (unit == nullptr && !Names(name)) {
                ADD_FAILURE() << Where(row.step) << ": the command selects \"" << name
                              << "\", no unit of the table";
                return false;
            }
            selection.push_back(unit);
        }
        if (!SendSelectionChange(selection, selection_mode::kReplace)) return false;
        // The selection counts as a command of its own, so a row with a selection and an order
        // adds 2. Save compares this count with the deliveries, so whatever is sent must be
        // counted.
        ++commandsSent_;
    }
    // Order 0 means that the row just changes the selection.
    if (row.order == 0) return true;
    bool sent = false;
    // Ground items are looked up before units, so a name used for both means the item.
    const auto item = groundItems_.find(row.target);
    if (item != groundItems_.end()) {
        auto* const target = dynamic_cast<Widget*>(ResolveHandle(item->second));
        if (target == nullptr) {
            ADD_FAILURE() << Where(row.step) << ": the order's item \"" << row.target << "\" is gone";
            return false;
        }
        sent = SendTargetOrder(row.order, target, row.flags);
    } else if (!row.target.empty()) {
        Unit* const target = FindUnit(row.target);
        if (target == nullptr) {
            ADD_FAILURE() << Where(row.step) << ": the order's target \"" << row.target << "\" is gone";
            return false;
        }
        sent = SendTargetOrder(row.order, target, row.flags);
    } else if (row.point) {
        sent = SendPointOrder(row.order, row.point->x, row.point->y, row.flags);
    } else {
        sent = SendImmediateOrder(row.order, row.flags);
    }
    if (sent) ++commandsSent_;
    return sent;
}

void ScenarioGame::SendDueCommands() {
    const Step now = CurrentStep();
    // Stops at the first row that is not due, so the command rows must stand in the order of their
    // steps. With rows for steps 50 and 20, in that order, the second waits until step 50 as well.
    while (nextCommand_ < scenario_.commands.size() && scenario_.commands[nextCommand_].step <= now) {
        // The index moves on before the row is sent, so a row that fails is reported once and not
        // tried again in the next slice.
        const CommandRow& row = scenario_.commands[nextCommand_++];
        if (!Send(row))
            ADD_FAILURE() << Where(now) << ": the session took no command of the row of step " << row.step;
    }
}

// Plays until the clock has reached the step. A slice can hold several steps, so the game may stop
// a little past the step asked for; a caller that needs the exact step reads CurrentStep
// afterwards. If the step is already reached, just the due commands go out.
bool ScenarioGame::PlayTo(const Step step) {
    NetSession* const session = GetNetSession();
    if (session == nullptr || !running_) return false;
    const int bound = (step - CurrentStep()) * kSlicesPerStepBound + kSliceBoundSlack;
    for (int slice = 0; CurrentStep() < step; ++slice) {
        // Without this bound a game whose clock stands still would keep the test in this loop for
        // good.
        if (slice > bound) {
            ADD_FAILURE() << Where(CurrentStep()) << ": the game's clock does not reach step " << step;
            return false;
        }
        // Commands go out before the slice is played, so those of step 0 are sent before the first
        // step.
        SendDueCommands();
        // The session is given this made-up time, so a slice costs no waiting and both playings
        // see slices of the same length.
        testing::FakeNowMs() += kSliceMs;
        session->Update(testing::FakeNow());
    }
    // Sends what became due in the last slice. Such a command goes out after the last Update, so
    // it may still be undelivered when PlayTo returns.
    SendDueCommands();
    return true;
}

int ScenarioGame::OnStep(std::int32_t, platform::objects::Event*) {
    if (gRunning != nullptr) gRunning->AfterStep(gRunning->CurrentStep());
    return 1;
}

int ScenarioGame::OnCommandDelivered(std::int32_t, platform::objects::Event*) {
    if (gRunning != nullptr) {
        // The count is what Save holds against the commands sent. The step goes into a list of its
        // own, by which the two playings are compared after a load.
        ++gRunning->commandsDelivered_;
        gRunning->deliveries_.push_back(gRunning->CurrentStep());
    }
    return 1;
}

void ScenarioGame::HandOver(const Step step) {
    for (const HandRow& row : scenario_.handovers) {
        // Handovers are matched by equal step, so the rows need no order, unlike the command rows.
        if (row.step != step) continue;
        Unit* const unit = FindUnit(row.unit);
        if (unit == nullptr) {
            ADD_FAILURE() << Where(step) << ": \"" << row.unit
                          << "\" is gone or no unit of the table to hand over";
            continue;
        }
        ChangeUnitOwner(*unit, row.owner, true);
    }
}

// Runs at the end of a step. Handovers come first, so the expectations and the checkpoint of the
// same step already see the new owner.
void ScenarioGame::AfterStep(const Step step) {
    HandOver(step);
    for (const ExpectRow& row : scenario_.expectations) {
        // A row is checked at the step equal to its own, so a row whose step lies beyond the steps
        // played is not checked at all. After a load the rows past the saved step are checked
        // again.
        if (row.step == step) Check(row, step);
    }
    // The last step is compared even when it is no multiple of compareEvery. With compareEvery at
    // 0 it is the one step compared, and the test for above 0 also keeps the remainder from
    // dividing by zero.
    const bool due =
        step == scenario_.steps || (scenario_.compareEvery > 0 && step % scenario_.compareEvery == 0);
    if (!due) return;
    Checkpoint checkpoint;
    checkpoint.step = step;
    checkpoint.stateHash = GetGame() != nullptr ? GetGame()->StateHash() : 0;
    checkpoint.digest = NetComputeStateDigest();
    platform::objects::MemoryStream objects;
    SaveObjectModel(objects);
    // Of the saved objects a checksum is enough to see that two games differ. The dump is kept as
    // whole text, because the failure message quotes its first differing line.
    checkpoint.objects = Crc(objects.Data(), objects.Length());
    checkpoint.dump = DumpAgents();
    checkpoints_.push_back(std::move(checkpoint));
}

void ScenarioGame::Check(const ExpectRow& row, const Step step) {
    const std::string where = Where(step);
    if (!row.unit.empty()) CheckUnit(row, where);
    if (row.player >= 0) CheckPlayer(row, where);
    if (row.events) CheckEvents(row, where);
    if (row.live) CheckLiveAgents(*row.live, where);
    // Both lists go through the same test, first the points that must be blighted and then those
    // that must not.
    for (const bool wanted : {true, false}) {
        for (const Point& at : wanted ? row.blighted : row.unblighted) {
            const bool blighted = WorldIsBlightNearPoint(Vector3{at.x, at.y, 0}) != 0;
            if (blighted != wanted)
                ADD_FAILURE() << where << ": the ground at (" << at.x << ", " << at.y << ") is "
                              << (blighted ? "blighted" : "not blighted") << ", expected otherwise";
        }
    }
}

void ScenarioGame::CheckLiveAgents(const LiveAgents& live, const std::string& where) {
    // Here subclasses count too, unlike in DumpAgents, so a row may name a parent class.
    const std::size_t count = CollectAgentsOfType<Agent>(CodeFromString(live.code), true).size();
    if (!live.count.Holds(static_cast<Real>(count)))
        ADD_FAILURE() << where << ": " << count << " live objects of class " << live.code << ", expected "
                      << RangeText(live.count);
}

void ScenarioGame::CheckUnit(const ExpectRow& row, const std::string& where) {
    if (!Names(row.unit)) {
        ADD_FAILURE() << where << ": \"" << row.unit << "\" is no unit of the table";
        return;
    }
    const Unit* const unit = FindUnit(row.unit);
    // Dead, gone and not made yet all count as not alive, so a row with .alive = false passes for
    // a unit that has been removed. A row that must tell a corpse from a removed unit uses
    // .present.
    const bool alive = unit != nullptr && !unit->IsDead();
    if (row.alive && *row.alive != alive) {
        ADD_FAILURE() << where << ": \"" << row.unit << "\" is "
                      << (alive  ? "alive"
                          : unit ? "dead"
                                 : "gone")
                      << ", expected " << (*row.alive ? "alive" : "dead or gone");
    }
    if (row.present && *row.present != (unit != nullptr))
        ADD_FAILURE() << where << ": \"" << row.unit << "\" is " << (unit ? "still in the game" : "gone")
                      << ", expected " << (*row.present ? "in the game" : "gone");
    // A row that asks for no more than alive or present can hold for a unit that is gone; any
    // check listed here needs the unit itself. A new unit check in ExpectRow must be added to this
    // list, or a row that sets nothing else would return below without being checked.
    const bool asksMore = row.life || row.mana || row.armor || row.lifeRate || row.manaRate ||
                          row.damageBonus || row.moveSpeed || row.level || row.strength || row.agility ||
                          row.intelligence || row.experience || row.baseDamage || row.maxLife ||
                          row.maxMana || row.position || !row.carries.empty() || !row.lacks.empty() ||
                          !row.switchedOn.empty() || !row.switchedOff.empty() || !row.detectedFor.empty() ||
                          !row.undetectedFor.empty() || row.faded || row.order || row.owner ||
                          row.type != nullptr;
    if (!asksMore) return;
    if (unit == nullptr) {
        ADD_FAILURE() << where << ": \"" << row.unit << "\" is gone";
        return;
    }
    // A range that is not set passes. The actual value is still worked out for each call below, so
    // those calls must work for any unit, heroes or not.
    const auto value = [&](const char* what, const std::optional<Range>& range, const Real actual) {
        if (range && !range->Holds(actual))
            ADD_FAILURE() << where << ": \"" << row.unit << "\" has " << what << " " << actual
                          << ", expected " << RangeText(*range);
    };
    value("life", row.life, unit->GetLife());
    value("mana", row.mana, unit->mana.GetValue());
    value("armor", row.armor, unit->armor.Value());
    value("a life rate of", row.lifeRate, unit->GetLifeRate());
    value("a mana rate of", row.manaRate, unit->mana.GetRate());
    value("a life maximum of", row.maxLife, unit->GetLifeMaximum());
    value("a mana maximum of", row.maxMana, unit->mana.GetMaximum());
    if (row.damageBonus || row.baseDamage) {
        const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(*unit));
        value("damage bonus", row.damageBonus,
              attack != nullptr ? static_cast<Real>(attack->damageBonus[0]) : kRealZero);
        value("base damage", row.baseDamage,
              attack != nullptr ? static_cast<Real>(attack->baseDamage[0]) : kRealZero);
    }
    if (row.moveSpeed) {
        const auto* const move = dynamic_cast<const AbilityAmov*>(UnitMoveAbility(*unit));
        value("a move speed of", row.moveSpeed, move != nullptr ? move->baseSpeed.Value() : kRealZero);
    }
    value("level", row.level, static_cast<Real>(GetUnitLevel(*unit)));
    value("strength", row.strength, static_cast<Real>(GetHeroAttribute(*unit, 0)));
    value("agility", row.agility, static_cast<Real>(GetHeroAttribute(*unit, 1)));
    value("intelligence", row.intelligence, static_cast<Real>(GetHeroAttribute(*unit, 2)));
    value("experience", row.experience, static_cast<Real>(GetHeroExperience(*unit)));
    if (row.position) {
        const Vector3 at = unit->position.GetPosition();
        const Point here{at.x, at.y};
        // The edge belongs to the area: with Near(300, 0, 4) a unit at (304, 0) is 4 away and
        // passes.
        if (Distance(here, row.position->centre) > row.position->radius)
            ADD_FAILURE() << where << ": \"" << row.unit << "\" stands at (" << here.x << ", " << here.y
                          << "), expected within " << row.position->radius << " of ("
                          << row.position->centre.x << ", " << row.position->centre.y << ")";
    }
    const auto carried = [unit](const char* code) {
        return FindAbility(*unit, CodeFromString(code), false, true, true, true) != nullptr;
    };
    for (const char* const code : row.carries) {
        if (!carried(code)) ADD_FAILURE() << where << ": \"" << row.unit << "\" does not carry " << code;
    }
    for (const char* const code : row.lacks) {
        if (carried(code))
            ADD_FAILURE() << where << ": \"" << row.unit << "\" carries " << code << ", expected not";
    }
    for (const bool on : {true, false}) {
        for (const char* const code : on ? row.switchedOn : row.switchedOff) {
            const UnitOwnedAgent* const ability =
                FindAbility(*unit, CodeFromString(code), false, true, true, true);
            // An ability the unit does not have fails in both lists: switched off means carried
            // and off, not missing.
            if (ability == nullptr) {
                ADD_FAILURE() << where << ": \"" << row.unit << "\" does not carry " << code;
            } else if (((ability->Flags() & kAbilityFlagAutocast) != 0) != on) {
                ADD_FAILURE() << where << ": \"" << row.unit << "\" has " << code << " switched "
                              << (on ? "off" : "on") << ", expected " << (on ? "on" : "off");
            }
        }
    }
    // The message is written when the unit's state is the opposite of the one wanted, so a row
    // that wanted it faded reads "not faded".
    if (row.faded && ((unit->unitFlags & Unit::kFlagFaded) != 0) != *row.faded)
        ADD_FAILURE() << where << ": \"" << row.unit << "\" is " << (*row.faded ? "not " : "") << "faded";
    for (const std::int32_t player : row.detectedFor) {
        if (!IsUnitDetectedByPlayer(*unit, player))
            ADD_FAILURE() << where << ": \"" << row.unit << "\" is not detected for player " << player;
    }
    for (const std::int32_t player : row.undetectedFor) {
        if (IsUnitDetectedByPlayer(*unit, player))
            ADD_FAILURE() << where << ": \"" << row.unit << "\" is detected for player " << player
                          << ", expected not";
    }
    if (row.order && CurrentOrderOf(*unit) != *row.order) {
        ADD_FAILURE() << where << ": \"" << row.unit << "\" has order 0x" << std::hex << CurrentOrderOf(*unit)
                      << ", expected 0x" << *row.order << std::dec;
    }
    if (row.owner && unit->ownerIndex != *row.owner) {
        ADD_FAILURE() << where << ": \"" << row.unit << "\" belongs to player " << unit->ownerIndex
                      << ", expected player " << *row.owner;
    }
    if (row.type != nullptr && unit->typeRecord != CodeFromString(row.type)) {
        char text[kTypeCodeTextSize];
        CodeToString(static_cast<TypeCode>(unit->typeRecord), text);
        ADD_FAILURE() << where << ": \"" << row.unit << "\" is of type " << text << ", expected " << row.type;
    }
}

void ScenarioGame::CheckPlayer(const ExpectRow& row, const std::string& where) {
    const Player* const player = GetGame() != nullptr ? GetGame()->GetPlayer(row.player) : nullptr;
    if (player == nullptr) {
        ADD_FAILURE() << where << ": the game has no player " << row.player;
        return;
    }
    const auto resource = [&](const char* what, const std::optional<Range>& range, const std::uint32_t stat) {
        // Divided as a Real, so tenths are not lost: a kept 1505 is 150.5, which Exactly(150) does
        // not hold.
        const Real whole = static_cast<Real>(player->Stat(stat)) / 10;
        if (range && !range->Holds(whole))
            ADD_FAILURE() << where << ": player " << row.player << " has " << whole << " " << what
                          << ", expected " << RangeText(*range);
    };
    resource("gold", row.gold, kStatGold);
    resource("lumber", row.lumber, kStatLumber);
}

void ScenarioGame::CheckEvents(const ExpectRow& row, const std::string& where) {
    std::optional<ObjectHandle> about;
    if (!row.unit.empty()) {
        // Called for its side effect: a made unit that no row has looked up yet gets its name
        // here, so that its handle is in units_ for the next line.
        FindUnit(row.unit);
        // Takes the handle and not the unit, so records about a unit that has since left the game
        // can still be counted.
        const auto it = units_.find(row.unit);
        if (it != units_.end()) about = it->second;
    }
    int count = 0;
    for (const HeardEvent& heard : events_) {
        // The span leaves out `since` and takes in the row's own step: with since 40 and step 80
        // the records heard at steps 41 to 80 count. With the default since of 0 those heard at
        // step 0 are left out.
        if (heard.step <= row.events->since || heard.step > row.step || heard.kind != row.events->kind)
            continue;
        if (about && heard.subject != about) continue;
        ++count;
    }
    if (!row.events->count.Holds(static_cast<Real>(count)))
        ADD_FAILURE() << where << ": " << count << " " << EventName(row.events->kind) << " records"
                      << (about ? " about \"" + row.unit + "\"" : std::string()) << " since step "
                      << row.events->since << ", expected " << RangeText(row.events->count);
}

bool ScenarioGame::Save(const std::string& path) {
    // A command due at the save step is sent at the very end of PlayTo and may not have arrived
    // yet, so saveAt should lie some steps after the last command before it.
    if (commandsDelivered_ < commandsSent_) {
        ADD_FAILURE() << Where(CurrentStep()) << ": " << commandsSent_ - commandsDelivered_
                      << " commands are still on their way, and a saved game does not hold them: save later";
        return false;
    }
    if (!frontend::SaveRunningGame(path.c_str(), scenario_.name.c_str())) {
        ADD_FAILURE() << Where(CurrentStep()) << ": the game cannot be saved to " << path;
        return false;
    }
    return true;
}

// Replaces the running game by the saved one and winds this object's own books back to the saved
// step, so that PlayTo can play the rest of the scenario a second time.
bool ScenarioGame::Load(const std::string& path) {
    // The step at which the playing before the load stopped; it is used in the failure messages
    // alone. The step of the save is read from the loaded game's clock below.
    const Step savedAt = CurrentStep();
    Listen(false);
    if (frontend::LoadSelectedGame(path.c_str()) != SavedGameLoad::kStarted) {
        ADD_FAILURE() << Where(savedAt) << ": the saved game " << path << " does not load";
        return false;
    }
    frontend::RunPendingSavedGameLoad();
    if (!IsSinglePlayerGameRunning() || GetGame() == nullptr) {
        // No game runs now, so End must have nothing to end.
        running_ = false;
        ADD_FAILURE() << Where(savedAt) << ": the saved game " << path << " does not start";
        return false;
    }
    Listen(true);
    // The loaded game is told what happens from its saved step on.
    loadedAt_ = CurrentStep();
    // What the first playing recorded after the save is dropped and recorded anew. With a save at
    // step 100 and an end at 200, the entries of steps 101 to 200 go; if they stayed, a row that
    // counts records over that span would count both playings.
    std::erase_if(checkpoints_, [this](const Checkpoint& c) { return c.step > loadedAt_; });
    std::erase_if(events_, [this](const HeardEvent& heard) { return heard.step > loadedAt_; });
    std::erase_if(deliveries_, [this](const Step at) { return at > loadedAt_; });
    nextCommand_ = 0;
    // Commands up to the saved step had been delivered before the save, which Save makes sure of,
    // so their effect is in the loaded game and sending them again would give them twice. The
    // later ones are sent anew.
    while (nextCommand_ < scenario_.commands.size() && scenario_.commands[nextCommand_].step <= loadedAt_)
        ++nextCommand_;
    // Nothing is on its way in the loaded game, so both counts start level again.
    commandsSent_ = commandsDelivered_ = 0;
    return true;
}

// Does nothing when no game runs, so Start and the destructor may call it at any time.
void ScenarioGame::End() {
    if (!running_) return;
    Listen(false);
    EndSinglePlayerGame();
    running_ = false;
}

namespace {

// A command sent after the save reaches both games at the same step, or the two are no longer
// fed alike and no comparison of them says anything.
void ExpectSameDeliveries(const std::vector<Step>& wentOn, const std::vector<Step>& loaded,
                          const Step savedAt, const std::string& name) {
    std::vector<Step> after;
    std::ranges::copy_if(wentOn, std::back_inserter(after),
                         [savedAt](const Step at) { return at > savedAt; });
    std::vector<Step> reloaded;
    std::ranges::copy_if(loaded, std::back_inserter(reloaded),
                         [savedAt](const Step at) { return at > savedAt; });
    // Runs to the end of the longer list, so a command that reached one game alone is found as
    // well. With deliveries at 120 and 160 against a single one at 120, the second command is
    // reported as "step 160" against "no step".
    for (std::size_t i = 0; i < std::max(after.size(), reloaded.size()); ++i) {
        const auto text = [](const std::vector<Step>& steps, const std::size_t n) {
            return n < steps.size() ? "step " + std::to_string(steps[n]) : std::string("no step");
        };
        if (i < after.size() && i < reloaded.size() && after[i] == reloaded[i]) continue;
        ADD_FAILURE() << "scenario \"" << name << "\" loaded at step " << savedAt << ": command " << i + 1
                      << " after the save reached the game that went on at " << text(after, i)
                      << " and the loaded game at " << text(reloaded, i);
        return;
    }
}

}  // namespace

// Returns the checkpoints of the game that went on. The result is empty when the game could not be
// started, played to its end or saved. Failures of the load or of the comparison are reported, and
// the checkpoints are returned all the same.
std::vector<Checkpoint> RunScenario(const Scenario& scenario, const std::string& mapPath,
                                    const std::string& folder) {
    ScenarioGame game(scenario);
    if (!game.Start(mapPath)) return {};
    const std::string savePath = folder + "/scenario.tsav";
    Step savedAt = -1;
    if (scenario.saveAt > 0) {
        if (!game.PlayTo(scenario.saveAt) || !game.Save(savePath)) return {};
        // Read from the clock, because the game may have stopped past saveAt at the end of its
        // slice. A negative savedAt means that nothing was saved.
        savedAt = game.CurrentStep();
    }
    if (!game.PlayTo(scenario.steps)) return {};
    const std::vector<Checkpoint> wentOn = game.Checkpoints();
    if (savedAt < 0) return wentOn;
    // The deliveries and the checkpoints are copied before the load, because Load erases from both
    // lists what lies after the saved step.
    const std::vector<Step> reachedWentOn = game.Deliveries();
    if (!game.Load(savePath) || !game.PlayTo(scenario.steps)) return wentOn;
    std::vector<Checkpoint> afterSave;
    for (const Checkpoint& c : wentOn)
        if (c.step > savedAt) afterSave.push_back(c);
    std::vector<Checkpoint> loaded;
    for (const Checkpoint& c : game.Checkpoints())
        if (c.step > savedAt) loaded.push_back(c);
    // The sizes are compared here because ExpectSameCheckpoints passes over a step that one of the
    // lists lacks; a loaded game that recorded nothing would otherwise count as the same.
    EXPECT_EQ(loaded.size(), afterSave.size()) << game.Where(scenario.steps) << ": checkpoints recorded";
    // Comes before the comparison of the states, so when the games were fed differently that is
    // reported ahead of the difference it leads to.
    ExpectSameDeliveries(reachedWentOn, game.Deliveries(), savedAt, scenario.name);
    ExpectSameCheckpoints(afterSave, loaded,
                          "scenario \"" + scenario.name + "\" loaded at step " + std::to_string(savedAt),
                          Sameness::kSimulation);
    return wentOn;
}

// Both lists must be in rising order of steps, since the index into the second moves forward only.
// The result is false at the first step where the games part, and later steps are not looked at.
bool ExpectSameCheckpoints(const std::vector<Checkpoint>& expected, const std::vector<Checkpoint>& actual,
                           const std::string& what, const Sameness sameness) {
    std::size_t j = 0;
    for (const Checkpoint& want : expected) {
        while (j < actual.size() && actual[j].step < want.step) ++j;
        // A step that the other list lacks is skipped and is no failure: of steps 40 and 80
        // against 80 alone, just 80 is compared.
        if (j == actual.size() || actual[j].step != want.step) continue;
        const Checkpoint& got = actual[j];
        // With kSimulation the checksum of the saved objects may differ. The state hash, the
        // digest and the dump must agree in both modes.
        const bool sameObjects = sameness == Sameness::kSimulation || got.objects == want.objects;
        if (got.stateHash == want.stateHash && got.digest == want.digest && sameObjects &&
            got.dump == want.dump)
            continue;
        // The first line of the dumps that differs, with the agent it belongs to.
        std::istringstream a(want.dump);
        std::istringstream b(got.dump);
        std::string lineA, lineB, agent;
        int line = 0;
        while (true) {
            const bool moreA = static_cast<bool>(std::getline(a, lineA));
            const bool moreB = static_cast<bool>(std::getline(b, lineB));
            ++line;
            // Both dumps ended without a difference, so the games part in the hash, the digest or
            // the objects alone, and the message says so.
            if (!moreA && !moreB) {
                lineA = lineB = "(the dumps agree)";
                break;
            }
            // A dump that ends before the other stands as "(end)" from there on, so the extra line
            // of the longer one shows up as the difference.
            if (!moreA) lineA = "(end)";
            if (!moreB) lineB = "(end)";
            if (lineA != lineB) break;
            // Reached while the lines still agree, so this is the last agent both dumps have in
            // common. If an "== " line itself differs, the message names the agent before it.
            if (lineA.starts_with("== ")) agent = lineA.substr(3);
        }
        ADD_FAILURE() << what << ": the games part at step " << want.step << " ("
                      << want.step * kStepMs / 1000.0 << " s): state hash " << std::hex << want.stateHash
                      << " against " << got.stateHash << ", state digest " << want.digest << " against "
                      << got.digest << ", objects " << want.objects << " against " << got.objects << std::dec
                      << "; the dumps first differ at line " << line << (agent.empty() ? "" : " in " + agent)
                      << ":\n  " << lineA << "\n  " << lineB;
        return false;
    }
    return true;
}

}  // namespace tessera::scenario
