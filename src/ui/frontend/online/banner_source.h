#pragma once
// Where the online screens' banner comes from: the service is asked for a banner every 15
// seconds, the picture it offers is fetched and decoded frame by frame (each frame shown for its
// own delay) into the caller's buffer; a click on the shown banner asks the service for its
// address, which the owner takes and opens. A local picture may stand in until the first banner
// arrives. No request goes out while a download, a click or an answer is pending.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "ui/frontend/online/banner_picture.h"

namespace tessera {
class NetOnlineConnection;
}

namespace tessera::frontend {

inline constexpr std::uint32_t kBannerRequestEveryMs = 15000;
inline constexpr std::uint32_t kBannerAfterLocalMs = 8000;

class BannerSource final : public platform::objects::EventListener {
  public:
    using Clock = std::function<std::uint32_t()>;
    using ConnectionOf = std::function<NetOnlineConnection*()>;

    // The clock in milliseconds and the connection (the session's online connection by default).
    explicit BannerSource(Clock clock = nullptr, ConnectionOf connection = nullptr);
    ~BannerSource();
    BannerSource(const BannerSource&) = delete;
    BannerSource& operator=(const BannerSource&) = delete;

    // The three session events on record 0.
    void Register();
    void Unregister();

    // The local picture: false (nothing changes) when it cannot be read or is no banner.
    bool LoadFromFile(const char* fileName);
    bool LoadFromBytes(std::span<const std::uint8_t> bytes);

    // Renders the frame that is due into rows of `width` words (height rows); frameReady tells
    // whether the buffer changed. Then asks for a banner when one is due and nothing is pending.
    void Update(std::span<std::uint32_t> buffer, std::size_t width, std::size_t height, bool& frameReady);
    void RequestBanner();
    // Reports a click on the shown banner; false without one or while a click or answer is pending.
    bool OnClick();
    // The address the service answered a click with, taken once.
    std::optional<std::string> TakeAnswer();
    // The owner opened the address (opened, with whether the browser started) or the user
    // declined: the answer is no longer pending; an opening is told to the service.
    void AcknowledgeAnswer(bool opened, bool started);

    bool downloadPending() const { return downloadPending_; }
    bool clickPending() const { return clickPending_; }
    bool answerPending() const { return answerPending_; }
    std::uint32_t shownBanner() const { return shownBanner_; }
    bool HasPicture() const { return picture_ != nullptr; }

    // Session event handlers (also the test's way in).
    void OnBannerOffered(std::uint32_t status, std::uint32_t bannerId, const std::string& path);
    void OnDownloadFinished(std::uint32_t requestNumber, bool ok, std::span<const std::uint8_t> bytes);
    void OnClickAnswered(std::uint32_t requestNumber, bool ok, const std::string& address);
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    bool Build(std::span<const std::uint8_t> bytes);

    Clock clock_;
    ConnectionOf connection_;
    bool registered_ = false;
    std::uint32_t nextRequestMs_ = 0;
    std::uint32_t requestNumber_ = 0;
    std::uint32_t shownBanner_ = 0;
    std::uint32_t downloadNumber_ = 0;
    std::uint32_t pendingBanner_ = 0;
    std::uint32_t clickNumber_ = 0;
    std::unique_ptr<BannerPicture> picture_;
    bool firstFrame_ = true;
    std::uint32_t nextFrameMs_ = 0;
    std::optional<std::string> answer_;
    bool downloadPending_ = false;
    bool clickPending_ = false;
    bool answerPending_ = false;
};

}  // namespace tessera::frontend
