#pragma once
// The scoreboard window a map can show: a title over rows of a label, a value and a marker in a
// player's colour, which the map fills, colours and sorts. The rows are kept as the saved form
// holds them (leaderboard_contents.h); at most 24 rows show.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/selection/leaderboard_contents.h"

namespace tessera {

namespace leaderboard_names {
inline constexpr const char* kDefinition = "LeaderboardFrame";
inline constexpr const char* kBackdrop = "LeaderboardBackdrop";
inline constexpr const char* kTitle = "LeaderboardTitle";
inline constexpr const char* kListArea = "LeaderboardList";
// Made once per shown row; its parts are found inside it.
inline constexpr const char* kRow = "LeaderboardRow";
inline constexpr const char* kRowLabel = "LeaderboardRowLabel";
inline constexpr const char* kRowValue = "LeaderboardRowValue";
inline constexpr const char* kRowMarker = "LeaderboardRowMarker";
}  // namespace leaderboard_names

class LeaderboardRow final : public LayoutFrame {
  public:
    static LeaderboardRow* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    // The frame creator of its definition.
    static void* Make(void* parent, std::int32_t creationValue, std::int32_t orderValue);
    using LayoutFrame::LayoutFrame;

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // The label, value and marker the item shows, in its colours.
    void ShowItem(const LeaderboardItem& item);

    TextFrame* label() const { return label_; }
    TextFrame* value() const { return value_; }
    FileFrame* marker() const { return marker_; }

  private:
    ~LeaderboardRow() override = default;
    TextFrame* label_ = nullptr;
    TextFrame* value_ = nullptr;
    FileFrame* marker_ = nullptr;
};

class LeaderboardFrame final : public LayoutFrame {
  public:
    static constexpr int kMaxRows = 24;
    static constexpr float kRowStep = 0.013f;
    static constexpr float kHeightWithTitle = 0.043f;
    static constexpr float kHeightWithoutTitle = 0.035f;
    enum class SortKey { kValue, kPlayer, kLabel };

    explicit LeaderboardFrame(Frame* parent);

    // The backdrop, the title, the list area and the rows' definition are required.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    void SetTitle(const char* text);
    std::string GetTitle() const;
    // A row of the label and value in the player's colour, shown as the defaults say.
    void AddItem(const std::string& label, std::int32_t value, std::uint16_t player);
    void AddRawItem(const LeaderboardItem& item);
    // Nothing for an index without an item.
    void RemoveItem(int index);
    const LeaderboardItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // The first row of the player, or -1.
    int IndexOfPlayer(std::uint16_t player) const;
    void RemovePlayer(std::uint16_t player);
    // Changes one row and shows it again; nothing for an index without an item.
    void SetItemLabel(int index, const std::string& label);
    void SetItemValue(int index, std::int32_t value);
    void SetItemShown(int index, bool label, bool value, bool icon);
    void SetItemColours(int index, std::uint32_t label, std::uint32_t value);
    // The defaults of later rows and every row now.
    void SetLabelsShown(bool shown);
    void SetValuesShown(bool shown);
    void SetIconsShown(bool shown);
    // Equal keys keep their order.
    void Sort(SortKey key, bool ascending);
    // Rows shown at most (24 at most); the frame's height follows.
    void SetRowCount(int rows);
    int GetRowCount() const { return rowCount_; }

    void Save(std::vector<std::uint8_t>& out) const;
    // Appends the saved rows; false (nothing changes) for a form that does not read whole.
    bool Load(std::span<const std::uint8_t> bytes);

    LeaderboardRow* row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    const std::vector<LeaderboardItem>& items() const { return items_; }

  private:
    ~LeaderboardFrame() override = default;
    // The shown rows from the items, and the frame's height.
    void ShowRows();

    LayoutFrame* backdrop_ = nullptr;
    TextFrame* title_ = nullptr;
    LayoutFrame* listArea_ = nullptr;
    std::array<LeaderboardRow*, kMaxRows> rows_{};
    std::vector<LeaderboardItem> items_;
    bool labelsShown_ = true;
    bool valuesShown_ = true;
    bool iconsShown_ = true;
    int rowCount_ = 0;
};

}  // namespace tessera
