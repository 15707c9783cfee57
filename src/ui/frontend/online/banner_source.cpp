/*
 * Keeps a banner playing: asks the service for one on a timer, fetches the picture offered, plays
 * its frames and turns a click into an address. Update drives the playing and the timed requests,
 * while session events enter through OnEvent. A banner goes through RequestBanner, OnBannerOffered
 * and OnDownloadFinished; a click goes through OnClick, OnClickAnswered, TakeAnswer and
 * AcknowledgeAnswer. Replies are matched by the request number saved when asking, and the three
 * pending flags keep Update from asking again too soon.
 */
#include "ui/frontend/online/banner_source.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <variant>

#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/support/files.h"
#include "protocol/online_status.h"

namespace tessera::frontend {
namespace {

// These numbers follow the order of kEvents, since Register counts up from kOffered along that
// array and OnEvent switches on the result. Keep the two in step.
constexpr std::int32_t kOffered = 0;
constexpr std::int32_t kDownloaded = 1;
constexpr std::int32_t kAnswered = 2;
constexpr std::uint32_t kEvents[] = {online_event::kBannerOffered, online_event::kFileDownloaded,
                                     online_event::kBannerAddress};

// Cut to 32 bits, so the count wraps about every 49.7 days.
std::uint32_t SteadyMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// For example, with at = 5 set just before the wrap and now = 0xfffffffb, the difference reads as
// -10 and the time is not due, where a plain now >= at would say it is.
bool Due(const std::uint32_t now, const std::uint32_t at) {
    // The tick counter wraps: a time is due once it is not ahead by more than half the range.
    return static_cast<std::int32_t>(now - at) >= 0;
}

}  // namespace

BannerSource::BannerSource(Clock clock, ConnectionOf connection)
    : clock_(clock ? std::move(clock) : Clock(SteadyMs)),
      connection_(connection ? std::move(connection) : ConnectionOf(NetGetOnlineConnection)) {
    // The first request is due at once, unless a local picture puts it off.
    nextRequestMs_ = clock_();
}

BannerSource::~BannerSource() {
    // The handlers were registered with this object's address, so they have to go before it does.
    Unregister();
}

void BannerSource::Register() {
    if (registered_) return;
    std::int32_t handler = kOffered;
    for (const std::uint32_t code : kEvents) NetRegisterHandler(code, handler++, this, 0);
    registered_ = true;
}

void BannerSource::Unregister() {
    if (!registered_) return;
    for (const std::uint32_t code : kEvents) NetUnregisterHandler(code, this, 0);
    registered_ = false;
}

bool BannerSource::LoadFromFile(const char* const fileName) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(fileName, &data, &size)) return false;
    const bool built = LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(data), size));
    // The picture keeps its own copy of the bytes, so the file's data can be freed whether or not
    // it was built.
    platform::support::FreeFileData(data);
    return built;
}

bool BannerSource::LoadFromBytes(const std::span<const std::uint8_t> bytes) {
    if (!Build(bytes)) return false;
    // A local picture does not touch shownBanner_, so until a banner has been downloaded a click
    // on it is refused.
    nextRequestMs_ = clock_() + kBannerAfterLocalMs;
    return true;
}

bool BannerSource::Build(const std::span<const std::uint8_t> bytes) {
    // Opened apart and moved in only on success, so bytes that do not read leave the current
    // picture playing.
    auto picture = std::make_unique<BannerPicture>();
    if (!picture->Open(bytes)) return false;
    picture_ = std::move(picture);
    firstFrame_ = true;
    nextFrameMs_ = clock_();
    return true;
}

void BannerSource::Update(const std::span<std::uint32_t> buffer, const std::size_t width,
                          const std::size_t height, bool& frameReady) {
    frameReady = false;
    const std::uint32_t now = clock_();
    // While the buffer is too small nothing is decoded, so the frame waits for a later call and is
    // not lost.
    if (picture_ && picture_->IsOpen() && Due(now, nextFrameMs_) && buffer.size() >= width * height &&
        height >= picture_->height()) {
        if (std::exchange(firstFrame_, false)) {
            // A new picture may be smaller than the one before, whose pixels would otherwise stay
            // around it. The buffer has changed even if the decoding below fails, hence frameReady
            // here.
            std::fill_n(buffer.begin(), width * height, 0u);
            frameReady = true;
        }
        std::uint32_t delay = 0;
        // A picture that ends or breaks keeps its last frame.
        if (picture_->DecodeNext(buffer, width, delay) != BannerStep::kError) {
            frameReady = true;
            // Counted from now and not from the time the frame was due, so a late call delays the
            // following frames and skips none.
            nextFrameMs_ = now + delay;
        }
    }
    if (!downloadPending_ && !clickPending_ && !answerPending_ && Due(now, nextRequestMs_)) RequestBanner();
}

void BannerSource::RequestBanner() {
    // Set before the connection is looked up, so without one the next try also waits the full 15
    // seconds.
    nextRequestMs_ = clock_() + kBannerRequestEveryMs;
    if (NetOnlineConnection* const connection = connection_())
        requestNumber_ = connection->OnlineRequestBanner();
}

bool BannerSource::OnClick() {
    if (shownBanner_ == 0 || clickPending_ || answerPending_) return false;
    NetOnlineConnection* const connection = connection_();
    if (connection == nullptr) return false;
    clickNumber_ = connection->OnlineClickBanner(shownBanner_);
    // A number of 0 counts as a click not sent: nothing becomes pending, and the user can click
    // again.
    if (clickNumber_ == 0) return false;
    clickPending_ = true;
    return true;
}

std::optional<std::string> BannerSource::TakeAnswer() {
    // Only the text is handed over. answerPending_ stays set until AcknowledgeAnswer, which the
    // owner must call even when the user declines, or requests and clicks stay blocked.
    return std::exchange(answer_, std::nullopt);
}

void BannerSource::AcknowledgeAnswer(const bool opened, const bool started) {
    // The flag is cleared before opened is looked at, so a declined answer frees the source too
    // and a second call reports nothing.
    if (!std::exchange(answerPending_, false) || !opened) return;
    if (NetOnlineConnection* const connection = connection_())
        connection->OnlineBannerNotice(shownBanner_,
                                       static_cast<std::uint8_t>(protocol::BannerNoticeKind::kAddressOpened),
                                       started ? 1 : 0);
}

void BannerSource::OnBannerOffered(const std::uint32_t status, const std::uint32_t bannerId,
                                   const std::string& path) {
    if (status != protocol::StatusCode(protocol::OnlineStatus::kOk) || bannerId == 0 || path.empty()) return;
    NetOnlineConnection* const connection = connection_();
    if (connection == nullptr) return;
    const std::uint32_t number = connection->OnlineFetchFile(0, path);
    if (number == 0) return;
    // A later offer replaces the one still downloading.
    downloadNumber_ = number;
    // Becomes shownBanner_ only when its picture has been built; until then a click still counts
    // for the banner on show.
    pendingBanner_ = bannerId;
    downloadPending_ = true;
}

void BannerSource::OnDownloadFinished(const std::uint32_t requestNumber, const bool ok,
                                      const std::span<const std::uint8_t> bytes) {
    // The download of a replaced offer arrives with an older number and is dropped here.
    if (!downloadPending_ || requestNumber != downloadNumber_) return;
    // Cleared before the result is looked at, so a failed download or a bad picture does not hold
    // back later requests.
    downloadPending_ = false;
    if (!ok || !Build(bytes)) return;
    shownBanner_ = pendingBanner_;
    if (NetOnlineConnection* const connection = connection_())
        connection->OnlineBannerNotice(shownBanner_,
                                       static_cast<std::uint8_t>(protocol::BannerNoticeKind::kShown), 0);
}

void BannerSource::OnClickAnswered(const std::uint32_t requestNumber, const bool ok,
                                   const std::string& address) {
    if (!clickPending_ || requestNumber != clickNumber_) return;
    clickPending_ = false;
    if (!ok || address.empty()) return;
    answer_ = address;
    answerPending_ = true;
}

int BannerSource::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    const auto* const online = dynamic_cast<const OnlineSessionEvent*>(event);
    if (online == nullptr || !online->online.message) return 0;
    const OnlineEvent& e = online->online;
    const bool ok = e.status == protocol::StatusCode(protocol::OnlineStatus::kOk);
    switch (value) {
        case kOffered:
            // The number is compared here because OnBannerOffered is not given it. Only the latest
            // request counts.
            if (e.requestNumber != requestNumber_) return 0;
            if (const auto* offer = std::get_if<protocol::BannerOffer>(&*e.message))
                OnBannerOffered(offer->status, offer->bannerId, offer->path);
            return 1;
        case kDownloaded: {
            const auto* file = std::get_if<protocol::FileReply>(&*e.message);
            // Failures and messages of another type are passed on as well, since
            // OnDownloadFinished has to clear its pending flag for them too.
            OnDownloadFinished(e.requestNumber, ok && file != nullptr,
                               file != nullptr ? std::span<const std::uint8_t>(file->bytes)
                                               : std::span<const std::uint8_t>());
            return 1;
        }
        case kAnswered: {
            const auto* answer = std::get_if<protocol::BannerAddress>(&*e.message);
            // Passed on even when it failed, so that the pending click ends.
            OnClickAnswered(e.requestNumber, ok && answer != nullptr,
                            answer != nullptr ? answer->address : "");
            return 1;
        }
        default:
            return 0;
    }
}

}  // namespace tessera::frontend
