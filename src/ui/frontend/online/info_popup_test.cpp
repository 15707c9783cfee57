/*
 * Builds popups from two inline definitions and drives one as its owner would: it sets the text,
 * switches the button on and off and listens for presses. The fixture loads the definitions and
 * registers both names for InfoPopup before a test asks for a frame, since creation by name needs
 * both steps. A recording listener keeps the handler numbers it hears, which the checks then
 * compare.
 */
#include "ui/frontend/online/info_popup.h"

#include <gtest/gtest.h>

#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

using platform::objects::Event;

constexpr const char* kPopups = R"(
Define "Frame" "WholePopup" {
    Define "Frame" "InfoPopupShade" { }
    Define "Frame" "InfoPopupFace" { }
    Define "TextFrame" "InfoPopupText" { Width 0.3, Height 0.05, Text "Waiting", }
    Define "Button" "InfoPopupButton" { Width 0.1, Height 0.03, }
}
Define "Frame" "PopupWithoutButton" {
    Define "Frame" "InfoPopupShade" { }
    Define "Frame" "InfoPopupFace" { }
    Define "TextFrame" "InfoPopupText" { Width 0.3, Height 0.05, }
}
)";

class Presses final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t value, Event*) override {
        heard.push_back(value);
        return 1;
    }
    // Handler numbers in the order they came; an empty list means no press got through.
    std::vector<std::int32_t> heard;
};

class InfoPopupTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Load(kPopups);
        static const CreatorRecord popups[] = {{"WholePopup", CreateScreenFrame<InfoPopup>, 0},
                                               {"PopupWithoutButton", CreateScreenFrame<InfoPopup>, 0}};
        RegisterFrameCreators(popups, 2);
    }
};

TEST_F(InfoPopupTest, ANullTextKeepsTheShownOneAndOnlyTheEnabledButtonAccepts) {
    const LayoutFramePtr made = CreateFrameFromDefinition("WholePopup", nullptr, 0, 0);
    auto* const popup = dynamic_cast<InfoPopup*>(made.Get());
    ASSERT_NE(popup, nullptr);
    Presses presses;
    popup->SetAcceptHandler(41, &presses);

    popup->SetText("Searching a game");
    popup->SetText(nullptr);
    EXPECT_EQ(popup->textFrame()->GetText(false), "Searching a game");

    // The press while disabled must leave no entry, so after enabling the list holds exactly one
    // 41 and not two.
    popup->EnableButton(false);
    popup->button()->FireClick(1);
    EXPECT_TRUE(presses.heard.empty()) << "a disabled button accepts nothing";
    popup->EnableButton(true);
    popup->button()->FireClick(1);
    EXPECT_EQ(presses.heard, std::vector<std::int32_t>{41});

    // The button stays enabled here, so the silence that follows comes from the removed listener
    // alone.
    popup->SetAcceptHandler(0, nullptr);
    popup->button()->FireClick(1);
    EXPECT_EQ(presses.heard.size(), 1u);
    made->Close(true);
}

// This definition has the shade, face and text but no InfoPopupButton, so creation yields null
// instead of a half-built popup.
TEST_F(InfoPopupTest, ADefinitionWithoutOneOfItsFourPartsDoesNotLoad) {
    EXPECT_EQ(CreateFrameFromDefinition("PopupWithoutButton", nullptr, 0, 0), nullptr);
}

}  // namespace
}  // namespace tessera
