/*
 * Tests the dialog code with a recording toolkit in place of a real dialog. ShowFileDialog calls
 * the toolkit through FileDialogPort; the toolkit saves the query in the fixture and answers with
 * reply_. Each test sets reply_ first, then checks the result, the recorded query and the
 * remembered folder.
 */
#include "base/editor_support/file_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "base/desktop_test_support.h"
#include "base/fixed_names.h"
#include "platform/support/registry.h"

namespace tessera {
namespace {

namespace support = platform::support;

class FileDialogTest : public testing_support::DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // Gives the two string references used below their texts, so resolved descriptions and
        // titles can be told from raw ones.
        Strings("[Strings]\nSTRINGREF_MAPS=Maps\nSTRINGREF_OPEN=Open a map\n");
        FileDialogPort::Install(toolkit_);
    }
    void TearDown() override {
        // The installed toolkit is a member of this fixture, so it must be taken back before the
        // fixture is destroyed.
        FileDialogPort::TakeBack();
        DesktopTest::TearDown();
    }
    // Records what it was asked and answers with the reply.
    struct Toolkit final : FileDialogToolkit {
        // Show is const, so the record is kept in the fixture through this reference rather than
        // in the toolkit.
        explicit Toolkit(FileDialogTest& test) : test(test) {}
        bool Show(const FileDialogQuery& query, std::string* chosen) const override {
            test.asked_ = query;
            ++test.calls_;
            *chosen = test.reply_;
            // An empty reply stands for a cancelled dialog.
            return !test.reply_.empty();
        }
        FileDialogTest& test;
    };
    // Constructed before the fields it records into; it only binds a reference here and uses them
    // once Show is called.
    Toolkit toolkit_{*this};

    FileDialogQuery asked_;
    int calls_ = 0;
    std::string reply_;
    const FileDialogFilter filters_[2] = {{"STRINGREF_MAPS", ".map"}, {"All files", ".*"}};
};

TEST_F(FileDialogTest, FilterTextHoldsDescriptionsAndPatternsBetweenTerminators) {
    // The explicit length keeps the embedded NULs; without it the string would end after "Maps".
    // The parts are 5 + 6 + 10 + 4 characters with their NULs, plus the closing one, which makes
    // 26.
    EXPECT_EQ(BuildFileDialogFilterText(filters_, 2), std::string("Maps\0*.map\0All files\0*.*\0\0", 26));
    EXPECT_EQ(BuildFileDialogFilterText(nullptr, 0), std::string("\0", 1));
}

TEST_F(FileDialogTest, AsksWithResolvedTextsAndRemembersTheChosenFolder) {
    FileDialogRequest request;
    request.save = true;
    request.filters = filters_;
    request.filterCount = 2;
    request.registryValue = "LastMapFolder";
    request.defaultFolder = "/defaults/maps";
    request.title = "STRINGREF_OPEN";
    request.flags = 6;

    char path[260];
    reply_ = "/home/me/maps/first.map";
    ASSERT_EQ(ShowFileDialog(request, path, sizeof path), 1);
    EXPECT_STREQ(path, "/home/me/maps/first.map");
    EXPECT_TRUE(asked_.save);
    EXPECT_EQ(asked_.startFolder, "/defaults/maps");  // nothing remembered yet
    // Compared with the builder's own output, whose exact form the test above pins down.
    EXPECT_EQ(asked_.filterText, BuildFileDialogFilterText(filters_, 2));
    // Taken from the first filter, without its dot.
    EXPECT_EQ(asked_.defaultExtension, "map");
    EXPECT_EQ(asked_.title, "Open a map");
    EXPECT_EQ(asked_.flags, 6);

    char stored[260];
    ASSERT_TRUE(support::RegistryGetText(fixed_names::kRegistryProductSection, "LastMapFolder", stored,
                                         sizeof stored));
    // The folder keeps its closing separator.
    EXPECT_STREQ(stored, "/home/me/maps/");

    // The next dialog starts there; a backslash path is cut after its last separator too.
    reply_ = "C:\\maps\\old\\second.map";
    ASSERT_EQ(ShowFileDialog(request, path, sizeof path), 1);
    EXPECT_EQ(asked_.startFolder, "/home/me/maps/");
    support::RegistryGetText(fixed_names::kRegistryProductSection, "LastMapFolder", stored, sizeof stored);
    EXPECT_STREQ(stored, "C:\\maps\\old\\");
}

TEST_F(FileDialogTest, CancelTooLongAndNoToolkitAllChooseNothing) {
    // Has neither filters nor a title, so the query's extension and title must stay empty.
    FileDialogRequest request;
    request.registryValue = "Folder";
    char path[16] = "untouched";

    reply_.clear();  // cancelled
    EXPECT_EQ(ShowFileDialog(request, path, sizeof path), 0);
    EXPECT_EQ(asked_.defaultExtension, "");
    EXPECT_EQ(asked_.title, "");

    reply_ = "/a/path/far/too/long/for/the/buffer.map";
    // The reply has 39 characters and the buffer holds 16, so the path is refused although the
    // toolkit reported a choice.
    EXPECT_EQ(ShowFileDialog(request, path, sizeof path), 0);
    // Neither the cancelled nor the refused dialog may have stored a folder.
    EXPECT_FALSE(support::RegistryGetText(fixed_names::kRegistryProductSection, "Folder", path, sizeof path));

    FileDialogPort::TakeBack();
    const int before = calls_;
    EXPECT_EQ(ShowFileDialog(request, path, sizeof path), 0);
    // An unchanged count shows that the recording toolkit was no longer asked.
    EXPECT_EQ(calls_, before);
}

}  // namespace
}  // namespace tessera
