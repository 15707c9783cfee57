// The game's saved form: round trips, refused input, and the state hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/game_fixture.h"
#include "game/state_io.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

namespace po = platform::objects;

using testing::SavedGameBytes;

bool LoadBytes(Game& game, const std::vector<std::uint8_t>& bytes) {
    po::MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return game.Load(stream);
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(GameSave, EveryFieldSurvivesSaveLoadSave) {
    Game original;
    testing::FillEveryField(original);
    const std::vector<std::uint8_t> first = SavedGameBytes(original);

    Game copy;
    ASSERT_TRUE(LoadBytes(copy, first));
    EXPECT_EQ(SavedGameBytes(copy), first);
    EXPECT_EQ(copy.StateHash(), original.StateHash());

    // Spot checks that the values came back, not only the bytes.
    const Player& player = *copy.GetPlayer(5);
    EXPECT_EQ(player.SlotId(), 6);
    EXPECT_EQ(player.Stat(kStatLumber), 205);
    EXPECT_EQ(player.StatPeak(kStatSupplyProvided), 460);
    EXPECT_EQ(player.TypeCount1().Get(CodeFromString("hfoo")), 2);
    EXPECT_EQ(player.GetSelection().ActiveSubgroup(), 1u);
    EXPECT_EQ(player.GetSelection().FirstUnit(), (ObjectHandle{106, 2}));
    EXPECT_TRUE(player.Listeners().Has(kPlayerUnitLoaded));
    EXPECT_TRUE(copy.Vision().FogSwitchB());
    EXPECT_EQ(copy.Vision().Columns(), 6u);
    // Player 0 shares its vision with player 2, player 5 with player 7.
    EXPECT_EQ(copy.Vision().Word(VisionLayer::kA, 0, 0), 0x5);
    EXPECT_EQ(copy.Vision().Word(VisionLayer::kB, 4, 3), 0xFF5F);
    EXPECT_EQ(copy.DayState(), 3u);
    EXPECT_TRUE(player.HasFlag(kPlayerFlagShortSight));
    EXPECT_EQ(player.HeroKills(), 1);
    EXPECT_EQ(player.KillsOfType(CodeFromString("hfoo")), 1);
    EXPECT_EQ(copy.Structures().Handles(), (std::vector<ObjectHandle>{{600, 1}, {601, 3}}));
    EXPECT_TRUE(copy.Destructables().Contains({700, 2}));
    EXPECT_EQ(player.SourceMask(), 1u << 7);
    EXPECT_EQ(player.ExperienceRate(), 1.25f);
    EXPECT_EQ(copy.ChooseHeroProperName(CodeFromString("Hpal")), 2) << "the third of its type";
    ASSERT_EQ(player.Heroes().size(), 2u);
    EXPECT_EQ(player.StateOfHero(player.Heroes()[1]), HeroState::kFallen);
    EXPECT_EQ(copy.TimeOfDay(), 13.5f);
    EXPECT_TRUE(copy.Clock().Held());
    EXPECT_EQ(player.Name(), "Player name 5");
    EXPECT_EQ(player.Colour(), 8);
    EXPECT_EQ(player.Race(), 2);
    EXPECT_EQ(player.Team(), 5);
    EXPECT_FALSE(player.IsObserver());
    const QuestBook& book = copy.Quests().Book();
    ASSERT_EQ(book.quests.size(), 1u);
    EXPECT_EQ(book.quests[0].id, 2u) << "the gap the gone quest left stays";
    EXPECT_EQ(book.quests[0].icon, "Icons\\ford.tga");
    ASSERT_EQ(book.quests[0].items.size(), 2u);
    EXPECT_TRUE(book.quests[0].items[0].completed);
    EXPECT_EQ(book.defeatConditions.at(0).text, "Lose your hall");
    EXPECT_EQ(copy.Quests().CreateQuest(), original.Quests().CreateQuest()) << "ids go on where they were";
    const ScriptDialog* const dialog = copy.Dialogs().ShownTo(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->buttons.at(0).hotKey, static_cast<std::uint32_t>('F'));
    EXPECT_EQ(copy.Dialogs().ShownTo(3), nullptr) << "player 3 answered it";
    EXPECT_EQ(copy.Dialogs().LastAnswer(3), (ScriptDialogAnswer{dialog->id, 1}));
}

// Heroes of a type take the names in turn; another type starts at the first.
TEST(GameSave, HeroesOfATypeTakeTheirNamesInTurn) {
    Game game;
    EXPECT_EQ(game.ChooseHeroProperName(CodeFromString("Hpal")), 0);
    EXPECT_EQ(game.ChooseHeroProperName(CodeFromString("Hpal")), 1);
    EXPECT_EQ(game.ChooseHeroProperName(CodeFromString("Hamg")), 0);
    EXPECT_EQ(game.GetPlayer(0)->ExperienceRate(), 1.0f) << "all of it at first";
}

TEST(GameSave, ViewStateIsNeitherSavedNorHashed) {
    Game a;
    Game b;
    testing::FillEveryField(a);
    testing::FillEveryField(b);
    b.SetLocalPlayerIndex(7);
    b.SetTargetStatus169Flag(true);
    b.SetViewBits(0x80);
    EXPECT_EQ(SavedGameBytes(a), SavedGameBytes(b));
    EXPECT_EQ(a.StateHash(), b.StateHash());

    // A load keeps this machine's view.
    ASSERT_TRUE(LoadBytes(b, SavedGameBytes(a)));
    EXPECT_EQ(b.LocalPlayerIndex(), 7);
    EXPECT_EQ(b.ViewBits(), 0x80);
}

TEST(GameSave, HashFollowsSynchronizedChanges) {
    Game game;
    const std::uint32_t fresh = game.StateHash();
    const std::vector<std::function<void(Game&)>> changes = {
        [](Game& g) { g.SetSetting(kSettingFastDecay, true); },
        [](Game& g) { g.SetDayState(1); },
        [](Game& g) { g.Vision().SetFogSwitches(true, false); },
        [](Game& g) { g.GetPlayer(11)->AddResource(kStatGold, 1); },
        [](Game& g) { g.GetPlayer(0)->SetAlliance(Alliance::kSharedVision, 3, true); },
        [](Game& g) { g.GetPlayer(2)->AddTypeCount2(CodeFromString("hpea")); },
        [](Game& g) {
            g.GetPlayer(4)->GetSelection().Add({1, 1}, 0);
        },
        [](Game& g) {
            g.GetPlayer(15)->Listeners().Add(kPlayerUnitDeselected, 0, {1, 1});
        },
        [](Game& g) { g.GetPlayer(3)->SetFlagWord(kPlayerFlagShortSight); },
        [](Game& g) { g.GetPlayer(6)->CountKill(CodeFromString("hfoo"), false); },
        [](Game& g) {
            g.TrackStructure({1, 1}, false);
        },
        [](Game& g) {
            g.TrackDestructable({1, 1}, false);
        },
        [](Game& g) { g.GetPlayer(15)->SetSource(0, true); },
        [](Game& g) { g.GetPlayer(1)->SetExperienceRate(0.5f); },
        [](Game& g) { g.ChooseHeroProperName(CodeFromString("Hpal")); },
        [](Game& g) {
            g.GetPlayer(7)->AddHero({CodeFromString("Hpal"), 1, 1});
        },
        [](Game& g) {
            g.GetPlayer(7)->ReportDeadHero({CodeFromString("Hpal"), 1, 1}, 0);
        },
        // The random streams are not saved, but they are hashed.
        [](Game& g) { g.SetTimeOfDay(13.0f); },
        [](Game& g) { g.HoldTimeOfDay(true); },
        [](Game& g) { g.GetPlayer(1)->SetName("Computer"); },
        [](Game& g) { g.GetPlayer(1)->SetColour(3); },
        [](Game& g) { g.GetPlayer(1)->SetRace(2); },
        [](Game& g) { g.GetPlayer(1)->SetTeam(0); },
        [](Game& g) { g.GetPlayer(1)->SetObserver(true); },
        [](Game& g) { g.GetPlayer(2)->DecideResult(GameOutcome::kLost); },
        [](Game& g) { g.GetPlayer(2)->SetFielded(); },
        [](Game& g) { g.Quests().CreateQuest(); },
        [](Game& g) { g.Quests().AddDefeatCondition(""); },
        [](Game& g) { g.Dialogs().Create(); },
        [](Game& g) { g.Random().SeedAll(3); },
        [](Game& g) { g.Random().Stream(23).Next(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Game changed;
        changes[i](changed);
        EXPECT_NE(changed.StateHash(), fresh) << "change " << i;
    }
}

// A fresh game's saved form, field by field: the offsets the refusal cases patch.
constexpr std::size_t kVersionAt = 0;
constexpr std::size_t kDayListenerCountAt = 12;
constexpr std::size_t kPlayerCountAt = 18;
constexpr std::size_t kFirstPlayerAt = 22;
constexpr std::size_t kPlayerStateAt = kFirstPlayerAt + 1;
constexpr std::size_t kStatCountAt = kFirstPlayerAt + 3;
constexpr std::size_t kGoldAt = kStatCountAt + 4 + 4 * kStatGold;
constexpr std::size_t kAllianceCountAt = kStatCountAt + 4 + 4 * kPlayerStatCount + 8;
constexpr std::size_t kTypeCountsAt = kAllianceCountAt + 4 + 2 * kAllianceKinds;
constexpr std::size_t kSelectionCountAt = kTypeCountsAt + 8;
// The random streams' part at the end: 24 streams of two words, the shared float and double.
constexpr std::size_t kRandomBytes = 24 * 8 + 4 + 8;
// Before it, a fresh game's unit values (each player's flag word, hero kills and empty kill
// table) and its two empty tracking lists.
constexpr std::size_t kFreshUnitValuesBytes = kPlayerCount * 12 + 2 * 4;
// Before the random streams from version 5 on: each player's source mask and experience rate,
// and the empty table of heroes named.
constexpr std::size_t kSourceAndExperienceBytes = kPlayerCount * 6 + 4;
// Between those and the random streams from version 6 on: each player's empty hero list.
constexpr std::size_t kFreshHeroListBytes = kPlayerCount * 4;
// Between the hero lists and the random streams from version 7 on: the hour and the held flag.
constexpr std::size_t kDayClockBytes = 5;
// Between the hour and the random streams from version 8 on: each player's setup (an empty
// name's count, colour, race, team and observer flag).
constexpr std::size_t kFreshSetupBytes = kPlayerCount * 8;
// Between the setups and the random streams from version 9 on: each player's result and fielded
// flag.
constexpr std::size_t kFreshResultBytes = kPlayerCount * 2;
// Between the results and the random streams from version 10 on: the quests' next id and their
// two empty lists, the dialogs' next id, their empty list and every player's empty answer.
constexpr std::size_t kFreshScriptBytes = 3 * 4 + 2 * 4 + kPlayerCount * 8;
// Between the script's part and the random streams from version 11 on: each player's empty table
// of food listeners.
constexpr std::size_t kFreshStatListenerBytes = kPlayerCount * 4;
// Between the food listeners and the random streams from version 12 on: each player's empty table
// of availability listeners.
constexpr std::size_t kFreshAvailabilityListenerBytes = kPlayerCount * 4;
// Between the availability listeners and the random streams from version 13 on: each player's
// empty table of research counts.
constexpr std::size_t kFreshResearchCountBytes = kPlayerCount * 4;
// What follows the food listeners.
constexpr std::size_t kAfterStatListenersBytes =
    kFreshAvailabilityListenerBytes + kFreshResearchCountBytes + kRandomBytes;
constexpr std::size_t kAfterHeroListsBytes = kDayClockBytes + kFreshSetupBytes + kFreshResultBytes +
                                             kFreshScriptBytes + kFreshStatListenerBytes +
                                             kAfterStatListenersBytes;

// A word of a saved form replaced by a value no game could save.
struct Patch {
    const char* name;
    std::size_t at;
    std::uint32_t value;
};

// Each patched copy of the bytes is refused, and the game it is loaded into keeps its state.
void ExpectEveryPatchRefused(const std::vector<std::uint8_t>& good, const std::span<const Patch> patches) {
    for (const Patch& patch : patches) {
        std::vector<std::uint8_t> bytes = good;
        PutU32(bytes, patch.at, patch.value);
        Game game;
        testing::FillEveryField(game);
        const std::vector<std::uint8_t> before = SavedGameBytes(game);
        EXPECT_FALSE(LoadBytes(game, bytes)) << patch.name;
        EXPECT_EQ(SavedGameBytes(game), before) << patch.name;
    }
}

TEST(GameSave, FreshLayoutMatchesTheOffsetsBelow) {
    Game game;
    const std::vector<std::uint8_t> bytes = SavedGameBytes(game);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(kVersionAt), kGameStateVersion);
    EXPECT_EQ(u32(kPlayerCountAt), static_cast<std::uint32_t>(kPlayerCount));
    EXPECT_EQ(u32(kStatCountAt), kPlayerStatCount);
    EXPECT_EQ(u32(kAllianceCountAt), kAllianceKinds);
    EXPECT_EQ(u32(kSelectionCountAt), 0u);
}

TEST(GameSave, BadInputIsRefusedAndLeavesThePreviousState) {
    const std::vector<std::uint8_t> fresh = SavedGameBytes(Game());
    // The unit values and the tracking lists are counted back from the sources, rates and named
    // heroes before the random streams at the end.
    const std::size_t tail =
        fresh.size() - kAfterHeroListsBytes - kFreshHeroListBytes - kSourceAndExperienceBytes;
    const Patch cases[] = {
        {"version 0", kVersionAt, 0},
        {"version from the future", kVersionAt, kGameStateVersion + 1},
        {"day listener codes beyond the range", kDayListenerCountAt, 3},
        {"player count 17", kPlayerCountAt, kPlayerCount + 1},
        {"player count 15", kPlayerCountAt, kPlayerCount - 1},
        {"stat count 17", kStatCountAt, kPlayerStatCount + 1},
        {"gold beyond its cap", kGoldAt, static_cast<std::uint32_t>(kMaxGoldOrLumber) + 1},
        {"alliance kinds 4", kAllianceCountAt, kAllianceKinds + 1},
        {"type codes beyond the limit", kTypeCountsAt, TypeCounts::kMaxCodes + 1},
        {"type codes beyond the bytes", kTypeCountsAt, 1000},
        {"selection of 13", kSelectionCountAt, Selection::kMaxUnits + 1},
        {"selection count past the end", kSelectionCountAt, 0xFFFFFFFFu},
        {"destructables beyond the limit", tail - 4, TrackedHandles::kMaxHandles + 1},
        {"structures beyond the bytes", tail - 8, 1000},
        {"kills beyond the limit", tail - 12, TypeCounts::kMaxCodes + 1},
        {"negative hero kills", tail - 16, 0xFFFFFFFFu},
        {"heroes named beyond the bytes", tail + kSourceAndExperienceBytes - 4, 1000},
        {"a hero list beyond its limit", tail + kSourceAndExperienceBytes, Player::kMaxHeroes + 1},
        {"a hero list beyond the bytes", tail + kSourceAndExperienceBytes + kFreshHeroListBytes - 4, 1000},
    };
    ExpectEveryPatchRefused(fresh, cases);

    std::vector<std::uint8_t> badState = fresh;
    badState.at(kPlayerStateAt) = 3;
    Game game;
    EXPECT_FALSE(LoadBytes(game, badState));
}

TEST(GameSave, AFirstVersionSaveLoadsWithAnOpenGrid) {
    Game sized;
    sized.Vision().SizeToMap(0, 0, 4, 4);
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 1);
    // The random streams, the unit values, then the open grid's counts, corner and cell count.
    bytes.resize(bytes.size() - kAfterHeroListsBytes - kFreshHeroListBytes - kSourceAndExperienceBytes -
                 kFreshUnitValuesBytes - 5 * 4);
    ASSERT_TRUE(LoadBytes(sized, bytes));
    EXPECT_TRUE(sized.Vision().IsOpen());
}

// A fourth-version save has no source masks, rates or named heroes: they load at their defaults.
TEST(GameSave, AFourthVersionSaveLoadsWithTheDefaultRates) {
    Game filled;
    testing::FillEveryField(filled);
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 4);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(
        randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes + kFreshResearchCountBytes +
                                               kSourceAndExperienceBytes + kFreshHeroListBytes +
                                               kDayClockBytes + kFreshSetupBytes + kFreshResultBytes +
                                               kFreshScriptBytes + kFreshStatListenerBytes),
        randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    EXPECT_EQ(filled.GetPlayer(5)->SourceMask(), 0u);
    EXPECT_EQ(filled.GetPlayer(5)->ExperienceRate(), 1.0f);
    EXPECT_EQ(filled.ChooseHeroProperName(CodeFromString("Hpal")), 0);
}

// A fifth-version save has no hero lists: the players start with none.
TEST(GameSave, AFifthVersionSaveLoadsWithEmptyHeroLists) {
    Game filled;
    testing::FillEveryField(filled);
    ASSERT_FALSE(filled.GetPlayer(5)->Heroes().empty());
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 5);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes +
                                                       kFreshResearchCountBytes + kFreshHeroListBytes +
                                                       kDayClockBytes + kFreshSetupBytes + kFreshResultBytes +
                                                       kFreshScriptBytes + kFreshStatListenerBytes),
                randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    EXPECT_TRUE(filled.GetPlayer(5)->Heroes().empty());
}

// A sixth-version save has no time of day: the clock starts as a new game's, running.
TEST(GameSave, ASixthVersionSaveLoadsWithANewGamesClock) {
    Game filled;
    testing::FillEveryField(filled);
    ASSERT_TRUE(filled.Clock().Held());
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 6);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(
        randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes + kFreshResearchCountBytes +
                                               kDayClockBytes + kFreshSetupBytes + kFreshResultBytes +
                                               kFreshScriptBytes + kFreshStatListenerBytes),
        randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    EXPECT_EQ(filled.TimeOfDay(), Game().TimeOfDay());
    EXPECT_FALSE(filled.Clock().Held());
}

// A seventh-version save has no setup: every player takes its number's colour, no race or team
// and no name.
TEST(GameSave, ASeventhVersionSaveLoadsWithTheNumbersColours) {
    Game filled;
    testing::FillEveryField(filled);
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 7);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(randomAt - static_cast<std::ptrdiff_t>(
                               kFreshAvailabilityListenerBytes + kFreshResearchCountBytes + kFreshSetupBytes +
                               kFreshResultBytes + kFreshScriptBytes + kFreshStatListenerBytes),
                randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    const Player& player = *filled.GetPlayer(5);
    EXPECT_EQ(player.Colour(), 5);
    EXPECT_EQ(player.Race(), 0);
    EXPECT_EQ(player.Team(), kNoPlayerTeam);
    EXPECT_FALSE(player.IsObserver());
    EXPECT_TRUE(player.Name().empty());
}

// An eighth-version save has no results: every player is undecided and has fielded nothing.
TEST(GameSave, AnEighthVersionSaveLoadsWithUndecidedResults) {
    Game filled;
    testing::FillEveryField(filled);
    ASSERT_EQ(filled.GetPlayer(0)->Result(), GameOutcome::kWon);
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 8);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes +
                                                       kFreshResearchCountBytes + kFreshResultBytes +
                                                       kFreshScriptBytes + kFreshStatListenerBytes),
                randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    for (int p = 0; p < kPlayerCount; ++p) {
        EXPECT_EQ(filled.GetPlayer(p)->Result(), GameOutcome::kUndecided) << p;
        EXPECT_FALSE(filled.GetPlayer(p)->HasFielded()) << p;
    }
}

// A ninth-version save has no quests or dialogs: a loaded game holds none.
TEST(GameSave, ANinthVersionSaveLoadsWithoutQuestsOrDialogs) {
    Game filled;
    testing::FillEveryField(filled);
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 9);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(
        randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes + kFreshResearchCountBytes +
                                               kFreshScriptBytes + kFreshStatListenerBytes),
        randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    EXPECT_TRUE(filled.Quests().Book().quests.empty());
    EXPECT_EQ(filled.Dialogs().ShownTo(1), nullptr);
    EXPECT_EQ(filled.Quests().CreateQuest(), 1u);
}

// A tenth-version save has no food listeners: a loaded player holds none, and a queue that waited
// for food looks again by its own check.
TEST(GameSave, ATenthVersionSaveLoadsWithoutFoodListeners) {
    Game filled;
    testing::FillEveryField(filled);
    ASSERT_TRUE(filled.GetPlayer(5)->StatListeners().Has(kStatSupplyUsed));
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 10);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes +
                                                       kFreshResearchCountBytes + kFreshStatListenerBytes),
                randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    for (int p = 0; p < kPlayerCount; ++p)
        EXPECT_TRUE(filled.GetPlayer(p)->StatListeners().Codes().empty()) << p;
}

// An eleventh-version save has no availability listeners: a loaded player holds none.
TEST(GameSave, AnEleventhVersionSaveLoadsWithoutAvailabilityListeners) {
    Game filled;
    filled.GetPlayer(3)->AvailabilityListeners().Add(kPlayerAvailabilityChanged, 0, {9, 4});
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 11);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(
        randomAt - static_cast<std::ptrdiff_t>(kFreshAvailabilityListenerBytes + kFreshResearchCountBytes),
        randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    for (int p = 0; p < kPlayerCount; ++p)
        EXPECT_TRUE(filled.GetPlayer(p)->AvailabilityListeners().Codes().empty()) << p;
}

// A twelfth-version save has no research counts: a loaded player counts none.
TEST(GameSave, ATwelfthVersionSaveLoadsWithoutResearchCounts) {
    Game filled;
    filled.GetPlayer(3)->BeginResearch(CodeFromString("Rkrg"));
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    PutU32(bytes, kVersionAt, 12);
    const auto randomAt = bytes.end() - static_cast<std::ptrdiff_t>(kRandomBytes);
    bytes.erase(randomAt - static_cast<std::ptrdiff_t>(kFreshResearchCountBytes), randomAt);
    ASSERT_TRUE(LoadBytes(filled, bytes));
    EXPECT_EQ(filled.GetPlayer(3)->ResearchCount(CodeFromString("Rkrg")), 0);
}

// The research counts end the game state: one saved comes back, and a count of codes beyond the
// table's limit or its bytes is refused.
TEST(GameSave, AResearchCountComesBackAndTooManyCodesAreRefused) {
    Game game;
    const TypeCode blades = CodeFromString("Rkrg");
    game.GetPlayer(kPlayerCount - 1)->BeginResearch(blades);
    game.GetPlayer(kPlayerCount - 1)->BeginResearch(blades);
    const std::vector<std::uint8_t> good = SavedGameBytes(game);
    // code count, code, count
    const std::size_t tableAt = good.size() - kRandomBytes - 12;
    const Patch cases[] = {
        {"codes beyond the limit", tableAt, TypeCounts::kMaxCodes + 1},
        {"two codes beyond the bytes", tableAt, 2},
    };
    Game loaded;
    ASSERT_TRUE(LoadBytes(loaded, good));
    EXPECT_EQ(loaded.GetPlayer(kPlayerCount - 1)->ResearchCount(blades), 2);
    ExpectEveryPatchRefused(good, cases);
}

// The availability listeners come before the research counts: one saved comes back, and a code
// outside the table's one code is refused.
TEST(GameSave, AnAvailabilityListenerComesBackAndAnotherCodeIsRefused) {
    Game game;
    game.GetPlayer(kPlayerCount - 1)->AvailabilityListeners().Add(kPlayerAvailabilityChanged, 0, {7, 2});
    const std::vector<std::uint8_t> good = SavedGameBytes(game);
    // code count, code, subscription count, index, serial, value
    const std::size_t tableAt = good.size() - kRandomBytes - kFreshResearchCountBytes - 24;
    const Patch cases[] = {
        {"a unit event code", tableAt + 4, kPlayerUnitSelected},
        {"two codes beyond the bytes", tableAt, 2},
    };
    Game loaded;
    ASSERT_TRUE(LoadBytes(loaded, good));
    EXPECT_TRUE(
        loaded.GetPlayer(kPlayerCount - 1)->AvailabilityListeners().Has(kPlayerAvailabilityChanged, {7, 2}));
    ExpectEveryPatchRefused(good, cases);
}

// The last player's food listeners come just before the availability listeners: a statistic that
// has none, or a statistic listed without a subscription, is refused.
TEST(GameSave, AFoodListenerNoGameCouldHaveIsRefused) {
    Game game;
    game.GetPlayer(kPlayerCount - 1)->StatListeners().Add(kStatSupplyUsed, 0xD01C1, {7, 2});
    const std::vector<std::uint8_t> good = SavedGameBytes(game);
    // code count, code, subscription count, index, serial, value
    const std::size_t tableAt = good.size() - kAfterStatListenersBytes - 24;
    const Patch cases[] = {
        {"the gold statistic", tableAt + 4, kStatGold},
        {"two statistics beyond the bytes", tableAt, 2},
        {"a statistic without subscriptions", tableAt + 8, 0},
    };
    Game loaded;
    ASSERT_TRUE(LoadBytes(loaded, good));
    EXPECT_TRUE(loaded.GetPlayer(kPlayerCount - 1)->StatListeners().Has(kStatSupplyUsed, {7, 2}));
    ExpectEveryPatchRefused(good, cases);
}

// The quests and dialogs a filled game saves, each value no game could give patched in.
TEST(GameSave, QuestsAndDialogsNoGameCouldHaveAreRefused) {
    Game filled;
    testing::FillQuestsAndDialogs(filled);
    const std::vector<std::uint8_t> good = SavedGameBytes(filled);
    // Counted from the front of the quests' part: the next id (6), the count, one quest (id 2,
    // flags, the title of 13 bytes, the description of 25, the icon of 14, two items (ids 3, 4)).
    const std::size_t questsAt = good.size() - kAfterStatListenersBytes - kFreshStatListenerBytes - [&] {
        Game fresh;
        testing::FillQuestsAndDialogs(fresh);
        platform::objects::MemoryStream tail;
        StateWriter writer(tail);
        GameQuests::Transfer(writer, std::as_const(fresh).Quests());
        ScriptDialogs::Transfer(writer, std::as_const(fresh).Dialogs());
        return static_cast<std::size_t>(tail.Length());
    }();
    const std::size_t questAt = questsAt + 8;
    const std::size_t titleAt = questAt + 8;
    const Patch cases[] = {
        {"a quest id of 0", questAt, 0},
        {"a quest id past the next one", questAt, 7},
        {"an item id given twice", titleAt + 4 + 13 + 4 + 25 + 4 + 14 + 4, 2},
        {"a flag no quest has", questAt + 4, 0x20},
        {"quests beyond the limit", questsAt + 4, GameQuests::kMaxQuests + 1},
        {"a title past the bytes left", titleAt, 0x00FFFFFFu},
        {"a title beyond the limit", titleAt, GameQuests::kMaxText + 1},
    };
    Game game;
    ASSERT_TRUE(LoadBytes(game, good));
    ExpectEveryPatchRefused(good, cases);
    std::vector<std::uint8_t> zero = good;
    zero.at(titleAt + 4) = 0;
    EXPECT_FALSE(LoadBytes(game, zero)) << "a zero byte inside a text";
    std::vector<std::uint8_t> answer = good;
    // The last player's answer ends the dialogs' part.
    PutU32(answer, good.size() - kAfterStatListenersBytes - kFreshStatListenerBytes - 8, 99);
    EXPECT_FALSE(LoadBytes(game, answer)) << "an answer to a dialog never given out";
}

// The last player's result comes before the quests and dialogs.
TEST(GameSave, AResultNoGameCouldHaveIsRefused) {
    const std::vector<std::uint8_t> good = SavedGameBytes(Game());
    const std::size_t resultAt =
        good.size() - kAfterStatListenersBytes - kFreshStatListenerBytes - kFreshScriptBytes - 2;
    const std::pair<std::size_t, std::uint8_t> cases[] = {{resultAt, 3}, {resultAt + 1, 2}};
    for (const auto& [at, value] : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes.at(at) = value;
        Game game;
        EXPECT_FALSE(LoadBytes(game, bytes)) << at - resultAt;
    }
}

// The last player's setup comes before the results; each value no setup could give is refused.
TEST(GameSave, ASetupNoGameCouldHaveIsRefused) {
    Game named;
    named.GetPlayer(kPlayerCount - 1)->SetName("ab");
    const std::vector<std::uint8_t> good = SavedGameBytes(named);
    // count, "ab", four bytes
    const std::size_t setupAt = good.size() - kAfterStatListenersBytes - kFreshStatListenerBytes -
                                kFreshScriptBytes - kFreshResultBytes - 10;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"a name longer than the limit", setupAt, static_cast<std::uint8_t>(kPlayerNameLimit + 1)},
        {"a terminator inside the name", setupAt + 5, 0},
        {"colour 16", setupAt + 6, kLastPlayerColour + 1},
        {"race 33", setupAt + 7, kLastPlayerRace + 1},
        {"team 13", setupAt + 8, kNoPlayerTeam + 1},
        {"observer flag 2", setupAt + 9, 2},
    };
    Game game;
    ASSERT_TRUE(LoadBytes(game, good));
    EXPECT_EQ(game.GetPlayer(kPlayerCount - 1)->Name(), "ab");
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes.at(c.at) = c.value;
        EXPECT_FALSE(LoadBytes(game, bytes)) << c.name;
    }
}

TEST(GameSave, ASetNameIsCutAtItsTerminatorAndItsLimit) {
    Player player(3);
    player.SetName(std::string_view("Ann\0Bob", 7));
    EXPECT_EQ(player.Name(), "Ann");
    player.SetName(std::string(40, 'x'));
    EXPECT_EQ(player.Name().size(), kPlayerNameLimit);
    player.SetTeam(40);
    EXPECT_EQ(player.Team(), kNoPlayerTeam) << "past the teams: none";
}

TEST(GameSave, AHeroStateNoHeroCanHaveIsRefused) {
    Game game;
    game.GetPlayer(kPlayerCount - 1)->AddHero({CodeFromString("Hpal"), 1, 1});
    std::vector<std::uint8_t> bytes = SavedGameBytes(game);
    // The last player's one hero: three words, then its state.
    bytes.at(bytes.size() - kAfterHeroListsBytes - 1) = static_cast<std::uint8_t>(HeroState::kNotListed);
    Game loaded;
    EXPECT_FALSE(LoadBytes(loaded, bytes));
}

TEST(GameSave, AnExperienceRateThatIsNoNumberIsRefused) {
    std::vector<std::uint8_t> bytes = SavedGameBytes(Game());
    // The first player's rate follows its source mask.
    const std::size_t rateAt =
        bytes.size() - kAfterHeroListsBytes - kFreshHeroListBytes - kSourceAndExperienceBytes + 2;
    PutU32(bytes, rateAt, 0x7FC00000u);
    Game game;
    EXPECT_FALSE(LoadBytes(game, bytes));
}

TEST(GameSave, TrackedHandlesOutOfHandleOrderAreRefused) {
    Game tracked;
    tracked.TrackStructure({1, 1}, false);
    tracked.TrackStructure({2, 1}, false);
    std::vector<std::uint8_t> bytes = SavedGameBytes(tracked);
    const std::size_t secondIndexAt =
        bytes.size() - kAfterHeroListsBytes - kFreshHeroListBytes - kSourceAndExperienceBytes - 4 - 8;
    PutU32(bytes, secondIndexAt, 0);
    Game game;
    EXPECT_FALSE(LoadBytes(game, bytes));
}

TEST(GameSave, ALeavingObjectLeavesItsTrackingList) {
    Game game;
    game.TrackStructure({5, 1}, false);
    game.TrackStructure({3, 1}, false);
    game.TrackStructure({5, 1}, false);
    EXPECT_EQ(game.Structures().Handles(), (std::vector<ObjectHandle>{{3, 1}, {5, 1}}))
        << "in handle order, once";
    game.TrackStructure({3, 1}, true);
    game.ForgetUnit({5, 1});
    EXPECT_TRUE(game.Structures().Handles().empty());
    game.TrackDestructable({4, 2}, false);
    game.TrackDestructable({4, 2}, true);
    EXPECT_TRUE(game.Destructables().Handles().empty());
}

// Each kind of draw the streams make: plain steps, dice, and many dice, whose normal value leaves
// the second half of its pair for the next normal draw of any synchronized stream.
std::vector<float> Draws(Game& game) {
    GameRandom& random = game.Random();
    std::vector<float> out;
    for (std::uint32_t n = 0; n < 3; ++n) {
        out.push_back(random.RandomFloatInRange(n));
        out.push_back(random.RollDice(n + 5, 3, 6, 1, 1.0f));
        out.push_back(random.RollDice(n + 9, 40, 8, 0, 1.0f));
    }
    return out;
}

TEST(GameSave, TheRandomStreamsGoOnWhereTheSavedGameStopped) {
    Game saved;
    saved.Random().SeedAll(77);
    Draws(saved);
    // A pair's second half waits in the shared cache at the save.
    saved.Random().RollDice(2, 40, 8, 0, 1.0f);
    const std::vector<std::uint8_t> bytes = SavedGameBytes(saved);
    const std::vector<float> wanted = Draws(saved);

    Game loaded;
    ASSERT_TRUE(LoadBytes(loaded, bytes));
    EXPECT_EQ(Draws(loaded), wanted) << "a reseeded or unsaved stream draws other values";
}

TEST(GameSave, ARandomStateNoStreamCanHaveIsRefused) {
    Game saved;
    saved.Random().SeedAll(5);
    std::vector<std::uint8_t> bytes = SavedGameBytes(saved);
    // Stream 0's offsets word: a byte past its table.
    PutU32(bytes, bytes.size() - kRandomBytes + 4, 0xFC000000u);
    Game game;
    game.Random().SeedAll(9);
    const std::vector<std::uint8_t> before = SavedGameBytes(game);
    EXPECT_FALSE(LoadBytes(game, bytes));
    EXPECT_EQ(SavedGameBytes(game), before);
}

TEST(GameSave, EveryTruncationFails) {
    Game full;
    testing::FillEveryField(full);
    const std::vector<std::uint8_t> bytes = SavedGameBytes(full);
    const std::uint32_t freshHash = Game().StateHash();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Game game;
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(LoadBytes(game, cut)) << "length " << length;
        ASSERT_EQ(game.StateHash(), freshHash) << "length " << length;
    }
}

// Loads refuse what no game could have saved, so that every state that loads saves back to the
// same bytes.
TEST(GameSave, NonCanonicalContentIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Game&)> build;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // The first player's selection starts right after its two empty type-count tables.
    const std::size_t firstUnitAt = kSelectionCountAt + 4;
    const Case cases[] = {
        {"selection keys out of order",
         [](Game& g) {
             g.GetPlayer(0)->GetSelection().Add({1, 1}, 1);
             g.GetPlayer(0)->GetSelection().Add({2, 1}, 2);
         },
         [&](std::vector<std::uint8_t>& b) { PutU32(b, firstUnitAt + 8, 5); }},
        {"selected twice",
         [](Game& g) {
             g.GetPlayer(0)->GetSelection().Add({1, 1}, 1);
             g.GetPlayer(0)->GetSelection().Add({2, 1}, 1);
         },
         [&](std::vector<std::uint8_t>& b) { PutU32(b, firstUnitAt + 12, 1); }},
        {"no unit selected",
         [](Game& g) {
             g.GetPlayer(0)->GetSelection().Add({1, 1}, 1);
         },
         [&](std::vector<std::uint8_t>& b) {
             PutU32(b, firstUnitAt, 0xFFFFFFFFu);
             PutU32(b, firstUnitAt + 4, 0xFFFFFFFFu);
         }},
        {"active key of no subgroup",
         [](Game& g) {
             g.GetPlayer(0)->GetSelection().Add({1, 1}, 1);
         },
         [&](std::vector<std::uint8_t>& b) { PutU32(b, firstUnitAt + 12, 2); }},
        {"type count of zero", [](Game& g) { g.GetPlayer(0)->AddTypeCount1(CodeFromString("hfoo")); },
         [&](std::vector<std::uint8_t>& b) { PutU32(b, kTypeCountsAt + 8, 0); }},
        {"day listener of a foreign code",
         [](Game& g) {
             g.DayListeners().Add(kEventDayBegins, 0, {1, 1});
         },
         [](std::vector<std::uint8_t>& b) { PutU32(b, kDayListenerCountAt + 4, kEventDayBegins - 1); }},
        {"an hour past the day's end", [](Game&) {},
         [](std::vector<std::uint8_t>& b) { PutU32(b, b.size() - kAfterHeroListsBytes, 0x41C00000u); }},
        {"an hour that is no number", [](Game&) {},
         [](std::vector<std::uint8_t>& b) { PutU32(b, b.size() - kAfterHeroListsBytes, 0x7FC00000u); }},
        {"a negative hour", [](Game&) {},
         [](std::vector<std::uint8_t>& b) { PutU32(b, b.size() - kAfterHeroListsBytes, 0xBF800000u); }},
        {"a held flag of 2", [](Game&) {},
         [](std::vector<std::uint8_t>& b) { b.at(b.size() - kAfterHeroListsBytes + 4) = 2; }},
    };
    for (const Case& c : cases) {
        Game game;
        c.build(game);
        std::vector<std::uint8_t> bytes = SavedGameBytes(game);
        ASSERT_TRUE(LoadBytes(game, bytes)) << c.name << " before spoiling";
        c.spoil(bytes);
        Game target;
        EXPECT_FALSE(LoadBytes(target, bytes)) << c.name;
    }
}

}  // namespace
}  // namespace tessera
