// The profile's portrait model by the race column and the wins tier the data's constants give.
#include "ui/frontend/online/profile_portrait.h"

#include <gtest/gtest.h>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frontend/online/user_menu.h"

namespace tessera {
namespace {

using frontend::kOwnProduct;

// Supplies the constants through an archive and a game context, so the lookups run over loaded
// data instead of fixed values in the test.
class ProfilePortraitConstants : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string text = "[ProfilePortraits]\nWinsTier1=5\nWinsTier2=25\nWinsTier3=100\nWinsTier4=250\n";
        // The model's name repeats its index, so an expected "m17" states directly which table
        // entry was picked.
        for (int i = 0; i < 25; ++i) text += "Model" + std::to_string(i) + "=m" + std::to_string(i) + "\n";
        data_.Write("constants/interface.txt", text);
        ASSERT_TRUE(platform::support::OpenArchive(data_.path().c_str(), 0, 2, &archive_));
        // Noted before the context is created, so that TearDown destroys only a context this test
        // made and leaves one that was already there.
        ownContext_ = GetGameContext() == nullptr;
        CreateGameContext();
        ASSERT_GE(LoadGameConstants(), 1);
    }
    void TearDown() override {
        // Undone in the reverse of SetUp: the constants, then the context, then the archive they
        // were read from.
        ReleaseGameConstants();
        if (ownContext_) DestroyGameContext();
        platform::support::CloseArchive(archive_);
    }
    const platform::support::TestTempDir data_;
    platform::support::ArchiveHandle archive_ = 0;
    bool ownContext_ = false;
};

TEST_F(ProfilePortraitConstants, TheRaceColumnAndTheWinsTierPickTheModelOfThisProductOnly) {
    const struct {
        std::uint32_t wins, tier;
    } tiers[] = {{0, 1}, {4, 1}, {5, 2}, {24, 2}, {25, 3}, {99, 3}, {100, 4}, {249, 4}, {250, 5}, {60000, 5}};
    // The values lie on both sides of each threshold: 4 wins are still tier 1, while 5 already
    // reach tier 2.
    for (const auto& c : tiers) EXPECT_EQ(frontend::GetWinsTier(c.wins), c.tier) << c.wins;
    const struct {
        std::uint32_t bits, column;
    } columns[] = {{32, 0}, {1, 1}, {2, 2}, {8, 3}, {4, 4}, {0, 1}, {16, 1}};
    // Bits without a column of their own, such as 0 and 16, fall into column 1.
    for (const auto& c : columns) EXPECT_EQ(frontend::GetRaceColumn(c.bits), c.column) << c.bits;
    const struct {
        TypeCode product;
        std::uint32_t column, wins;
        const char* model;
    } models[] = {
        // No wins at all: the initial best race 2 and its first tier.
        {kOwnProduct, 2, 0, "m10"},
        {kOwnProduct, 0, 0, "m0"},
        {kOwnProduct, 4, 250, "m24"},
        {kOwnProduct, 3, 30, "m17"},
        // Another product, or a column the table does not have: none.
        {CodeFromString("XXXX"), 2, 0, ""},
        {kOwnProduct, 5, 0, ""},
    };
    // The index is column * 5 + tier - 1: column 2 without wins gives 10, and column 4 with 250
    // wins gives 4 * 5 + 5 - 1, so 24, the last entry.
    for (const auto& c : models)
        EXPECT_EQ(frontend::GetProfileModel(c.product, c.column, c.wins), c.model)
            << c.column << "/" << c.wins;
}

}  // namespace
}  // namespace tessera
