/*
 * Checks what a user's row shows and how the list orders and updates its users. Entries are made
 * from status texts as in real use of MakeUserEntry, then put through a list without a parent, and
 * the order is read back as a vector of names.
 */
#include "ui/frontend/online/user_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frontend/frontend_names.h"
#include "ui/frontend/frontend_test_support.h"

namespace tessera {
namespace {

using frontend::MakeUserEntry;
using platform::objects::RefPtr;

// In the status text the product code comes first, then the level, with the tag last. The case
// with flag 0x1 loses its level but keeps the tag, since ShownTag looks at the product alone.
TEST(UserRows, ShowLevelAndTagOnlyForPlayersOfThisProduct) {
    const struct {
        const char* what;
        const char* status;
        std::uint32_t flags;
        const char* level;
        const char* tag;
    } cases[] = {
        {"level and tag", "XLRQ 12 3 40 clan", 0, "12", "clan"},
        {"another product shows neither", "PXES 12 3 40 clan", 0, "", ""},
        {"flags hide the level, not the tag", "XLRQ 12 3 40 clan", 0x1, "", "clan"},
        {"level 0 is not shown", "XLRQ 0 3 40", 0, "", ""},
        {"a long tag keeps six characters", "XLRQ 5 1 2 abcdefghi", 0, "5", "abcdef"},
        {"an unreadable status lists the user with the defaults", "XLRQ 5", 0, "", ""},
    };
    for (const auto& c : cases) {
        const frontend::UserEntry user = MakeUserEntry("bob", c.status, c.flags);
        EXPECT_EQ(frontend::UserName(user), "bob") << c.what;
        EXPECT_EQ(frontend::ShownLevel(user), c.level) << c.what;
        EXPECT_EQ(frontend::ShownTag(user), c.tag) << c.what;
    }
}

class UserListTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // Adopt hands the new frame's first reference to list_, and AddRef takes one more.
        // TearDown closes the frame before it lets list_ go.
        list_ = RefPtr<UserListFrame>::Adopt(new UserListFrame(nullptr));
        list_->AddRef();
    }
    void TearDown() override {
        list_->Close(true);
        list_ = nullptr;
        FrontEndFixture::TearDown();
    }
    void Add(const char* name, const std::uint32_t flags, const char* status = "XLRQ 1 0 0") {
        list_->AddOrUpdate(MakeUserEntry(name, status, flags));
    }
    // Uses EntryAt's result unchecked, which holds because Add puts in nothing but user entries.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < list_->ItemCount(); ++i)
            names.push_back(frontend::UserName(list_->EntryAt(i)->user));
        return names;
    }
    RefPtr<UserListFrame> list_;
};

TEST_F(UserListTest, FlaggedUsersStandFirstAndMoveWhenTheirFlagsChange) {
    Add("ann", 0);
    // 0x2 is among the low four bits, so "op" goes in at index 0, before "ann".
    Add("op", 0x2);
    Add("bob", 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"op", "ann", "bob"}));
    // Listed again: updated in place, or moved when the flagged state changed.
    Add("ann", 0, "XLRQ 9 0 0");
    EXPECT_EQ(Names(), (std::vector<std::string>{"op", "ann", "bob"}));
    EXPECT_EQ(list_->EntryAt(1)->user.level, 9u);
    // "bob" turns flagged: he is taken from index 2 and put at 0, ahead of "op", who was flagged
    // earlier.
    Add("bob", 0x4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"bob", "op", "ann"}));
    // "op" loses his flags and goes to the end.
    list_->Update(MakeUserEntry("op", nullptr, 0), false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"bob", "ann", "op"}));
    Add("", 0);
    list_->Remove("nobody");
    EXPECT_EQ(list_->ItemCount(), 3);
}

TEST_F(UserListTest, AFlagsChangeKeepsTheStatusFields) {
    Add("ann", 0, "XLRQ 7 2 30 tag");
    // 0x20 lies outside the low four bits, so the entry is replaced in place. The null status
    // gives no fields worth keeping, and copyFields is false so that they do not replace level 7
    // and the tag.
    list_->Update(MakeUserEntry("ann", nullptr, 0x20), false);
    // Fetched after the update, which put a new entry in the list; the reference must not be used
    // once "ann" is removed.
    const frontend::UserEntry& user = list_->EntryAt(0)->user;
    EXPECT_EQ(user.userFlags, 0x20u);
    EXPECT_EQ(user.level, 7u);
    EXPECT_EQ(user.raceBits, 2u);
    EXPECT_EQ(user.product, frontend::kProductCode);
    EXPECT_EQ(frontend::ShownTag(user), "tag");
    list_->Remove("ann");
    EXPECT_EQ(list_->Find("ann"), -1);
}

}  // namespace
}  // namespace tessera
