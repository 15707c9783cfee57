#pragma once
// Lists whose entries the player ticks: the map files of a map pool entry that an arranged search
// may play (MapCheckList), and the friends a team leader invites (NameCheckList, which can limit
// how many are ticked). Each row holds a tick box beside the entry's text.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/ref_object.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"

namespace tessera {

class CheckBoxFrame;

namespace frontend {

enum class MapCheckStatus : std::uint8_t { kNormal = 0, kUnusable = 1, kLocked = 2 };

class MapCheckEntry final : public ListEntry {
  public:
    std::string path;  // empty for an unusable map
    std::string displayName;
    std::int32_t playerCount = 0;
    bool ticked = false;
    MapCheckStatus status = MapCheckStatus::kNormal;

  private:
    ~MapCheckEntry() override = default;
};

class NameCheckEntry final : public ListEntry {
  public:
    static constexpr std::size_t kMaxName = 64;
    std::string name;
    bool ticked = false;

  private:
    ~NameCheckEntry() override = default;
};

// What an unusable map is listed as: the fixed text and the file name part of its path.
std::string UnusableMapName(const std::string& path, const std::string& fixedText);

// How many names are ticked against the limit (0: none), and whether another may be ticked.
struct TickLimit {
    std::uint32_t limit = 0;
    std::uint32_t ticked = 0;
    bool allowMore = true;
    // Counts one tick (true) or untick; true when allowMore changed.
    bool Count(bool tick);
};

// What both lists tell of a row: its entry's tick was flipped by the player.
class TickedListBase : public ListBoxFrame {
  public:
    explicit TickedListBase(Frame* parent) : ListBoxFrame(parent) {}
    // Whether the row of this entry may flip its tick now.
    virtual bool MayFlip(const ListEntry& entry) const = 0;
    // The row's box was flipped to `ticked`.
    virtual void RowTicked(ListEntry& entry, bool ticked) = 0;
    // Flips the selected entry when it may (Enter), then the list's own key handling runs.
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnStateBitsChanged(std::uint32_t changed) override;
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

  protected:
    ~TickedListBase() override = default;
    virtual float RowHeight() const = 0;
    virtual bool IsTicked(const ListEntry& entry) const = 0;
};

}  // namespace frontend

// A row of a ticked list: the tick box at the left and the entry's text after it; greyed when
// its entry may not be flipped.
class TickListRow : public frontend::ListRowFrame {
  public:
    explicit TickListRow(frontend::TickedListBase* list) : ListRowFrame(list), list_(list) {}
    void BindEntry(frontend::ListEntry* entry) override;
    CheckBoxFrame* tickBox() const { return box_; }
    frontend::ListEntry* entry() const { return entry_.Get(); }

  protected:
    ~TickListRow() override = default;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    virtual std::string TextOf(const frontend::ListEntry& entry) const = 0;
    virtual bool TickedOf(const frontend::ListEntry& entry) const = 0;

  private:
    void BuildOwnChildren();
    frontend::TickedListBase* list_;
    CheckBoxFrame* box_ = nullptr;
    platform::objects::RefPtr<frontend::ListEntry> entry_;
    bool binding_ = false;
};

class ToggleListRow final : public TickListRow {
  public:
    using TickListRow::TickListRow;

  protected:
    ~ToggleListRow() override = default;
    std::string TextOf(const frontend::ListEntry& entry) const override;
    bool TickedOf(const frontend::ListEntry& entry) const override;
};

class CheckListRow final : public TickListRow {
  public:
    using TickListRow::TickListRow;

  protected:
    ~CheckListRow() override = default;
    std::string TextOf(const frontend::ListEntry& entry) const override;
    bool TickedOf(const frontend::ListEntry& entry) const override;
};

class MapCheckList final : public frontend::TickedListBase {
  public:
    // What the list tells its tick listener when the player flipped an entry.
    static constexpr std::uint32_t kTickChanged = 9;
    explicit MapCheckList(Frame* parent) : TickedListBase(parent) {}

    // Lists the map file; true when it is usable (read as a map), else it is listed unticked and
    // greyed under the unreadable text. Nothing is listed for an empty path.
    bool AddMap(const std::string& path, bool ticked);
    std::uint32_t GetTickedMask() const;
    void SetTickedMask(std::uint32_t mask);
    // Locked entries are shown but cannot be flipped; unusable ones stay unusable.
    void SetLocked(bool locked);
    bool locked() const { return locked_; }
    // Empty without a selection.
    std::string GetSelectedPath() const;
    void SetTickHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);
    const frontend::MapCheckEntry* EntryAt(std::int32_t index) const;

    bool MayFlip(const frontend::ListEntry& entry) const override;
    void RowTicked(frontend::ListEntry& entry, bool ticked) override;

  protected:
    ~MapCheckList() override = default;
    frontend::ListRowFrame* CreateRow() override;
    float RowHeight() const override { return 0.03f; }
    bool IsTicked(const frontend::ListEntry& entry) const override;

  private:
    bool locked_ = false;
    std::int32_t tickNumber_ = 0;
    platform::objects::EventListener* tickListener_ = nullptr;
};

class NameCheckList final : public frontend::TickedListBase {
  public:
    explicit NameCheckList(Frame* parent) : TickedListBase(parent) {}

    // Nothing for an empty name; the name is cut to 64 characters.
    void AddName(const std::string& name, bool ticked);
    std::vector<std::string> CollectTicked() const;
    void SetLimit(std::uint32_t limit);
    // Empties the list and the count.
    void ClearNames();
    const frontend::TickLimit& count() const { return count_; }
    const frontend::NameCheckEntry* EntryAt(std::int32_t index) const;

    bool MayFlip(const frontend::ListEntry& entry) const override;
    void RowTicked(frontend::ListEntry& entry, bool ticked) override;

  protected:
    ~NameCheckList() override = default;
    frontend::ListRowFrame* CreateRow() override;
    float RowHeight() const override { return 0.02875f; }
    bool IsTicked(const frontend::ListEntry& entry) const override;

  private:
    frontend::TickLimit count_;
};

}  // namespace tessera
