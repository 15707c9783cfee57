/*
 * Drives a banner frame without a parent through its life: steps before Start, one step while
 * running, and one after Stop. Pictures are made in memory and loaded straight into the source,
 * and the pixel buffer is read back, so neither drawing nor the service takes part.
 */
#include "ui/frontend/online/banner_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/frontend/frontend_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class BannerFrameTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        banner_ = RefPtr<BannerFrame>::Adopt(new BannerFrame(nullptr));
        banner_->AddRef();
    }
    void TearDown() override {
        // The frame is closed and let go before the fixture it was built under is torn down.
        banner_->Close(true);
        banner_ = nullptr;
        FrontEndFixture::TearDown();
    }
    // Works as a test for rendering because the buffer starts as zeros and the test colour is not
    // zero.
    bool AnyPixelDrawn() const {
        const std::vector<std::uint32_t>& pixels = banner_->pixels();
        return std::any_of(pixels.begin(), pixels.end(), [](const std::uint32_t p) { return p != 0; });
    }
    RefPtr<BannerFrame> banner_;
};

TEST_F(BannerFrameTest, NothingIsRenderedBeforeStartOrAfterStopAndTheBannerStaysInsideItsCorner) {
    // The largest banner, one colour.
    const std::vector<std::uint32_t> colour(
        std::size_t{frontend::kBannerMaxWidth} * frontend::kBannerMaxHeight, 0xff336699u);
    ASSERT_TRUE(banner_->source()->LoadFromBytes(
        frontend::WriteBannerPicture(frontend::kBannerMaxWidth, frontend::kBannerMaxHeight, {{50, colour}})));
    for (int step = 0; step < 3; ++step) banner_->Step();
    EXPECT_FALSE(AnyPixelDrawn()) << "a banner that was never started renders nothing";

    banner_->Start();
    // Calling Step directly bypasses the timer in PreDraw, so no time has to pass.
    banner_->Step();
    const std::vector<std::uint32_t>& pixels = banner_->pixels();
    for (std::size_t row = 0; row < BannerFrame::kBufferHeight; ++row)
        for (std::size_t column = 0; column < BannerFrame::kBufferWidth; ++column) {
            // Column 467 of row 59 must be filled, while column 468 or row 60 must still be 0.
            const bool inside = row < frontend::kBannerMaxHeight && column < frontend::kBannerMaxWidth;
            ASSERT_EQ(pixels[row * BannerFrame::kBufferWidth + column], inside ? 0xff336699u : 0u)
                << row << ", " << column;
        }

    banner_->Stop();
    EXPECT_FALSE(banner_->started());
    // A different colour, so a step that still rendered would change pixel 0.
    ASSERT_TRUE(banner_->source()->LoadFromBytes(frontend::WriteBannerPicture(1, 1, {{50, {0xff000001u}}})));
    banner_->Step();
    EXPECT_EQ(banner_->pixels()[0], 0xff336699u) << "no step renders after Stop";
}

}  // namespace
}  // namespace tessera
