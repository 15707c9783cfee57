/*
 * Checks and applies a player's alliance flags toward another player and its gifts of gold and
 * lumber. OnAllianceCommand picks the payload by action id, hands its fields to one of the two
 * Apply functions and counts a drop when nothing was applied. Both Apply functions finish their
 * checks before the first write, so a refusal leaves no half-made change. The drop count lives
 * outside the Game and so stays out of its state hash.
 */
#include "game/alliance_commands.h"

#include <algorithm>

#include "game/game.h"
#include "game/player.h"
#include "object/command_message.h"

namespace tessera {
namespace {

namespace af = alliance_flags;

// Stats hold gold and lumber in tenths, commands carry whole units: 120 gold is 1200 in the stat.
constexpr std::int64_t kTenths = 10;

std::uint32_t& DropCount() {
    static std::uint32_t count = 0;
    return count;
}

bool IsSlot(const int index) {
    return index >= 0 && index < kPlayingSlotCount;
}

// The giver must be in play; the receiver must be a taken slot other than the giver's.
bool ArePartners(const Game& game, const int player, const int other) {
    // The range checks must come first: GetPlayer gives null for an index outside the player
    // table, and both results are dereferenced below.
    if (!IsSlot(player) || !IsSlot(other) || player == other) return false;
    const Player* const giver = game.GetPlayer(player);
    const Player* const receiver = game.GetPlayer(other);
    return giver->MayAct() && receiver->GetPlayingState() != PlayingState::kEmpty;
}

// The share of one resource that moves: what the giver owns and the receiver can hold.
std::int32_t Transferable(const Player& giver, const Player& receiver, const std::uint32_t stat,
                          const std::int32_t amount) {
    // Widened before the multiplication: 2'000'000'000 units are 20'000'000'000 tenths, which 32
    // bits cannot hold.
    const std::int64_t wanted = static_cast<std::int64_t>(amount) * kTenths;
    const std::int64_t owned = std::max(giver.Stat(stat), 0);
    const std::int64_t room = std::max<std::int64_t>(kMaxGoldOrLumber - receiver.Stat(stat), 0);
    // The result never exceeds owned, which came from a 32-bit stat, so the cast loses nothing.
    // That request from a giver with 1800 tenths moves 1800 if the receiver has the room.
    return static_cast<std::int32_t>(std::min({wanted, owned, room}));
}

}  // namespace

std::uint32_t AllianceFlagsToward(const Player& player, const int other) {
    std::uint32_t flags = 0;
    if (player.Grants(Alliance::kFriendly, other)) flags |= af::kAllied;
    if (player.Grants(Alliance::kSharedVision, other)) flags |= af::kSharedVision;
    if (player.Grants(Alliance::kSharedControl, other)) flags |= af::kSharedControl;
    if (player.HasFlag(kPlayerFlagAllianceOption)) flags |= af::kDialogOption;
    return flags;
}

bool ApplyAllianceFlags(Game& game, const int player, const int other, const std::uint32_t flags) {
    if (!ArePartners(game, player, other) || game.IsSettingSet(kSettingAlliancesLocked)) return false;
    if ((flags & ~af::kKnown) != 0) return false;
    const std::uint32_t allied = flags & af::kAllied;
    // The allied bits count only as a whole: 0x03 is neither 0 nor 0x1F and is refused.
    if (allied != 0 && allied != af::kAllied) return false;
    Player& sender = *game.GetPlayer(player);
    // Each grant is written whether its flag is set or not, so a flag missing from the word
    // revokes what an earlier command gave.
    sender.SetAlliance(Alliance::kFriendly, other, allied != 0);
    sender.SetAlliance(Alliance::kSharedVision, other, (flags & af::kSharedVision) != 0);
    sender.SetAlliance(Alliance::kSharedControl, other, (flags & af::kSharedControl) != 0);
    // Only the option's bit is replaced; the rest of the sender's flag word stays.
    const std::uint32_t word = sender.FlagWord() & ~kPlayerFlagAllianceOption;
    sender.SetFlagWord(word | ((flags & af::kDialogOption) != 0 ? kPlayerFlagAllianceOption : 0));
    return true;
}

bool ApplyResourceTransfer(Game& game, const int player, const int other, const std::int32_t gold,
                           const std::int32_t lumber) {
    if (!ArePartners(game, player, other) || gold < 0 || lumber < 0) return false;
    if (game.IsSettingSet(kSettingNoResourceTransfers)) return false;
    Player& giver = *game.GetPlayer(player);
    Player& receiver = *game.GetPlayer(other);
    // The giver's own grant decides; the receiver need not have allied back.
    if (game.IsSettingSet(kSettingTransfersToAlliesOnly) && !giver.Grants(Alliance::kFriendly, other))
        return false;
    // Gold and lumber are cut separately, so a receiver full of one can still take the other. The
    // command counts as applied even when both come to 0.
    for (const auto& [stat, amount] : {std::pair{kStatGold, gold}, std::pair{kStatLumber, lumber}}) {
        const std::int32_t moved = Transferable(giver, receiver, stat, amount);
        if (moved == 0) continue;
        giver.SetStat(stat, giver.Stat(stat) - moved);
        receiver.SetStat(stat, receiver.Stat(stat) + moved);
    }
    return true;
}

int OnAllianceCommand(std::int32_t /*argument*/, platform::objects::Event* const event) {
    const CommandMessage* const command = AsCommandMessage(event);
    // 0 is for an event that is no command message; a command gives 1 even when it is refused.
    if (command == nullptr) return 0;
    Game* const game = GetGame();
    bool applied = false;
    if (game != nullptr) {
        if (command->actionId == action::kPlayerRelations) {
            if (const auto* const payload = command->PayloadAs<SlotWordPayload>())
                applied = ApplyAllianceFlags(*game, command->player, payload->slot, payload->word);
        } else if (command->actionId == action::kPlayerAmounts) {
            if (const auto* const payload = command->PayloadAs<SlotAmountsPayload>())
                applied = ApplyResourceTransfer(*game, command->player, payload->slot, payload->first,
                                                payload->second);
        }
    }
    // Also reached without a running game, with another action id or with no payload of the
    // expected type.
    if (!applied) ++DropCount();
    return 1;
}

std::uint32_t DroppedAllianceCommands() {
    return DropCount();
}

void ResetDroppedAllianceCommands() {
    DropCount() = 0;
}

}  // namespace tessera
