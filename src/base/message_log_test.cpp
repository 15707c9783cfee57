/*
 * Checks the message log through a recording sink installed in the console port. Tests log either
 * before Install, to exercise the queue, or after it, to see lines arrive at once, and then
 * compare what the sink recorded. The log's state is global to the process, so the fixture resets
 * it around each test.
 */
#include "base/message_log.h"

#include <gtest/gtest.h>

#include "platform/objects/library_message.h"

#include <string>
#include <vector>

namespace tessera {
namespace {

struct RecordedLine {
    std::string text;
    float displayTime;
    std::uint32_t color;
};

// Stands in for the console frame: it stores a copy of each line and counts clears, and it ignores
// display time, so lines stay until a test removes them.
class RecordingConsole : public ConsoleFrameSink {
  public:
    void AddLine(const char* text, float displayTime, std::uint32_t color) override {
        lines.push_back({text, displayTime, color});
    }
    void ClearLines() override { ++clears; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const RecordedLine& line : lines) texts.push_back(line.text);
        return texts;
    }

    std::vector<RecordedLine> lines;
    int clears = 0;
};

class MessageLogTest : public ::testing::Test {
  protected:
    void SetUp() override { Restart(); }
    void TearDown() override { Restart(); }
    // The order matters. The port is taken back first so that it no longer refers to this
    // fixture's console, which is destroyed after TearDown. The flush then drops queued lines but
    // also disables the log, so the reset has to come last to enable it again.
    static void Restart() {
        ConsoleFramePort::TakeBack();
        FlushMessageLogQueue();
        ResetMessageLog();
    }
    RecordingConsole console;
};

TEST_F(MessageLogTest, DisabledLogAcceptsNothing) {
    SetMessageLogEnabled(0);
    EXPECT_EQ(IsMessageLogEnabled(), 0);
    EXPECT_EQ(LogMessage("dropped", 5), 0);
    // Enabled again so that the line would show here had it been queued while the log was off.
    SetMessageLogEnabled(1);
    ConsoleFramePort::Install(console);
    ShowQueuedMessages();
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(MessageLogTest, FilterByMinimumAndExactLevel) {
    ConsoleFramePort::Install(console);
    struct Case {
        int minimum;
        // Passed on as a flag: {4, 1} shows level 4, not level 1.
        int exact;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {4, 0, {"4", "5", "6"}}, {4, 1, {"4"}}, {0, 0, {"0", "1", "2", "3", "4", "5", "6"}},
        {9, 0, {"6"}},  // stored as 6
        {6, 1, {"6"}},
    };
    for (const Case& c : cases) {
        console.lines.clear();
        SetMessageLogFilter(c.minimum, c.exact);
        for (int level = 0; level <= 6; ++level) {
            // Returns 1 for filtered levels too, since the result reports acceptance.
            EXPECT_EQ(LogMessage(std::to_string(level).c_str(), level), 1);
        }
        EXPECT_EQ(console.Texts(), c.shown) << "minimum " << c.minimum << " exact " << c.exact;
    }
}

TEST_F(MessageLogTest, QueueBeforeConsoleIsFilteredWhenShown) {
    SetMessageLogFilter(3, 0);
    // Below the minimum of 3 but still accepted, because the filter waits until display.
    EXPECT_EQ(LogMessage("early detail", 2), 1);
    EXPECT_EQ(LogMessage("early error", 5), 1);
    ConsoleFramePort::Install(console);
    // Installing a console shows nothing by itself; the next LogMessage call drains the queue
    // ahead of its own line.
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(LogMessage("now", 3), 1);
    EXPECT_EQ(console.Texts(), (std::vector<std::string>{"early error", "now"}));
    // The queue was drained: nothing shows twice.
    ShowQueuedMessages();
    EXPECT_EQ(console.lines.size(), 2u);
}

TEST_F(MessageLogTest, ShowQueuedMessagesWaitsForConsole) {
    LogMessage("waiting", 4);
    ShowQueuedMessages();  // no console yet: the line keeps waiting
    ConsoleFramePort::Install(console);
    ShowQueuedMessages();
    EXPECT_EQ(console.Texts(), (std::vector<std::string>{"waiting"}));
}

TEST_F(MessageLogTest, DisablingDropsQueueForGood) {
    LogMessage("a", 4);
    LogMessage("b", 5);
    SetMessageLogEnabled(0);
    SetMessageLogEnabled(1);
    ConsoleFramePort::Install(console);
    ShowQueuedMessages();
    EXPECT_TRUE(console.lines.empty());
    // With the console up, disabling also clears its lines.
    SetMessageLogEnabled(0);
    // One clear, not two: the first disabling ran before a console was installed.
    EXPECT_EQ(console.clears, 1);
}

TEST_F(MessageLogTest, FlushDisablesAndClearKeepsFlag) {
    LogMessage("queued", 4);
    FlushMessageLogQueue();
    EXPECT_EQ(IsMessageLogEnabled(), 0);
    // The flush left the log disabled, so without this reset the next line would be refused and
    // ClearMessageLog would have nothing to drop.
    ResetMessageLog();
    LogMessage("queued again", 4);
    ClearMessageLog();
    EXPECT_EQ(IsMessageLogEnabled(), 1);
    ConsoleFramePort::Install(console);
    ShowQueuedMessages();
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(MessageLogTest, LineCarriesLevelColourAndTime) {
    ConsoleFramePort::Install(console);
    LogMessage("warn", 4);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].color, GetMessageLevelColor(4));
    EXPECT_EQ(console.lines[0].color >> 24, 0xFFu);  // always opaque
    EXPECT_GT(console.lines[0].displayTime, 0.0f);
    EXPECT_EQ(console.lines[0].displayTime, GetMessageLevelDisplayTime(4));
}

TEST_F(MessageLogTest, FormattedLinesAreCutTo255Characters) {
    ConsoleFramePort::Install(console);
    // Longer than the 256-byte line buffer, which holds 255 characters and the terminator.
    const std::string longText(400, 'x');
    EXPECT_EQ(LogMessageF(4, "%s", longText.c_str()), 1);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, std::string(255, 'x'));
    // LogMessage itself takes any length.
    LogMessage(longText.c_str(), 4);
    EXPECT_EQ(console.lines[1].text, longText);
    LogMessageF(3, "%d units of %s", 12, "wood");
    EXPECT_EQ(console.lines[2].text, "12 units of wood");
}

TEST_F(MessageLogTest, LibraryMessagesCarryTheirLevel) {
    ConsoleFramePort::Install(console);
    // With the minimum at 4, the level 3 message is accepted but not shown. The empty one has a
    // level that would pass, so its absence comes from the empty text.
    SetMessageLogFilter(4, 0);
    EXPECT_EQ(LogLibraryMessage(platform::objects::LibraryMessage("", 5)), 1);
    EXPECT_EQ(LogLibraryMessage(platform::objects::LibraryMessage("too quiet", 3)), 1);
    EXPECT_EQ(LogLibraryMessage(platform::objects::LibraryMessage("archive missing", 5)), 1);
    EXPECT_EQ(console.Texts(), (std::vector<std::string>{"archive missing"}));
    SetMessageLogEnabled(0);
    EXPECT_EQ(LogLibraryMessage(platform::objects::LibraryMessage("off", 5)), 0);
}

}  // namespace
}  // namespace tessera
