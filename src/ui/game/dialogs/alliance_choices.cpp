/*
 * Holds the alliance dialog's rules as plain functions, free of frames. AllianceAmountChange
 * limits each edit of a gift while the dialog is open, AllianceAcceptCommands turns the final rows
 * into commands, and AllianceGiftAllowed is the one test of whether a row may give.
 */
#include "ui/game/dialogs/alliance_choices.h"

#include <algorithm>

#include "game/alliance_commands.h"
#include "game/player.h"

namespace tessera {

namespace af = alliance_flags;

std::int32_t AllianceAmountChange(const std::int32_t amount, const std::int32_t step,
                                  const std::int32_t available, const std::int32_t total) {
    // Works in 64 bits so that neither the difference nor amount + step can overflow. With amount
    // 50, step 100, available 200 and total 120, the others hold 70, at most 130 is left, and the
    // result is +80. With available 60 nothing is left and the result is -50, whatever the step's
    // sign.
    const std::int64_t others = static_cast<std::int64_t>(total) - amount;
    const std::int64_t most = std::max<std::int64_t>(static_cast<std::int64_t>(available) - others, 0);
    const std::int64_t wanted = static_cast<std::int64_t>(amount) + step;
    const std::int64_t next = std::clamp<std::int64_t>(wanted, 0, std::max<std::int64_t>(most, 0));
    return static_cast<std::int32_t>(next - amount);
}

bool AllianceGiftAllowed(const std::uint32_t settings, const bool allied) {
    if ((settings & kSettingNoResourceTransfers) != 0) return false;
    return (settings & kSettingTransfersToAlliesOnly) == 0 || allied;
}

std::vector<CommandMessage> AllianceAcceptCommands(const Player& local, const bool dialogOption,
                                                   const std::uint32_t settings,
                                                   const std::span<const AllianceRowChoice> rows) {
    std::vector<CommandMessage> commands;
    for (const AllianceRowChoice& row : rows) {
        if (row.player < 0 || row.player >= kPlayingSlotCount) continue;
        const auto slot = static_cast<std::uint8_t>(row.player);
        const std::uint32_t wanted = (row.allied ? af::kAllied : 0) | (row.vision ? af::kSharedVision : 0) |
                                     (row.control ? af::kSharedControl : 0) |
                                     (dialogOption ? af::kDialogOption : 0);
        // The dialog option is part of every row's word, so changing it alone alters wanted for
        // all rows.
        if (wanted != AllianceFlagsToward(local, row.player)) {
            CommandMessage& relations = commands.emplace_back(action::kPlayerRelations);
            *relations.PayloadAs<SlotWordPayload>() = {slot, wanted};
        }
        // Judged by the row's box as it stands now, not by the alliance in force, and placed after
        // the row's relations command.
        if (AllianceGiftAllowed(settings, row.allied) && (row.gold != 0 || row.lumber != 0)) {
            CommandMessage& gift = commands.emplace_back(action::kPlayerAmounts);
            *gift.PayloadAs<SlotAmountsPayload>() = {slot, row.gold, row.lumber};
        }
    }
    return commands;
}

}  // namespace tessera
