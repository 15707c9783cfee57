#include "ui/game/panels/resource_bar.h"

#include <cstdio>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"

namespace tessera {
namespace {

namespace names = resource_bar_names;

// Gold and lumber are kept in tenths.
constexpr std::int32_t kResourceScale = 10;

TextFrame* FindText(const char* const name, const std::int32_t context) {
    return dynamic_cast<TextFrame*>(GetFrameByName(name, context));
}

}  // namespace

int GetUpkeepLevel(const std::int32_t foodUsed, const UpkeepThresholds& thresholds) {
    std::size_t i = 0;
    while (i < thresholds.size() && thresholds[i] != 0 && thresholds[i] < foodUsed) ++i;
    return static_cast<int>(i) + 1;
}

UpkeepThresholds ReadUpkeepThresholds() {
    UpkeepThresholds thresholds{};
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        thresholds[i] =
            GetGameConstInt(names::kUpkeepSection, names::kUpkeepThresholdsKey, static_cast<int>(i));
    }
    return thresholds;
}

ResourceBar::ResourceBar(Frame* const parent)
    : LayoutFrame(parent, 0, 0), thresholds_(ReadUpkeepThresholds()) {}

bool ResourceBar::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    goldText_ = FindText(names::kGoldText, context);
    lumberText_ = FindText(names::kLumberText, context);
    foodText_ = FindText(names::kFoodText, context);
    upkeepText_ = FindText(names::kUpkeepText, context);
    return goldText_ != nullptr && lumberText_ != nullptr && foodText_ != nullptr && upkeepText_ != nullptr;
}

void ResourceBar::Start() {
    if (started_) return;
    started_ = true;
    const Game* const game = GetGame();
    SetObservedPlayer(game != nullptr ? static_cast<int>(game->LocalPlayerIndex()) : -1);
}

void ResourceBar::SetObservedPlayer(const int slot) {
    if (slot == observedPlayer_ && written_) return;
    observedPlayer_ = slot;
    RefreshAll();
}

const Player* ResourceBar::ShownPlayer() const {
    Game* const game = GetGame();
    if (game == nullptr || observedPlayer_ < 0) return nullptr;
    return game->GetPlayer(static_cast<std::uint32_t>(observedPlayer_));
}

ResourceBar::Values ResourceBar::ReadValues() const {
    Values values{};
    if (const Player* const player = ShownPlayer()) {
        values[kGold] = player->Stat(kStatGold) / kResourceScale;
        values[kLumber] = player->Stat(kStatLumber) / kResourceScale;
        values[kFoodUsed] = player->Stat(kStatSupplyUsed);
        values[kFoodLimit] = player->Stat(kStatSupplyProvided);
    }
    values[kUpkeep] = GetUpkeepLevel(values[kFoodUsed], thresholds_);
    return values;
}

int ResourceBar::UpkeepLevel() const {
    return ReadValues()[kUpkeep];
}

void ResourceBar::GetUpkeepText(const int level, char* const out, const std::size_t size) {
    const char* const name = level == 2   ? names::kUpkeepLow
                             : level == 3 ? names::kUpkeepHigh
                                          : names::kUpkeepNone;
    if (GetDefinitionString(name, out, size) == 0 && size > 0) std::snprintf(out, size, "%s", name);
}

void ResourceBar::RefreshAll() {
    Write(ReadValues(), true);
}

void ResourceBar::RefreshChanged() {
    Write(ReadValues(), !written_);
}

void ResourceBar::Write(const Values& values, const bool all) {
    if (goldText_ == nullptr) return;
    const auto changed = [&](const Value which) { return all || values[which] != shown_[which]; };
    if (changed(kGold)) goldText_->SetTextFromInt(values[kGold]);
    if (changed(kLumber)) lumberText_->SetTextFromInt(values[kLumber]);
    if (changed(kUpkeep)) {
        char text[128];
        GetUpkeepText(values[kUpkeep], text, sizeof text);
        upkeepText_->SetText(text);
    }
    if (changed(kFoodUsed) || changed(kFoodLimit)) {
        const std::int32_t used = values[kFoodUsed];
        const std::int32_t limit = values[kFoodLimit];
        char text[32];
        if (limit != 0) {
            std::snprintf(text, sizeof text, "%d/%d", used, limit);
        } else {
            std::snprintf(text, sizeof text, "%d", used);
        }
        foodText_->SetText(text);
        foodText_->SetColor(limit != 0 && limit < used ? kOverLimitColour : kTextColour);
    }
    shown_ = values;
    written_ = true;
}

bool ResourceBar::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    RefreshChanged();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
