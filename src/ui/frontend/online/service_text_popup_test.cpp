/*
 * Checks the popup's logic that needs no frames: line splitting, the closing keys and the choice
 * between local and service text. The first and last tests run tables of cases, and the last works
 * on real files in a temporary folder.
 */
#include "ui/frontend/online/service_text_popup.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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
    // Space and Backspace stand for other special keys and 'A' for letters; none may close the
    // popup.
    for (const std::uint32_t key : {kKeySpace, kKeyBackspace, std::uint32_t{'A'}})
        EXPECT_FALSE(ServiceTextPopup::ClosesOn(key)) << key;
}

// Both modifiers held show this machine's own text when it reads; otherwise the service's.
TEST(ServiceTextPopup, BothModifiersShowTheLocalTextWhenItReads) {
    // A writable array, because mkdtemp replaces the six X's in place with the folder's real name.
    char folder[] = "/tmp/service-text-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string local = std::string(folder) + "/local.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // cases read it. The missing path is never created, which makes its load fail.
    std::ofstream(local, std::ios::binary) << "local words\nsecond line";
    const std::string missing = std::string(folder) + "/missing.txt";
    const struct {
        const char* what;
        bool held;
        const std::string& file;
        std::string shown;
    } cases[] = {
        {"held, the file reads", true, local, "local words\nsecond line"},
        {"held, no file", true, missing, "the service's"},
        {"not held", false, local, "the service's"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontend::ServiceTextToShow(c.held, c.file.c_str(), "the service's"), c.shown) << c.what;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessera
