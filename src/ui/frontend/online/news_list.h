#pragma once
// The service's news on the chat's news tab: a list of titled texts, newest first by their
// stamp, each stamp at most once (an item sent again replaces the one it updates). A row shows
// the item's date as its title, a marker when the item is new and the text under it, as high as
// the text needs; the rows stand one under the other from the first one scrolled to, as many as
// fit. Clicks on the rows do nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"

namespace tessera {

class TextFrame;

namespace news_list_names {
// The marker of a new item (a definition string).
inline constexpr const char* kNewMarker = "ChatNewsNew";
}  // namespace news_list_names

namespace frontend {

class NewsListEntry final : public ListEntry {
  public:
    NewsListEntry(std::string text, std::string title, std::uint64_t stamp, bool isNew)
        : text(std::move(text)), title(std::move(title)), stamp(stamp), isNew(isNew) {}
    std::string text;
    std::string title;
    std::uint64_t stamp = 0;
    bool isNew = false;

  private:
    ~NewsListEntry() override = default;
};

}  // namespace frontend

// One news item: its title, the new marker beside it and its text under them.
class MessageListRow final : public frontend::ListRowFrame {
  public:
    static constexpr std::uint32_t kTitleColour = 0xFFFFFFFFu;
    static constexpr std::uint32_t kMarkerColour = 0xFFFF0000u;
    static constexpr std::uint32_t kBodyColour = 0xFFFCD211u;
    // The text's room less than the row's width, and the row's height beyond title and text.
    static constexpr float kBodyInset = 0.01f;
    static constexpr float kExtraHeight = 0.008f;

    explicit MessageListRow(Frame* parent) : ListRowFrame(parent) {}
    // Shows the entry and takes the height its texts need at the row's width.
    void BindEntry(frontend::ListEntry* entry) override;
    void OnMouseEnter() override {}
    void OnMouseLeave() override {}
    TextFrame* title() const { return title_; }
    TextFrame* marker() const { return marker_; }
    TextFrame* body() const { return textFrame(); }

  protected:
    ~MessageListRow() override = default;

  private:
    void BuildOwnChildren();
    TextFrame* title_ = nullptr;
    TextFrame* marker_ = nullptr;
};

class NewsListFrame final : public frontend::ListBoxFrame {
  public:
    static constexpr float kRowGap = 0.004f;
    static constexpr float kMargin = 0.00625f;

    explicit NewsListFrame(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnRectChanging(const UIRect& newRect) override;
    void OnMouseCD(FrameMouseEvent& event) override;
    void OnStateBitsChanged(std::uint32_t changed) override;

    // The item of the same stamp is replaced; else the item goes before the first older one, or
    // last when it is the oldest.
    void AddItem(const std::string& text, const std::string& title, std::uint64_t stamp, bool isNew);
    const frontend::NewsListEntry* EntryAt(std::int32_t index) const;
    // The first item shown, and how many rows show items after the last layout.
    std::int32_t firstShown() const;
    std::int32_t shownRows() const { return shownRows_; }
    MessageListRow* RowAt(std::int32_t index) const;
    // The layout's work (done by the update when something changed).
    void LayOut();

  protected:
    ~NewsListFrame() override;

  private:
    class BarRelay final : public platform::objects::EventListener {
      public:
        explicit BarRelay(NewsListFrame& list) : list_(list) {}
        int OnEvent(std::int32_t value, platform::objects::Event* event) override;

      private:
        NewsListFrame& list_;
    };
    void UpdateBar(bool everyItemShown);
    void Scroll(std::int32_t wheel);

    BarRelay relay_{*this};
    SliderFrame* bar_ = nullptr;
    bool barShown_ = false;
    bool dirty_ = true;
    std::int32_t shownRows_ = 0;
    std::vector<platform::objects::RefPtr<MessageListRow>> rows_;
};

}  // namespace tessera
