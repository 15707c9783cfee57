#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "base/matrix4.h"
#include "base/option_store.h"
#include "object/classes/game_agent.h"
#include "object/classes/visible_model.h"
#include "object/object_test_support.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

namespace po = platform::objects;
using po::MemoryStream;

// Every call that reaches a model or the services, in order, as short texts.
std::vector<std::string>& Calls() {
    // A function-local static, made on first use and kept from one test to the next.
    static std::vector<std::string> calls;
    return calls;
}
void Note(const std::string& call) {
    Calls().push_back(call);
}

// Turns each setter call into one line of text. Switching something on adds nothing to the line,
// switching it off adds " off", so the expected texts without a suffix also assert that the
// argument was true.
class RecordingModel final : public ModelInstance {
  public:
    void SetHighFlags(std::uint32_t mask, bool on) override { Note("high " + Hex(mask) + Bool(on)); }
    void SetFlags(std::uint32_t bits, bool on) override { Note("flags " + Hex(bits) + Bool(on)); }
    void SetSharedAdvance(bool on) override { Note("flag40000" + Bool(on)); }
    void ApplyTaggedSequences(std::uint32_t tag) override { Note("tagged " + std::to_string(tag)); }
    void SetTimeScale(float scale) override { Note("time " + std::to_string(scale)); }
    void SetScaledSetting(float value) override { Note("scale " + std::to_string(value)); }
    void SetColor(std::uint32_t colour) override { Note("colour " + Hex(colour)); }
    void SetPosition(const Vector3& p) override {
        Note("position " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
    }
    void SetRotation(const Matrix4& rotation) override {
        // The log line carries no numbers, so the matrix is kept for a test to compare.
        this->rotation = rotation;
        Note("rotation");
    }
    void SetSubValue(std::int32_t value) override { Note("sub " + std::to_string(value)); }
    bool HasDetailPart() const override { return detailPart; }
    void PlayAnimation(const std::uint32_t* tokens, std::int32_t count, std::uint32_t flags) override {
        // Logs the count, the first token and the flags, the last two in hex; it needs at least
        // one token.
        Note("play " + std::to_string(count) + " " + Hex(tokens[0]) + " " + Hex(flags));
    }

    // Set by a test to steer the load flags of ReplaceModel, which asks for it through
    // HasDetailPart.
    bool detailPart = false;
    Matrix4 rotation;

  private:
    static std::string Hex(std::uint32_t v) {
        // Eight hex digits and the closing zero fit with room to spare.
        char text[16];
        std::snprintf(text, sizeof text, "%x", v);
        return text;
    }
    static std::string Bool(bool on) { return on ? "" : " off"; }
};

// Player n's colour index is n + 100.
class RecordingServices final : public VisibleModelServices {
  public:
    // Being alive is what installs these services: the constructor puts the object into the port
    // and the destructor clears the port again.
    RecordingServices() { VisibleModelPort::Set(this); }
    ~RecordingServices() override { VisibleModelPort::Set(nullptr); }

    po::RefPtr<ModelInstance> CreateModelInstance(std::int32_t kind) override {
        // Only calls that make, load or colour a model are logged. The two lookups below stay
        // silent, so they never appear in an expected list.
        Note("create " + std::to_string(kind));
        return po::RefPtr<ModelInstance>(new RecordingModel());
    }
    void LoadModelWithPlayerColour(ModelInstance&, const char* path, bool withTags, std::uint32_t flags,
                                   std::int32_t player) override {
        Note(std::string("load ") + path + (withTags ? " tags" : "") + " " + std::to_string(flags) + " " +
             std::to_string(player));
    }
    std::uint32_t GetPlayerColourIndex(std::int32_t player) override {
        // The offset tells a translated index from a raw player number in the log: player 3 shows
        // as 103.
        return static_cast<std::uint32_t>(player) + 100;
    }
    void ApplyPlayerColour(ModelInstance&, std::uint32_t value, bool isIndex) override {
        Note("apply " + std::to_string(value) + (isIndex ? " index" : ""));
    }
    // Differs from the 0 of the base class, so a setup with scale 1 must cause no scale call.
    float DefaultScaleValue() override { return 1; }
};

// Records the animation operations of a subclass.
class AnimatedAgent final : public VisibleAgent {
  public:
    Real AnimationKindFirst(std::int32_t kind, std::int32_t a, std::int32_t b) override {
        // The three numbers are written without spaces: (4, 0, 0) gives "kind1 400".
        Note("kind1 " + std::to_string(kind) + std::to_string(a) + std::to_string(b));
        return 0;
    }
    Real AnimationKindSecond(std::int32_t kind, std::int32_t a, std::int32_t b) override {
        Note("kind2 " + std::to_string(kind) + std::to_string(a) + std::to_string(b));
        return 0;
    }
    void ClearAnimations() override { Note("clear"); }
};

// Gives each test an empty log, detail option 0 and its own services. Agents local to a test body
// are gone before the services member is destroyed.
struct VisibleAgentTest : ::testing::Test {
    void SetUp() override {
        Calls().clear();
        // Option 0 is why loads in tests that do not change it show the low detail flag, 512.
        SetDetailOption(0);
    }
    // Drops the option store, so a value set in one test does not reach the next.
    void TearDown() override { DestroyOptionStore(); }
    static void SetDetailOption(std::int32_t value) {
        GetOptionStore()->SetNumber(VisibleAgent::kDetailOption, value);
    }

    RecordingServices services;
};

TEST_F(VisibleAgentTest, AHiddenAgentShowsNoModelUntilItIsShownAgain) {
    AnimatedAgent agent;
    EXPECT_EQ(agent.GetShownModel(), nullptr);
    agent.ClearHidden();
    EXPECT_TRUE(Calls().empty()) << "no model, nothing to tell";
    agent.model = services.CreateModelInstance(kPlainModelInstance);
    // Forgets the "create 0" line, leaving only what hiding and showing cause.
    Calls().clear();
    agent.Hide();
    EXPECT_EQ(agent.GetModel(), agent.model.Get());
    EXPECT_EQ(agent.GetShownModel(), nullptr);
    agent.ClearHidden();
    EXPECT_EQ(agent.GetShownModel(), agent.model.Get());
    EXPECT_EQ(agent.Flags() & GameAgent::kFlagHidden, 0u);
    // A single line shows that Hide told the model nothing; only ClearHidden reached it.
    EXPECT_EQ(Calls(), std::vector<std::string>{"high 4000000"});
}

TEST_F(VisibleAgentTest, SetModelByPathLoadsColoursShowsAndAnimates) {
    AnimatedAgent agent;
    agent.SetModelByPath("", 3);
    EXPECT_EQ(Calls(), std::vector<std::string>{"create 1"}) << "an empty path only makes the instance";
    ASSERT_NE(agent.GetModel(), nullptr);
    // The early return for an empty path comes before the colour is set, so player 3 has left no
    // trace.
    EXPECT_EQ(agent.colourIndex, 0u);

    Calls().clear();
    agent.SetModelByPath("Units\\Footman.mdx", 3);
    // The load gets the player number 3, while the colour call gets the index 103 made from it. No
    // "create" line appears, as the instance from the empty path is used again.
    const std::vector<std::string> expected = {
        "load Units\\Footman.mdx 512 3",
        "apply 103 index",
        "high 3000000",
        "flags 7",
        "flag40000",
        "kind1 000",
        "kind2 400",
    };
    EXPECT_EQ(Calls(), expected) << "the instance is kept, the player's colour index applied";
    EXPECT_EQ(agent.colourIndex, 103u);
}

TEST_F(VisibleAgentTest, LoadFlagsFollowTheDetailOption) {
    // One row checks both load paths. detailFlag steers the setup's load, and detailPart, reported
    // by the model, steers the replacement.
    struct Case {
        std::int32_t option;
        std::uint32_t detailFlag;
        bool detailPart;
        const char* specLoad;
        const char* replaceLoad;
    };
    // In these numbers 512 is low detail and 8 the detail part. Option 0 gives 512 even when the
    // part is wanted, option 1 gives 512 + 8 = 520, and option 2 gives 8.
    const Case cases[] = {
        {0, 1, true, "load a.mdx tags 512 2", "load b.mdx tags 512 7"},
        {1, 1, true, "load a.mdx tags 520 2", "load b.mdx tags 520 7"},
        {1, 0, false, "load a.mdx tags 512 2", "load b.mdx tags 512 7"},
        {2, 1, true, "load a.mdx tags 8 2", "load b.mdx tags 8 7"},
        {-1, 0, false, "load a.mdx tags 0 2", "load b.mdx tags 0 7"},  // taken as unsigned: not below 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        SetDetailOption(c.option);
        AnimatedAgent agent;
        ModelSpec setup;
        setup.detailFlag = c.detailFlag;
        setup.colourPlayer = 2;
        setup.modelPath = "a.mdx";
        Calls().clear();
        agent.InitModelFromSpec(setup);
        ASSERT_GE(Calls().size(), 2u);
        // Entry 0 is the creation of the instance, so the load is entry 1. After ReplaceModel the
        // load is entry 0, because the instance exists and no clear was asked for.
        EXPECT_EQ(Calls()[1], c.specLoad);
        // The cast holds because the services here make nothing but RecordingModel objects.
        static_cast<RecordingModel*>(agent.GetModel())->detailPart = c.detailPart;
        // Replaces the 102 that the setup stored for player 2, so the 7 in the expected text can
        // only come from this field.
        agent.colourIndex = 7;
        Calls().clear();
        agent.ReplaceModel("b.mdx", false);
        ASSERT_FALSE(Calls().empty());
        EXPECT_EQ(Calls()[0], c.replaceLoad) << "the colour index goes in as a player number";
    }
}

TEST_F(VisibleAgentTest, InitModelFromSpecSetsTheModelUpAndPlacesIt) {
    AnimatedAgent agent;
    ModelSpec setup;
    setup.position = {10, 20, 30};
    setup.facing = 1.5f;
    setup.timeScale = 2;
    setup.colour = 0xFF112233;
    setup.scaleValue = 1;  // the default: not applied
    setup.instanceKind = kPlainModelInstance;
    // The hidden flag is among these bits, which the check on the shown model below relies on.
    setup.stateBits = 0x21;
    setup.colourPlayer = 4;
    setup.modelPath = "x.mdx";
    agent.InitModelFromSpec(setup);
    // No "scale" line stands between "time" and "colour", as the scale equals the services'
    // default. Position and rotation come last, after the animations.
    const std::vector<std::string> expected = {
        "create 0",        "load x.mdx tags 512 4",
        "apply 104 index", "flag40000",
        "tagged 5",        "time 2.000000",
        "colour ff112233", "high 3000000",
        "flags 7",         "kind1 000",
        "kind2 400",       "position 10.000000 20.000000 30.000000",
        "rotation",
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(agent.Flags(), 0x21u);
    EXPECT_EQ(agent.GetShownModel(), nullptr) << "the model setup's state bits hide it";
    Matrix4 turned;
    MakeAxisRotation(turned, Vector3{0, 0, 1}, 1.5f, true);
    const Matrix4& rotation = static_cast<RecordingModel*>(agent.GetModel())->rotation;
    // Compares the elements exactly; both matrices come from the same function with the same
    // arguments, so no tolerance is needed.
    EXPECT_TRUE(std::equal(std::begin(rotation.m), std::end(rotation.m), std::begin(turned.m)));

    // Without a path only the state bits and the instance are set: not even the position.
    AnimatedAgent bare;
    setup.modelPath = "";
    // No longer the default, so a scale call would show up if the setup went on without a path.
    setup.scaleValue = 3;
    Calls().clear();
    bare.InitModelFromSpec(setup);
    EXPECT_EQ(Calls(), std::vector<std::string>{"create 0"});
    EXPECT_EQ(bare.Flags(), 0x21u);
}

TEST_F(VisibleAgentTest, ReplaceModelAndAnimationsReachTheModel) {
    AnimatedAgent agent;
    agent.ReplaceModel("c.mdx", true);
    EXPECT_EQ(Calls(), std::vector<std::string>{"clear"}) << "nothing to load into";
    agent.ReplaceModel(nullptr, true);
    // The size is still 1 from the call before: even the requested clear is left out.
    EXPECT_EQ(Calls().size(), 1u) << "no path: nothing at all";

    // Makes an instance without loading into it, so the next call has somewhere to put the file.
    agent.SetModelByPath("", 0);
    Calls().clear();
    agent.ReplaceModel("c.mdx", true);
    // The 0 is the colour index, which the empty path never set. No "apply" line follows, so a
    // replacement leaves the colour to the load.
    const std::vector<std::string> replaced = {"clear", "load c.mdx tags 512 0", "kind1 400", "tagged 5"};
    EXPECT_EQ(Calls(), replaced);

    Calls().clear();
    agent.PlayAnimation(0x41, 0x10, false);
    agent.PlayAnimationFlagged(0x42, 0x10, true);
    agent.ForwardModelValue(9);
    // The flagged form turns 0x10 into 0x11 and clears first; the plain form with clear off does
    // neither.
    const std::vector<std::string> played = {"play 1 41 10", "clear", "play 1 42 11", "sub 9"};
    EXPECT_EQ(Calls(), played);
}

TEST_F(VisibleAgentTest, PlayerColourIsStoredWithOrWithoutAModel) {
    AnimatedAgent agent;
    agent.SetPlayerColour(5, false);
    // As a player number 5 becomes 5 + 100; as an index, below, it is stored unchanged.
    EXPECT_EQ(agent.colourIndex, 105u);
    agent.SetPlayerColour(5, true);
    EXPECT_EQ(agent.colourIndex, 5u);
    EXPECT_TRUE(Calls().empty()) << "no model: only the index is stored";

    // The empty path makes a model and leaves the stored index at 5, which the reapply then sends.
    agent.SetModelByPath("", 0);
    Calls().clear();
    agent.ReapplyPlayerColour();
    EXPECT_EQ(Calls(), std::vector<std::string>{"apply 5 index"});
    agent.ReleaseModel();
    EXPECT_EQ(agent.GetModel(), nullptr);
}

// Records the codes of the subscription blocks a save asks for, and where the model comes.
class BlockRecorder final : public AgentClass<BlockRecorder, VisibleAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tvbr");
    static constexpr const char* kClassName = "BlockRecorder";

    void SaveSubscriptions(MemoryStream& stream, std::uint32_t code, std::uint32_t limit) override {
        Note("block " + std::to_string(code) + " " + std::to_string(limit));
        // Passes the call on after logging it, so the stream still gets the real block and can be
        // loaded back.
        VisibleAgent::SaveSubscriptions(stream, code, limit);
    }
};

// Stands for the model with one word: 0xABCD when there is one, 0 when there is none. Loading the
// marker makes a new RecordingModel; any other word leaves the reference alone.
class MarkedModelRecords final : public ModelInstanceRecords {
  public:
    void Save(MemoryStream& stream, const ModelInstance* model) const override {
        Note("model");
        stream.WriteUInt32(model != nullptr ? 0xABCD : 0);
    }
    void Load(MemoryStream& stream, po::RefPtr<ModelInstance>& model) const override {
        if (stream.ReadUInt32() == 0xABCD) model = po::RefPtr<ModelInstance>(new RecordingModel());
    }
};

TEST_F(VisibleAgentTest, StateSavesTheOrderBlocksInOrderThenTheModelThenTheColour) {
    const MarkedModelRecords records;
    // The records object is a local of this test, so it is taken back from the port before the
    // test ends.
    ModelInstanceSavePort::Install(records);
    BlockRecorder agent;
    agent.SetModelByPath("", 0);
    // Given as an index, so 0x55 is stored without the offset of 100 and can be looked for in the
    // bytes.
    agent.SetPlayerColour(0x55, true);
    Calls().clear();
    MemoryStream stream;
    agent.SaveState(stream);

    std::vector<std::string> expected;
    // Five blocks with these codes come first, then 1024 with the ids from 0xD0000 to 0xD03FF.
    // With the model line after them the log has 1030 entries, and all of them must be in this
    // order.
    for (std::uint32_t code = 0x40190064; code <= 0x40190068; ++code) {
        expected.push_back("block " + std::to_string(code) + " 1024");
    }
    for (std::uint32_t id = 0xD0000; id < 0xD0400; ++id)
        expected.push_back("block " + std::to_string(id) + " 1024");
    expected.push_back("model");
    EXPECT_EQ(Calls(), expected);
    const std::uint32_t n = stream.Length();
    // The last eight bytes are two words: the model's marker, then the colour index.
    MemoryStream tail(stream.Data() + n - 8, 8);
    EXPECT_EQ(tail.ReadUInt32(), 0xABCDu);
    EXPECT_EQ(tail.ReadUInt32(), 0x55u);

    BlockRecorder loaded;
    Calls().clear();
    MemoryStream input(stream.Data(), n);
    loaded.LoadState(input);
    ModelInstanceSavePort::TakeBack();
    // At the end and not failed together mean that the load took exactly as many bytes as the save
    // wrote.
    EXPECT_TRUE(input.AtEnd());
    EXPECT_FALSE(input.Failed());
    EXPECT_EQ(loaded.colourIndex, 0x55u);
    EXPECT_NE(loaded.GetModel(), nullptr);
    EXPECT_TRUE(Calls().empty()) << "a load does not put the colour on the model";
}

}  // namespace
}  // namespace tessera
