/*
 * Drives a Game through its public setters until its saved form has content in its many sections,
 * and turns that form into bytes. FillEveryField is the entry: it sets the game-wide state, runs
 * FillPlayer with each player's index as the seed, makes one sight pass over the fog grid and
 * finishes with quests and dialogs. The values come from constants and the seed alone, with no
 * clock or random source, so a repeated run makes the same calls.
 */
#pragma once
// A game with every saved field away from its first value, different for every player: the
// tests of the saved form and the seeds of its fuzz target start from it.

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/objects/memory_stream.h"

namespace tessera::testing {

// The game's saved form as bytes.
inline std::vector<std::uint8_t> SavedGameBytes(const Game& game) {
    platform::objects::MemoryStream stream;
    game.Save(stream);
    // The vector copies the pointer range and owns its bytes, so the result outlives the local
    // stream.
    return {stream.Data(), stream.Data() + stream.Length()};
}

// Builds a handle from bare numbers, with no object created behind it. Handles may share an index
// and differ only in serial, as player 1's listeners 401/6 and 401/7 do.
inline ObjectHandle FixtureHandle(int index, int serial) {
    return ObjectHandle{index, serial};
}

inline void FillPlayer(Player& player, const int seed) {
    // Slot 0 names nobody, so the added 1 keeps player 0 findable by slot; seeds 0 to 15 give
    // slots 1 to 16.
    player.SetSlotId(static_cast<std::uint8_t>(seed + 1));
    player.SetPlayingState(seed % 3 == 2 ? PlayingState::kLeft : PlayingState::kPlaying);
    player.SetController(static_cast<Controller>(seed % 4));
    for (std::uint32_t n = 0; n < kPlayerStatCount; ++n) {
        player.SetStat(n, static_cast<std::int32_t>(n * 100 + static_cast<std::uint32_t>(seed)));
    }
    // The supply peaks stay above the values left.
    player.AddResource(kStatSupplyProvided, 50 + seed);
    player.AddResource(kStatSupplyProvided, -40);
    player.AddResource(kStatSupplyUsed, 30);
    // The extra 1 keeps the drop nonzero for seed 0; seed 5 goes up by 30 and down by 6.
    player.AddResource(kStatSupplyUsed, -seed - 1);
    for (std::uint32_t kind = 0; kind < kAllianceKinds; ++kind) {
        // The modulo keeps the other player in range: for kind 0, player 4 names player 5 and
        // player 15 wraps to player 0.
        player.SetAlliance(static_cast<Alliance>(kind), (seed + static_cast<int>(kind) + 1) % kPlayerCount,
                           true);
    }
    player.AddTypeCount1(CodeFromString("hfoo"));
    player.AddTypeCount1(CodeFromString("hfoo"));
    player.AddTypeCount1(CodeFromString("Hpal") + static_cast<TypeCode>(seed));
    player.AddTypeCount2(CodeFromString("Rhme"));
    player.AddTypeCount3(CodeFromString("hbar"));
    player.BeginResearch(CodeFromString("Rhme") + static_cast<TypeCode>(seed));

    Selection& selection = player.GetSelection();
    selection.Add(FixtureHandle(100 + seed, 1), 7);
    selection.Add(FixtureHandle(101 + seed, 2), 3);
    selection.Add(FixtureHandle(102 + seed, 3), 7);
    selection.Add(FixtureHandle(103 + seed, 4), 9);
    selection.SetActiveSubgroup(1);
    selection.SelectItem(FixtureHandle(200 + seed, 5));
    // The first handle equals the second unit selected above, while the other was never selected,
    // so a group differs from the selection.
    const ObjectHandle group[] = {FixtureHandle(101 + seed, 2), FixtureHandle(300, seed)};
    selection.SetGroup(static_cast<std::uint32_t>(seed) % Selection::kControlGroupCount, group);
    selection.SetGroup(Selection::kControlGroupCount - 1, group);

    player.Listeners().Add(kPlayerUnitSelected, seed, FixtureHandle(400 + seed, 6));
    player.Listeners().Add(kPlayerUnitSelected, 2, FixtureHandle(401, 7));
    player.Listeners().Add(kPlayerUnitLoaded, -1, FixtureHandle(402, seed));
    player.StatListeners().Add(kStatSupplyProvided, 0xD01C1, FixtureHandle(410 + seed, 3));
    player.StatListeners().Add(kStatSupplyUsed, 0xD01C1, FixtureHandle(410 + seed, 3));

    player.SetFlagWord(kPlayerFlagShortSight | static_cast<std::uint32_t>(seed) << 8);
    player.CountKill(CodeFromString("hfoo"), false);
    player.CountKill(CodeFromString("Hpal") + static_cast<TypeCode>(seed), true);
    player.SetSource((seed + 2) % kPlayerCount, true);
    // Multiples of 0.25 are exact in binary floating point, so no rounding enters the saved rate;
    // seed 15 gives 3.75.
    player.SetExperienceRate(0.25f * static_cast<float>(seed));
    const auto hero = static_cast<std::uint32_t>(CodeFromString("Hamg"));
    player.AddHero({hero, 800u + static_cast<std::uint32_t>(seed), 1});
    player.ReportDeadHero({hero, 900u + static_cast<std::uint32_t>(seed), 2}, 0);
    player.SetName("Player name " + std::to_string(seed));
    player.SetColour(static_cast<std::uint8_t>((seed + 3) % 12));
    player.SetRace(static_cast<std::uint8_t>(1u << (seed % 4)));
    player.SetTeam(static_cast<std::uint8_t>(seed % 13));
    // True only for player 12, the one with team 12; players 13 to 15 wrap round to teams 0 to 2.
    player.SetObserver(seed % 13 == 12);
    player.DecideResult(seed % 2 == 0 ? GameOutcome::kWon : GameOutcome::kLost);
    if (seed % 3 != 1) player.SetFielded();
}

// Two quests (the first gone again, so the ids have a gap), items, a defeat condition, and a
// dialog shown to players 1 and 3 that player 3 has answered.
inline void FillQuestsAndDialogs(Game& game) {
    GameQuests& quests = game.Quests();
    quests.DestroyQuest(quests.CreateQuest());
    const std::uint32_t quest = quests.CreateQuest();
    quests.SetQuestFlags(quest, quest_flags::kDiscovered | quest_flags::kOwnTexts, true);
    quests.SetQuestTitle(quest, "Hold the ford");
    quests.SetQuestDescription(quest, "Keep the ford until dawn.");
    quests.SetQuestIcon(quest, "Icons\\ford.tga");
    // One item is completed and the next is left open, so both states occur in one quest.
    quests.SetQuestItemCompleted(quests.AddQuestItem(quest, "Build a tower"), true);
    quests.AddQuestItem(quest, "Survive");
    quests.AddDefeatCondition("Lose your hall");
    ScriptDialogs& dialogs = game.Dialogs();
    const std::uint32_t dialog = dialogs.Create();
    dialogs.SetTitle(dialog, "Choose");
    dialogs.AddButton(dialog, "Fight", 'F');
    dialogs.AddButton(dialog, "Flee", 0);
    dialogs.Display(dialog, 1, true);
    dialogs.Display(dialog, 3, true);
    dialogs.Click(dialog, 3, 1);
}

inline void FillEveryField(Game& game) {
    // From a zero word this gives 0x80000121. The unchecked bit is masked out of the settings
    // checksum but still belongs to the word.
    game.SetSetting(kSettingFastBuild | kSettingSeeEverything | kSettingUnchecked | 0x80000000u, true);
    game.SetDayState(3);
    game.SetTimeOfDay(13.5f);
    game.HoldTimeOfDay(true);
    // Added after SetDayState, since the change from 0 to 3 tells the day listeners and these
    // handles have no objects behind them.
    game.DayListeners().Add(kEventDayBegins, 5, FixtureHandle(500, 1));
    game.DayListeners().Add(kEventNightBegins, 6, FixtureHandle(501, 2));
    game.Vision().SetFogSwitches(true, true);
    for (int i = 0; i < kPlayerCount; ++i) FillPlayer(*game.GetPlayer(i), i);
    // A small grid that two players have seen parts of.
    game.Vision().SizeToMap(-256, -128, 6, 5);
    // Runs after the player loop because the pass starts from the players' shared vision; sources
    // go between BeginSightPass and EndSightPass.
    game.BeginSightPass();
    game.Vision().SetSightSource({10, 1}, 0x1, -256, -128, 8);
    game.Vision().SetSightSource({11, 1}, 0x20, 300, 300, 4);
    game.Vision().EndSightPass();
    game.TrackStructure(FixtureHandle(600, 1), false);
    game.TrackStructure(FixtureHandle(601, 3), false);
    game.TrackDestructable(FixtureHandle(700, 2), false);
    // The answers, 0 and then 1, are dropped: the calls are made for the count of 2 they leave for
    // the type.
    game.ChooseHeroProperName(CodeFromString("Hpal"));
    game.ChooseHeroProperName(CodeFromString("Hpal"));
    FillQuestsAndDialogs(game);
}

}  // namespace tessera::testing
