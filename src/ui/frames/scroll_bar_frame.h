#pragma once
// A slider with a button at each end: the decrease button at the start (left, or the bottom of a
// vertical bar, whose values grow upwards) and the increase button at the far end, each moving
// the value a step per click. The thumb travels the track between the buttons and stays wholly
// inside it. The track file is drawn under the whole bar and the thumb file over the thumb.

#include <cstdint>
#include <string>

#include "ui/frames/file_frame.h"
#include "ui/frames/slider_frame.h"

namespace tessera {

inline constexpr int kScrollDecreaseButton = 0;
inline constexpr int kScrollIncreaseButton = 1;

class ScrollBarFrame : public SliderFrame {
  public:
    static ScrollBarFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ScrollBarFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // A null or empty name keeps the file shown.
    void SetTrackFile(const char* fileName);
    void SetThumbFile(const char* fileName);
    const std::string& trackFile() const { return track_; }
    const std::string& thumbFile() const { return thumbFile_; }
    // The decrease (0) and increase (1) buttons, made on first use at their ends; null for another
    // index. A button without a size is as long as the bar is thick.
    ButtonFrame* GetButtonPart(int index);
    // Also puts the buttons at the ends of the new direction.
    void SetOrientation(std::int32_t orientation) override;

    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~ScrollBarFrame() override = default;
    bool GetTrackRect(UIRect& out) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void PlaceButton(int index);
    // The image frame showing a file over a frame, made on first use under it.
    static FileFrame* ImageOver(LayoutFrame& owner, platform::objects::RefPtr<FileFrame>& slot);

    std::string track_;
    std::string thumbFile_;
    platform::objects::RefPtr<ButtonFrame> buttons_[2];
    platform::objects::RefPtr<FileFrame> trackImage_;
    platform::objects::RefPtr<FileFrame> thumbImage_;
};

}  // namespace tessera
