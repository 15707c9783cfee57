#include "ui/frontend/online/service_text_popup.h"

#include <gtest/gtest.h>

#include "platform/app/input_events.h"
#include "ui/frames/frame_keys.h"

namespace tessera {
namespace {

TEST(ServiceTextLines, BreaksEndLinesAndATrailingBreakAddsNone) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        {"\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(frontend::SplitTextLines(c.text), c.lines) << c.text;
}

TEST(ServiceTextPopup, EscapeEnterAndF1CloseIt) {
    for (const std::uint32_t key : {kKeyEscape, kKeyEnter, platform::app::kInterfaceKeyF1})
        EXPECT_TRUE(ServiceTextPopup::ClosesOn(key)) << key;
    for (const std::uint32_t key : {kKeySpace, kKeyBackspace, std::uint32_t{'A'}})
        EXPECT_FALSE(ServiceTextPopup::ClosesOn(key)) << key;
}

}  // namespace
}  // namespace tessera
