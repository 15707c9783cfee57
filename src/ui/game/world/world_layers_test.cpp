/*
 * Runs the layer drawing against an output that records steps instead of drawing, then compares
 * the recording with fixed expectations. Steps go into three places: log takes switches, flushes,
 * tints and decals in call order, layers takes the ids announced through BeginLayer, and
 * worldLayers takes the numbers asked of the world. The tests cover a whole frame, the switching
 * of sets, the world layers with the cursor decal, and a single layer with an id out of range.
 */
#include "ui/game/world/world_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessera {
namespace {

// Writes down what drawing does, one word per step.
class RecordingOutput final : public WorldLayerOutput {
  public:
    void SwitchOffSceneLights() override { log.push_back("lights-off"); }
    void MarkCursorDecal(std::int32_t decal) override { log.push_back("mark" + std::to_string(decal)); }
    void SetLightSet(std::int32_t set, bool on) override {
        log.push_back("light" + std::to_string(set) + (on ? "+" : "-"));
        // The counter is the number of switch-ons minus switch-offs, so zero after a frame means
        // the two balance.
        if (on) ++lightsOn; else --lightsOn;
    }
    void SetStateSet(std::int32_t set, bool on) override {
        log.push_back("state" + std::to_string(set) + (on ? "+" : "-"));
        if (on) ++statesOn; else --statesOn;
    }
    void FlushModelQueues() override {
        ++flushes;
        log.push_back("flush");
    }
    void TintHighlightList(bool on) override { log.push_back(on ? "tint" : "untint"); }
    void DrawSky() override {}
    void DrawWorldLayer(std::int32_t worldLayer) override { worldLayers.push_back(worldLayer); }
    void DrawList(std::int32_t) override {}
    void DrawInterfaceOverlays() override {}
    void DrawDebugOverlays() override {}
    void DrawOverlayInstance() override {}
    void DrawCursorDecal(std::int32_t) override { log.push_back("decal"); }
    void DrawScreenOverlay() override { log.push_back("screen"); }
    // Order checks rest on this call alone, since DrawSky, DrawList and the overlay draws leave no
    // trace here.
    void BeginLayer(std::int32_t layer) override { layers.push_back(layer); }

    std::vector<std::string> log;
    std::vector<std::int32_t> layers;
    std::vector<std::int32_t> worldLayers;
    int flushes = 0;
    int lightsOn = 0;
    int statesOn = 0;
};

class RecordingWithSets : public ::testing::Test {
  protected:
    WorldLayerState state;
    RecordingOutput out;
};

TEST_F(RecordingWithSets, AFrameDrawsTwentyLayersInTheFixedOrderWithTwoOrThreeFlushes) {
    struct Case {
        const char* name;
        std::int32_t cursorDecal;
        bool overrideScene;
        std::vector<std::int32_t> layers;
        int flushes;
    };
    // Twenty of the 21 ids; debug layer 15 is absent. Without a cursor decal, layer 11 and one
    // flush drop out; with the scene overridden, 14, 17 and 20 drop out but all three flushes
    // remain.
    const std::vector<std::int32_t> all = {0, 1, 12, 18, 8, 2, 3, 7, 16, 13, 4, 9, 10, 11, 6, 5, 19, 14, 17, 20};
    const Case cases[] = {
        {"a cursor decal", 3, false, all, 3},
        {"no cursor decal", -1, false, {0, 1, 12, 18, 8, 2, 3, 7, 16, 13, 4, 9, 10, 6, 5, 19, 14, 17, 20}, 2},
        {"the scene overridden", 3, true, {0, 1, 12, 18, 8, 2, 3, 7, 16, 13, 4, 9, 10, 11, 6, 5, 19}, 3},
    };
    for (const Case& c : cases) {
        // State and recorder are new for each case, so sets and counts can't carry over.
        WorldLayerState s;
        s.skyShown = true;
        s.layer16Enabled = true;
        s.cursorDecal = c.cursorDecal;
        s.overrideScene = c.overrideScene;
        RecordingOutput o;
        DrawWorldLayers(s, o);
        EXPECT_EQ(o.layers, c.layers) << c.name;
        EXPECT_EQ(o.flushes, c.flushes) << c.name;
        EXPECT_EQ(o.lightsOn, 0) << c.name << ": no light set stays on";
        EXPECT_EQ(o.statesOn, 0) << c.name << ": no state set stays on";
        EXPECT_EQ(s.currentLightSet, kNoSet) << c.name;
        EXPECT_EQ(s.currentStateSet, kNoSet) << c.name;
        EXPECT_EQ(o.log.back(), "screen") << c.name;
    }
}

TEST_F(RecordingWithSets, SetsSwitchOnlyWhenTheyChangeAndTheOverrideTakesLightSetThreeButNotForTheSky) {
    state.skyShown = true;
    state.overrideScene = true;
    DrawWorldLayers(state, out);
    // Sky with 0 (state 1), then everything with 3 (state 2, then 4).
    const std::vector<std::string> switches = [&] {
        std::vector<std::string> only;
        for (const std::string& step : out.log) {
            const bool sets = step.rfind("light", 0) == 0 || step.rfind("state", 0) == 0;
            // "lights-off" also begins with "light", so the prefix test lets it through and it has
            // to be excluded by its full text.
            if (sets && step != "lights-off") only.push_back(step);
        }
        return only;
    }();
    // On a change the old set goes off before the new one comes on, and the state set moves before
    // the light set. Light set 3 goes on once and stays on while the state sets alternate between
    // 2 and 4.
    EXPECT_EQ(switches, (std::vector<std::string>{"state1+", "light0+", "state1-", "state2+", "light0-", "light3+",
                                                  "state2-", "state4+", "state4-", "state2+", "state2-", "state4+",
                                                  "state4-", "light3-"}));
}

TEST_F(RecordingWithSets, TheLayersAskTheWorldForTheirWorldLayersAndTheCursorDecalIsDrawnOverTheView) {
    state.cursorDecal = 5;
    state.cursorOverView = true;
    DrawWorldLayers(state, out);
    // These are the numbers passed to the world, not layer ids.
    EXPECT_EQ(out.worldLayers, (std::vector<std::int32_t>{0, 13, 5, 1, 2, 9, 6, 4, 3, 11, 8, 7, 14, 12}));
    // Exactly one logged step comes before the decal is marked.
    EXPECT_EQ(out.log[1], "mark5");
    EXPECT_NE(std::find(out.log.begin(), out.log.end(), "decal"), out.log.end());
    const auto tint = std::find(out.log.begin(), out.log.end(), "tint");
    const auto untint = std::find(out.log.begin(), out.log.end(), "untint");
    ASSERT_NE(tint, out.log.end());
    // Both iterators point into the same log, so a smaller one is an earlier step.
    EXPECT_LT(tint, untint);
}

TEST_F(RecordingWithSets, AnIdAboveTwentyDrawsNothingButStillSwitchesTheSets) {
    // 21 is the first id past the end. The sets stay on afterwards because a single-layer call
    // does not close them as a frame does.
    DrawWorldLayer(21, 2, 4, false, state, out);
    EXPECT_TRUE(out.layers.empty());
    EXPECT_EQ(state.currentLightSet, 2);
    EXPECT_EQ(state.currentStateSet, 4);
}

}  // namespace
}  // namespace tessera
