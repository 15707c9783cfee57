#pragma once
// The frame of the online screens that shows the service's banner: a 512 x 64 pixel buffer the
// banner source renders into, shown through one device texture of which the banner's 468 x 60
// are drawn; a click asks the service for the banner's address, which opens in the system's
// browser, the user asked the first time. Nothing is requested or drawn before Start, and
// nothing after Stop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/pixel_buffer_texture.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"
#include "ui/frontend/online/banner_source.h"

namespace tessera {

namespace banner_names {
inline constexpr const char* kDefinition = "BannerFrame";
// The picture shown until the service sends one.
inline constexpr const char* kLocalFile = "ui\\banner.tbnr";
inline constexpr const char* kQuestionString = "BannerLinkQuestion";
// Whether the user was asked once whether banners may open the browser.
inline constexpr const char* kSettingsSection = "Online";
inline constexpr const char* kAskedValue = "BannerLinksAsked";
}  // namespace banner_names

class BannerFrame final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::size_t kBufferWidth = 512;
    static constexpr std::size_t kBufferHeight = 64;
    static constexpr float kUpdateSeconds = 0.05f;

    explicit BannerFrame(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    void OnMouseDown(FrameMouseEvent& event) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    // The banner runs (requests, renders) between Start and Stop.
    void Start();
    void Stop();
    bool started() const { return started_; }
    // One update step, as the timer gives it.
    void Step();
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    frontend::BannerSource* source() const { return source_.get(); }

  protected:
    ~BannerFrame() override;

  private:
    static constexpr std::int32_t kLinkAnswer = 1;
    void HandleAddress(const std::string& address);
    void Open(const std::string& address);

    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<frontend::BannerSource> source_;
    std::string address_;
    bool started_ = false;
    float sinceStep_ = 0.0f;
    PixelBufferTexture picture_;
};

}  // namespace tessera
