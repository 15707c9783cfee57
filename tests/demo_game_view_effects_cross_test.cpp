// What the demo data shows in a running game, drawn off-screen through the interface's frame pass
// on the OpenGL device: the brazier placed on the demo map burns (the embers of its particle
// emitter and the wisp of its ribbon emitter), its stone drawn from a texture stored at the codec
// level; the portrait draws the selected unit's portrait model and nods while the unit answers an
// order; the time-of-day dial turns with the game's clock.
#include <gtest/gtest.h>

#include "offscreen_gl_fixture.h"
#include "recorded_sound.h"
#include "single_player_game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "base/ini_registry.h"
#include "base/tga_writer.h"
#include "entry/layer_hooks.h"
#include "entry/placed_model_loader.h"
#include "game/game.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/images/kvg_texture.h"
#include "gfx/textures.h"
#include "model/model_resources.h"
#include "platform/app/egl_test_support.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/visuals/unit_sounds.h"
#include "sound/sound_manager.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/game/game_ui.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/time_of_day_indicator.h"
#include "ui/game/selection/unit_portrait.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// The demo map's brazier: cell (42, 53) of a 64 x 64 map of 128-unit cells centred on the origin.
constexpr float kBrazierX = (42.5f - 32.0f) * 128.0f;
constexpr float kBrazierY = (53.5f - 32.0f) * 128.0f;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Screenshots are blue, green, red, alpha bytes, rows top first.
// With TESSERA_EFFECTS_PICTURES set to a folder, each captured picture is kept there as a TGA.
void Keep(const DeviceScreenshot& shot, const char* const name) {
    const char* const folder = std::getenv("TESSERA_EFFECTS_PICTURES");
    if (folder == nullptr) return;
    const std::vector<std::uint8_t> bytes = EncodeTga32(shot.width, shot.height, shot.pixels.data());
    std::ofstream(std::string(folder) + "/" + name + ".tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Colour PixelAt(const DeviceScreenshot& shot, const int x, const int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) *
        4;
    return {shot.pixels[at + 2], shot.pixels[at + 1], shot.pixels[at]};
}

// A frame's rectangle (interface units, y up) as the screenshot's columns and rows (top first),
// cut to the picture.
struct PixelBox {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
};

PixelBox BoxOf(const DeviceScreenshot& shot, const UIRect& rect) {
    const auto column = [&shot](const float x) {
        return std::clamp(static_cast<int>(x / 0.8f * static_cast<float>(shot.width)), 0, shot.width);
    };
    const auto row = [&shot](const float y) {
        return std::clamp(static_cast<int>((0.6f - y) / 0.6f * static_cast<float>(shot.height)), 0,
                          shot.height);
    };
    return {column(rect.left), column(rect.right), row(rect.top), row(rect.bottom)};
}

// The pixels of the rectangle that the test accepts.
std::size_t CountIn(const DeviceScreenshot& shot, const UIRect& rect,
                    const std::function<bool(Colour)>& accept) {
    const PixelBox box = BoxOf(shot, rect);
    std::size_t count = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) count += accept(PixelAt(shot, x, y)) ? 1 : 0;
    }
    return count;
}

// The pixels of the rectangle that differ between two pictures of one size.
std::size_t Changed(const DeviceScreenshot& a, const DeviceScreenshot& b, const UIRect& rect) {
    const PixelBox box = BoxOf(a, rect);
    std::size_t count = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Colour p = PixelAt(a, x, y);
            const Colour q = PixelAt(b, x, y);
            count += p.red != q.red || p.green != q.green || p.blue != q.blue ? 1 : 0;
        }
    }
    return count;
}

class DemoGameViewEffectsTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        device_.Install();
        SinglePlayerGameTest::SetUp();
        StartModelResources();
        device_.Open(kWidth, kHeight, kDeviceOpenGl);
        StartFrameTree();
        // As the program's start has them: the placed objects' models, the interface's
        // definitions and the day clock the console's indicator reads.
        RegisterPlacedModelLoader();
        testing::StartRecordedSound();
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
        TimeOfDayPort::Install(RunningGameTimeOfDay());
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override {
        if (!device_.open()) return;
        EndSinglePlayerGame();
        TimeOfDayPort::TakeBack();
        StopFrameTree();
        SinglePlayerGameTest::TearDown();
        ClearDefinitionRegistry();
        DestroyIniRegistry();
        UnregisterPlacedModelLoader();
        ResetSoundManager();
        SoundLibraryPort::TakeBack();
        StopModelResources();
        device_.Close();
    }
    static DeviceScreenshot Frame(const float seconds, const bool capture) {
        return testing::OffscreenGlDevice::DrawInterfaceFrame(seconds, capture);
    }
    // A footman of the player's at the point: it reveals the ground there.
    Unit* LookAt(const float x, const float y, const float offset) {
        root_->view().camera().JumpTo(x, y);
        Real ux = x + offset;
        Real uy = y - offset;
        Real facing = 0;
        return CreateUnit(0, CodeFromString("kfot"), ux, uy, facing, 0, 0, 0);
    }
    UIRect RectOf(const char* const name) {
        UIRect rect;
        auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName(name, 0));
        EXPECT_NE(frame, nullptr) << name;
        if (frame != nullptr) {
            EXPECT_TRUE(frame->GetRect(rect)) << name;
        }
        return rect;
    }

    testing::OffscreenGlDevice device_;
    GameUI* root_ = nullptr;
};

TEST_F(DemoGameViewEffectsTest, TheDemoMapsBrazierBurnsWithItsEmbersAndItsWisp) {
    ASSERT_NE(LookAt(kBrazierX, kBrazierY, 200.0f), nullptr);
    Frames(10);
    for (int frame = 0; frame < 30; ++frame) Frame(0.04f, false);
    const DeviceScreenshot first = Frame(0.04f, true);
    Frame(0.3f, false);
    const DeviceScreenshot later = Frame(0.04f, true);
    Keep(first, "brazier");
    ASSERT_EQ(first.width, kWidth);
    UIRect world;
    ASSERT_TRUE(root_->view().worldView()->GetRect(world));
    // Yellow to red, over whatever the glow lies on: nothing else of the map is that warm.
    const auto ember = [](const Colour c) {
        return c.red > 180 && c.green >= 60 && c.blue < 100 && c.red - c.blue > 120;
    };
    EXPECT_GT(CountIn(first, world, ember), 20u) << "the embers and the wisp glow";
    EXPECT_GT(Changed(first, later, world), 20u) << "they move from frame to frame";
}

TEST_F(DemoGameViewEffectsTest, TheBraziersStoneIsDrawnFromATextureStoredAtTheCodecLevel) {
    const DoodadLayer* const layer = FindWorldDoodadLayer();
    ASSERT_NE(layer, nullptr);
    const PlacedObject* brazier = nullptr;
    for (std::int32_t i = 0; i < layer->Count(); ++i) {
        const Matrix4& at = layer->At(i).transform;
        if (std::abs(at.m[12] - kBrazierX) < 64.0f && std::abs(at.m[13] - kBrazierY) < 64.0f)
            brazier = &layer->At(i);
    }
    ASSERT_NE(brazier, nullptr) << "the demo map places the brazier";
    ASSERT_NE(brazier->model, nullptr);
    EXPECT_EQ(brazier->flags & kPlacedModelFailed, 0u);
    KvgTexture stone;
    ASSERT_TRUE(stone.Open("textures\\props\\brazier.kvg", 1));
    EXPECT_NE(stone.Compression(), kKvgPaletteKind) << "stored at the codec level";
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool noAlpha = false;
    EXPECT_TRUE(LoadKvgImage("textures\\props\\brazier.kvg", &width, &height, &noAlpha));
    EXPECT_EQ(width, 64u);

    // Seen close, the bowl shows the stone's browns (red over green over blue) where the
    // embers are not.
    ASSERT_NE(LookAt(kBrazierX, kBrazierY, 200.0f), nullptr);
    root_->view().camera().SetField(0, 600.0f, 0.0f, false);
    Frames(10);
    for (int frame = 0; frame < 20; ++frame) Frame(0.04f, false);
    const DeviceScreenshot shot = Frame(0.04f, true);
    Keep(shot, "stone");
    UIRect world;
    ASSERT_TRUE(root_->view().worldView()->GetRect(world));
    const auto brown = [](const Colour c) {
        return c.red > c.green + 8 && c.green > c.blue + 4 && c.red < 170 && c.red > 40;
    };
    EXPECT_GT(CountIn(shot, world, brown), 30u) << "the stone is drawn";
}

TEST_F(DemoGameViewEffectsTest, ThePortraitDrawsTheSelectedUnitsModelAndNodsWhileItTalks) {
    Unit* const footman = LookAt(0.0f, 0.0f, 0.0f);
    ASSERT_NE(footman, nullptr);
    Frames(5);
    const DeviceScreenshot empty = Frame(0.02f, true);
    root_->input().selectionController().ClickSelect(*footman, false, true);
    Frames(12);
    for (int frame = 0; frame < 5; ++frame) Frame(0.05f, false);
    const UIRect rect = RectOf(selection_names::kUnitPortrait);
    auto* const portrait = dynamic_cast<UnitPortrait*>(GetFrameByName(selection_names::kUnitPortrait, 0));
    ASSERT_NE(portrait, nullptr);
    ASSERT_TRUE(portrait->DrawsModel()) << "the footman's portrait model brings its camera";
    const DeviceScreenshot shown = Frame(0.05f, true);
    Keep(shown, "portrait");
    EXPECT_GT(Changed(empty, shown, rect), 50u) << "the portrait model is drawn";

    // The footman answers an order as the interface has it answer one it accepted, and while its
    // voice plays the portrait talks: the nod of the talk moves the figure more than the breath
    // of its stand.
    EXPECT_FALSE(portrait->talking());
    PlayUnitSoundKind2(*footman);
    EXPECT_TRUE(portrait->talking()) << "the answer is heard";
    const auto motion = [&](const bool talk) {
        if (!talk) portrait->HearSound(SoundEvent{kSoundEventEnded, footman->Handle(), -1, -1.0f});
        std::size_t most = 0;
        DeviceScreenshot before = Frame(0.0625f, true);
        for (int frame = 0; frame < 8; ++frame) {
            const DeviceScreenshot next = Frame(0.0625f, true);
            most = std::max(most, Changed(before, next, rect));
            before = next;
        }
        return most;
    };
    const std::size_t talking = motion(true);
    const std::size_t standing = motion(false);
    EXPECT_FALSE(portrait->talking()) << "the voice's end ends the talk";
    EXPECT_GT(talking, standing) << "it nods while it talks";
}

TEST_F(DemoGameViewEffectsTest, TheTimeOfDayDialTurnsWithTheDay) {
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    auto* const indicator =
        dynamic_cast<TimeOfDayIndicator*>(GetFrameByName(selection_names::kTimeOfDayIndicator, 0));
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->GetModelFrameInstance(), nullptr) << "the indicator's named model";
    // The console's layouts settle over the first frames.
    for (int frame = 0; frame < 3; ++frame) Frame(0.02f, false);
    const UIRect rect = RectOf(selection_names::kTimeOfDayIndicator);
    const auto gold = [](const Colour c) { return c.red > 180 && c.green > 120 && c.blue < 90; };
    const auto night = [](const Colour c) { return c.blue > 80 && c.blue > c.red + 40; };
    const auto dialAt = [&](const float hour) {
        game->SetTimeOfDay(hour);
        for (int frame = 0; frame < 3; ++frame) Frame(0.02f, false);
        return Frame(0.02f, true);
    };
    const DeviceScreenshot noon = dialAt(12.0f);
    const DeviceScreenshot midnight = dialAt(0.0f);
    Keep(noon, "noon");
    Keep(midnight, "midnight");
    EXPECT_GT(CountIn(noon, rect, gold), 2 * CountIn(noon, rect, night)) << "at noon the day half stands up";
    EXPECT_GT(CountIn(midnight, rect, night), 2 * CountIn(midnight, rect, gold))
        << "at midnight the night half";
}

}  // namespace
}  // namespace tessera
