/*
 * Checks that names ignore case, that a second registration replaces the first with one warning,
 * and that kinds and contexts do not mix. A sink installed in the console port collects the
 * warnings, and the tables are emptied around each test because they are shared by the whole
 * process.
 */
#include "ui/frames/named_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_log.h"
#include "ui/frames/frame_layout.h"

namespace tessera {
namespace {

class Lines final : public ConsoleFrameSink {
  public:
    void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
    void ClearLines() override {}
    std::vector<std::string> lines;
};

class NamedLayoutsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        NamedLayoutObjects::ClearAll();
        ResetMessageLog();
        ClearMessageLog();  // lines other tests left queued
        // Installed after the queue is emptied, so the line counts speak only for the test's own
        // registrations.
        ConsoleFramePort::Install(lines);
    }
    void TearDown() override {
        // Taken back while the sink, a member of the fixture, still exists.
        ConsoleFramePort::TakeBack();
        NamedLayoutObjects::ClearAll();
    }
    Lines lines;
    FrameLayout first;
    FrameLayout second;
};

TEST_F(NamedLayoutsTest, ANameTakenTwiceWarnsOnceAndKeepsTheNewerObject) {
    EXPECT_EQ(NamedLayoutObjects::Register(1, "Portrait", &first, 0), 1);
    EXPECT_TRUE(lines.lines.empty());
    EXPECT_EQ(NamedLayoutObjects::Register(1, "PORTRAIT", &second, 0), 1);
    ASSERT_EQ(lines.lines.size(), 1u);
    // The warning quotes the name as the caller spelled it, not the folded key.
    EXPECT_NE(lines.lines[0].find("PORTRAIT"), std::string::npos);
    EXPECT_EQ(FindNamedLayoutA("portrait", 0), &second);
}

TEST_F(NamedLayoutsTest, KindsAndContextsAreKeptApart) {
    NamedLayoutObjects::Register(1, "Slot", &first, 0);
    NamedLayoutObjects::Register(3, "Slot", &second, 0);
    NamedLayoutObjects::Register(2, "Slot", &second, 500);
    EXPECT_EQ(FindNamedLayoutA("Slot", 0), &first);
    EXPECT_EQ(FindNamedLayoutC("Slot", 0), &second);
    // Kind 2 holds this name only in context 500.
    EXPECT_EQ(FindNamedLayoutB("Slot", 0), nullptr);
    EXPECT_EQ(FindNamedLayoutB("Slot", 500), &second);
    EXPECT_EQ(NamedLayoutObjects::Find(4, "Slot", 0), nullptr);
    EXPECT_TRUE(lines.lines.empty());

    // None of these three may remove anything: an empty name, a null one, and a context that has
    // no tables.
    NamedLayoutObjects::Remove(1, 0, "");
    NamedLayoutObjects::Remove(1, 0, nullptr);
    NamedLayoutObjects::Remove(1, 9, "Slot");
    EXPECT_EQ(FindNamedLayoutA("Slot", 0), &first);
    NamedLayoutObjects::Remove(1, 0, "SLOT");
    EXPECT_EQ(FindNamedLayoutA("Slot", 0), nullptr);
    EXPECT_EQ(FindNamedLayoutC("Slot", 0), &second);
}

}  // namespace
}  // namespace tessera
