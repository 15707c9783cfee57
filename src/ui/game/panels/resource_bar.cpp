/*
 * Reads the shown player's amounts, compares them with those last written and rewrites the texts
 * that differ, which PreDraw repeats before drawing. Start or SetObservedPlayer chooses the
 * player; until then the amounts are 0. Invisible areas over the texts report the pointer to the
 * bar, which fills one shared tooltip from freshly read amounts. While that tooltip is showing,
 * tooltipArea_ names its area, and Write uses it to keep the tooltip in step with the texts.
 */
#include "ui/game/panels/resource_bar.h"

#include <cstdio>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/text/text_tokens.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/command/tooltip_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/panel_parts.h"

namespace tessera {
namespace {

namespace names = resource_bar_names;

// Gold and lumber are kept in tenths.
constexpr std::int32_t kResourceScale = 10;

// A frame of another type gives null as well, so the load is refused just as for a missing one.
TextFrame* FindText(const char* const name, const std::int32_t context) {
    return dynamic_cast<TextFrame*>(GetFrameByName(name, context));
}

// The tooltip texts' limits: title and detail line 128 bytes, description 512.
constexpr std::size_t kTooltipLineLimit = 127;
constexpr std::size_t kTooltipDescriptionLimit = 511;
// Below the bar's texts, by this much.
constexpr float kTooltipGap = 0.004f;
// Anchor points: top right and bottom right.
constexpr FramePoint kTopRight = 2;
constexpr FramePoint kBottomRight = 8;
constexpr std::uint32_t kOverLimitMarker = 0xFFFF0000u;
constexpr int kPercent = 100;

std::string Labelled(const char* const label, const std::string& value) {
    // With an empty label the value stands alone, without a leading space.
    const std::string text = PanelString(label);
    return text.empty() ? value : text + " " + value;
}

ResourceTooltipTexts Cut(ResourceTooltipTexts texts) {
    texts.title = CutText(texts.title.c_str(), kTooltipLineLimit);
    texts.detail = CutText(texts.detail.c_str(), kTooltipLineLimit);
    texts.description = CutText(texts.description.c_str(), kTooltipDescriptionLimit);
    return texts;
}

}  // namespace

// The comparison is strict. With thresholds 50, 80, 0, food 50 is level 1, 51 is level 2 and 81 is
// level 3. Without the test for zero, the closing 0 would count as a threshold passed by any
// positive amount. Three nonzero thresholds allow a level 4.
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

ResourceTooltipTexts BuildResourceTooltip(const ResourceKind kind, const ResourceAmounts& amounts) {
    ResourceTooltipTexts texts;
    switch (kind) {
        case ResourceKind::kGold:
            texts.title = Labelled(names::kGoldLabel, std::to_string(amounts.gold));
            texts.description = PanelString(names::kGoldDescription);
            break;
        case ResourceKind::kLumber:
            texts.title = Labelled(names::kLumberLabel, std::to_string(amounts.lumber));
            texts.description = PanelString(names::kLumberDescription);
            break;
        case ResourceKind::kUpkeep: {
            char level[128] = {};
            ResourceBar::GetUpkeepText(amounts.upkeepLevel, level, sizeof level);
            texts.title = level;
            // The rate is what upkeep takes and the line shows what is left: a rate of 30 reads
            // 70%.
            texts.detail =
                Labelled(names::kUpkeepIncomeLabel, std::to_string(kPercent - amounts.upkeepRate) + "%");
            texts.description = PanelString(names::kUpkeepDescription);
            break;
        }
        case ResourceKind::kFood: {
            std::string value = std::to_string(amounts.foodUsed) + "/" + std::to_string(amounts.foodLimit);
            // Using exactly the limit is not over it: 80/80 stays plain, while 85/80 is put
            // between a colour code and the closing "|r".
            if (amounts.foodLimit < amounts.foodUsed) {
                char colour[16] = {};
                text::FormatColorCode(colour, sizeof colour, kOverLimitMarker);
                value = colour + value + "|r";
            }
            texts.title = Labelled(names::kFoodLabel, value);
            texts.description = PanelString(names::kFoodDescription);
            break;
        }
        case ResourceKind::kCount:
            break;
    }
    return Cut(std::move(texts));
}

// The bar is both the parent frame and the one told about the pointer. bar_ is a plain pointer
// that the bar's destructor clears through ForgetBar.
ResourceHoverArea::ResourceHoverArea(ResourceBar* const bar, const ResourceKind kind)
    : LayoutFrame(bar, 0, 0), bar_(bar), kind_(kind) {}

void ResourceHoverArea::OnMouseEnter() {
    LayoutFrame::OnMouseEnter();
    if (bar_ != nullptr) bar_->OnAreaEnter(*this);
}

void ResourceHoverArea::OnMouseLeave() {
    LayoutFrame::OnMouseLeave();
    if (bar_ != nullptr) bar_->OnAreaLeave(*this);
}

// The thresholds are read once, here. The upkeep rate, in contrast, is read whenever the tooltip
// is filled.
ResourceBar::ResourceBar(Frame* const parent)
    : LayeredObject(parent, 0, 0, Mouse::kTaken), thresholds_(ReadUpkeepThresholds()) {}

ResourceBar::~ResourceBar() {
    // An area is reference counted and may outlive the bar, so its pointer back is cleared. The
    // entries are still null if the load stopped before MakeAreas.
    for (const auto& area : areas_) {
        if (area != nullptr) area->ForgetBar();
    }
}

bool ResourceBar::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    goldText_ = FindText(names::kGoldText, context);
    lumberText_ = FindText(names::kLumberText, context);
    foodText_ = FindText(names::kFoodText, context);
    upkeepText_ = FindText(names::kUpkeepText, context);
    if (goldText_ == nullptr || lumberText_ == nullptr || foodText_ == nullptr || upkeepText_ == nullptr) {
        return false;
    }
    MakeAreas();
    return true;
}

void ResourceBar::MakeAreas() {
    const float width = GetGameConstFloat(names::kUpkeepSection, names::kHoverWidthKey);
    const float height = GetGameConstFloat(names::kUpkeepSection, names::kHoverHeightKey);
    // This order must match ResourceKind, because the index becomes the area's kind. It differs
    // from Value, where the food amounts come before upkeep.
    TextFrame* const texts[] = {goldText_, lumberText_, upkeepText_, foodText_};
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        auto* const area = new ResourceHoverArea(this, static_cast<ResourceKind>(i));
        areas_[i] = platform::objects::RefPtr<ResourceHoverArea>(area);
        SetFrameWidth(*area, width);
        SetFrameHeight(*area, height);
        // Top right is tied to top right, so the area extends left and down from the text's
        // corner.
        SetFramePoint(*area, kTopRight, *texts[i], kTopRight, 0.0f, 0.0f, true);
    }
    tooltip_ = platform::objects::RefPtr<DetailedTooltipFrame>::Adopt(DetailedTooltipFrame::Create(this));
    tooltip_->Hide();
}

bool ResourceBar::TooltipsAllowed() const {
    const Game* const game = GetGame();
    // Without a game there is no local player to test, so tooltips are refused then too.
    if (game == nullptr || IsObserverNumber(static_cast<int>(game->LocalPlayerIndex()))) return false;
    const GameUI* const root = GetGameUI();
    return root != nullptr && root->option34() != 0 && tooltip_ != nullptr;
}

void ResourceBar::OnAreaEnter(ResourceHoverArea& area) {
    if (TooltipsAllowed()) ShowTooltip(area);
}

void ResourceBar::OnAreaLeave(ResourceHoverArea& area) {
    // Only the area whose tooltip is showing may hide it. Should the pointer enter one area before
    // the leave of another is told, the new tooltip stays.
    if (tooltipArea_ == &area) HideTooltip();
}

void ResourceBar::ShowTooltip(ResourceHoverArea& area) {
    const Values values = ReadValues();
    ResourceAmounts amounts;
    amounts.gold = values[kGold];
    amounts.lumber = values[kLumber];
    amounts.foodUsed = values[kFoodUsed];
    amounts.foodLimit = values[kFoodLimit];
    amounts.upkeepLevel = values[kUpkeep];
    // Levels count from 1 and the list of rates from 0, so level 2 reads index 1.
    amounts.upkeepRate = GetGameConstInt(names::kUpkeepSection, names::kUpkeepRateKey, values[kUpkeep] - 1);
    const ResourceTooltipTexts texts = BuildResourceTooltip(area.kind(), amounts);
    // The areas share one tooltip, so its old anchors are dropped before it is hung below this
    // area.
    ClearFramePoints(*tooltip_, true);
    SetFramePoint(*tooltip_, kTopRight, area, kBottomRight, 0.0f, -kTooltipGap, true);
    tooltip_->ClearCosts();
    tooltip_->SetFullContent(texts.title.c_str(), texts.detail.empty() ? nullptr : texts.detail.c_str(),
                             texts.description.c_str(), 0, 0, 0);
    tooltip_->Show();
    tooltipArea_ = &area;
}

void ResourceBar::HideTooltip() {
    if (tooltip_ != nullptr) tooltip_->Hide();
    tooltipArea_ = nullptr;
}

// Later calls do nothing, so they cannot undo a choice made through SetObservedPlayer.
void ResourceBar::Start() {
    if (started_) return;
    started_ = true;
    const Game* const game = GetGame();
    SetObservedPlayer(game != nullptr ? static_cast<int>(game->LocalPlayerIndex()) : -1);
}

void ResourceBar::SetObservedPlayer(const int slot) {
    // The slot starts as -1, so a first call with -1 matches it; the test of written_ makes sure
    // that the texts are still written once.
    if (slot == observedPlayer_ && written_) return;
    observedPlayer_ = slot;
    RefreshAll();
}

const Player* ResourceBar::ShownPlayer() const {
    Game* const game = GetGame();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (game == nullptr || observedPlayer_ < 0) return nullptr;
    return game->GetPlayer(static_cast<std::uint32_t>(observedPlayer_));
}

ResourceBar::Values ResourceBar::ReadValues() const {
    Values values{};
    if (const Player* const player = ShownPlayer()) {
        // Whole units only: 1259 tenths give 125. Since the comparison in Write sees the divided
        // value, a change of a few tenths that leaves 125 rewrites nothing.
        values[kGold] = player->Stat(kStatGold) / kResourceScale;
        values[kLumber] = player->Stat(kStatLumber) / kResourceScale;
        values[kFoodUsed] = player->Stat(kStatSupplyUsed);
        values[kFoodLimit] = player->Stat(kStatSupplyProvided);
    }
    // The level depends on the food used, so it comes after the stats.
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
    // Without a string for the level, its key is shown instead. A size of 0 leaves no room even
    // for the terminator, so nothing is written then.
    if (GetDefinitionString(name, out, size) == 0 && size > 0) std::snprintf(out, size, "%s", name);
}

void ResourceBar::RefreshAll() {
    Write(ReadValues(), true);
}

void ResourceBar::RefreshChanged() {
    // Until the first write shown_ holds only zeros, and an amount of 0 would pass for already
    // written; everything is written that time.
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
    // Used and limit share one text, so a change of either rewrites it.
    if (changed(kFoodUsed) || changed(kFoodLimit)) {
        const std::int32_t used = values[kFoodUsed];
        const std::int32_t limit = values[kFoodLimit];
        char text[32];
        // With a limit of 0 only the used amount is shown, in the normal colour.
        if (limit != 0) {
            std::snprintf(text, sizeof text, "%d/%d", used, limit);
        } else {
            std::snprintf(text, sizeof text, "%d", used);
        }
        foodText_->SetText(text);
        // The colour is set with each rewrite, so that it also turns back: 85/80 is red, and 80/80
        // is white again.
        foodText_->SetColor(limit != 0 && limit < used ? kOverLimitColour : kTextColour);
    }
    // A tooltip that is showing follows its text.
    if (tooltipArea_ != nullptr && (all || values != shown_)) {
        // Asked again because tooltips may have been switched off while this one was showing; it
        // is then hidden instead of refilled.
        if (TooltipsAllowed()) {
            ShowTooltip(*tooltipArea_);
        } else {
            HideTooltip();
        }
    }
    // Stored last, since the comparisons above need the previous values.
    shown_ = values;
    written_ = true;
}

bool ResourceBar::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The texts are brought up to date before the base class prepares the frame for drawing.
    RefreshChanged();
    return LayeredObject::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
