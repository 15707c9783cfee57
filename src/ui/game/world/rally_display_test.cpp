/*
 * Drives the display with a table of unit positions in place of the running game, so a unit moves
 * or vanishes by an edit of the map followed by Update. State tests run without models; the
 * attachment fixture builds small models with named points to test AttachRallyFlag by itself. The
 * last test joins the two sides, with real model instances but a table that merely counts
 * attaching and detaching.
 */
#include "ui/game/world/rally_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "base/type_code.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "model/scene_model_instance.h"

namespace tessera {
namespace {

// Units by handle index; a unit not in the table has gone.
class TablePlaces final : public RallyPlaces {
  public:
    bool UnitPoint(const ObjectHandle& unit, Vector3& point) const override {
        const auto found = units.find(unit.index);
        if (found == units.end()) return false;
        point = found->second;
        return true;
    }
    float GroundHeight(float, float) const override { return 7.0f; }
    // Units whose models take the flag, by index.
    bool AttachFlag(const ObjectHandle& unit, ModelInstance&) const override {
        // The flag is not really attached: the answer alone makes the display treat it as riding
        // on the unit.
        const bool taken = modelled.count(unit.index) != 0;
        if (taken) ++attached;
        return taken;
    }
    void DetachFlag(ModelInstance&) const override { ++detached; }
    std::map<std::int32_t, Vector3> units;
    std::map<std::int32_t, bool> modelled;
    // Mutable because the overridden methods that count are const.
    mutable int attached = 0;
    mutable int detached = 0;
};

// The table looks units up by the first number alone, so the two handles must differ there.
constexpr ObjectHandle kOwner{1, 1};
constexpr ObjectHandle kTarget{2, 1};
constexpr std::int32_t kBoth = RallyDisplay::kFlagShown | RallyDisplay::kLineShown;

TEST(RallyDisplayTest, ThePointShowsOnTheGroundWithTheLineTurnedTowardsIt) {
    TablePlaces places;
    places.units[kOwner.index] = {100.0f, 100.0f, 0.0f};
    RallyDisplay display(&places);
    // The z of 0 given here is replaced by the table's ground height of 7, which makes the offset
    // from the owner (0, 200, 7).
    display.ShowAtPoint(kOwner, {100.0f, 300.0f, 0.0f});
    ASSERT_EQ(display.flags(), kBoth);
    EXPECT_FLOAT_EQ(display.flagPoint().z, 7.0f) << "the ground's height at the point";
    // Straight up the y axis, and rising the 7 units to the flag's foot.
    const Matrix4& turn = display.lineRotation();
    // 200 / sqrt(40049) is about 0.9994: slightly under 1 because of the rise.
    EXPECT_NEAR(turn.m[1], 200.0f / std::sqrt(200.0f * 200.0f + 49.0f), 1e-5f);
    EXPECT_NEAR(turn.m[4], -1.0f, 1e-6f) << "the horizontal perpendicular";
    // The z axis is not tilted along with the line.
    EXPECT_FLOAT_EQ(turn.m[10], 1.0f);

    // The owner moves: the line starts where it stands now.
    places.units[kOwner.index] = {150.0f, 100.0f, 0.0f};
    display.Update();
    EXPECT_FLOAT_EQ(display.linePoint().x, 150.0f);
    display.Hide();
    EXPECT_EQ(display.flags(), 0);
}

TEST(RallyDisplayTest, APointAtTheOwnerGivesTheLineNoTurn) {
    TablePlaces places;
    // The owner stands at the ground height of 7, so the offset is (0.5, 0, 0), squared 0.25 and
    // below the threshold of 1. At height 0 the offset would be (0.5, 0, 7), squared 49.25, and
    // the line would turn.
    places.units[kOwner.index] = {100.0f, 100.0f, 7.0f};
    RallyDisplay display(&places);
    display.ShowAtPoint(kOwner, {100.5f, 100.0f, 0.0f});
    EXPECT_EQ(display.flags(), kBoth);
    EXPECT_TRUE(Matrix4::Equals(display.lineRotation(), Matrix4::Identity()));
}

TEST(RallyDisplayTest, TheDisplayEndsWhenOwnerOrFollowedUnitHasGone) {
    struct Case {
        const char* what;
        ObjectHandle removed;
    };
    for (const Case& c : {Case{"the owner", kOwner}, Case{"the followed unit", kTarget}}) {
        // Places and display are made afresh for each case, since a display that has ended would
        // stay off.
        TablePlaces places;
        places.units[kOwner.index] = {0.0f, 0.0f, 0.0f};
        places.units[kTarget.index] = {300.0f, 0.0f, 0.0f};
        RallyDisplay display(&places);
        display.ShowOnUnit(kOwner, kTarget);
        ASSERT_EQ(display.flags(), kBoth) << c.what;
        // Moved sideways, because y is free of the height setting that Update adds to the flag's
        // z.
        places.units[kTarget.index] = {300.0f, 50.0f, 0.0f};
        display.Update();
        EXPECT_FLOAT_EQ(display.flagPoint().y, 50.0f) << "the flag follows the unit";
        places.units.erase(c.removed.index);
        display.Update();
        EXPECT_EQ(display.flags(), 0) << c.what;
        // It stays off until the next point is shown.
        places.units[c.removed.index] = {0.0f, 0.0f, 0.0f};
        // The unit is back in the table, yet Update returns early on the zero flags before it
        // looks for any unit.
        display.Update();
        EXPECT_EQ(display.flags(), 0) << c.what;
    }
}

// Models whose names start with "unit" have the two points a rally flag looks for.
class RallyFlagAttachment : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptied before and after each test, so that models built by the function below are not
        // mixed with those of other tests.
        ClearModelCache();
        words_ = CreateStringIntTable(" ,");
        // The words stand for the codes that AttachRallyFlag searches for; a match needs
        // CodeFromString to give "rally" and "rall" the same code, and likewise for the other two.
        for (const char* word : {"sprite", "rally", "overhead"})
            words_->Add(word, static_cast<std::int32_t>(CodeFromString(word)));
        testing::InstallModelFileFunction([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            loader = testing::QuadLoader(name);
            if (std::strncmp(name, "unit", 4) != 0) return true;
            // The order fixes the indices checked later: 0 is the point overhead, 1 the one that
            // carries both rally words.
            testing::AddAttachmentPoints(loader, {"overhead", "sprite rally"});
            return true;
        });
    }
    void TearDown() override {
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
    }
    platform::objects::RefPtr<SceneModelInstance> Make(const char* name) {
        auto instance = SceneModelInstance::Create(true);
        instance->SetModel(name, words_.Get(), words_.Get(), words_.Get(), 0);
        return instance;
    }
    platform::objects::RefPtr<StringIntTable> words_;
};

TEST_F(RallyFlagAttachment, AUnitInPlayTakesTheFlagAtItsRallyPointAndOtherwiseAboveItsHead) {
    auto unit = Make("unit.model");
    ASSERT_EQ(unit->GetAttachmentPointCount(), 2);
    auto flag = Make("flag.model");
    // A position far from the origin shows that attaching resets it; starting at zero, the check
    // below would prove nothing.
    flag->SetPosition({500.0f, 500.0f, 0.0f});
    ASSERT_TRUE(AttachRallyFlag(*unit, *flag, true));
    EXPECT_EQ(flag->GetParentInstance(), unit.Get());
    EXPECT_EQ(flag->GetAttachmentIndex(), 1) << "the rally point";
    EXPECT_FLOAT_EQ(flag->GetPosition().x, 0.0f) << "at the point itself";
    // Attached again without a detach in between: the flag moves from point 1 to point 0 of the
    // same model.
    ASSERT_TRUE(AttachRallyFlag(*unit, *flag, false));
    EXPECT_EQ(flag->GetAttachmentIndex(), 0) << "above the head";

    // A model without points keeps no flag: it is placed above the unit instead.
    auto bare = Make("crate.model");
    // Off the first unit beforehand, so that a null parent at the end shows that the bare model
    // did not take the flag.
    SceneModelInstance::Detach(*flag);
    EXPECT_FALSE(AttachRallyFlag(*bare, *flag, true));
    EXPECT_EQ(flag->GetParentInstance(), nullptr);
}

TEST(RallyDisplayFlagTest, TheFlagRidesOnTheFollowedModelAndComesOffWhenTheDisplayEnds) {
    TablePlaces places;
    places.units[kOwner.index] = {0.0f, 0.0f, 0.0f};
    places.units[kTarget.index] = {300.0f, 0.0f, 0.0f};
    places.modelled[kTarget.index] = true;
    RallyDisplay display(&places);
    // The models must be in place before the unit is shown, as Show tries to attach only when
    // there is a flag model.
    display.UseModels(SceneModelInstance::Create(true), SceneModelInstance::Create(true));
    display.ShowOnUnit(kOwner, kTarget);
    ASSERT_TRUE(display.flagOnModel());
    EXPECT_EQ(places.attached, 1);
    places.units[kTarget.index] = {300.0f, 80.0f, 0.0f};
    // Update moves the points but does not attach; that happens in Show.
    display.Update();
    EXPECT_EQ(places.attached, 1) << "attached once, then carried by the model";

    // A point, a hide and a followed unit that goes all take it off again.
    display.ShowAtPoint(kOwner, {50.0f, 50.0f, 0.0f});
    EXPECT_FALSE(display.flagOnModel());
    // Taken off by the DetachFlag at the start of Show, before the new point is stored.
    EXPECT_EQ(places.detached, 1);
    // Attaches again and leaves the detach count at 1, because the flag was not on a model at this
    // moment.
    display.ShowOnUnit(kOwner, kTarget);
    display.Hide();
    EXPECT_EQ(places.detached, 2);
    display.ShowOnUnit(kOwner, kTarget);
    places.units.erase(kTarget.index);
    display.Update();
    // Update itself detaches when the followed unit is missing, without a call to Hide.
    EXPECT_EQ(places.detached, 3);
    EXPECT_FALSE(display.flagOnModel());

    // A unit whose model has no point for it gets the flag placed above it.
    places.units[kTarget.index] = {300.0f, 0.0f, 0.0f};
    // With no entry here AttachFlag answers false although the unit exists, which leads to the
    // flag being placed.
    places.modelled.clear();
    display.ShowOnUnit(kOwner, kTarget);
    EXPECT_FALSE(display.flagOnModel());
    EXPECT_FLOAT_EQ(display.flagPoint().x, 300.0f) << "placed at the unit";
}

}  // namespace
}  // namespace tessera
