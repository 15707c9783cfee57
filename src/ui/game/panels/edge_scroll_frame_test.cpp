/*
 * Drives the edge frame by calling Track directly and compares the events a recording listener
 * received. The fixture starts the frame on a fixed rectangle with the recorder as its target, so
 * each test begins with no edge in force. The expected pairs pin both the order, the old edge
 * ended before the new one starts, and the silence while the edge stays the same.
 */
#include "ui/game/panels/edge_scroll_frame.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/frames/frame_test_support.h"
#include "ui/game/panels/in_game_frame_classes.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// What the camera would hear: (edge bits, on).
class EdgeRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) override {
        events.emplace_back(event->code, event->data);
        return 1;
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> events;
};

class EdgeScrollFrameTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        edge_ = RefPtr<EdgeScrollFrame>::Adopt(
            static_cast<EdgeScrollFrame*>(static_cast<Frame*>(CreateInGameFrame<EdgeScrollFrame>(root_.Get(), 0, 0))));
        // The third value is the top and the fourth the right: 0.8 wide and 0.6 high, with y
        // growing upwards.
        ASSERT_TRUE(edge_->SetRect({0.0f, 0.0f, 0.6f, 0.8f}));
        edge_->Start(&recorder_);
    }
    void TearDown() override {
        // Lets go of the frame before the base fixture's own teardown runs.
        edge_ = nullptr;
        FrameFixture::TearDown();
    }
    using Events = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    RefPtr<EdgeScrollFrame> edge_;
    EdgeRecorder recorder_;
};

TEST_F(EdgeScrollFrameTest, CornersAndEdgesReportTheirBitsOnceAndEndBeforeTheNext) {
    struct Case {
        const char* what;
        float x, y;
        Events expected;
    };
    // One path of the mouse: each case starts from the edges the case before left, so their order
    // matters. Code 5 is top 1 with left 4, code 10 is bottom 2 with right 8.
    const Case cases[] = {
        {"into the top-left corner", 0.0f, 0.6f, {{5, 1}}},
        {"staying there", 0.001f, 0.599f, {}},
        {"down the left edge", 0.0f, 0.3f, {{5, 0}, {4, 1}}},
        {"into the bottom-right corner", 0.8f, 0.0f, {{4, 0}, {10, 1}}},
        {"to the middle", 0.4f, 0.3f, {{10, 0}, {0, 0}}},
        {"still in the middle", 0.41f, 0.31f, {}},
        {"to the top edge", 0.4f, 0.6f, {{1, 1}}},
    };
    for (const Case& c : cases) {
        recorder_.events.clear();
        edge_->Track(c.x, c.y);
        EXPECT_EQ(recorder_.events, c.expected) << c.what;
    }
}

TEST_F(EdgeScrollFrameTest, StoppingAtAnEdgeEndsItsScrollOnceAndIgnoresTheMouseUntilStarted) {
    edge_->Track(0.8f, 0.3f);
    // Drops the {8, 1} of reaching the right edge, so only what follows is compared.
    recorder_.events.clear();
    edge_->Stop();
    EXPECT_EQ(recorder_.events, (Events{{8, 0}}));
    edge_->Stop();
    edge_->Track(0.0f, 0.3f);
    EXPECT_EQ(recorder_.events, (Events{{8, 0}})) << "stopped: nothing more";
    edge_->Start(nullptr);
    edge_->Track(0.0f, 0.3f);
    EXPECT_EQ(recorder_.events, (Events{{8, 0}, {4, 1}})) << "started again with the target it had";
}

}  // namespace
}  // namespace tessera
