#pragma once
// The two tooltip frames of the console's command buttons, shared by all buttons. The simple one
// follows the button it describes: a title, a row of up to four costs (an icon and a number each)
// and an optional grey second line. The detailed one stays at the console's bottom-right corner,
// is wider and adds a description paragraph.

#include <array>
#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class BackdropFrame;
class FileFrame;
class TextFrame;

class TooltipFrame : public LayoutFrame {
  public:
    static constexpr int kCostEntries = 4;
    // The cost kinds: 0 the short value, 1 to 3 the three costs; 4 no image yet.
    static constexpr int kNoKind = 4;
    static constexpr float kMargin = 0.005f;
    static constexpr float kLineGap = 0.003f;
    static constexpr float kRowGap = 0.003f;
    static constexpr float kIconSize = 0.01f;
    static constexpr float kIconTextGap = 0.002f;
    static constexpr float kEntryGap = 0.006f;
    static constexpr float kTitleHeight = 0.012f;
    static constexpr float kLineHeight = 0.01f;
    static constexpr float kMaxWidth = 0.25f;
    static constexpr float kDetailedWidth = 0.3f;
    static constexpr float kInterfaceRight = 0.8f;
    static constexpr float kInterfaceTop = 0.6f;
    static constexpr std::uint32_t kSecondLineColour = 0xFF919090u;
    static constexpr std::uint32_t kCostColour = 0xFFFED312u;

    // Holds one reference for the caller.
    static TooltipFrame* Create(Frame* parent);
    explicit TooltipFrame(Frame* parent);

    // Nothing for a null title. A zero cost shows no entry; the others fill the entries in order.
    virtual void SetFullContent(const char* title, const char* secondLine, const char* description, std::int32_t c1,
                                std::int32_t c2, std::int32_t c3);
    virtual void SetShortContent(const char* title, const char* description, std::int32_t value);
    virtual void ClearCosts();
    // A null frame keeps the old anchor.
    void SetAnchor(LayoutFrame* frame);
    LayoutFrame* anchor() const { return anchor_; }
    void SetAutoPosition(bool on);
    virtual void Layout();
    // Places the frame against its anchor when a layout is pending.
    void PlaceAgainstAnchor();

    // The kinds shown, in entry order, and how many.
    int shownEntries() const { return shownEntries_; }
    int entryKind(int entry) const { return iconKind_[static_cast<std::size_t>(entry)]; }
    TextFrame* costText(int entry) const { return costTexts_[static_cast<std::size_t>(entry)].Get(); }
    TextFrame* title() const { return title_.Get(); }
    TextFrame* secondLine() const { return secondLine_.Get(); }
    bool layoutPending() const { return layoutPending_; }
    float contentHeight() const { return height_; }

    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~TooltipFrame() override = default;
    // The fills of the title and the cost entries common to both frames.
    void FillCommon(const char* title, const char* secondLine, std::int32_t c1, std::int32_t c2, std::int32_t c3);
    void FillShort(const char* title, std::int32_t value);
    // The cost entries placed and shown; the width of the row.
    float LayoutEntries();
    float TextWidth(const TextFrame& text) const;

    LayoutFrame* anchor_ = nullptr;
    platform::objects::RefPtr<BackdropFrame> backdrop_;
    platform::objects::RefPtr<TextFrame> title_;
    platform::objects::RefPtr<TextFrame> secondLine_;
    std::array<platform::objects::RefPtr<TextFrame>, kCostEntries> costTexts_;
    std::array<platform::objects::RefPtr<FileFrame>, kCostEntries> costIcons_;
    std::array<int, kCostEntries> iconKind_{};
    std::array<bool, kCostEntries> kindShown_{};
    std::array<std::int32_t, kCostEntries> kindValue_{};
    bool secondLineShown_ = false;
    bool layoutPending_ = false;
    bool autoPosition_ = true;
    int shownEntries_ = 0;
    float height_ = 0.0f;
};

class DetailedTooltipFrame final : public TooltipFrame {
  public:
    static DetailedTooltipFrame* Create(Frame* parent);
    explicit DetailedTooltipFrame(Frame* parent);

    void SetFullContent(const char* title, const char* secondLine, const char* description, std::int32_t c1,
                        std::int32_t c2, std::int32_t c3) override;
    void SetShortContent(const char* title, const char* description, std::int32_t value) override;
    void ClearCosts() override;
    void Layout() override;
    TextFrame* description() const { return description_.Get(); }

  protected:
    ~DetailedTooltipFrame() override = default;

  private:
    void SetDescriptionText(const char* text);

    platform::objects::RefPtr<TextFrame> description_;
    bool descriptionShown_ = false;
};

}  // namespace tessera
