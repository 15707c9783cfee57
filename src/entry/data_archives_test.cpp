/*
 * Opens, closes and selects the data archives over folders written below data_ and checks which
 * files become visible. SetUp lays down the base and both set folders; a test then adds or removes
 * folders, markers or registry values before it calls OpenDataArchives. Visibility is read through
 * the archive support layer, and messages_ collects what the failure path shows.
 */
#include "entry/data_archives.h"

#include <filesystem>

#include "entry/entry_test_support.h"
#include "platform/app/framework_steps.h"
#include "platform/support/archives.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

namespace support = platform::support;

class DataArchivesTest : public testing::LifeCycleTest {
  protected:
    void SetUp() override {
        // The base class is set up before data_ is written to. Both set folders hold the same file
        // name with different text, so the content tells which set is open.
        LifeCycleTest::SetUp();
        data_.Write("base/from_base.txt", "base");
        data_.Write("set0/from_set.txt", "set 0");
        data_.Write("set1/from_set.txt", "set 1");
        RegisterWith({});
    }

    static bool Has(const char* name) { return support::ArchiveFileExists(name); }
};

TEST_F(DataArchivesTest, TheBaseArchiveIsRequiredTheSecondIsNot) {
    ASSERT_EQ(OpenDataArchives(), 1);
    EXPECT_TRUE(Has("from_base.txt"));
    EXPECT_TRUE(messages_.empty());
    CloseDataArchives();
    EXPECT_FALSE(Has("from_base.txt"));

    // The fixture writes no folder for the second archive, so the quiet success above already
    // shows that it may be missing. Only the base is taken away here.
    std::filesystem::remove_all(data_ / "base");
    EXPECT_EQ(OpenDataArchives(), 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].caption, fixed_names::kArchiveFailureCaption);
}

TEST_F(DataArchivesTest, TheThirdArchiveOpensOnlyBehindItsMarker) {
    data_.Write("expansion/from_third.txt", "third");
    ASSERT_EQ(OpenDataArchives(), 1);
    EXPECT_FALSE(Has("from_third.txt"));
    CloseDataArchives();

    // The third archive's folder was there during the first open as well. The empty marker file is
    // the one thing that changes before the second open.
    data_.Write(std::string("patch/") + fixed_names::kThirdArchiveMarker, "");
    ASSERT_EQ(OpenDataArchives(), 1);
    EXPECT_TRUE(Has("from_third.txt"));
    CloseDataArchives();
}

TEST_F(DataArchivesTest, TheOverrideFolderNeedsTheRegistryValue) {
    data_.Write("loose/from_override.txt", "loose");
    const std::string loose = data_ / "loose";
    // SetUp has already registered without switches, so the framework is reset before it is
    // registered again with the override switch.
    platform::app::ResetApplicationFramework();
    RegisterWith({"-archive-override", loose});
    ASSERT_EQ(OpenDataArchives(), 1);
    EXPECT_FALSE(Has("from_override.txt"));
    CloseDataArchives();

    ASSERT_TRUE(support::RegistrySetNumber(fixed_names::kRegistryProductSection,
                                           fixed_names::kRegistryArchiveOverride, 1));
    ASSERT_EQ(OpenDataArchives(), 1);
    EXPECT_TRUE(Has("from_override.txt"));
    CloseDataArchives();
}

TEST_F(DataArchivesTest, OptionSixSelectsTheSetArchive) {
    // Option 6 has to be set before the open, because OpenDataArchives reads it to pick the set.
    GetOptionStore()->SetNumber(6, 1);
    ASSERT_EQ(OpenDataArchives(), 1);
    EXPECT_EQ(GetCurrentArchiveSet(), 1);
    char* data = nullptr;
    ASSERT_TRUE(support::LoadArchiveFile("from_set.txt", &data, nullptr));
    EXPECT_STREQ(data, "set 1");
    support::FreeFileData(data);
    CloseDataArchives();
}

struct SelectStep {
    int set;
    int result;
    bool closesAndNotifies;
    const char* visibleSet;  // text of from_set.txt afterwards, or null
};

TEST_F(DataArchivesTest, SelectingASetClosesAndNotifiesOnlyOnChange) {
    ASSERT_EQ(OpenDataArchives(), 1);  // option 6 defaults to no set
    // The rows run in order on one state. Going from 2 to 7 counts as a change although neither
    // has an archive, while the second 7 does nothing: the numbers are compared, not the archives.
    const SelectStep steps[] = {
        {0, 1, true, "set 0"},  {0, 1, false, "set 0"},  // the same set: nothing happens
        {1, 1, true, "set 1"},  {2, 1, true, nullptr},
        {7, 1, true, nullptr},  // any other value opens nothing
        {7, 1, false, nullptr},
    };
    for (const SelectStep& step : steps) {
        // The counter keeps running over all closes, so each step looks at its own difference.
        const unsigned closedBefore = platform::app::GetArchiveClosedCount();
        EXPECT_EQ(SelectDataArchiveSet(step.set), step.result) << step.set;
        EXPECT_EQ(platform::app::GetArchiveClosedCount() - closedBefore, step.closesAndNotifies ? 1u : 0u)
            << step.set;
        char* data = nullptr;
        const bool found = support::LoadArchiveFile("from_set.txt", &data, nullptr);
        EXPECT_EQ(found, step.visibleSet != nullptr) << step.set;
        if (found && step.visibleSet != nullptr) {
            EXPECT_STREQ(data, step.visibleSet);
        }
        support::FreeFileData(data);
    }
    CloseDataArchives();
}

TEST_F(DataArchivesTest, AFailedSetOpenIsRetriedOnTheNextSelection) {
    std::filesystem::remove_all(data_ / "set0");
    ASSERT_EQ(OpenDataArchives(), 1);
    // The failure leaves no current set. If 0 were remembered here, the second selection of 0
    // would count as no change and return 1 without opening anything.
    EXPECT_EQ(SelectDataArchiveSet(0), 0);
    EXPECT_EQ(GetCurrentArchiveSet(), std::nullopt);
    data_.Write("set0/from_set.txt", "set 0");
    EXPECT_EQ(SelectDataArchiveSet(0), 1);
    EXPECT_TRUE(Has("from_set.txt"));
    CloseDataArchives();
}

}  // namespace
}  // namespace tessera
