/*
 * Exercises scene model instances from animation requests to saving, picking and drawing, against
 * a model file built in memory. The fixture's file function makes a quad model whose sequences
 * come from one shared list, so a test fills that list before it loads a model. Requests then go
 * in as word tokens, and a render or advance moves the clock by a step in seconds, which the model
 * counts in thousandths. Caches, random streams and draw queues are shared by the whole process,
 * so the fixture resets them around the tests.
 */
#include "model/scene_model_instance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/option_store.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_hit_test.h"
#include "model/model_instance_list.h"
#include "model/model_load_log.h"
#include "model/model_resources.h"
#include "model/model_test_support.h"
#include "model/model_view.h"
#include "model/scene_model_services.h"
#include "object/classes/game_agent.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// Words of the test's name table; "off" has the top bit set, so it is a neutral qualifier.
enum : std::uint32_t { kStand = 0, kWalk = 1, kAttack = 2, kDeath = 3, kFast = 4, kOff = 0x80000000u };

// One sequence of the fake file. The length is in thousandths of a second, and a flags value of 1
// makes the sequence hold its end instead of looping. The default box is flat, with a height of 0.
struct SequenceSpec {
    const char* name;
    std::int32_t length;
    std::int32_t flags;
    float weight;
    Float3 boxMax{1, 1, 0};
};

// Each test names the sequences of the one model file it uses.
std::vector<SequenceSpec>& Sequences() {
    // A function-local static, because the installed file function reads the list when a model
    // loads, outside the test's own scope.
    static std::vector<SequenceSpec> sequences;
    return sequences;
}

class SceneInstances : public ::testing::Test {
  protected:
    // The model and sequence caches go first: tests reuse the same file name with different
    // sequences, and a cached model would bring back those of an earlier test.
    void SetUp() override {
        ClearModelCache();
        ClearSequenceTables();
        ResetSequencePickStream();
        ResetVariedStartCounter();
        ResetModelDrawState();
        ClearModelDrawQueues();
        words_ = CreateStringIntTable(" ,");
        // The first pair is spelled out to fix the element type for the braces after it. The cast
        // for "off" keeps its top bit, which makes the stored value negative.
        for (const auto& [word, value] : {std::pair{"stand", kStand}, {"walk", kWalk}, {"attack", kAttack},
                                          {"death", kDeath}, {"fast", kFast}, {"off", kOff}})
            words_->Add(word, static_cast<std::int32_t>(value));
        // A name containing "missing" fails to load; other names give the quad, with extras chosen
        // by the name.
        testing::InstallModelFileFunction([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            if (std::strstr(name, "missing") != nullptr) return false;
            loader = testing::QuadLoader(name);
            // A "moving" model's node rises from 0 to 100 over the first sequence's second.
            if (std::strstr(name, "moving") != nullptr)
                loader.bones[0].node.translation = {3, {0, 1000}, {0, 0, 0, 0, 0, 100}};
            // The quad loader's own sequences are dropped, so the indices a test expects are
            // positions in its own list.
            loader.sequences.clear();
            std::int32_t start = 0;
            for (const SequenceSpec& s : Sequences()) {
                loader.sequences.push_back({s.name, start, start + s.length, 0, s.flags, s.weight, {0, 0, 0},
                                            s.boxMax, 1});
                // Sequences lie one after another with a gap of 10: two of length 100 take 0 to
                // 100 and 110 to 210.
                start += s.length + 10;
            }
            return true;
        });
    }
    // The shared list outlives the fixture, so it is emptied here along with the caches.
    void TearDown() override {
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
        ClearSequenceTables();
        ClearModelDrawQueues();
        Sequences().clear();
    }

    // The list has to be replaced before SetModel, because the file function reads it during the
    // load. The instance is a full one, so its properties can be bound.
    po::RefPtr<SceneModelInstance> Make(std::vector<SequenceSpec> sequences, const char* name = "unit.model") {
        Sequences() = std::move(sequences);
        auto instance = SceneModelInstance::Create(true);
        instance->SetModel(name, words_.Get(), nullptr, nullptr, 0);
        return instance;
    }
    // Returns the duration of the chosen sequence, or 0 if no sequence matches. Flags of 0 ask for
    // an immediate start.
    static float Play(SceneModelInstance& i, std::vector<std::uint32_t> tokens, std::uint32_t flags = 0) {
        return i.PlayAnimationTokens(tokens.data(), static_cast<std::int32_t>(tokens.size()), flags);
    }
    // The ring may keep entries that are no longer in use, so the count decides whether there is a
    // front at all.
    static std::vector<std::int32_t> FrontCandidates(const SceneModelInstance& i) {
        const AnimQueue& q = i.GetQueue();
        return q.count != 0 ? q.ring[q.head].candidates : std::vector<std::int32_t>{};
    }

    po::RefPtr<StringIntTable> words_;
};

// Each case gives the tokens asked for and the sequence indices that must remain as candidates; an
// empty list means that the request fails.
TEST_F(SceneInstances, RequestsChooseTheSequencesTheirTokensNameBest) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> tokens;
        std::uint32_t flags;
        std::vector<std::int32_t> candidates;
    };
    // Candidates are positions in this list: 0 is "Stand", 3 is "Stand Off" and 4 is "Attack
    // Walk". "Unknown" is not in the word table, so entry 6 never appears as a candidate for
    // "stand".
    auto instance = Make({{"Stand", 1000, 0, 1}, {"Walk", 800, 0, 1}, {"Walk Fast", 500, 0, 1},
                          {"Stand Off", 1000, 0, 1}, {"Attack Walk", 700, 0, 1}, {"Attack", 600, 1, 1},
                          {"Unknown Stand", 100, 0, 1}});
    const Case cases[] = {
        {"a neutral qualifier keeps both", {kStand}, 0, {0, 3}},
        {"and both are exact", {kStand}, kAnimExact, {0, 3}},
        {"the first token must match", {kDeath, kWalk}, 0, {}},
        {"(A, B) prefers A alone over B alone", {kAttack, kWalk}, 0, {4}},
        {"fewer other words win", {kWalk}, 0, {1}},
        {"exact needs every token and no other word", {kWalk}, kAnimExact, {1}},
        {"exact fails on an extra word", {kFast}, kAnimExact, {}},
    };
    // The cases share one instance. That works because each request starts at once and takes the
    // front from the one before it.
    for (const Case& c : cases) {
        const float duration = Play(*instance, c.tokens, c.flags);
        EXPECT_EQ(duration > 0, !c.candidates.empty()) << c.what;
        // After a failed request the front may still be an older one, so its candidates say
        // nothing about this case.
        if (!c.candidates.empty()) {
            EXPECT_EQ(FrontCandidates(*instance), c.candidates) << c.what;
        }
        // The query must agree with the request itself, or callers would be told of animations
        // that do not play.
        EXPECT_EQ(instance->HasAnimation(c.tokens.data(), static_cast<std::int32_t>(c.tokens.size()), c.flags),
                  !c.candidates.empty())
            << c.what;
    }
    EXPECT_TRUE(instance->GetSequenceTable()->records[6].tokens.empty())
        << "a name whose first word is unknown has no tokens";
}

// Times are in thousandths here: each sequence is 100 long, so a step of 0.05 covers half a pass.
TEST_F(SceneInstances, QueuedRequestsWaitForTheEndOfThePassOrAreDroppedBehindALoop) {
    auto instance = Make({{"Stand", 100, 0, 1}, {"Walk", 100, 0, 1}, {"Attack", 100, 1, 1}, {"Death", 100, 1, 1}});
    Play(*instance, {kStand});
    instance->Render(0, nullptr, 0, true);
    EXPECT_EQ(instance->GetCurrentSequence(), 0);
    // The stand loops and so has no end to wait for. This flag then leaves the queue alone, while
    // kAnimQueueAlways below does add an entry.
    EXPECT_GT(Play(*instance, {kWalk}, kAnimQueueIfEnds), 0) << "the duration is still answered";
    EXPECT_EQ(instance->GetQueue().count, 1) << "flag 0x1 behind a loop queues nothing";
    Play(*instance, {kWalk}, kAnimQueueAlways);
    EXPECT_EQ(instance->GetQueue().count, 2);
    instance->Render(0.05f, nullptr, 0, true);
    EXPECT_EQ(instance->GetModel()->GetCurrentSequence(), 0) << "the walk waits for the end of the pass";
    // 50 + 60 goes past the length of 100, which ends the pass. The zero step after it settles the
    // change without using up any of the walk.
    instance->Render(0.06f, nullptr, 0, true);
    instance->Render(0, nullptr, 0, true);
    EXPECT_EQ(instance->GetModel()->GetCurrentSequence(), 1);
    EXPECT_EQ(instance->GetQueue().count, 1);

    // A non-looping attack holds its end; a request queued behind it then starts at once.
    Play(*instance, {kAttack});
    instance->Render(0, nullptr, 0, true);
    // A step of 200 runs past the attack's 100, so the front is marked finished but stays in the
    // queue.
    instance->Render(0.2f, nullptr, 0, true);
    EXPECT_NE(instance->GetQueue().ring[instance->GetQueue().head].flags & kAnimRequestFinished, 0u);
    // The same flag that was dropped behind the looping stand is accepted here, since the attack
    // does end. A zero step is enough to start the death.
    Play(*instance, {kDeath}, kAnimQueueIfEnds);
    instance->Render(0, nullptr, 0, true);
    EXPECT_EQ(instance->GetModel()->GetCurrentSequence(), 3);
}

// No sequence is named "death", so asking for it is the way to make a request fail here.
TEST_F(SceneInstances, TheQueueHoldsAtMost255RequestsAndFailedRequestsLeaveNothingBehind) {
    auto instance = Make({{"Stand", 100, 1, 1}, {"Walk", 100, 1, 1}});
    Play(*instance, {kStand});
    Play(*instance, {kWalk}, kAnimQueueAlways);
    Play(*instance, {kDeath}, kAnimQueueAlways);
    EXPECT_EQ(instance->GetQueue().count, 2) << "a queued request without a match leaves no entry";
    // An immediate request clears what waits behind the front before it fails, so the queued walk
    // is gone and the stand remains.
    Play(*instance, {kDeath});
    EXPECT_EQ(instance->GetQueue().count, 1) << "a failed immediate request leaves only the front";
    // One entry is left from above, so 254 more bring the queue to exactly 255.
    for (int i = 1; i < 255; ++i) Play(*instance, {kWalk}, kAnimQueueAlways);
    ASSERT_EQ(instance->GetQueue().count, 255);
    Play(*instance, {kStand}, kAnimQueueAlways);
    const AnimQueue& q = instance->GetQueue();
    EXPECT_EQ(q.count, 255) << "the 256th request replaces the newest";
    // The stand has index 0 and the walks have index 1, so a 0 at the tail proves that the newest
    // entry was the one replaced.
    EXPECT_EQ(q.ring[q.tail].candidates, std::vector<std::int32_t>{0});
    // The failing request first takes the newest entry's place and is then removed, which costs
    // the queue that entry: 255 becomes 254.
    Play(*instance, {kDeath}, kAnimQueueAlways);
    EXPECT_EQ(instance->GetQueue().count, 254) << "a failed replacement removes the newest as well";
}

// The two names differ only in case and must lead to one table.
TEST_F(SceneInstances, TablesAreSharedByModelNameAndRebuiltAfterTheLastRelease) {
    auto a = Make({{"Stand", 100, 0, 1}}, "Units\\Foot.model");
    auto b = SceneModelInstance::Create(false);
    // No word table is passed here; the instance gets the tokens that were worked out when the
    // first one loaded.
    b->SetModel("UNITS\\foot.MODEL", nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(a->GetSequenceTable(), b->GetSequenceTable()) << "the first name table decides the tokens";
    EXPECT_EQ(a->GetSequenceTable()->references, 2u);
    auto clone = a->Clone();
    EXPECT_EQ(clone->GetSequenceTable(), a->GetSequenceTable());
    clone.Reset();
    a.Reset();
    b.Reset();
    // With the clone, the first and the second instance gone, the last release must have removed
    // the table from the cache.
    EXPECT_EQ(CachedSequenceTableCount(), 0u);
}

// The table is built by hand, so the weights can be changed between picks without loading a model.
TEST_F(SceneInstances, WeightedPicksFollowTheSequenceStreamAndZeroWeightsPickTheLast) {
    SequenceTable table;
    table.records.resize(3);
    table.records[0].weight = 0.5f;
    table.records[1].weight = 0.5f;
    std::vector<std::int32_t> picks;
    for (int i = 0; i < 16; ++i) picks.push_back(PickWeightedSequence(table, {0, 1}));
    ResetSequencePickStream();
    // After a reset the same 16 picks must come out in the same order, which holds only if nothing
    // but the stream decides them.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PickWeightedSequence(table, {0, 1}), picks[i]) << i;
    // Every machine starts the picks from the same seed.
    ResetSequencePickStream();
    // A separate stream with the expected kind and seed is compared draw by draw, so a change to
    // either one shows up here.
    RandomStream fresh(RandomStreamKind::View);
    fresh.Seed(CodeFromString("SpRi"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SequencePickStream().Next(), fresh.Next()) << i;
    // With equal weights of 0.5 both candidates must turn up among the 16 picks; a pick stuck on
    // one side would pass the repeat check above.
    EXPECT_NE(std::count(picks.begin(), picks.end(), 0), 0);
    EXPECT_NE(std::count(picks.begin(), picks.end(), 1), 0);
    table.records[0].weight = table.records[1].weight = 0;
    // The last candidate means the last in the list as given, here 0, and not the highest index.
    EXPECT_EQ(PickWeightedSequence(table, {1, 2, 0}), 0) << "all zero: the last candidate";
    EXPECT_EQ(PickWeightedSequence(table, {}), 0);
    // The weights are now 2, 0 and 0. The heaviest filter keeps index 0 alone and the lightest
    // keeps the other two, in reverse order.
    table.records[0].weight = 2;
    std::vector<std::int32_t> heaviest{0, 1, 2}, lightest{0, 1, 2};
    FilterSequencesByWeight(table, true, heaviest);
    FilterSequencesByWeight(table, false, lightest);
    EXPECT_EQ(heaviest, std::vector<std::int32_t>{0});
    EXPECT_EQ(lightest, (std::vector<std::int32_t>{2, 1}));
}

// The setters only record the new look on the instance; SyncToModel is what carries it over to the
// model's colours.
TEST_F(SceneInstances, FullInstancesShowColourAndAlphaAtTheNextSync) {
    auto instance = Make({{"Stand", 100, 0, 1}});
    Model& model = *instance->GetModel();
    instance->SetAlpha(128);
    EXPECT_EQ(model.colours[0].alpha, 1.0f) << "nothing changes before the sync";
    instance->SyncToModel();
    EXPECT_NEAR(model.colours[0].alpha, 128 / 255.0f, 1e-6);
    instance->SetAlpha(0);
    instance->SyncToModel();
    EXPECT_NEAR(model.colours[0].alpha, 1 / 255.0f, 1e-6) << "an alpha of 0 reaches the model as 1";
    instance->SetAlpha(255);
    instance->SyncToModel();
    // Full alpha must come back as exactly 1, so this check allows no tolerance.
    EXPECT_EQ(model.colours[0].alpha, 1.0f);
    EXPECT_EQ(instance->GetAlpha(), 255u);
}

// The getters read local variables through the data pointer, so changing a local between steps
// changes what the next evaluation sees.
TEST_F(SceneInstances, BoundPropertiesTakeTheirGettersValuesUntilASetterOrAnUnbindDropsThem) {
    auto instance = Make({{"Stand", 100, 0, 1}});
    Model& model = *instance->GetModel();
    std::int32_t fade = 64;
    // The getter writes through an untyped pointer, so it must write the type its property holds.
    // Having no captures lets the lambda pass as a plain function pointer.
    instance->BindProperty(kInstanceAlphaProperty, [](void* data, void* value, float) {
        *static_cast<std::uint32_t*>(value) = static_cast<std::uint32_t>(*static_cast<std::int32_t*>(data));
    }, &fade, 0.0f);
    Vector3 place{5, 6, 7};
    instance->BindProperty(kInstancePositionProperty, [](void* data, void* value, float) {
        *static_cast<Vector3*>(value) = *static_cast<Vector3*>(data);
    }, &place, 0.0f);

    // The render evaluates the getters into the instance, and the sync then takes the alpha on to
    // the model.
    instance->Render(0.01f, nullptr, 0, true);
    instance->SyncToModel();
    EXPECT_EQ(instance->GetAlpha(), 64u);
    EXPECT_NEAR(model.colours[0].alpha, 64 / 255.0f, 1e-6) << "the bound alpha reaches the model at the sync";
    EXPECT_EQ(instance->GetPosition().x, 5.0f);

    fade = 200;
    place = {1, 2, 3};
    instance->Advance(0.01f);
    EXPECT_EQ(instance->GetAlpha(), 200u) << "each advance asks the getter again";
    EXPECT_EQ(instance->GetPosition().z, 3.0f);

    instance->SetPosition({9, 9, 9});
    // If the binding were still there, the next advance would put the position at 4 instead of the
    // 9 that was set.
    place = {4, 4, 4};
    instance->Advance(0.01f);
    EXPECT_FALSE(instance->IsPropertyBound(kInstancePositionProperty)) << "a setter drops the binding";
    EXPECT_EQ(instance->GetPosition().x, 9.0f);

    EXPECT_FALSE(instance->Clone()->IsPropertyBound(kInstanceAlphaProperty))
        << "a copy never calls the original's getter";
    instance->BindProperty(kInstanceAlphaProperty, nullptr, nullptr, 0.0f);
    // The getter's source changes after the unbind, so an alpha still at 200 shows that the getter
    // is no longer called.
    fade = 10;
    instance->Advance(0.01f);
    EXPECT_EQ(instance->GetAlpha(), 200u) << "unbound, the last value stays";

    auto plain = SceneModelInstance::Create(false);
    // The bind is ignored without an error; asking whether the property is bound is the way to
    // notice.
    plain->BindProperty(kInstanceAlphaProperty, [](void*, void*, float) {}, nullptr, 0.0f);
    EXPECT_FALSE(plain->IsPropertyBound(kInstanceAlphaProperty)) << "the plain form has no properties";
}

// A model read ahead comes from the cache at the instance's load; a model object held as it is
// plays by sequence index, and a model name loaded after it lets it go.
TEST_F(SceneInstances, AModelReadAheadIsTheCachesAndAHeldModelObjectIsThatModel) {
    // The list is filled directly because this test does not go through Make, and the preload
    // below already reads it.
    Sequences() = {{"Stand", 1000, 0, 1}, {"Walk", 800, 0, 1}};
    PreloadInstanceModel("ahead.model", 0);
    ASSERT_TRUE(ModelCache::Lookup("ahead.model"));
    // From here on every file read fails, so a model that still loads can only have come from the
    // cache.
    testing::InstallModelFileFunction([](const char*, ModelLoader&, ModelLoadLog&) { return false; });
    auto loaded = SceneModelInstance::Create(true);
    loaded->SetModel("ahead.model", words_.Get(), nullptr, nullptr, 0);
    EXPECT_NE(loaded->GetModel(), nullptr) << "the file is not read again";

    const ModelRef model = ModelCache::Lookup("ahead.model");
    auto held = SceneModelInstance::Create(true);
    held->SetModelObject(model);
    EXPECT_EQ(held->GetModel(), model.Get()) << "no copy";
    EXPECT_TRUE(held->GetModelName().empty());
    EXPECT_EQ(held->GetSequenceTable(), nullptr);
    // There is no sequence table on a held object and so no words to match; the sequence is chosen
    // by its index.
    EXPECT_GT(held->PlaySequence(1, 0), 0.0f);
    held->Render(0.1f, nullptr, 0, true);
    EXPECT_EQ(model->GetCurrentSequence(), 1);
    held->SetModelObject(ModelRef());
    EXPECT_EQ(held->GetModel(), nullptr);
    // The test's own reference is the one that remains, so the instance kept none after it was
    // given an empty model.
    EXPECT_EQ(model->RefCount(), 1) << "let go";
}

// A clock bound to property 0 is the animation's position: the instance's own steps no longer move
// it, however long they are.
TEST_F(SceneInstances, ABoundClockIsTheAnimationsPositionAndTheStepsNoLongerMoveIt) {
    auto instance = Make({{"Stand", 1000, 0, 1}});
    float seconds = 0.25f;
    instance->BindProperty(
        kInstanceTimeProperty,
        [](void* data, void* value, float) { *static_cast<float*>(value) = *static_cast<float*>(data); },
        &seconds, 0.0f);
    // If the step were added to the clock, this would read 750 instead of the 250 that the getter
    // gives.
    instance->Render(0.5f, nullptr, 0, true);
    EXPECT_EQ(instance->GetModel()->GetSequenceTime(), 250);
    instance->Render(0.3f, nullptr, 0, true);
    EXPECT_EQ(instance->GetModel()->GetSequenceTime(), 250) << "the step does not advance a bound clock";
    seconds = 0.75f;
    // An advance without a draw asks the getter too: 0.75 seconds becomes 750, whatever the step
    // of 0.1.
    instance->Advance(0.1f);
    EXPECT_EQ(instance->GetModel()->GetSequenceTime(), 750);
}

// Each case changes from the stand at height 50 to the walk at height 0. The height drawn right
// after the change tells whether the two are blended.
TEST_F(SceneInstances, ARequestsOwnTransitionSwitchBlendsItsChangeAndLeavesTheInstancesSwitchAsItWas) {
    // The drawn height of the node: 50 half-way through the stand, 0 in the walk (no keys there).
    const auto height = [](SceneModelInstance& instance, const float step) {
        // The draw state is reset before each render, so the matrix read back belongs to this
        // draw. Entry 14 is the height part of its translation.
        ResetModelDrawState();
        instance.Render(step, nullptr, 0, true);
        return GetRingMatrix(instance.GetModel()->geosets[0].matrixBlock)->m[14];
    };
    struct Case {
        const char* what;
        bool instanceSwitch;
        std::uint32_t requestFlags;
        float atChange, halfWay;
    };
    // With a blend of 0.1 seconds the height is still 50 at the change and 25 after 0.05, half of
    // the way down. Without a blend it is 0 at once.
    const Case cases[] = {
        {"the request turns it on", false, kAnimRequestTransitionOn, 50, 25},
        {"no switch: the instance's off", false, 0, 0, 0},
        {"no switch: the instance's on", true, 0, 50, 25},
        {"the request turns it off", true, kAnimRequestTransitionOff, 0, 0},
    };
    for (const Case& c : cases) {
        // A new instance for each case, so neither the switch nor a blend still under way carries
        // over from the case before.
        auto instance = Make({{"Stand", 1000, 0, 1}, {"Walk", 1000, 0, 1}}, "moving.model");
        Play(*instance, {kStand});
        height(*instance, 0);
        // Half a second into the stand, the node has risen half of its 100.
        EXPECT_NEAR(height(*instance, 0.5f), 50, 1e-3f) << c.what;
        instance->SetTransitionTimeSeconds(0.1f);
        instance->SetInstanceTransitionEnabled(c.instanceSwitch);
        Play(*instance, {kWalk}, c.requestFlags);
        EXPECT_NEAR(height(*instance, 0), c.atChange, 1e-3f) << c.what;
        EXPECT_NEAR(height(*instance, 0.05f), c.halfWay, 1e-3f) << c.what;
        // This step brings the total since the change to 0.15 seconds, past the blend of 0.1, so
        // all four cases end at the walk's height.
        EXPECT_NEAR(height(*instance, 0.1f), 0, 1e-3f) << c.what;
        // The request's flags apply to its own change alone and must not write over the switch set
        // on the instance.
        EXPECT_EQ(instance->IsInstanceTransitionEnabled(), c.instanceSwitch) << c.what;
    }
}

// The bytes are copied out because the stream that owns them ends with this function.
std::vector<std::uint8_t> Saved(const SceneModelInstance* instance) {
    po::MemoryStream stream;
    SceneModelInstance::Save(instance, stream);
    return {stream.Data(), stream.Data() + stream.Length()};
}

// The stream's state is reported apart from the result, since a damaged queue fails the stream and
// still gives an instance.
po::RefPtr<SceneModelInstance> LoadFrom(const std::vector<std::uint8_t>& bytes, const StringIntTable* words,
                                        bool& failed) {
    po::MemoryStream stream;
    stream.WriteBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    auto loaded = SceneModelInstance::Load(stream, words, nullptr, nullptr);
    failed = stream.Failed();
    return loaded;
}

// The instance is given values that differ from the defaults, so a field that is skipped or read
// out of order changes the bytes of the second save.
TEST_F(SceneInstances, ASavedInstanceLoadsAndSavesAgainByteForByte) {
    auto instance = Make({{"Stand", 1000, 0, 1}, {"Walk", 800, 0, 1}, {"Attack", 600, 1, 1}});
    Play(*instance, {kWalk});
    Play(*instance, {kAttack}, kAnimQueueAlways);
    instance->SetFlags(0x5, true);
    instance->SetColor(0xFF336699u);
    instance->SetAlpha(77);
    instance->SetScale(1.5f);
    // The two steps add up to 550 of the walk's 800, so the saved time is not zero and the attack
    // is still waiting in the queue.
    instance->Render(0.3f, nullptr, 0, true);
    instance->Render(0.25f, nullptr, 0, true);
    instance->SetTransitionTimeSeconds(0.25f);
    instance->SetInstanceTransitionEnabled(true);
    const std::vector<std::uint8_t> first = Saved(instance.Get());
    // Starts as true, so the check below passes only if the load really reported success.
    bool failed = true;
    auto loaded = LoadFrom(first, words_.Get(), failed);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(failed);
    EXPECT_EQ(Saved(loaded.Get()), first);
    EXPECT_EQ(loaded->GetQueue().count, 2);
    EXPECT_TRUE(loaded->IsInstanceTransitionEnabled());
    EXPECT_EQ(loaded->GetModel()->GetTransitionTime(), 250) << "a quarter second in ticks";

    const std::vector<std::uint8_t> none = Saved(nullptr);
    // The one byte is the end of the empty text. Loading it gives no instance, but that is a valid
    // record and not a failure.
    EXPECT_EQ(none.size(), 1u) << "no instance is the empty name alone";
    EXPECT_FALSE(LoadFrom(none, nullptr, failed));
    EXPECT_FALSE(failed);
    // Cut anywhere, the record fails the stream; cut before its queue it gives no instance, cut
    // inside the queue an instance of the saved model with an empty queue.
    const std::size_t queueAt = std::strlen(reinterpret_cast<const char*>(first.data())) + 1 + 32;
    // The 32 bytes between the name and the queue are the fixed fields in saving order: 4 + 2 + 1
    // + 4 + 4 + 4 + 4 + 4 + 4 + 1. The loop stops one byte short of the full record, the only
    // length that must not fail.
    for (std::size_t n = 1; n < first.size(); ++n) {
        const std::vector<std::uint8_t> cut(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(n));
        const auto partial = LoadFrom(cut, words_.Get(), failed);
        EXPECT_TRUE(failed) << n;
        // A cut exactly at the queue already gives an instance, since every fixed field could be
        // read.
        ASSERT_EQ(static_cast<bool>(partial), n >= queueAt) << n;
        if (!partial) continue;
        EXPECT_TRUE(partial->GetQueue().Empty()) << n;
        EXPECT_NE(partial->GetModel(), nullptr) << n;
    }

    // A negative transition time is refused; the transition then stays off, so the record saves
    // as it loads again.
    std::vector<std::uint8_t> negative = first;
    // The transition time follows 4 + 2 + 1 + 4 + 4 + 4 + 4 + 4 = 27 bytes of fixed fields. Its
    // last byte is the highest one, so 0xFF there turns the saved 250 into a negative number.
    const std::size_t timeAt = std::strlen(reinterpret_cast<const char*>(negative.data())) + 1 + 27;
    negative[timeAt + 3] = 0xFF;
    auto refused = LoadFrom(negative, words_.Get(), failed);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsInstanceTransitionEnabled());
    const std::vector<std::uint8_t> resaved = Saved(refused.Get());
    // The comparison is with the second save and not with the altered bytes, because the refused
    // time is not written back as it was.
    EXPECT_EQ(Saved(LoadFrom(resaved, words_.Get(), failed).Get()), resaved);
}

// Each damaged record is read into a new queue and must be reported through the stream, as Read
// returns nothing that is checked.
TEST_F(SceneInstances, ADamagedSavedQueueFailsTheStream) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> queue;
    };
    const std::vector<std::uint8_t> hugeRing{1, 0, 0, 0xF1, 0xFF, 0x0F, 0x00};
    const std::vector<std::uint8_t> hugeCandidates{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   0xF1, 0xFF, 0x0F, 0x00};
    const std::vector<std::uint8_t> headOutside{1, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> countTooLarge{3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> cut{1, 0, 0, 1, 0, 0, 0, 0, 0};
    const Case cases[] = {{"a ring above the limit", hugeRing},
                          {"a candidate count above the limit", hugeCandidates},
                          {"a head outside the ring", headOutside},
                          {"more requests than entries", countTooLarge},
                          {"a cut record", cut}};
    for (const Case& c : cases) {
        po::MemoryStream stream;
        stream.WriteBytes(c.queue.data(), static_cast<std::uint32_t>(c.queue.size()));
        AnimQueue queue;
        queue.Read(stream);
        EXPECT_TRUE(stream.Failed()) << c.what;
    }
    // A ring the rest of the stream cannot hold reads the entries that are there, each made empty
    // first, then fails and leaves the queue empty.
    {
        const std::vector<std::uint8_t> short3{1, 0, 0, 3, 0, 0, 0, 0x40, 0, 0, 0,    7, 0,
                                               0, 0, 1, 0, 0, 0, 9, 0,    0, 0, 0x80, 0};
        po::MemoryStream stream;
        stream.WriteBytes(short3.data(), static_cast<std::uint32_t>(short3.size()));
        AnimQueue queue;
        queue.Read(stream);
        EXPECT_TRUE(stream.Failed());
        EXPECT_TRUE(queue.Empty());
        ASSERT_EQ(queue.ring.size(), 2u) << "the entry the stream ran out in was made, the third was not";
        // The first entry arrived whole, and its values stay in the ring even though the queue
        // counts as empty.
        EXPECT_EQ(queue.ring[0].flags, 0x40u);
        EXPECT_EQ(queue.ring[0].firstToken, 7);
        EXPECT_EQ(queue.ring[0].candidates, std::vector<std::int32_t>{9});
    }
    // A ring larger than the one that exists fails too.
    AnimQueue existing;
    // The push gives this queue a ring of one entry, so the record's two entries are more than it
    // has room for.
    existing.Push();
    po::MemoryStream two;
    const std::vector<std::uint8_t> twoEntries{0, 0, 0, 2, 0, 0, 0};
    two.WriteBytes(twoEntries.data(), 7);
    existing.Read(two);
    EXPECT_TRUE(two.Failed());
    // So does an entry with more candidates than the one that exists; as many read.
    for (const std::uint8_t candidates : {1, 2}) {
        AnimQueue oneCandidate;
        // The existing entry holds one candidate, which is the most that a record may then bring
        // for it.
        oneCandidate.Push().candidates = {4};
        po::MemoryStream stream;
        // Both rounds use the same bytes apart from the candidate count, and there are enough of
        // them for two. The failure at 2 therefore comes from the limit and not from running out
        // of data.
        const std::vector<std::uint8_t> entry{1, 0,          0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0, candidates, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0};
        stream.WriteBytes(entry.data(), static_cast<std::uint32_t>(entry.size()));
        oneCandidate.Read(stream);
        EXPECT_EQ(stream.Failed(), candidates == 2) << int{candidates};
    }
}

TEST_F(SceneInstances, BoxesAndHitTestsFollowTheInstancesScaleAndPoseANeverDrawnInstance) {
    InstallSceneModelServices();
    auto bare = SceneModelInstance::Create(true);
    // The corners start at 9, so the zeros checked below must have been written by the call.
    Float3 max{9, 9, 9}, min{9, 9, 9};
    bare->GetInstanceBoundingBox(max, min);
    EXPECT_EQ(max, Float3{});
    EXPECT_FALSE(bare->GetInstanceSequenceBoundingBox(0, max, min));
    float distances[3] = {};
    EXPECT_FALSE(GetModelInstanceScene().HitTestSegment(*bare, {0, 0, 5}, {0, 0, -5}, 0, distances));
    EXPECT_EQ(bare->InstanceHitTest({0, 0, 5}, {0, 0, -5}, kHitTestTriangles, distances), 1u)
        << "no model: no hit kind";

    auto unit = Make({{"Stand", 1000, 0, 1, {1, 1, 1}}, {"Walk", 800, 0, 1, {3, 2, 1}}});
    unit->SetScale(2.0f);
    unit->SetPosition({100, 0, 0});
    unit->GetInstanceBoundingBox(max, min);
    // The box of 1, 1, 0 doubles with the scale, while the position of 100 does not enter into it.
    EXPECT_EQ(max, (Float3{2, 2, 0}));
    Vector3 low, high;
    ASSERT_TRUE(GetModelInstanceScene().GetBoundingBox(*unit, low, high));
    EXPECT_EQ(high.x, 2.0f) << "the model frame's extent comes from the scaled box";

    // Never drawn: the test poses it, so the quad lies at the instance's place and scale.
    ASSERT_EQ(unit->GetAllFlags() & kInstancePosed, 0u);
    struct Case {
        float x;
        bool hits;
    };
    // At position 100 and scale 2 the quad reaches from 100 to 102 along x. 101.5 lies inside and
    // 102.5 just outside; 0.5 would hit only if the position were left out.
    for (const Case c : {Case{101.5f, true}, Case{102.5f, false}, Case{0.5f, false}}) {
        float distance = 0;
        EXPECT_EQ(GetModelInstanceScene().HitTestSegment(*unit, {c.x, 0.5f, 5}, {c.x, 0.5f, -5}, 0, &distance),
                  c.hits)
            << c.x;
        if (c.hits) {
            // The segment starts at height 5 and meets the flat quad at height 0.
            EXPECT_NEAR(distance, 5.0f, 1e-3f);
        }
    }
    // The flag was clear before the first segment test, so it was picking that posed the instance,
    // with no draw by the test itself.
    EXPECT_NE(unit->GetAllFlags() & kInstancePosed, 0u);
    const std::uint32_t kinds =
        GetModelInstanceScene().HitTest(*unit, {101.5f, 0.5f, 5}, {101.5f, 0.5f, -5}, kHitTestTriangles, distances);
    EXPECT_NE(kinds & kHitTestTriangles, 0u);

    // The sequence box follows the sequence asked for once one plays; a missing one gives nothing.
    Play(*unit, {kWalk});
    ASSERT_TRUE(unit->GetInstanceSequenceBoundingBox(1, max, min));
    // The walk's box of 3, 2, 1 is doubled by the scale. The stand's box below is answered while
    // the walk plays, so the index asked for is what counts.
    EXPECT_EQ(max, (Float3{6, 4, 2}));
    ASSERT_TRUE(unit->GetInstanceSequenceBoundingBox(0, max, min));
    EXPECT_EQ(max, (Float3{2, 2, 2}));
    EXPECT_FALSE(unit->GetInstanceSequenceBoundingBox(2, max, min));
    // The corners still held the stand's box from the call before, so the zeros show that a failed
    // call clears them.
    EXPECT_EQ(max, Float3{});
    RemoveSceneModelServices();
}

// Runs the whole path of an agent's model: made from a path, played by word, drawn by the scene
// and carried through a save.
TEST_F(SceneInstances, AVisibleAgentsModelIsARealInstanceThatPlaysAndDrawsAtItsPosition) {
    Sequences() = {{"Stand", 1000, 0, 1}, {"Walk", 800, 0, 1}};
    InstallSceneModelServices();
    // The sequence words only, as the simulation's tables give them.
    class SequenceWords final : public InstanceNameTables {
      public:
        explicit SequenceWords(const StringIntTable* words) : table_(words) {}
        const StringIntTable* SequenceNames() const override { return table_; }

      private:
        const StringIntTable* table_;
    };
    const SequenceWords real(words_.Get());
    // The port is given a local object, so it is taken back at the end, before that object goes
    // out of scope.
    InstanceNameTablePort::Install(real);
    VisibleAgent shown, hidden;
    shown.SetModelByPath("units\\kindred\\kfot.model", 0);
    hidden.SetModelByPath("units\\kindred\\kfot.model", 0);
    auto* const a = dynamic_cast<SceneModelInstance*>(shown.GetModel());
    auto* const b = dynamic_cast<SceneModelInstance*>(hidden.GetModel());
    ASSERT_TRUE(a != nullptr && b != nullptr && a->GetModel() != nullptr);
    // Sharing one model would make both agents show the same sequence at the same time.
    EXPECT_NE(a->GetModel(), b->GetModel()) << "each agent has its own copy";
    shown.PlayAnimation(kWalk, 0, false);
    a->SetPosition({300, 200, 10});
    b->SetHiddenSwitch(true);
    // A view that sees everything.
    Vector4 planes[6];
    // The normals are zero, so a point's position has no effect on its distance to a plane, and
    // the large offset puts all points on the inner side.
    for (Vector4& p : planes) p = {0, 0, 0, -1.0e9f};
    SetFrustumPlanes(planes);
    // The scene draw takes its step from here: 0.1 seconds is the sequence time of 100 checked
    // below.
    SetModelViewStep(0.1f);
    DrawSceneModelInstances();
    EXPECT_EQ(a->GetModel()->GetCurrentSequence(), 1) << "the agent walks";
    EXPECT_EQ(a->GetModel()->GetSequenceTime(), 100);
    ASSERT_EQ(GetLayerQueue().size(), 1u) << "the hidden one is left out";
    const Matrix4* posed = GetRingMatrix(a->GetModel()->geosets[0].matrixBlock);
    ASSERT_NE(posed, nullptr);
    // Entries 12 and 14 of the drawn matrix hold the x and the height of the position set on the
    // instance.
    EXPECT_EQ(posed->m[12], 300.0f);
    EXPECT_EQ(posed->m[14], 10.0f);

    // The agent's record carries the instance.
    po::MemoryStream stream;
    SaveModelInstance(stream, a);
    po::RefPtr<ModelInstance> loaded;
    // The load goes through the base type, so the cast below also checks that a scene instance was
    // made.
    LoadModelInstance(stream, loaded);
    auto* const back = dynamic_cast<SceneModelInstance*>(loaded.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCurrentSequence(), 1);
    InstanceNameTablePort::TakeBack();
    RemoveSceneModelServices();
    DestroyOptionStore();
}

}  // namespace
}  // namespace tessera
