/*
 * Checks how sequences are picked for a placed object's model: the stand pick of a unit, the exact
 * and loose name lookups, the weighted draw and the word filter. Most tests hand the picking
 * functions a SequencedModel, which records the index it was told to play. NamesPicked repeats a
 * random pick and gathers the names played, so a test can compare the whole set of possible
 * outcomes and not one draw.
 */
#include "world/placed/sequence_picking.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/c_random.h"
#include "world/placed/placed_test_support.h"

namespace tessera {
namespace {

// A model of named sequences that remembers which one plays.
class SequencedModel final : public testing_support::SphereModel {
  public:
    explicit SequencedModel(std::vector<PlacedSequence> sequences) : sequences_(std::move(sequences)) {}
    bool GetSequence(const std::int32_t index, PlacedSequence& out) const override {
        // False leaves out untouched, so a caller can count upward from 0 until the first refusal.
        if (index < 0 || index >= static_cast<std::int32_t>(sequences_.size())) return false;
        out = sequences_[static_cast<std::size_t>(index)];
        return true;
    }
    bool SwitchToSequence(const std::int32_t index) override {
        // The request is stored before the range is judged. That lets a test see index 0 asked of
        // a model without sequences, although the switch itself reports failure.
        playing = index;
        return index >= 0 && index < static_cast<std::int32_t>(sequences_.size());
    }
    std::string PlayingName() const {
        return playing >= 0 && playing < static_cast<std::int32_t>(sequences_.size())
                   ? sequences_[static_cast<std::size_t>(playing)].name
                   : "";
    }

    std::int32_t playing = -1;

  private:
    std::vector<PlacedSequence> sequences_;
};

// Every name a pick can play over many draws.
template <typename Pick>
std::set<std::string> NamesPicked(SequencedModel& model, Pick pick) {
    std::set<std::string> names;
    // Enough draws for a light candidate to turn up: weight 0.5 against 1.0 is about one draw in
    // three, so missing it 200 times is practically impossible.
    for (int i = 0; i < 200; ++i) {
        pick(model);
        names.insert(model.PlayingName());
    }
    return names;
}

class SequencePickingTest : public testing::Test {
  protected:
    // Each test starts from a reset generator, so its draws do not depend on which tests ran
    // before it.
    void SetUp() override { ResetCRandomGenerator(); }
};

TEST_F(SequencePickingTest, AUnitsStandIsItsAlternateOneOnlyInTheAlternateForm) {
    SequencedModel model({{"Walk", 1.0f, 0},
                          {"Stand", 1.0f, 0},
                          {"Stand 2", 0.5f, 0},
                          {"Stand Alternate", 1.0f, 0},
                          {"Stand Ready", 1.0f, 0},
                          {"Stand Work", 1.0f, 0}});
    const auto plain = [](SequencedModel& m) { PickUnitStandSequence(m, false, {}, false); };
    EXPECT_EQ(NamesPicked(model, plain), (std::set<std::string>{"Stand", "Stand 2"}));
    const auto alternate = [](SequencedModel& m) { PickUnitStandSequence(m, true, {}, false); };
    EXPECT_EQ(NamesPicked(model, alternate), (std::set<std::string>{"Stand Alternate"}));
    // A unit that can root itself may stand at work.
    const auto rooted = [](SequencedModel& m) { PickUnitStandSequence(m, false, {}, true); };
    EXPECT_EQ(NamesPicked(model, rooted), (std::set<std::string>{"Stand", "Stand 2", "Stand Work"}));
    // A unit's own words are required.
    const auto working = [](SequencedModel& m) { PickUnitStandSequence(m, false, {"work"}, false); };
    EXPECT_EQ(NamesPicked(model, working), (std::set<std::string>{"Stand Work"}));
}

TEST_F(SequencePickingTest, ANameWithoutMatchFallsBackToItsFirstWord) {
    SequencedModel model({{"Birth", 1.0f, 1}, {"Attack", 1.0f, 0}, {"Attack Slam", 1.0f, 0}});
    // Starts as true, so the false expected below proves that the call wrote it.
    bool looping = true;
    EXPECT_TRUE(PlaySequenceExact(model, "birth", &looping));
    EXPECT_EQ(model.PlayingName(), "Birth");
    EXPECT_FALSE(looping) << "flag bit 0: it plays once";
    // No "Attack -2" and none beginning with it: the sequences beginning with "Attack" qualify.
    const auto byName = [](SequencedModel& m) { EXPECT_TRUE(PlaySequenceByName(m, "Attack -2")); };
    EXPECT_EQ(NamesPicked(model, byName), (std::set<std::string>{"Attack", "Attack Slam"}));
    EXPECT_TRUE(HasSequenceNamed(model, "ATTACK SLAM"));
    // A beginning is not enough here; the whole name has to match, though its case may differ.
    EXPECT_FALSE(HasSequenceNamed(model, "Attack Sl"));
}

TEST_F(SequencePickingTest, RarityWeighsTheDrawAndNoCandidateMeansSequenceZero) {
    SequencedModel model({{"Stand", 0.0f, 0}, {"Stand Rare", 1.0f, 0}, {"Stand Never", 0.0f, 0}});
    // A weight of 0 is never drawn while another has weight.
    EXPECT_EQ(NamesPicked(model, [](SequencedModel& m) { PickStandSequence(m); }),
              (std::set<std::string>{"Stand Rare"}));
    SequencedModel empty({});
    EXPECT_FALSE(PlayWeightedSequence(empty, sequence_words::kStand, nullptr));
    // The fallback still asks for sequence 0, which an empty model records and refuses.
    EXPECT_EQ(empty.playing, 0);
}

TEST_F(SequencePickingTest, TheFilterFoldsCaseAndIgnoresEmptyWords) {
    SequenceFilter filter;
    filter.required = {"STAND", ""};
    filter.excluded = {"", "Hit"};
    // The empty words must count for nothing on both sides: an empty excluded word taken literally
    // would be found in any name and reject this one.
    EXPECT_TRUE(FilterAccepts("stand 3", filter));
    EXPECT_FALSE(FilterAccepts("Stand Hit", filter));
    EXPECT_FALSE(FilterAccepts("Walk", filter));
}

}  // namespace
}  // namespace tessera
