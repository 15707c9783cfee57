/*
 * Runs the banner from a timer in PreDraw: about every 0.05 seconds a step collects an address the
 * source has received and lets the source render into the pixel buffer, which Draw then shows as
 * one textured quad. A click only notifies the source; the address comes back in a later step and
 * is opened at once or after a question popup, whose answer arrives in OnEvent. Each address taken
 * ends in an acknowledgement to the source, sent from Open or from the refusal branch.
 */
#include "ui/frontend/online/banner_frame.h"

#include "base/step_trace.h"
#include "platform/support/registry.h"
#include "ui/frames/frame_quads.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/external_link.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {
namespace {

namespace names = banner_names;
constexpr int kTextureFormat = 1;
constexpr std::int32_t kBlend = 2;
// The banner's part of the buffer.
constexpr float kShownU = static_cast<float>(frontend::kBannerMaxWidth) / BannerFrame::kBufferWidth;
// 468 / 512 gives 0.914 across and 60 / 64 gives 0.9375 down.
constexpr float kShownV = static_cast<float>(frontend::kBannerMaxHeight) / BannerFrame::kBufferHeight;

// A missing or unreadable value counts as not asked, so the question is shown.
bool AskedBefore() {
    char value[8] = {};
    return platform::support::RegistryGetText(names::kSettingsSection, names::kAskedValue, value,
                                              sizeof value) &&
           value[0] == '1';
}

}  // namespace

BannerFrame::BannerFrame(Frame* const parent)
    : LayoutFrame(parent, 0, 0),
      pixels_(kBufferWidth * kBufferHeight, 0u),
      source_(std::make_unique<frontend::BannerSource>()),
      picture_(static_cast<std::int32_t>(kBufferWidth), static_cast<std::int32_t>(kBufferHeight),
               kTextureFormat, [this] { return static_cast<const void*>(pixels_.data()); }) {}

// Loading registers the source, so Stop must unregister it here even if Start was never called.
BannerFrame::~BannerFrame() {
    Stop();
    picture_.Release();
}

bool BannerFrame::LoadFromDefinition(const std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    source_->Register();
    // A banner the data lack is no fault: the frame stays empty until the service sends one.
    source_->LoadFromFile(names::kLocalFile);
    return true;
}

void BannerFrame::Start() {
    started_ = true;
    // A full interval is already counted, so the next PreDraw steps at once.
    sinceStep_ = kUpdateSeconds;
}

void BannerFrame::Stop() {
    started_ = false;
    if (source_) source_->Unregister();
}

void BannerFrame::Step() {
    if (!started_) return;
    if (const auto answer = source_->TakeAnswer()) HandleAddress(*answer);
    bool ready = false;
    source_->Update(pixels_, kBufferWidth, kBufferHeight, ready);
    // The texture is marked only when the source reports ready; otherwise it keeps its last
    // contents.
    if (ready) picture_.MarkChanged();
}

bool BannerFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (!LayoutFrame::PreDraw(elapsedSeconds, depth, clip)) return false;
    sinceStep_ += elapsedSeconds;
    if (started_ && sinceStep_ >= kUpdateSeconds) {
        // Restarts from zero instead of subtracting the interval: a frame of 0.2 seconds causes
        // one step, not four.
        sinceStep_ = 0.0f;
        Step();
    }
    return true;
}

void BannerFrame::OnMouseDown(FrameMouseEvent& event) {
    if (started_) source_->OnClick();
    LayoutFrame::OnMouseDown(event);
}

void BannerFrame::HandleAddress(const std::string& address) {
    if (AskedBefore()) {
        Open(address);
        return;
    }
    // Asked once: later addresses open without asking, whatever the answer was.
    platform::support::RegistrySetText(names::kSettingsSection, names::kAskedValue, "1");
    // Kept until the popup answers, because the answer event carries only the button's number.
    address_ = address;
    TraceStep("BannerFrame::LinkAsked");
    ShowMessagePopup(kPopupLayoutTwo, ScreenText(names::kQuestionString).c_str(), kLinkAnswer, this, 1, 2,
                     true);
}

void BannerFrame::Open(const std::string& address) {
    const bool started = frontend::OpenExternalLink(address);
    source_->AcknowledgeAnswer(true, started);
    TraceStep("BannerFrame::LinkOpened");
}

int BannerFrame::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (value != kLinkAnswer) return 0;
    // Taken out of the member first, so no old address stays behind whichever way the answer goes.
    const std::string address = std::exchange(address_, std::string());
    // Only 1 opens the link; a missing event or other number counts as a refusal, which the source
    // is still told about.
    if (event != nullptr && event->data == 1) {
        Open(address);
    } else {
        source_->AcknowledgeAnswer(false, false);
    }
    return 1;
}

void BannerFrame::Draw() {
    // The texture is ensured last, so none is requested while stopped or without a picture.
    if (!started_ || !source_->HasPicture() || !picture_.Ensure()) return;
    UIRect rect;
    if (!GetRect(rect)) return;
    FrameQuad quad;
    quad.right = rect.Width();
    quad.top = rect.Height();
    // Only the banner's 468 x 60 of the buffer: the columns and rows beyond are never shown.
    const float u[4] = {0.0f, kShownU, kShownU, 0.0f};
    // The first two corners take v 0.9375 and the last two 0, which puts buffer row 0 at the last
    // pair.
    const float v[4] = {kShownV, kShownV, 0.0f, 0.0f};
    std::copy(std::begin(u), std::end(u), quad.u);
    std::copy(std::begin(v), std::end(v), quad.v);
    std::vector<FrameQuadMesh> meshes(1);
    meshes[0].texture = picture_.texture();
    meshes[0].blendMode = kBlend;
    meshes[0].quads.push_back(quad);
    DrawFrameQuads(*this, meshes, alpha());
}

}  // namespace tessera
