/*
 * Exercises the tick counting, the naming of unusable maps and both tick lists. The counting and
 * naming tests call plain code, while the list tests use a fixture that builds one list of each
 * kind without a parent. Those select an entry and send Enter through OnKeyDown, then read the
 * result from the entries, the mask or the collected names. The map tests need the demo map to be
 * readable.
 */
#include "ui/frontend/online/check_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frontend/frontend_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Without the environment variable the map is looked for below the current directory.
std::string DemoMap() {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/data/maps/demo.tmap";
}

// Each case starts from a fresh count and replays its ticks in order. In the untick case the count
// goes 1, 2, 3, 2, and allowMore turns false at 3 and true again at 2.
TEST(TickLimitTest, TheLastTickAllowedStopsMoreAndAnUntickAllowsThemAgain) {
    const struct {
        const char* what;
        std::uint32_t limit;
        std::vector<bool> ticks;
        bool allowMore;
        std::uint32_t ticked;
    } cases[] = {
        {"no limit never stops", 0, {true, true, true, true, true}, true, 5},
        {"the third of three stops", 3, {true, true, true}, false, 3},
        {"two of three do not", 3, {true, true}, true, 2},
        {"an untick after the limit allows more", 3, {true, true, true, false}, true, 2},
        {"an untick of nothing counts nothing", 3, {false}, true, 0},
        {"a limit of one", 1, {true}, false, 1},
    };
    for (const auto& c : cases) {
        frontend::TickLimit count;
        count.limit = c.limit;
        for (const bool tick : c.ticks) count.Count(tick);
        EXPECT_EQ(count.allowMore, c.allowMore) << c.what;
        EXPECT_EQ(count.ticked, c.ticked) << c.what;
    }
}

TEST(UnusableMapNames, TakeTheFileNamePartAfterEitherSlash) {
    EXPECT_EQ(frontend::UnusableMapName("Maps\\Pool\\duel.tmap", "(bad)"), "(bad) duel.tmap");
    EXPECT_EQ(frontend::UnusableMapName("maps/pool/duel.tmap", "(bad)"), "(bad) duel.tmap");
    EXPECT_EQ(frontend::UnusableMapName("duel.tmap", "(bad)"), "(bad) duel.tmap");
    // "(bad) " takes 6 characters, so 185 of the 300 letters remain.
    EXPECT_EQ(frontend::UnusableMapName(std::string(300, 'a'), "(bad)").size(), 191u);
}

class CheckListTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        maps_ = RefPtr<MapCheckList>::Adopt(new MapCheckList(nullptr));
        maps_->AddRef();
        names_ = RefPtr<NameCheckList>::Adopt(new NameCheckList(nullptr));
        names_->AddRef();
    }
    // The lists are closed and let go while the base fixture is still up, in the reverse order of
    // SetUp.
    void TearDown() override {
        maps_->Close(true);
        names_->Close(true);
        maps_ = nullptr;
        names_ = nullptr;
        FrontEndFixture::TearDown();
    }
    // Works on the selected entry, so a test has to set the selection first.
    void PressEnter(frontend::ListBoxFrame& list) {
        FrameKeyEvent key(kKeyDownEvent, kKeyEnter);
        list.OnKeyDown(key);
    }

    RefPtr<MapCheckList> maps_;
    RefPtr<NameCheckList> names_;
};

TEST_F(CheckListTest, WithALimitOfThreeTheThirdTickGreysTheUntickedNamesUntilOneIsUnticked) {
    names_->SetLimit(3);
    for (const char* name : {"ann", "bea", "cid", "dot", "eve"}) names_->AddName(name, false);
    // Asked for as ticked on purpose: were it counted, the limit would be full after two more
    // ticks and "cid" could not be ticked below.
    names_->AddName("", true);
    ASSERT_EQ(names_->ItemCount(), 5) << "an empty name is not listed";
    // Flips rather than sets, so a second call with the same index unticks the name.
    const auto tick = [&](const std::int32_t index) {
        names_->SetSelectedIndex(index, false);
        PressEnter(*names_);
    };
    tick(0);
    tick(1);
    tick(2);
    EXPECT_FALSE(names_->count().allowMore);
    EXPECT_FALSE(names_->MayFlip(*names_->GetItem(3)));
    EXPECT_TRUE(names_->MayFlip(*names_->GetItem(0))) << "a ticked name can still be unticked";
    // MayFlip refuses this one, as three names are ticked and "dot" is not among them.
    tick(3);
    EXPECT_EQ(names_->CollectTicked(), (std::vector<std::string>{"ann", "bea", "cid"}))
        << "a fourth name cannot be ticked";
    // Unticks "bea": the count falls from 3 to 2 and the other names open up again.
    tick(1);
    EXPECT_TRUE(names_->MayFlip(*names_->GetItem(3)));
    tick(3);
    // The names come in list order, not in the order they were ticked.
    EXPECT_EQ(names_->CollectTicked(), (std::vector<std::string>{"ann", "cid", "dot"}));
    names_->ClearNames();
    EXPECT_EQ(names_->count().ticked, 0u);
    EXPECT_TRUE(names_->count().allowMore);
}

TEST_F(CheckListTest, AMaskTicksOnlyItsBitsAndAnUnreadableMapStaysUntickedAndUnusable) {
    ASSERT_TRUE(maps_->AddMap(DemoMap(), false));
    // The tick asked for is dropped, because the file cannot be read as a map.
    EXPECT_FALSE(maps_->AddMap("maps\\gone\\lost.tmap", true));
    ASSERT_TRUE(maps_->AddMap(DemoMap(), true));
    EXPECT_FALSE(maps_->AddMap("", true));
    ASSERT_EQ(maps_->ItemCount(), 3) << "no path lists nothing";
    const frontend::MapCheckEntry* const lost = maps_->EntryAt(1);
    EXPECT_EQ(lost->status, frontend::MapCheckStatus::kUnusable);
    EXPECT_FALSE(lost->ticked);
    EXPECT_TRUE(lost->path.empty());
    EXPECT_NE(lost->displayName.find("lost.tmap"), std::string::npos);
    EXPECT_FALSE(maps_->EntryAt(0)->displayName.empty());
    // Only the third entry is ticked, and 1 << 2 is 4; the unusable map still takes up bit 1.
    EXPECT_EQ(maps_->GetTickedMask(), 0x4u);

    maps_->SetTickedMask(0x5);
    EXPECT_EQ(maps_->GetTickedMask(), 0x5u);
    // Bit 1 asks for the unusable map, so 0x7 comes back as 0x5.
    maps_->SetTickedMask(0x7);
    EXPECT_EQ(maps_->GetTickedMask(), 0x5u) << "the unusable map is never ticked";
}

TEST_F(CheckListTest, LockingKeepsUnusableMapsUnusableAndStopsTheTicksUntilUnlocked) {
    maps_->AddMap(DemoMap(), false);
    maps_->AddMap("maps\\gone\\lost.tmap", false);
    // Keeps the index of each tick event, so the test sees both how many flips were told and for
    // which entries.
    struct Heard final : platform::objects::EventListener {
        std::vector<std::int32_t> indexes;
        int OnEvent(std::int32_t, platform::objects::Event* event) override {
            if (const auto* const list = dynamic_cast<frontend::ListEvent*>(event);
                list != nullptr && list->code == MapCheckList::kTickChanged)
                indexes.push_back(list->index);
            return 1;
        }
    } heard;
    maps_->SetTickHandler(7, &heard, true);
    maps_->SetLocked(true);
    EXPECT_EQ(maps_->EntryAt(0)->status, frontend::MapCheckStatus::kLocked);
    EXPECT_EQ(maps_->EntryAt(1)->status, frontend::MapCheckStatus::kUnusable);
    maps_->SetSelectedIndex(0, false);
    // The lock makes MayFlip refuse, so neither the mask nor the listener notices this key.
    PressEnter(*maps_);
    EXPECT_EQ(maps_->GetTickedMask(), 0u);
    maps_->SetLocked(false);
    EXPECT_EQ(maps_->EntryAt(0)->status, frontend::MapCheckStatus::kNormal);
    EXPECT_EQ(maps_->EntryAt(1)->status, frontend::MapCheckStatus::kUnusable);
    // Entry 0 is still selected from before, so the same key now gets through.
    PressEnter(*maps_);
    EXPECT_EQ(maps_->GetTickedMask(), 0x1u);
    // One index for two presses of Enter: the refused one and both SetLocked calls told nothing.
    EXPECT_EQ(heard.indexes, (std::vector<std::int32_t>{0})) << "only the player's flip is told";
    maps_->SetSelectedIndex(1, false);
    // Unlocking did not make the unreadable map tickable, so bit 1 stays clear.
    PressEnter(*maps_);
    EXPECT_EQ(maps_->GetTickedMask(), 0x1u);
}

}  // namespace
}  // namespace tessera
