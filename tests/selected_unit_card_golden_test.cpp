// A unit of the player, selected through the interface's selection controller in a game drawn
// off-screen on the OpenGL device: the selection area shows its card with its name, its life and
// its damage and armour, and the picture of the card matches its golden image; a trained unit's
// rank stands beside its attack; a timed life shows its bar under the life; a hero's card stands
// beside his item slots; no text of the stat frames runs under the card's bars.
#include <gtest/gtest.h>

#include "bar_buff_support.h"
#include "game_interface_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_names.h"
#include "base/ini_registry.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "gfx/graphics_services.h"
#include "gfx/text/default_fonts.h"
#include "gfx/textures.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/game_ui.h"
#include "ui/game/selection/inventory_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"

namespace tessera {
namespace {

namespace app = platform::app;

// Each test makes units in a running game, selects one through the selection controller and checks
// what the card says, where its parts stand or how it looks in a cropped screenshot.
// BeforeGameStarts builds the window, device, fonts and definitions that the drawing needs, and
// TearDown takes them away once the game is gone. Frame moves interface and game on together, and
// the selection and picture helpers are built on it. A unit must therefore be made, and its
// upgrades, buffs or items given, before the frames that show its card.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

class SelectedUnitCardGoldenTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        GraphicsServicePort::Install(GraphicsServices());
        testing::GameInterfaceTest::SetUp();
    }
    // The device and the fonts, then the settings and the interface's definitions as the
    // program's start-up loads them.
    void BeforeGameStarts() override {
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on system_ only borrows the window system and must not be used after ResetWindowSystem.
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        // Static, so the table outlives this call even if the port holds on to it by reference.
        static const RenderDeviceFactories devices{gl::CreatePlatformRenderDevice};
        RenderDevicePort::Install(devices);
        EnumerateDisplayModes(kDeviceOpenGl);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        // The window exists only once the device is created. Its size fixes how many pixels each
        // cropped panel has, so changing it changes the pictures compared with the golden images.
        system_->SetWindowBounds(GetRenderDevice()->GetWindow(), 0, 0, kWidth, kHeight);
        PresentFrame(0);
        CreateDefaultFonts();
        ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skips the test. system_ is still null then,
        // and nothing that was never built is taken down.
        if (system_ == nullptr) return;
        // The fixture's own teardown goes first, while the device and fonts still exist.
        // Definitions, settings, fonts and images follow, and the device and the window system go
        // last.
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
        DestroyIniRegistry();
        ReleaseDefaultFonts();
        StopImages();
        GraphicsServicePort::TakeBack();
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }
    // One turn of interface and game: the interface advances by the given seconds, the game by one
    // frame. Without a capture the result is an empty screenshot.
    DeviceScreenshot Frame(const float seconds, const bool capture) {
        SetBackgroundColor(0xFF000000u);
        BeginFrame();
        UpdateFrames(seconds);
        Frames(1);
        // The request has to come before PresentFrame, which fills the screenshot. The picture is
        // then returned as a copy, so later frames do not change it.
        if (capture) RequestScreenshot();
        PresentFrame(1);
        return capture ? *GetScreenshot() : DeviceScreenshot{};
    }
    // The pixels of a frame's rectangle, rows top first.
    static DeviceScreenshot Crop(const DeviceScreenshot& shot, const UIRect& screen, const UIRect& rect) {
        // Both helpers turn a place on the screen into a share of its size and then into pixels,
        // adding 0.5 so that the cast rounds to the nearest one. With a screen from 0 to 0.8 and a
        // shot 640 wide, x = 0.2 gives 0.25 * 640 = column 160.
        const auto column = [&](const float x) {
            return static_cast<int>((x - screen.left) / screen.Width() * static_cast<float>(shot.width) +
                                    0.5f);
        };
        // Interface heights grow upward while picture rows count downward, so the row is measured
        // from the screen's top.
        const auto row = [&](const float y) {
            return static_cast<int>((screen.top - y) / screen.Height() * static_cast<float>(shot.height) +
                                    0.5f);
        };
        DeviceScreenshot out;
        // The edges are held within the picture: a rectangle partly off the screen gives its
        // visible part, and one wholly outside gives a width or height of 0 instead of a negative
        // one.
        const int x0 = std::max(column(rect.left), 0);
        const int x1 = std::min(column(rect.right), shot.width);
        const int y0 = std::max(row(rect.top), 0);
        const int y1 = std::min(row(rect.bottom), shot.height);
        out.width = std::max(x1 - x0, 0);
        out.height = std::max(y1 - y0, 0);
        for (int y = y0; y < y1; ++y) {
            // Four bytes make a pixel. In a shot 640 wide, row 10 from column 160 starts at byte
            // (10 * 640 + 160) * 4 = 26240.
            const auto* const from = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x0) * 4;
            out.pixels.insert(out.pixels.end(), from, from + static_cast<std::size_t>(out.width) * 4);
        }
        return out;
    }
    // A unit of the local player in the middle of the map.
    Unit* MakeAtCentre(const char* const type) {
        Real x = centre_.x;
        Real y = centre_.y;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    // Selects the unit as a click does and lets the panel show it; null without the panel.
    QueuePanel* SelectAndShow(Unit& unit) {
        // A new unit gets three frames in the game before the click, and the panel ten after it,
        // half a second of interface time, to settle on the selection.
        for (int frame = 0; frame < 3; ++frame) Frame(0.05f, false);
        root_->input().selectionController().ClickSelect(unit, false, false);
        for (int frame = 0; frame < 10; ++frame) Frame(0.05f, false);
        // The cast gives null both when no frame has the name and when the frame found is of
        // another type, so callers test one result for both.
        return dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    }
    // The picture of the selection panel against its golden image.
    void ExpectPanelPicture(const QueuePanel& panel, const char* const golden) {
        // The rectangles are read after this frame, so they belong to the layout that was drawn. A
        // failed ASSERT leaves only this helper, and the calling test would go on with its next
        // line.
        const DeviceScreenshot shot = Frame(0.02f, true);
        UIRect screen;
        UIRect rect;
        ASSERT_TRUE(root_->GetRect(screen));
        ASSERT_TRUE(panel.GetRect(rect));
        const DeviceScreenshot picture = Crop(shot, screen, rect);
        // A panel that is not laid out, or lies off the screen, fails here by its size before any
        // pixels are compared.
        ASSERT_GT(picture.width, 100);
        EXPECT_TRUE(testing::MatchesGoldenImage(picture, golden, 8));
    }
    app::HeadlessWindowSystem* system_ = nullptr;
};

// The shown texts under a frame, with their rectangles.
void CollectShownTexts(const Frame& frame, std::vector<std::pair<std::string, UIRect>>& out) {
    // Only the children are looked at, so the caller must check that the frame itself is visible.
    // A hidden child is passed over with everything below it, since its descendants may still
    // count themselves as shown.
    for (const FramePtr& child : frame.children()) {
        if (child == nullptr || !child->IsVisible()) continue;
        const auto* const text = dynamic_cast<const TextFrame*>(child.Get());
        UIRect rect;
        if (text != nullptr && !text->GetText(false).empty() && text->GetRect(rect))
            out.emplace_back(text->GetText(false), rect);
        // A text frame is searched too, as it may have children of its own.
        CollectShownTexts(*child, out);
    }
}

TEST_F(SelectedUnitCardGoldenTest, ASelectedFootmanShowsItsCard) {
    Unit* const footman = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(footman, nullptr);
    QueuePanel* const panel = SelectAndShow(*footman);
    ASSERT_NE(panel, nullptr);
    // The index must name the single-unit page before the card's texts mean anything.
    ASSERT_EQ(panel->GetPanelIndex(), QueuePanel::kUnit);
    UnitInfoCard* const card = panel->unitCard();
    ASSERT_TRUE(card->IsVisible());
    EXPECT_EQ(card->nameText()->GetText(false), "Footman");
    EXPECT_EQ(card->lifeBar()->text()->GetText(false), "450 / 450");
    EXPECT_FALSE(card->manaBar()->IsVisible()) << "a footman has no mana";
    EXPECT_FALSE(card->experienceBar()->IsVisible()) << "nor experience";
    EXPECT_TRUE(card->attackFrame(0)->IsVisible());
    EXPECT_TRUE(card->armorFrame()->IsVisible());
    EXPECT_EQ(card->attackFrame(0)->valueText()->GetText(false), "13 - 16");
    EXPECT_FALSE(card->attackFrame(1)->IsVisible()) << "one weapon";
    EXPECT_EQ(card->armorFrame()->valueText()->GetText(false), "2");

    ExpectPanelPicture(*panel, "selected_unit_card");
}

TEST_F(SelectedUnitCardGoldenTest, ATrainedArcherShowsHisRankBesideHisAttack) {
    Unit* const archer = MakeAtCentre("karc");
    ASSERT_NE(archer, nullptr);
    // Both upgrades are in before the selection, so the card is first filled with them. The rank's
    // name does not hang on the second: the last test researches Rkmt alone and reads the same
    // name.
    ASSERT_EQ(ResearchUpgrade(CodeFromString("Rkmt"), 0), 1);
    ASSERT_EQ(ResearchUpgrade(CodeFromString("Rkrg"), 0), 1);
    QueuePanel* const panel = SelectAndShow(*archer);
    ASSERT_NE(panel, nullptr);
    const UnitInfoCard* const card = panel->unitCard();
    ASSERT_TRUE(card->IsVisible());
    ASSERT_TRUE(card->leveledTypeFrame()->IsVisible());
    EXPECT_EQ(card->leveledTypeFrame()->valueText()->GetText(false), "Sharpshooter");
    EXPECT_EQ(card->attackFrame(0)->levelText()->GetText(false), "1");

    ExpectPanelPicture(*panel, "selected_trained_archer");
}

// A timed life's name stands in place of the subtitle, its bar in the bars' column under the life.
TEST_F(SelectedUnitCardGoldenTest, AUnitOnATimedLifeShowsItsBarUnderItsLife) {
    Unit* const archer = MakeAtCentre("karc");
    ASSERT_NE(archer, nullptr);
    // The buff is on the unit before it is selected, so the card already shows the bar in the
    // frames that follow the click.
    ASSERT_NE(testing::AttachBarBuff<BuffBTLF>(*archer, 40.0f), nullptr);
    QueuePanel* const panel = SelectAndShow(*archer);
    ASSERT_NE(panel, nullptr);
    const UnitInfoCard* const card = panel->unitCard();
    ASSERT_TRUE(card->IsVisible());
    ASSERT_TRUE(card->statusBar()->IsVisible());
    EXPECT_EQ(card->subtitleText()->GetText(false), "Timed Life");

    ExpectPanelPicture(*panel, "selected_timed_life_unit");
}

TEST_F(SelectedUnitCardGoldenTest, ASelectedHeroShowsHisCardBesideHisItemSlots) {
    Unit* const hero = MakeAtCentre("Kpal");
    ASSERT_NE(hero, nullptr);
    const Real x = centre_.x;
    const Real y = centre_.y;
    // The slots are filled with gaps, 1 and 2 staying empty, so the picture covers filled and
    // empty slots together.
    for (const auto& [type, slot] : {std::pair{"ihpt", 0}, std::pair{"iamu", 3}, std::pair{"imnp", 4}}) {
        // The item is first made on the ground at the hero's place and then put into its slot,
        // where a result of 0 means it was not taken.
        Item* const item = CreateItemAtPoint(CodeFromString(type), x, y);
        ASSERT_NE(item, nullptr) << type;
        ASSERT_NE(PutItemInSlot(*hero, *item, slot, 0), 0) << type;
    }
    for (int frame = 0; frame < 3; ++frame) Frame(0.05f, false);
    root_->input().selectionController().ClickSelect(*hero, false, false);
    for (int frame = 0; frame < 10; ++frame) Frame(0.05f, false);

    auto* const panel = dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->unitCard()->IsVisible());
    ASSERT_TRUE(panel->inventory()->IsVisible());
    EXPECT_TRUE(panel->unitCard()->experienceBar()->IsVisible()) << "a hero's experience";

    const DeviceScreenshot shot = Frame(0.02f, true);
    UIRect screen;
    UIRect card;
    UIRect items;
    ASSERT_TRUE(root_->GetRect(screen));
    ASSERT_TRUE(panel->GetRect(card));
    ASSERT_TRUE(panel->inventory()->GetRect(items));
    // The card and the slots beside it.
    const UIRect both{std::min(card.bottom, items.bottom), card.left, std::max(card.top, items.top),
                      items.right};
    const DeviceScreenshot picture = Crop(shot, screen, both);
    ASSERT_GT(picture.width, 100);
    EXPECT_TRUE(testing::MatchesGoldenImage(picture, "selected_hero_items", 8));
}

// The bars stand in a column of their own right of the stat frames: every caption, value and level
// of a shown stat frame ends left of them, no two shown bars overlap (a timed life's bar takes the
// place of a hero's experience), and each bar's own text fits inside it.
TEST_F(SelectedUnitCardGoldenTest, NoStatTextRunsUnderTheCardsBars) {
    const struct Case {
        const char* name;
        const char* type;
        int trainings;
        bool timedLife;
    } cases[] = {
        {"footman", "kfot", 0, false},
        {"archer of the first rank", "karc", 0, false},
        {"archer of the second rank", "karc", 1, false},
        {"archer on a timed life", "karc", 0, true},
        {"hero", "Kpal", 0, false},
        {"hero on a timed life", "Kpal", 0, true},
    };
    for (int frame = 0; frame < 3; ++frame) Frame(0.05f, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game and the research is the player's, so it stays for the cases
        // after it. The untrained archer must therefore come before the trained one.
        for (int n = 0; n < c.trainings; ++n) ASSERT_EQ(ResearchUpgrade(CodeFromString("Rkmt"), 0), 1);
        Unit* const unit = MakeAtCentre(c.type);
        ASSERT_NE(unit, nullptr);
        if (c.timedLife) {
            ASSERT_NE(testing::AttachBarBuff<BuffBTLF>(*unit, 40.0f), nullptr);
        }
        QueuePanel* const panel = SelectAndShow(*unit);
        ASSERT_NE(panel, nullptr);
        const UnitInfoCard* const card = panel->unitCard();
        ASSERT_TRUE(card->IsVisible());
        // Checked both ways: the bar must show with a timed life and stay hidden without one.
        EXPECT_EQ(card->statusBar()->IsVisible(), c.timedLife);

        std::vector<std::pair<std::string, UIRect>> texts;
        for (const LayoutFrame* const stat : std::initializer_list<const LayoutFrame*>{
                 card->attackFrame(0), card->attackFrame(1), card->armorFrame(), card->leveledTypeFrame(),
                 card->foodFrame(), card->goldFrame(), card->resourceFrame(), card->heroAttributeFrame()}) {
            // The frame's own visibility is tested here because CollectShownTexts looks only at
            // what lies below it.
            if (stat->IsVisible()) CollectShownTexts(*stat, texts);
        }
        // With no texts the comparisons below would pass without having tested anything.
        ASSERT_FALSE(texts.empty());
        std::vector<UIRect> bars;
        for (const LayoutFrame* const bar : std::initializer_list<const LayoutFrame*>{
                 card->lifeBar(), card->manaBar(), card->experienceBar(), card->statusBar()}) {
            UIRect barRect;
            if (!bar->IsVisible() || !bar->GetRect(barRect)) continue;
            // The comparison is strict: a text that ends exactly at the bar's left edge fails.
            for (const auto& [text, rect] : texts) EXPECT_LT(rect.right, barRect.left) << text;
            // Each bar is held against those already stored, which covers every pair once. Heights
            // grow upward, so two bars are apart when one's bottom is at or above the other's top.
            // Bars from 0.03 to 0.05 and 0.05 to 0.06 only touch and pass; 0.03 to 0.05 and 0.04
            // to 0.06 fail.
            for (const UIRect& other : bars) {
                EXPECT_TRUE(other.bottom >= barRect.top || other.top <= barRect.bottom) << "bars overlap";
            }
            bars.push_back(barRect);
            std::vector<std::pair<std::string, UIRect>> own;
            CollectShownTexts(*bar, own);
            // A bar's own text may touch its edges, and only its left and right ends are checked.
            for (const auto& [text, rect] : own) {
                EXPECT_GE(rect.left, barRect.left) << text;
                EXPECT_LE(rect.right, barRect.right) << text;
            }
        }
        if (c.trainings > 0) {
            EXPECT_EQ(card->leveledTypeFrame()->valueText()->GetText(false), "Sharpshooter");
        }
    }
}

}  // namespace
}  // namespace tessera
