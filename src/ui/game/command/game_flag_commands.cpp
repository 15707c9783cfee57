/*
 * Turns typed console words into command messages, and applies those messages when they are
 * delivered. A typed handler calls a Send function, which checks its arguments, fills a message
 * and queues it; game state changes only later, in OnTextCommand, which is registered for live
 * games and for replays alike. The action number ties the two halves together: the tables map it
 * to a setting mask or resource kind, a word key and a typed handler. Registering and
 * unregistering walk the same tables, so an action added to one place must be added to the others
 * it needs.
 */
#include "ui/game/command/game_flag_commands.h"

#include <cstdio>
#include <variant>

#include "base/console_commands.h"
#include "base/game_constants.h"
#include "base/shared_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "objectdata/profile_store.h"
#include "platform/objects/command_arguments.h"
#include "platform/support/debug_log.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/command/campaign_jump.h"
#include "ui/game/command/command_names.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

namespace args = platform::objects;
namespace names = command_names;

constexpr std::uint32_t kAmountDefault = 500;
// Console defaults are registered as raw 32-bit words, so this is the bit pattern of the float. It
// has to equal kHoldHour for the word typed without an hour to mean the hold toggle.
constexpr std::uint32_t kHourDefault = 0xBF800000u;  // -1.0f
// Stands for "toggle the hold" in place of an hour, both in the typed word and in the message.
constexpr float kHoldHour = -1.0f;
constexpr std::int32_t kPlayerSlots = 16;

// What each action switches, and what it does after.
enum class Extra { kNone, kRefresh, kBuildRate, kEnergyDrains, kCooldowns, kRequirements, kReveal };
// One row per switchable setting. Each action in kTypedFlags needs a row here, because
// registration reads the row's word key without a null check.
struct FlagAction {
    std::uint8_t action;
    std::uint32_t mask;
    Extra extra;
    const char* wordKey;
};
constexpr FlagAction kFlagActions[] = {
    {32, 0x200, Extra::kCooldowns, names::kWordQuickCooldowns},
    {35, kSettingFastBuild, Extra::kBuildRate, names::kWordFastBuild},
    {36, kSettingFastDecay, Extra::kNone, names::kWordFastDecay},
    {37, 0x4, Extra::kRefresh, names::kWordRuleFlag4},
    {38, kSettingOneSidedDamage, Extra::kNone, names::kWordOneSidedDamage},
    {41, kSettingNoEnergyCost, Extra::kEnergyDrains, names::kWordNoEnergyCost},
    {42, 0x400, Extra::kNone, names::kWordRuleFlag400},
    {43, 0x800, Extra::kNone, names::kWordRuleFlag800},
    {44, kSettingWaiveRequirements, Extra::kRequirements, names::kWordWaiveRequirements},
    {47, kSettingSeeEverything, Extra::kReveal, names::kWordRevealMap},
    {48, kSettingNoTechTree, Extra::kRefresh, names::kWordNoTechTree},
};
// Like a flag row, but it says which of the two resources the amount goes to; action 45 gives
// both.
struct ResourceAction {
    std::uint8_t action;
    bool gold;
    bool lumber;
    const char* wordKey;
};
constexpr ResourceAction kResourceActions[] = {
    {39, true, false, names::kWordGiveGold},
    {40, false, true, names::kWordGiveLumber},
    {45, true, true, names::kWordGiveResources},
};
constexpr std::uint8_t kTimeOfDayAction = 46;
constexpr const char* kTimeOfDayWordKey = names::kWordTimeOfDay;
constexpr std::uint8_t kExplodeAction = 33;
constexpr std::uint8_t kFirstEndAction = 34;
constexpr std::uint8_t kSecondEndAction = 50;
constexpr std::uint8_t kGrantUpgradesAction = 49;
// The upgrades go to the playing slots, not to the neutral ones.
constexpr std::int32_t kUpgradedPlayers = 12;

// Null means the action is no flag command. The handler, the sender and IsHandled use that answer
// to sort actions, so a new row is enough for all three.
const FlagAction* FindFlag(const std::uint8_t action) {
    for (const FlagAction& flag : kFlagActions) {
        if (flag.action == action) return &flag;
    }
    return nullptr;
}

const ResourceAction* FindResource(const std::uint8_t action) {
    for (const ResourceAction& resource : kResourceActions) {
        if (resource.action == action) return &resource;
    }
    return nullptr;
}

void RequestInterfaceRefresh() {
    if (GameUI* const root = GetGameUI()) root->RequestRefresh(0);
}

// Toggles the mask; the new state.
bool Toggle(const std::uint32_t mask) {
    // The new state is worked out when the message is handled, not when it is sent, so two queued
    // messages of the same action cancel each other.
    const bool now = !IsGameSettingSet(mask);
    SetGameSetting(mask, now);
    return now;
}

// Runs after the setting has changed, so the visited abilities and the refreshed interface meet
// the new value. Only the cooldown case looks at the new state; the others do the same work for on
// and off.
void RunExtra(const Extra extra, const bool now) {
    switch (extra) {
        case Extra::kRefresh:
            RequestInterfaceRefresh();
            break;
        case Extra::kBuildRate:
            VisitBuildAbilities();
            break;
        case Extra::kEnergyDrains:
            VisitBMDRBuffs();
            RequestInterfaceRefresh();
            break;
        case Extra::kCooldowns:
            // Turning it off touches no ability.
            if (now) VisitAAspAbilities();
            break;
        case Extra::kRequirements:
        case Extra::kReveal:
            RequestInterfaceRefresh();
            // Revealing shares the refresh with the requirements case and then also has the world
            // view rescan and renew its hover. The root and its world view may both be absent, and
            // then only the refresh request remains.
            if (extra == Extra::kReveal) {
                if (GameUI* const root = GetGameUI();
                    root != nullptr && root->view().worldView() != nullptr) {
                    root->view().worldView()->RequestRescan();
                    root->view().worldView()->SetHoverRefreshDue();
                }
            }
            break;
        case Extra::kNone:
            break;
    }
}

void GiveResources(const ResourceAction& resource, Player& player, const std::int32_t amount) {
    if (resource.gold) player.AddResource(kStatGold, amount);
    if (resource.lumber) player.AddResource(kStatLumber, amount);
}

// Returns 1 for an action it recognises, even when the payload or player is missing and nothing
// was changed, and 0 for anything else.
int OnTextCommand(std::int32_t /*argument*/, platform::objects::Event* const event) {
    const CommandMessage* const message = AsCommandMessage(event);
    if (message == nullptr) return 0;
    const std::uint8_t action = message->actionId;
    if (const FlagAction* const flag = FindFlag(action)) {
        // The toggle comes first because both the report and the follow-up step need the resulting
        // state.
        const bool now = Toggle(flag->mask);
        // These report after their step, the others before.
        const bool reportAfter = action == 32 || action == 47;
        if (!reportAfter) ReportGameFlagCommand(now, message->player);
        RunExtra(flag->extra, now);
        if (reportAfter) ReportGameFlagCommand(now, message->player);
        return 1;
    }
    if (const ResourceAction* const resource = FindResource(action)) {
        const auto* const payload = std::get_if<SlotWordPayload>(&message->payload);
        Game* const game = GetGame();
        if (payload != nullptr && game != nullptr) {
            // The word carries a signed amount: -200 travels as 0xFFFFFF38 and comes back here as
            // -200, so resources can also be taken away.
            const auto amount = static_cast<std::int32_t>(payload->word);
            // The no-player value means everyone and is tested before the range check, which would
            // otherwise decide its fate. Slots without a player are skipped, and a slot of 16 or
            // more that is not this value changes nothing.
            if (payload->slot == kNoPlayerSlot) {
                for (int i = 0; i < kPlayerSlots; ++i) {
                    if (Player* const player = game->GetPlayer(i)) GiveResources(*resource, *player, amount);
                }
            } else if (payload->slot < kPlayerSlots) {
                if (Player* const player = game->GetPlayer(payload->slot)) GiveResources(*resource, *player, amount);
            }
        }
        // The report names the message's player, not the slot in the payload that received the
        // resources.
        ReportGameFlagCommand(true, message->player);
        return 1;
    }
    if (action == kExplodeAction) {
        // Only a live unit explodes; any other handle is a stale or forged one.
        const auto* const payload = std::get_if<AgentPayload>(&message->payload);
        // The handle is resolved when the message is handled, so a unit that disappeared after the
        // send gives null and is left out.
        Unit* const unit = payload != nullptr ? AsUnit(ResolveHandle(payload->agent)) : nullptr;
        if (unit != nullptr) ExplodeUnit(*unit);
        return 1;
    }
    if (action == kFirstEndAction || action == kSecondEndAction) {
        Game* const game = GetGame();
        Player* const player = game != nullptr ? game->GetPlayer(message->player) : nullptr;
        // Without a player the action ends here, with no report.
        if (player == nullptr) return 1;
        // The report goes out before the end action is applied to the player.
        ReportGameFlagCommand(true, message->player);
        PlayerEndActions& actions = PlayerEndActionsPort::Get();
        if (action == kFirstEndAction) {
            actions.ApplyAction34(*player);
        } else {
            actions.ApplyAction50(*player);
        }
        return 1;
    }
    if (action == kGrantUpgradesAction) {
        for (std::int32_t player = 0; player < kUpgradedPlayers; ++player) GrantAllUpgrades(player);
        ReportGameFlagCommand(true, message->player);
        RequestInterfaceRefresh();
        return 1;
    }
    if (action == kTimeOfDayAction) {
        const auto* const payload = std::get_if<RealPayload>(&message->payload);
        if (payload == nullptr) return 1;
        Game* const game = GetGame();
        // An exact comparison is enough, as the marker is the constant -1 carried through
        // unchanged. An hour of 12.5 sets the time and leaves the hold alone; -1 flips the hold
        // and leaves the hour alone.
        if (payload->value != kHoldHour) {
            if (game != nullptr) game->SetTimeOfDay(payload->value);
            ReportGameFlagCommand(true, message->player);
        } else {
            // The setting and the game's own hold are changed together from one value, so they
            // agree, and the report shows on or off by the same value.
            const bool held = Toggle(kSettingHoldTimeOfDay);
            if (game != nullptr) game->HoldTimeOfDay(held);
            ReportGameFlagCommand(held, message->player);
        }
        return 1;
    }
    return 0;
}

// --- Typed words --------------------------------------------------------------------------------

template <std::uint8_t kAction>
int TypedFlag(const args::CommandArguments& /*arguments*/) {
    // Console handlers are not told which word called them, so the action is a template argument.
    // That gives each word its own function, by which it can also be unregistered.
    return SendGameFlagCommand(kAction) ? 1 : 0;
}

// The first slot is the amount and the second the player, in the order of the registered types.
// Both are words and are turned back into signed numbers here, so that kEveryPlayer keeps its
// value.
template <std::uint8_t kAction>
int TypedResource(const args::CommandArguments& arguments) {
    if (arguments.slots.size() < 2) return 0;
    return SendResourceCommand(kAction, static_cast<std::int32_t>(arguments.slots[0]),
                               static_cast<std::int32_t>(arguments.slots[1]))
               ? 1
               : 0;
}

int TypedTimeOfDay(const args::CommandArguments& arguments) {
    // An empty argument list is treated like the registered default, so either way the word alone
    // toggles the hold.
    return SendTimeOfDayCommand(arguments.slots.empty() ? kHoldHour : arguments.Float(0)) ? 1 : 0;
}

int TypedDawn(const args::CommandArguments& /*arguments*/) {
    return SendDawnTimeCommand() ? 1 : 0;
}

int TypedDusk(const args::CommandArguments& /*arguments*/) {
    return SendDuskTimeCommand() ? 1 : 0;
}

int TypedGrantUpgrades(const args::CommandArguments& /*arguments*/) {
    return SendGrantUpgradesCommand() ? 1 : 0;
}

template <std::uint8_t kAction>
int TypedPlayerEnd(const args::CommandArguments& /*arguments*/) {
    return SendPlayerEndCommand(kAction) ? 1 : 0;
}

struct TypedWord {
    std::uint8_t action;
    ConsoleCommandHandler handler;
};
// The action is written twice in each row, once for finding the word key and once in the handler;
// the two must match or a word would send another command.
constexpr TypedWord kTypedFlags[] = {
    {32, &TypedFlag<32>}, {35, &TypedFlag<35>}, {36, &TypedFlag<36>}, {37, &TypedFlag<37>},
    {38, &TypedFlag<38>}, {41, &TypedFlag<41>}, {42, &TypedFlag<42>}, {43, &TypedFlag<43>},
    {44, &TypedFlag<44>}, {47, &TypedFlag<47>}, {48, &TypedFlag<48>},
};
// The words without arguments besides the flags'.
struct PlainWord {
    const char* wordKey;
    ConsoleCommandHandler handler;
};
constexpr PlainWord kPlainWords[] = {
    {names::kWordDawn, &TypedDawn},
    {names::kWordDusk, &TypedDusk},
    {names::kWordGrantUpgrades, &TypedGrantUpgrades},
    {names::kWordEndFirstWay, &TypedPlayerEnd<kFirstEndAction>},
    {names::kWordEndSecondWay, &TypedPlayerEnd<kSecondEndAction>},
};
constexpr TypedWord kTypedResources[] = {
    {39, &TypedResource<39>},
    {40, &TypedResource<40>},
    {45, &TypedResource<45>},
};

// The word of a command, from the profile section; null when the data names none.
const char* WordOf(const char* const key) {
    // An empty word counts as none, so a profile can leave a command without a typed form.
    const char* const word = GetProfileString(names::kTextCommandSection, key);
    return word != nullptr && word[0] != '\0' ? word : nullptr;
}

// Without a word only the typing is lost: the message handler is registered apart from this and
// still answers the action.
void RegisterWord(const char* const key, const int argCount, const std::uint32_t* const types,
                  const ConsoleCommandHandler handler, const std::uint32_t* const defaults) {
    const char* const word = WordOf(key);
    if (word == nullptr) return;
    RegisterConsoleCommand(word, argCount, types, nullptr, handler, defaults, nullptr);
}

// Decides which actions in the text command range get a message handler. An action handled in
// OnTextCommand but not listed here would never reach it.
bool IsHandled(const std::uint8_t action) {
    return FindFlag(action) != nullptr || FindResource(action) != nullptr || action == kTimeOfDayAction ||
           action == kExplodeAction || action == kFirstEndAction || action == kSecondEndAction ||
           action == kGrantUpgradesAction;
}

bool SendTimeConstant(const char* const key) {
    // The constant takes the same path as a typed hour, so dawn and dusk are ordinary time-of-day
    // messages with the hour already in them; the receiver does not read the constant again.
    return SendTimeOfDayCommand(GetGameConstReal(names::kTimeConstantsSection, key));
}

// The common way out for the senders. Without a game nothing is sent and the caller gets false,
// which a typed handler returns to the console as 0.
bool Queue(const CommandMessage& message) {
    if (GetGame() == nullptr) return false;
    return SendCommand(message);
}

}  // namespace

void RegisterGameFlagCommands() {
    // Both ends of the range are included, and actions this code does not handle are passed over.
    for (std::uint8_t action = kFirstTextCommand; action <= kLastTextCommand; ++action) {
        if (IsHandled(action)) {
            // A replay plays its text commands as the game did.
            for (const int record : {kGameRecord, kReplayRecord}) RegisterCommandHandler(action, OnTextCommand, 0, record);
        }
    }
    for (const TypedWord& typed : kTypedFlags) {
        RegisterWord(FindFlag(typed.action)->wordKey, 0, nullptr, typed.handler, nullptr);
    }
    static constexpr std::uint32_t kResourceTypes[2] = {args::kArgInteger, args::kArgInteger};
    // Typing the word alone therefore gives 500 to every player. The entries follow the order of
    // the types: the amount, then the player.
    static constexpr std::uint32_t kResourceDefaults[2] = {kAmountDefault, static_cast<std::uint32_t>(kEveryPlayer)};
    for (const TypedWord& typed : kTypedResources) {
        RegisterWord(FindResource(typed.action)->wordKey, 2, kResourceTypes, typed.handler, kResourceDefaults);
    }
    static constexpr std::uint32_t kHourTypes[1] = {args::kArgFloat};
    static constexpr std::uint32_t kHourDefaults[1] = {kHourDefault};
    RegisterWord(kTimeOfDayWordKey, 1, kHourTypes, &TypedTimeOfDay, kHourDefaults);
    for (const PlainWord& plain : kPlainWords)
        RegisterWord(plain.wordKey, 0, nullptr, plain.handler, nullptr);
    RegisterCampaignJumpCommand();
}

void UnregisterGameFlagCommands() {
    // Walks the whole range without asking IsHandled, unlike registration, and removes the handler
    // from both records.
    for (std::uint8_t action = kFirstTextCommand; action <= kLastTextCommand; ++action) {
        for (const int record : {kGameRecord, kReplayRecord}) UnregisterCommandHandler(action, OnTextCommand, record);
    }
    // Typed words are removed by their handler, not by name, so the profile need not be read again
    // and words that were never registered need no special case.
    for (const TypedWord& typed : kTypedFlags) UnregisterConsoleCommands(typed.handler);
    for (const TypedWord& typed : kTypedResources) UnregisterConsoleCommands(typed.handler);
    UnregisterConsoleCommands(&TypedTimeOfDay);
    for (const PlainWord& plain : kPlainWords) UnregisterConsoleCommands(plain.handler);
    UnregisterCampaignJumpCommand();
}

bool SendGameFlagCommand(const std::uint8_t action) {
    // Only actions with a flag row pass; the resource, time and unit actions need a payload or
    // checks that their own senders provide.
    if (FindFlag(action) == nullptr) return false;
    return Queue(CommandMessage(action));
}

bool SendResourceCommand(const std::uint8_t action, const std::int32_t amount, const std::int32_t player) {
    // An amount of zero would change nothing, so it is refused before a message is made. Negative
    // amounts pass.
    if (FindResource(action) == nullptr || amount == 0) return false;
    // Accepts kEveryPlayer or a slot from 0 to 15. The check must come before the narrowing to 8
    // bits below, where 256 would turn into slot 0.
    if (player != kEveryPlayer && (player < 0 || player >= kPlayerSlots)) return false;
    CommandMessage message(action);
    auto* const payload = message.PayloadAs<SlotWordPayload>();
    if (payload == nullptr) return false;
    payload->slot = player == kEveryPlayer ? kNoPlayerSlot : static_cast<std::uint8_t>(player);
    payload->word = static_cast<std::uint32_t>(amount);
    return Queue(message);
}

// Passing kHoldHour asks for the hold toggle; other values are sent as the hour to set.
bool SendTimeOfDayCommand(const float hour) {
    CommandMessage message(kTimeOfDayAction);
    auto* const payload = message.PayloadAs<RealPayload>();
    if (payload == nullptr) return false;
    payload->value = hour;
    return Queue(message);
}

bool SendDawnTimeCommand() {
    return SendTimeConstant(names::kDawnHourKey);
}

bool SendDuskTimeCommand() {
    return SendTimeConstant(names::kDuskHourKey);
}

bool SendGrantUpgradesCommand() {
    return Queue(CommandMessage(kGrantUpgradesAction));
}

bool SendPlayerEndCommand(const std::uint8_t action) {
    // Lets through only 34 and 50, the two actions that act on the message's player.
    if (action != kFirstEndAction && action != kSecondEndAction) return false;
    return Queue(CommandMessage(action));
}

bool SendExplodeUnitCommand(const Unit* const unit) {
    if (unit == nullptr) return false;
    CommandMessage message(kExplodeAction);
    auto* const payload = message.PayloadAs<AgentPayload>();
    if (payload == nullptr) return false;
    // The message carries the handle and not the pointer, since the unit may be gone by the time
    // it is handled.
    payload->agent = unit->Handle();
    return Queue(message);
}

void ExplodeUnit(Unit& unit) {
    // The mark is set before life drops to zero, so whatever SetLife sets off already finds it on
    // the unit.
    unit.unitFlags |= kUnitFlagLethalMark;
    unit.SetLife(kRealZero);
}

void ReportGameFlagCommand(const bool on, const std::uint8_t player) {
    // Nothing is reported without the interface; the effect stands either way.
    if (GetGameUI() == nullptr) return;
    char text[64];
    // When the string cannot be found the report is dropped, rather than passing on a buffer that
    // may not have been filled.
    if (GetDefinitionString(on ? names::kEnabledTextKey : names::kDisabledTextKey, text, sizeof text) == 0) return;
    GameFlagReportPort::Get().Report(player, text);
}

void GameFlagReportSink::Report(const std::uint8_t player, const char* const text) {
    // A text from the 64-byte report buffer has at most 63 characters, and the longest prefix,
    // "255: ", adds 5, so such a line fits with room to spare. Longer texts from other callers are
    // cut at 159 characters.
    char line[160];
    std::snprintf(line, sizeof line, "%u: %s", static_cast<unsigned>(player), text);
    ConsolePrint(line, 0);
}

}  // namespace tessera
