/*
 * Checks the rules of a game start one at a time, mostly by running a table of cases through a
 * single function and comparing the result with the expected value in the same row. The rules for
 * modes, seeds, alliances, seats and pausing need no session, so plain values stand in for what
 * one would deliver. Two tests go further: the names of saved seats pass through a real Game that
 * is saved and loaded again, and the pause rule gets render devices whose BeginFrame answer is
 * fixed. The cases share no state, so they hold in whatever order they run.
 */
#include "ui/frontend/start/game_start_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "gfx/null_render_device.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "platform/objects/memory_stream.h"

namespace tessera::frontend {
namespace {

TEST(GameStartRules, TheEntryAndTheProviderChooseTheMode) {
    struct Case {
        std::uint32_t flags;
        std::uint32_t mode;
        TypeCode provider;
        std::uint32_t expected;
    };
    const TypeCode loop = net_names::kProviderLoop;
    const TypeCode online = net_names::kProviderOnline;
    // Flags 0x200 mark a saved game and 0x100 a replay. The row with 0x300 sets both and expects
    // the saved game, so that bit has to be tested first. The provider matters just in the rows
    // without flags, where a custom game becomes the online mode and an arranged one stays as it
    // is.
    const Case cases[] = {
        {0x200, kModeCustom, loop, kModeSavedGame},   {0x300, kModeArranged, online, kModeSavedGame},
        {0x100, kModeCustom, loop, kModeReplay},      {0x100, kModeCustom, online, kModeReplay},
        {0, kModeCustom, online, kModeOnlineCustom},  {0, kModeArranged, online, kModeArranged},
        {0, kModeArranged, loop, kModeArranged},      {0, kModeCustom, loop, kModeCustom},
    };
    for (const Case& c : cases) {
        GameDescription d;
        d.gameFlags = c.flags;
        EXPECT_EQ(ChooseStartMode(d, c.mode, c.provider), c.expected) << c.flags << " " << c.mode;
    }
}

MapPlayers ThreePlayerMap() {
    MapPlayers map;
    // Controller 2 is what ReadMapPlayers gives an entry that seats nobody. Setting it everywhere
    // first leaves the three entries filled below as the map's only seats.
    for (auto& p : map.players) p.controller = 2;
    for (std::uint8_t p = 0; p < 3; ++p) map.players[p] = {0, p, p, 1};
    return map;
}

TEST(GameStartRules, ArrangedListsGiveTheSameColoursForTheSameSeed) {
    // The slots start at 1 while the records start at 0, so a mix-up of slot and record index
    // shows. The third player has no words, which a list must accept beside players that have
    // them.
    const std::vector<ArrangedPlayer> players = {{1, true, 0x1111, 4}, {2, true, 0x2222, 16}, {3, false, 0, 0}};
    const SetupSlotList first = BuildArrangedSetupList(ThreePlayerMap(), players);
    // Participants build the list each for themselves, so equal input has to give an equal list,
    // not merely a valid one.
    EXPECT_EQ(first, BuildArrangedSetupList(ThreePlayerMap(), players));
    EXPECT_TRUE(IsValidSetupSlotList(first));
    ASSERT_EQ(first.records.size(), 3u);
    EXPECT_EQ(first.records[0].race, 4);
    EXPECT_EQ(first.records[1].race, kRandomRace);  // 16 is no race a player may ask for
    EXPECT_EQ(first.records[1].team, 1);
    EXPECT_EQ(first.records[2].playerId, 3);

    // Other seed words shuffle differently somewhere, and the colours always stay unique.
    bool differs = false;
    // One changed word may happen to shuffle to the same colours, so a difference is gathered over
    // 39 words and not demanded of each. Validity is demanded of each list.
    for (std::uint32_t word = 1; word < 40; ++word) {
        std::vector<ArrangedPlayer> others = players;
        others[0].first = word;
        const SetupSlotList list = BuildArrangedSetupList(ThreePlayerMap(), others);
        EXPECT_TRUE(IsValidSetupSlotList(list));
        for (std::uint32_t i = 0; i < 3; ++i) differs |= list.records[i].colour != first.records[i].colour;
    }
    EXPECT_TRUE(differs);
}

TEST(GameStartRules, TheFixedSeedSettingIgnoresTheList) {
    EXPECT_EQ(GameSeedOf(kSettingFixedSeed, 1234), CodeFromString("qrlx"));
    // The default settings lack the fixed-seed bit, so the list's 1234 comes through unchanged.
    EXPECT_EQ(GameSeedOf(kDefaultGameSettings, 1234), 1234u);
}

// Players that take part on one team ally: freely (allied and sharing vision) unless the map
// fixes the alliances, when the team's force says which kinds its players grant each other.
TEST(GameStartRules, TeamsAllyByTheirForcesFlagsWhenTheMapFixesThem) {
    struct Case {
        const char* what;
        bool fixed;
        std::vector<std::uint32_t> forces;
        std::uint8_t firstTeam;
        std::uint8_t secondTeam;
        bool secondPlays;
        bool allied;
        bool vision;
        bool control;
    };
    // With fixed alliances the bits work independently: 0x8 | 0x10 shares vision and control
    // without allying, while 0x1F contains 0x1, 0x8 and 0x10 and so grants all three. A list of
    // one force knows team 0 only, so two players on team 1 get nothing. Free alliances never
    // grant shared control.
    const Case cases[] = {
        {"free alliances", false, {}, 0, 0, true, true, true, false},
        {"free, other teams", false, {}, 0, 1, true, false, false, false},
        {"free, one does not play", false, {}, 0, 0, false, false, false, false},
        {"free, team 12 is no team", false, {}, kNoTeam, kNoTeam, true, false, false, false},
        {"fixed, an allied force", true, {kForceAllied}, 0, 0, true, true, false, false},
        {"fixed, vision, control", true, {0x8 | kForceSharedControl}, 0, 0, true, false, true, true},
        {"fixed, every kind", true, {0x1F | 0x8 | kForceSharedControl}, 0, 0, true, true, true, true},
        {"fixed, a team that is no force", true, {0x1F}, 1, 1, true, false, false, false},
        {"fixed, a force of no flags", true, {0}, 0, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Players 0 and 3 are the pair under test; the others keep the defaults, taking no part
        // and having no team.
        std::array<StartingPlayer, kMaxSetupSlots> players{};
        players[0] = {true, c.firstTeam};
        players[3] = {c.secondPlays, c.secondTeam};
        const TeamAlliances a = AlliancesOfTeams(players, c.forces, c.fixed);
        // Bit n of a player's mask stands for player n, so a grant between the two reads as 0x8 in
        // player 0's mask and 0x1 in player 3's. The lambda returns player 0's side and checks
        // that the other agrees. It uses EXPECT because an ASSERT cannot stand in a function that
        // returns a value.
        const auto granted = [](const std::array<std::uint16_t, kMaxSetupSlots>& kind) {
            EXPECT_EQ((kind[0] >> 3) & 1, kind[3] & 1) << "granted both ways";
            return ((kind[0] >> 3) & 1) != 0;
        };
        EXPECT_EQ(granted(a.allied), c.allied);
        EXPECT_EQ(granted(a.sharedVision), c.vision);
        EXPECT_EQ(granted(a.sharedControl), c.control);
    }
}

TEST(GameStartRules, TheCreatorRecordNamesTheHostAndItsSeat) {
    const PlayerInfo creator = CreatorRecordOf("A host with a long name", 3);
    EXPECT_STREQ(creator.name.data(), "A host with a lo") << "16 characters of the name";
    // This one is an ASSERT because the byte read next means something only when the length is 1.
    ASSERT_EQ(creator.textLength, 1);
    EXPECT_EQ(creator.text[0], 3);
    // Were seat 0 written as an empty text, it could not be told from a record that names no seat.
    EXPECT_EQ(CreatorRecordOf("Host", 0).textLength, 1) << "seat 0 is a byte too";
}

// Both sit down again in the seats their slots held: the host where its slot's record was, and a
// joining player where the save's join value says, the seat of the first player of another
// machine; a game that had nobody else gives the host's own seat, which no joining player can take.
TEST(GameStartRules, ASavedGamesHostAndGuestSitDownAgainInTheSeatsTheirSlotsHeld) {
    // No case has more than three records, so a result of 7 can come only from the fallback.
    constexpr std::uint8_t kFallback = 7;
    const SetupSlotRecord computer{.state = kSlotOccupied, .controller = kControllerComputer};
    const SetupSlotRecord host{.playerId = kHostSlot, .state = kSlotOccupied, .controller = kControllerHuman};
    const SetupSlotRecord joined{.playerId = 2, .state = kSlotOccupied, .controller = kControllerHuman};
    const SetupSlotRecord later{.playerId = 3, .state = kSlotOccupied, .controller = kControllerHuman};
    const SetupSlotRecord open{};
    struct Case {
        const char* what;
        std::vector<SetupSlotRecord> records;
        std::uint8_t seat;
        std::uint32_t joinValue;
    };
    // A seat is the index of a record, not a network slot. With three people the guests hold slots
    // 3 and 2 at seats 1 and 2, and the join value is 1, so seat order decides and not the lower
    // slot. In the first row no guest exists and the host's seat 1 serves for both results; with
    // neither host nor guest the join value is 0.
    const Case cases[] = {
        {"the first seat a computer's", {computer, host}, 1, 1},
        {"the host first", {host, computer}, 0, 0},
        {"a joined player before the host", {joined, open, host}, 2, 0},
        {"no seat of the host", {computer, joined, open}, kFallback, 1},
        {"two people", {host, computer, joined}, 0, 2},
        {"three people: the first guest's seat", {host, later, joined}, 0, 1},
        {"nobody's seat", {computer, open}, kFallback, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupSlotList saved;
        saved.records = c.records;
        EXPECT_EQ(SavedHostSeat(saved, kFallback), c.seat);
        EXPECT_EQ(SavedGuestSeat(saved), c.joinValue);
    }
    // Simply cutting the value to a byte would turn 300 into 44, and 256 into 0, which is a real
    // seat.
    const PlayerInfo far = JoinRequestRecordOf("Guest", 300);
    ASSERT_EQ(far.textLength, 1);
    EXPECT_EQ(static_cast<std::uint8_t>(far.text[0]), 0xFF) << "a value past one byte names no seat";
}

// The names a host knows a saved game's seats by are those its game state kept for the players of
// the slots the setup names, read back from the game's saved part.
TEST(GameStartRules, ASavedGamesSeatsAreKnownByTheNamesItsPlayersHad) {
    Game played;
    // Each pair is a player index and its network slot. Slots 2 and 3 are crossed against indices
    // 3 and 2, so looking names up by index instead of slot would swap bob and ann.
    const std::pair<int, std::uint8_t> seated[] = {{0, kHostSlot}, {2, 3}, {3, 2}};
    const char* const names[] = {"hal", "bob", "ann"};
    for (std::size_t n = 0; n < std::size(seated); ++n) {
        played.GetPlayer(seated[n].first)->SetSlotId(seated[n].second);
        played.GetPlayer(seated[n].first)->SetName(names[n]);
    }
    platform::objects::MemoryStream part;
    played.Save(part);
    platform::objects::MemoryStream in(part.Data(), part.Length());
    Game loaded;
    ASSERT_TRUE(loaded.Load(in));

    const auto human = [](const std::uint8_t id) {
        return SetupSlotRecord{.playerId = id, .state = kSlotOccupied, .controller = kControllerHuman};
    };
    SetupSlotList saved;
    // Seat 2 names slot 2, held by player 3, hence ann; seat 3 names slot 3, hence bob. The
    // computer's seat, the open one and the human of slot 9, which no player held, give empty
    // names but keep their places in the result.
    saved.records = {human(kHostSlot),
                     {.state = kSlotOccupied, .controller = kControllerComputer},
                     human(2),
                     human(3),
                     {.state = kSlotOpen},
                     human(9)};
    EXPECT_EQ(SavedNamesOfSeats(loaded, saved), (std::vector<std::string>{"hal", "", "ann", "bob", "", ""}));
}

TEST(GameStartRules, OnlyALocalGameWhoseDeviceCannotDrawStartsPaused) {
    // Only the answer of BeginFrame differs from the null device: 0 refuses the frame, 1 lets it
    // begin.
    class FrameDevice final : public NullRenderDevice {
      public:
        explicit FrameDevice(const int draws) : draws_(draws) {}
        int BeginFrame() override { return draws_; }

      private:
        int draws_;
    };
    FrameDevice refuses(0);
    FrameDevice draws(1);
    struct Case {
        RenderDevice* device;
        bool remote;
        bool paused;
    };
    const Case cases[] = {
        {&refuses, false, true}, {&refuses, true, false}, {&draws, false, false}, {nullptr, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(StartsPaused(c.device, c.remote), c.paused) << (c.device == &refuses) << c.remote;
    }
}

}  // namespace
}  // namespace tessera::frontend
