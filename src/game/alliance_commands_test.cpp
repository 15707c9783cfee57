// The alliance commands as the session delivers them: what each changes, and the fields that
// make a peer's command change nothing.
#include "game/alliance_commands.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/game_context.h"
#include "game/game.h"
#include "object/command_message.h"

namespace tessera {
namespace {

namespace af = alliance_flags;

// Runs each test on a fresh game whose players 0 to 3 own 300 gold and 100 lumber. Players 0 to 2
// are in play and player 3 has left; the higher slots are not set up and serve as the empty ones.
struct AllianceCommandTest : ::testing::Test {
    void SetUp() override {
        game = StartGame();
        for (int p = 0; p < 4; ++p) {
            game->GetPlayer(p)->SetPlayingState(PlayingState::kPlaying);
            game->GetPlayer(p)->AddResource(kStatGold, 300);
            game->GetPlayer(p)->AddResource(kStatLumber, 100);
        }
        // Set after the loop, which marks all four as playing. Player 3 keeps its resources, so a
        // gift from it can fail only on its playing state.
        game->GetPlayer(3)->SetPlayingState(PlayingState::kLeft);
        // The count is static and outlives a game, so drops from an earlier test would otherwise
        // show up in this one.
        ResetDroppedAllianceCommands();
    }
    void TearDown() override {
        // EndGame reads and clears the game's entries in the context, so it runs while the context
        // still exists.
        EndGame();
        DestroyGameContext();
    }

    // Sends the flags through the handler, not straight to ApplyAllianceFlags, so the payload
    // reading and the drop count are tested too. Returns the handler's result.
    int Deliver(const std::uint8_t from, const std::uint8_t slot, const std::uint32_t flags) {
        CommandMessage message(action::kPlayerRelations);
        message.player = from;
        *message.PayloadAs<SlotWordPayload>() = {slot, flags};
        return OnAllianceCommand(0, &message);
    }
    int Gift(const std::uint8_t from, const std::uint8_t slot, const std::int32_t gold,
             const std::int32_t lumber) {
        CommandMessage message(action::kPlayerAmounts);
        message.player = from;
        *message.PayloadAs<SlotAmountsPayload>() = {slot, gold, lumber};
        return OnAllianceCommand(0, &message);
    }
    // Whole units, as commands carry them: a stat of 1800 reads 180, and a remainder in tenths is
    // cut off.
    std::int32_t Gold(const int p) const { return game->GetPlayer(p)->Stat(kStatGold) / 10; }
    std::int32_t Lumber(const int p) const { return game->GetPlayer(p)->Stat(kStatLumber) / 10; }

    Game* game = nullptr;
};

TEST_F(AllianceCommandTest, TheFlagsSetEachAllianceOfThePairAndTheDialogOptionOfTheSender) {
    Deliver(0, 2, af::kAllied | af::kSharedVision | af::kDialogOption);
    const Player& sender = *game->GetPlayer(0);
    EXPECT_TRUE(sender.Grants(Alliance::kFriendly, 2));
    EXPECT_TRUE(sender.Grants(Alliance::kSharedVision, 2));
    EXPECT_FALSE(sender.Grants(Alliance::kSharedControl, 2));
    EXPECT_EQ(AllianceFlagsToward(sender, 2), af::kAllied | af::kSharedVision | af::kDialogOption);
    EXPECT_FALSE(game->GetPlayer(2)->Grants(Alliance::kFriendly, 0)) << "only the sender's side changes";

    // The second word names shared control alone, so it must also take back the alliance, the
    // vision and the dialog option set above.
    Deliver(0, 2, af::kSharedControl);
    EXPECT_EQ(AllianceFlagsToward(sender, 2), af::kSharedControl);
    EXPECT_EQ(DroppedAllianceCommands(), 0u);
}

// Each case breaks one rule and keeps the others, so its refusal points to that rule. The state
// hash shows that nothing changed, and the drop count that the command was refused rather than
// applied without effect.
TEST_F(AllianceCommandTest, ACommandWithAnyBadFieldChangesNothing) {
    struct Case {
        const char* what;
        std::uint8_t from;
        std::uint8_t slot;
        std::uint32_t flags;
        bool locked;
    };
    const Case cases[] = {
        {"the sender itself", 1, 1, af::kAllied, false},
        {"a slot past the playing ones", 1, 12, af::kAllied, false},
        {"no slot", 1, kNoPlayerSlot, af::kAllied, false},
        {"an empty slot", 1, 7, af::kAllied, false},
        {"a sender who left", 3, 1, af::kAllied, false},
        {"a sender past the playing slots", 15, 1, af::kAllied, false},
        {"an unknown flag", 1, 2, af::kAllied | 0x80, false},
        {"part of the allied bits", 1, 2, 0x03, false},
        {"locked alliances", 1, 2, af::kAllied, true},
    };
    for (const Case& c : cases) {
        // Set before the hash is taken, because the settings word is part of the hashed state.
        // Only the last case locks the alliances.
        game->SetSetting(kSettingAlliancesLocked, c.locked);
        const std::uint32_t hash = game->StateHash();
        const std::uint32_t dropped = DroppedAllianceCommands();
        // A refused command still returns 1: it was handled, though it changed nothing.
        EXPECT_EQ(Deliver(c.from, c.slot, c.flags), 1) << c.what;
        EXPECT_EQ(game->StateHash(), hash) << c.what;
        EXPECT_EQ(DroppedAllianceCommands(), dropped + 1) << c.what;
    }
}

TEST_F(AllianceCommandTest, AGiftMovesWhatTheGiverOwnsAndNothingIsMadeOrLost) {
    Gift(0, 1, 120, 30);
    EXPECT_EQ(Gold(0), 180);
    EXPECT_EQ(Gold(1), 420);
    EXPECT_EQ(Lumber(0), 70);
    EXPECT_EQ(Lumber(1), 130);
    // More than the giver owns moves what it owns; a huge amount does not overflow.
    Gift(0, 2, 2'000'000'000, 0);
    // The 180 gold left after the first gift bounds the move, which takes player 2 from 300 to
    // 480.
    EXPECT_EQ(Gold(0), 0);
    EXPECT_EQ(Gold(2), 480);
    // The receiver is full: what does not fit stays with the giver.
    game->GetPlayer(2)->SetStat(kStatLumber, kMaxGoldOrLumber - 50);
    // Of the 1000 tenths asked for, player 1 owns 1300 but player 2 has room for only 50, so 50
    // move.
    Gift(1, 2, 0, 100);
    EXPECT_EQ(game->GetPlayer(2)->Stat(kStatLumber), kMaxGoldOrLumber);
    // In tenths: 100 lumber at the start and 30 from the first gift make 1300.
    EXPECT_EQ(game->GetPlayer(1)->Stat(kStatLumber), 1300 - 50);
}

// Covers the amounts, the two slots and the two transfer settings, again by comparing the state
// hash around each gift.
TEST_F(AllianceCommandTest, AGiftTheSettingsForbidOrWithBadFieldsChangesNothing) {
    struct Case {
        const char* what;
        std::uint8_t from;
        std::uint8_t slot;
        std::int32_t gold;
        std::int32_t lumber;
        std::uint32_t settings;
    };
    const Case cases[] = {
        {"a negative amount takes nothing", 0, 1, -50, 0, 0},
        {"a negative second amount", 0, 1, 10, -1, 0},
        {"to the giver", 0, 0, 10, 0, 0},
        {"to an empty slot", 0, 9, 10, 0, 0},
        {"past the playing slots", 0, 200, 10, 0, 0},
        {"transfers forbidden", 0, 1, 10, 0, kSettingNoResourceTransfers},
        {"to a non-ally under allies only", 0, 1, 10, 0, kSettingTransfersToAlliesOnly},
        {"from a player who left", 3, 1, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Clears every setting first, so a case runs under its own bit alone and not under one
        // left by the case before. Both calls must precede the hash, which includes the settings.
        game->SetSetting(0xFFFFFFFFu, false);
        game->SetSetting(c.settings, c.settings != 0);
        const std::uint32_t hash = game->StateHash();
        Gift(c.from, c.slot, c.gold, c.lumber);
        EXPECT_EQ(game->StateHash(), hash) << c.what;
    }
    game->SetSetting(0xFFFFFFFFu, false);
    game->SetSetting(kSettingTransfersToAlliesOnly, true);
    // The giver's own flags toward the receiver are enough: player 1 never allies with player 0.
    // As the refused gifts moved nothing, player 1 still has 300 gold and ends at 310.
    Deliver(0, 1, af::kAllied);
    Gift(0, 1, 10, 0);
    EXPECT_EQ(Gold(1), 310) << "an ally may receive under allies only";
}

}  // namespace
}  // namespace tessera
