#pragma once
// The bar along the top of the game screen with the shown player's gold, lumber, food (used and
// provided) and upkeep level. Each text is rewritten only when its value changed.

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/frames/layout_frame.h"

namespace tessera {

class Player;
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
}  // namespace resource_bar_names

// Up to three ascending thresholds; a zero entry ends them.
using UpkeepThresholds = std::array<std::int32_t, 3>;
// 1 + the number of thresholds (before the first zero) below the food used.
int GetUpkeepLevel(std::int32_t foodUsed, const UpkeepThresholds& thresholds);
// The thresholds of the game constants.
UpkeepThresholds ReadUpkeepThresholds();

class ResourceBar final : public LayoutFrame {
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

  protected:
    ~ResourceBar() override = default;

  private:
    enum Value : std::size_t { kGold, kLumber, kFoodUsed, kFoodLimit, kUpkeep, kValueCount };
    using Values = std::array<std::int32_t, kValueCount>;
    Values ReadValues() const;
    const Player* ShownPlayer() const;
    void Write(const Values& values, bool all);

    TextFrame* goldText_ = nullptr;
    TextFrame* lumberText_ = nullptr;
    TextFrame* foodText_ = nullptr;
    TextFrame* upkeepText_ = nullptr;
    int observedPlayer_ = -1;
    bool started_ = false;
    bool written_ = false;
    Values shown_{};
    UpkeepThresholds thresholds_{};
};

}  // namespace tessera
