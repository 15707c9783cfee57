#pragma once
// The bar along the top of the game screen with the shown player's gold, lumber, food (used and
// provided) and upkeep level. Each text is rewritten only when its value changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frames/layered_object.h"

namespace tessera {

class DetailedTooltipFrame;
class Player;
class ResourceBar;
class TextFrame;

namespace resource_bar_names {
inline constexpr const char* kGoldText = "ResourceBarGoldText";
inline constexpr const char* kLumberText = "ResourceBarLumberText";
inline constexpr const char* kFoodText = "ResourceBarFoodText";
inline constexpr const char* kUpkeepText = "ResourceBarUpkeepText";
// The upkeep texts of levels 2 and 3 and of every other level.
inline constexpr const char* kUpkeepLow = "UpkeepLow";
inline constexpr const char* kUpkeepHigh = "UpkeepHigh";
inline constexpr const char* kUpkeepNone = "UpkeepNone";
// Game constants: up to three ascending food amounts at which upkeep starts and rises.
inline constexpr const char* kUpkeepSection = "Interface";
inline constexpr const char* kUpkeepThresholdsKey = "UpkeepFood";
// Per upkeep level (from 1), the percent of gold income that upkeep takes.
inline constexpr const char* kUpkeepRateKey = "UpkeepRate";
// Game constants: the size of the hover area over each text.
inline constexpr const char* kHoverWidthKey = "ResourceHoverWidth";
inline constexpr const char* kHoverHeightKey = "ResourceHoverHeight";
// The tooltips' strings.
inline constexpr const char* kGoldLabel = "ResourceGoldLabel";
inline constexpr const char* kLumberLabel = "ResourceLumberLabel";
inline constexpr const char* kFoodLabel = "ResourceFoodLabel";
inline constexpr const char* kGoldDescription = "ResourceGoldTooltip";
inline constexpr const char* kLumberDescription = "ResourceLumberTooltip";
inline constexpr const char* kFoodDescription = "ResourceFoodTooltip";
inline constexpr const char* kUpkeepDescription = "UpkeepTooltip";
inline constexpr const char* kUpkeepIncomeLabel = "UpkeepIncomeLabel";
}  // namespace resource_bar_names

// Up to three ascending thresholds; a zero entry ends them.
using UpkeepThresholds = std::array<std::int32_t, 3>;
// 1 + the number of thresholds (before the first zero) below the food used.
int GetUpkeepLevel(std::int32_t foodUsed, const UpkeepThresholds& thresholds);
// The thresholds of the game constants.
UpkeepThresholds ReadUpkeepThresholds();

// The four texts of the bar, in the order of its areas.
enum class ResourceKind : std::size_t { kGold, kLumber, kUpkeep, kFood, kCount };

// What a resource tooltip shows; the detail line is empty where a kind has none.
struct ResourceTooltipTexts {
    std::string title;
    std::string detail;
    std::string description;
};
struct ResourceAmounts {
    std::int32_t gold = 0;
    std::int32_t lumber = 0;
    std::int32_t foodUsed = 0;
    std::int32_t foodLimit = 0;
    int upkeepLevel = 1;
    std::int32_t upkeepRate = 0;
};
ResourceTooltipTexts BuildResourceTooltip(ResourceKind kind, const ResourceAmounts& amounts);

// An invisible area over one of the bar's texts that tells the bar when the pointer comes and goes.
class ResourceHoverArea final : public LayoutFrame {
  public:
    ResourceHoverArea(ResourceBar* bar, ResourceKind kind);
    ResourceKind kind() const { return kind_; }
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // The bar goes first; the area then tells nobody. (Not the frame's detach, which the area
    // keeps as every frame has it.)
    void ForgetBar() { bar_ = nullptr; }

  protected:
    ~ResourceHoverArea() override = default;

  private:
    ResourceBar* bar_;
    ResourceKind kind_;
};

class ResourceBar final : public LayeredObject {
  public:
    static constexpr std::uint32_t kOverLimitColour = 0xFFFF0000u;
    static constexpr std::uint32_t kTextColour = 0xFFFFFFFFu;

    explicit ResourceBar(Frame* parent);

    // Binds the four texts; false (the bar is refused) when one is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Follows the local player (once).
    void Start();
    // Follows the player of that slot; the texts are rewritten.
    void SetObservedPlayer(int slot);
    int observedPlayer() const { return observedPlayer_; }
    void RefreshAll();
    // Rewrites the texts whose value changed since they were written.
    void RefreshChanged();
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    int UpkeepLevel() const;
    // The upkeep text of a level.
    static void GetUpkeepText(int level, char* out, std::size_t size);

    // The pointer on and off an area: the tooltip of its text (none for an observer, or with
    // the tooltips switched off).
    void OnAreaEnter(ResourceHoverArea& area);
    void OnAreaLeave(ResourceHoverArea& area);
    ResourceHoverArea* area(ResourceKind kind) const { return areas_[static_cast<std::size_t>(kind)].Get(); }
    DetailedTooltipFrame* tooltip() const { return tooltip_.Get(); }
    bool tooltipShown() const { return tooltipArea_ != nullptr; }

  protected:
    ~ResourceBar() override;

  private:
    enum Value : std::size_t { kGold, kLumber, kFoodUsed, kFoodLimit, kUpkeep, kValueCount };
    using Values = std::array<std::int32_t, kValueCount>;
    Values ReadValues() const;
    const Player* ShownPlayer() const;
    void Write(const Values& values, bool all);
    void MakeAreas();
    bool TooltipsAllowed() const;
    void ShowTooltip(ResourceHoverArea& area);
    void HideTooltip();

    TextFrame* goldText_ = nullptr;
    TextFrame* lumberText_ = nullptr;
    TextFrame* foodText_ = nullptr;
    TextFrame* upkeepText_ = nullptr;
    int observedPlayer_ = -1;
    bool started_ = false;
    bool written_ = false;
    Values shown_{};
    UpkeepThresholds thresholds_{};
    std::array<platform::objects::RefPtr<ResourceHoverArea>, static_cast<std::size_t>(ResourceKind::kCount)>
        areas_;
    platform::objects::RefPtr<DetailedTooltipFrame> tooltip_;
    ResourceHoverArea* tooltipArea_ = nullptr;
};

}  // namespace tessera
