#include "sim/units/widgets/destructable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "base/game_context.h"
#include "base/graphics_hooks.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "game/simulation_events_sounds.h"
#include "model/model_instance_stand_in.h"
#include "object/agent_event.h"
#include "object/object_test_support.h"
#include "object/spatial_query.h"
#include "objectdata/object_data_services.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/events/unit_interface_test_support.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/widgets/destructable_names.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget.h"
#include "world/effects/world_decal_facade.h"
#include "world/placed/registered_widgets.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefObject;
using platform::objects::RefPtr;

constexpr TypeCode kGate = CodeFromString("BGgt");    // one variation, alternate model, footprint
constexpr TypeCode kCrates = CodeFromString("BBcr");  // three variations, no footprint
constexpr TypeCode kTree = CodeFromString("LTlt");    // a tree with a texture
constexpr TypeCode kBanner = CodeFromString("BDbn");  // a tinted decoration with textures, in the world list
constexpr TypeCode kUnknown = CodeFromString("Bxxx");
constexpr std::uint8_t kUnwalkable = 0x02;

// The pathing textures the table registers with the interface records: (texture, secondary, both).
std::vector<std::string>& Registered() {
    // Static, because the footprint maker that fills it is a lambda without captures.
    static std::vector<std::string> calls;
    return calls;
}

// The death sounds the view side is told of.
void RecordDeathSound(const SimulationEvent& event, void* context) {
    // get_if gives null for an event of another kind, so those pass by unrecorded. The context
    // must be the string vector handed to AddDrain.
    if (const auto* const due = std::get_if<DestructableDeathSoundDue>(&event))
        static_cast<std::vector<std::string>*>(context)->push_back(due->sound);
}

class DestructableTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        RegisterPooledClass<testing::Probe, 16>(kAgentCode);
        // A table kept from an earlier test would hide the rows written below, and its footprints
        // would not be registered again.
        ReleaseDestructableTypeTable();
        Registered().clear();
        objectData_ = ObjectDataServiceParts{};
        FillUnitTypeServices(objectData_);
        objectData_.mapBaseName = "map";
        objectData_.makePathingFootprint = [](const char* texture, TypeCode) -> RefPtr<RefObject> {
            // A null name is recorded as the word null, since a std::string must not be built from
            // a null pointer.
            Registered().push_back(texture != nullptr ? texture : "null");
            // All four cells are unwalkable, so one standing footprint adds exactly four stamps.
            return RefPtr<UnitFootprint>(
                new UnitFootprint(2, 2, {kUnwalkable, kUnwalkable, kUnwalkable, kUnwalkable}));
        };
        ObjectDataPort::Install(objectData_);
        // Cells are matched to columns by the names in the first row, whose order is not that of
        // kColumns. Rows may stop early: the gate's ends at its fixed facing of 90, so it gives no
        // tint radius and no world-list flag. The fourth row has an empty code and must be passed
        // over.
        WriteTable(
            destructable_names::kTableFile,
            {{"destructableId", "typeClass", "targetedAs", "deathSound", "modelDir", "modelFile", "hasStates",
              "variations", "hitPoints", "pathTexture", "deadPathTexture", "textureId", "textureFile",
              "fixedFacing", "levelOffset", "tintRadius", "fatLineOfSight", "maxPitch", "maxRoll"},
             {"BGgt", "gate", "wall,ground", "GateBreak", "gates", "irongate", "1", "1", "500", "gatePath",
              "gatePath", "0", "", "90"},
             {"BBcr", "debris", "debris", "none", "barriers", "crates", "0", "3", "60", "_", "cratesDead"},
             {"LTlt", "tree", "tree", "", "trees", "ashen", "0", "2", "50", "", "", "1", "_", "", "2"},
             {"", "tree"},
             {"BDbn", "decoration", "decoration", "", "banners", "banner", "0", "1", "80", "", "", "7",
              "banner", "", "", "64", "1", "0.5", "0.3"}});
        // The recorder is in place and its list empty before a type can load a texture.
        GraphicsServicePort::Install(graphics_);
        Textures().clear();
        InstallStandInModelServices();
        // The first fetch attaches the table and registers the pathing textures, so the services
        // and the table file must be ready by now.
        GetDestructableTypeTable();
    }
    void TearDown() override {
        // The tint test leaves the port pointing at a local object that is gone by now, so it is
        // cleared before anything else is torn down.
        GroundMarkPort::Set(nullptr);
        ReleaseDestructableTypeTable();
        SearchTest::TearDown();
        RemoveStandInModelServices();
        GraphicsServicePort::TakeBack();
        ObjectDataPort::TakeBack();
        // Checked after the base tear-down, when the destructables the test made have been
        // removed.
        EXPECT_TRUE(WorldRegisteredWidgets().empty())
            << "every destructable took itself off the world's list";
    }

    struct TextureRecorder final : GraphicsServiceHooks {
        // Gives a new object for each load, so a texture and its alternate can be told apart by
        // pointer.
        TextureRef LoadTextureByBaseName(const char* name) const override {
            Textures().push_back(name);
            return TextureRef(new RefObject());
        }
    } graphics_;

    static std::vector<std::string>& Textures() {
        static std::vector<std::string> names;
        return names;
    }
    static StandInModelInstance& ModelOf(Destructable& d) {
        auto* const model = dynamic_cast<StandInModelInstance*>(d.GetModel());
        EXPECT_NE(model, nullptr);
        // Gives the function something to refer to when there is no model: the expectation above
        // fails, and the test goes on without following a null pointer.
        static StandInModelInstance none(0);
        return model != nullptr ? *model : none;
    }

    // The variation stands before z here, while CreateDestructable takes it last.
    Destructable* Make(const TypeCode code, const Real life, const Real x = 0.0f, const Real y = 0.0f,
                       const std::uint32_t variation = 0, const Real z = 0.0f) {
        const Real facing = 0.0f;
        const float scale = 1.0f;
        Destructable* const d = CreateDestructable(code, life, x, y, z, facing, scale, variation);
        if (d != nullptr) made.push_back(d);
        return d;
    }

    // The stamps of the unwalkable layer in the four cells around the origin.
    static std::uint32_t StampsAroundOrigin() {
        std::uint32_t total = 0;
        // Columns and rows 31 and 32 meet at the origin. A 2 by 2 footprint standing there gives 4
        // in all, a freed one 0.
        for (const int col : {31, 32}) {
            for (const int row : {31, 32}) total += GetPathGrid()->StampCount(col, row, 1);
        }
        return total;
    }
    ObjectDataServiceParts objectData_;
};

TEST_F(DestructableTest, TypeRecordsReadTheirRowOnceAndUnknownCodesReadNothing) {
    EXPECT_EQ(GetDestructableClassValue(kGate), 4);
    // "ground" (0x2) lies outside the destructable bits and is dropped.
    EXPECT_EQ(GetDestructableTypeFlags(kGate), 0x80u);
    EXPECT_STREQ(GetDestructableDeathSound(kGate), "GateBreak");
    EXPECT_STREQ(GetDestructableDeathSound(kCrates), "");  // the none text names no sound
    Real life = 0.0f;
    GetDestructableDefaultLife(life, kGate);
    EXPECT_EQ(life, 500.0f);
    EXPECT_EQ(GetDestructableHeightOffset(kTree), 2);
    EXPECT_STREQ(GetDestructablePathingTexture(kGate), "gatePath");
    // The crates have "_" as their first texture, which reads as null and not as an empty string.
    EXPECT_EQ(GetDestructablePathingTexture(kCrates), nullptr);
    // A texture file "_" leaves both textures null although the id is set.
    EXPECT_EQ(GetDestructableTextureId(kTree), 1);
    EXPECT_EQ(GetDestructableTexture(kTree), nullptr);
    EXPECT_EQ(GetDestructableAltTexture(kTree), nullptr);

    EXPECT_EQ(TypeRecordCache(kUnknown), nullptr);
    EXPECT_EQ(GetDestructableClassValue(kUnknown), 0);
    EXPECT_STREQ(GetDestructableDeathSound(kUnknown), "");
    // life still holds the gate's 500, so the 0 below proves that the call writes its result for
    // an unknown code too.
    GetDestructableDefaultLife(life, kUnknown);
    EXPECT_EQ(life, 0.0f);
    EXPECT_EQ(GetDestructablePathingTexture(kUnknown), nullptr);

    // The three accessors of a destructable widget read the same record.
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->ReadTypeClassValue(), 4u);
    EXPECT_EQ(gate->ReadTypeFlags(), 0x80u);
    EXPECT_EQ(gate->ReadTypeHasAltModel(), 1u);
}

TEST_F(DestructableTest, AttachingTheTableRegistersEachTypesPathingTextures) {
    // Rows in order: the gate's two equal names are one shared entry; the crates have only the
    // second name (a null first entry, then the second); the tree and the row without a code
    // register nothing.
    EXPECT_EQ(Registered(), (std::vector<std::string>{"gatePath", "null", "cratesDead"}));
    const TypeUIRecord* const gate = GetTypeUIRecord(kGate);
    EXPECT_NE(gate->pathingFootprint, nullptr);
    EXPECT_EQ(gate->pathingFootprint, gate->pathingFootprintAlt);
}

TEST_F(DestructableTest, ModelPathsCarryVariationDigitsAndStateLetters) {
    struct Case {
        TypeCode code;
        std::uint32_t variation;
        bool alternate, dead;
        const char* path;
    };
    // The path is folder, file, file, variation, letter. The gate has one variation and so no
    // digit; it ends in S while standing and D when dead, and the letter falls away once the
    // alternate is shown. The crates have three variations, so variation 2 adds the digit 2, but
    // without an alternate model they get no letter even when dead.
    const Case cases[] = {
        {kGate, 0, false, false, "gates\\irongate\\irongateS"},
        {kGate, 0, false, true, "gates\\irongate\\irongateD"},
        {kGate, 0, true, true, "gates\\irongate\\irongate"},
        {kCrates, 2, false, true, "barriers\\crates\\crates2"},
        {kTree, 1, false, false, "trees\\ashen\\ashen1"},
    };
    for (const Case& c : cases) {
        char path[260] = {};
        BuildDestructableModelPath(path, sizeof path, c.code, c.variation, c.alternate, c.dead);
        EXPECT_STREQ(path, c.path);
    }
}

TEST_F(DestructableTest, CreationClampsTheVariationAndAStandingOneStampsItsFootprint) {
    // An unknown code makes nothing, and null is the answer.
    EXPECT_EQ(Make(kUnknown, 10.0f), nullptr);
    // Three variations allow 0 to 2: 1 is kept and 5 becomes 2. 0xFFFFFFFF becomes 2 as well,
    // which shows it is not taken for -1 and raised to 0.
    for (const std::uint32_t asked : {1u, 5u, 0xFFFFFFFFu}) {
        // Placed well away from the origin, where the gate's stamps are counted later on.
        Destructable* const crates = Make(kCrates, 60.0f, 400.0f, 400.0f, asked);
        ASSERT_NE(crates, nullptr);
        EXPECT_EQ(crates->variation, asked == 1u ? 1u : 2u) << asked;
    }
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->typeRecord, kGate);
    EXPECT_EQ(gate->GetLife(), 500.0f);
    EXPECT_EQ(gate->widgetWord, 0xFFFu);
    EXPECT_EQ(gate->pathingState, kPathingStamped);
    EXPECT_EQ(StampsAroundOrigin(), 4u);
    EXPECT_EQ(gate->animationKind, 4);
    // The type's fixed facing of 90 degrees wins over the given one.
    EXPECT_NEAR(gate->facing, 1.5707964f, 1e-5f);
}

TEST_F(DestructableTest, ADestroyedOneShowsTheEndOfItsDeathAndStampsNothing) {
    const Real x = 0.0f, y = 0.0f, z = 0.0f, facing = 0.0f;
    const float scale = 1.0f;
    // Takes no life argument, as it is dead from the start.
    Destructable* const crates = CreateDestructableZeroLife(kCrates, x, y, z, facing, scale, 0);
    ASSERT_NE(crates, nullptr);
    made.push_back(crates);
    EXPECT_TRUE(crates->IsDead());
    EXPECT_EQ(crates->animationKind, 1);
    EXPECT_TRUE(crates->animationAtEnd);
    // Never stamped is a state of its own, apart from removed: there was no footprint to take
    // back.
    EXPECT_EQ(crates->pathingState, kPathingNeverStamped);
    // The crates have a second pathing texture, cratesDead, and lie at the origin, so a stamp laid
    // by creation would be counted here.
    EXPECT_EQ(StampsAroundOrigin(), 0u);
}

TEST_F(DestructableTest, ARemovedOneLeavesNoBodyForLaterSearches) {
    Destructable* const d = Make(kCrates, 50);
    ASSERT_NE(d, nullptr);
    // The handle is copied while the object exists, because d must not be used after RemoveAgent.
    const ObjectHandle body = d->position.Handle();
    // Taken out of the fixture's list first, or tear-down would come upon a pointer to an object
    // already removed.
    made.erase(std::find(made.begin(), made.end(), d));
    RemoveAgent(d);
    // Looked up by index and serial together, so the check is for this very body and not for
    // another that may have taken its slot.
    EXPECT_EQ(FindPathBody(*GetTypeRegistry()->Engine(), body.index, body.serial), nullptr);
    EXPECT_TRUE(CollectAgentsInRect<Agent>({-256, -256, 256, 256}, 0, kWidgetCode, 1).empty());
}

TEST_F(DestructableTest, ThePathingStateMachineStampsOnlyOnChange) {
    struct Case {
        std::int32_t from;
        bool apply;
        std::int32_t to;
        std::uint32_t stamps;  // around the origin afterwards, from a start of 4 when stamped
    };
    // A stamped one told to stamp stays at 4 stamps and does not go to 8, and a removed one is not
    // taken off twice. The 7 is none of the named states and still ends up stamped when asked to
    // apply.
    const Case cases[] = {
        {kPathingStamped, true, kPathingStamped, 4},
        {kPathingStamped, false, kPathingRemoved, 0},
        {kPathingRemoved, false, kPathingRemoved, 0},
        {kPathingRemoved, true, kPathingStamped, 4},
        {kPathingNeverStamped, false, kPathingRemoved, 0},
        {kPathingNeverStamped, true, kPathingStamped, 4},
        {7, true, kPathingStamped, 4},
    };
    for (const Case& c : cases) {
        // Each case starts afresh, as a gate left over from the case before would add its own
        // stamps to the count.
        Restart();
        Destructable* const gate = Make(kGate, 500.0f);
        ASSERT_NE(gate, nullptr);
        // Bring the grid in step with the state to start from.
        if (c.from != kPathingStamped) UpdateDestructablePathing(*gate, false);
        gate->pathingState = c.from;
        UpdateDestructablePathing(*gate, c.apply);
        EXPECT_EQ(gate->pathingState, c.to) << c.from << " " << c.apply;
        EXPECT_EQ(StampsAroundOrigin(), c.stamps) << c.from << " " << c.apply;
    }
}

TEST_F(DestructableTest, DeathByKillOrDamageFreesTheGroundAndRestoreStampsItAgain) {
    Game* const game = StartGame();
    ASSERT_NE(game, nullptr);
    std::vector<std::string> sounds;
    game->Events().AddDrain(&RecordDeathSound, &sounds);

    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    // Restoring works only on a dead one; the 0 says that nothing was done.
    EXPECT_EQ(RestoreDestructable(*gate, 0.0f, false), 0);  // not dead: nothing
    auto* const heard = static_cast<testing::Probe*>(CreateAgent(testing::Probe::kTypeCode));
    ASSERT_NE(heard, nullptr);
    made.push_back(heard);
    // One listener hears both events, so its list also shows their order: the widget is gone
    // before it leaves play.
    gate->AddListener(kEventWidgetGone, 0, heard);
    gate->AddListener(kEventUnitLeavesPlay, 0, heard);
    KillDestructable(*gate);
    EXPECT_TRUE(gate->IsDead());
    EXPECT_EQ(gate->pathingState, kPathingRemoved);
    EXPECT_EQ(StampsAroundOrigin(), 0u);
    EXPECT_EQ(heard->delivered, (std::vector<std::uint32_t>{kEventWidgetGone, kEventUnitLeavesPlay}));
    // The sound reaches the recorder as an event, so the queue is drained before the list is
    // looked at.
    game->Events().DrainAll();
    EXPECT_EQ(sounds, std::vector<std::string>{"GateBreak"});
    EXPECT_EQ(gate->altModelShown, 1);
    // The gate is dead, yet its path has no D, because death brought up the alternate model.
    EXPECT_EQ(gate->modelPath, "gates\\irongate\\irongate");

    // A life of 0 restores the maximum; the stamp comes back.
    EXPECT_EQ(RestoreDestructable(*gate, 0.0f, true), 1);
    EXPECT_EQ(gate->GetLife(), 500.0f);
    EXPECT_EQ(gate->pathingState, kPathingStamped);
    EXPECT_EQ(StampsAroundOrigin(), 4u);

    // Damage that takes the life to the threshold runs the same death, once.
    DamageInfo hit;
    // 500 less 499.8 leaves 0.2, which is above zero but already counts as dead.
    hit.amount = 499.8f;
    // The answer is the change in life, hence the minus sign.
    EXPECT_EQ(gate->HandleHit(hit), -499.8f);
    EXPECT_TRUE(gate->IsDead());
    EXPECT_EQ(gate->pathingState, kPathingRemoved);
    // Two events from the kill and two from this hit. A death run twice would give six.
    EXPECT_EQ(heard->delivered.size(), 4u);
    // A restore with a tiny life gives at least the minimum.
    EXPECT_EQ(RestoreDestructable(*gate, 0.25f, false), 1);
    EXPECT_EQ(gate->GetLife(), 1.0f);
    EndGame();
}

TEST_F(DestructableTest, ItsDeathIsHeardOnlyWhereTheLocalPlayerSeesIt) {
    Game* const game = StartGame();
    ASSERT_NE(game, nullptr);
    std::vector<std::string> sounds;
    game->Events().AddDrain(&RecordDeathSound, &sounds);
    // A sized grid that no sight covers: everything is fogged.
    game->Vision().SizeToMap(-1024, -1024, 17, 17);
    game->Vision().SetFogSwitches(true, true);
    for (const bool seen : {false, true}) {
        // Emptied each round, so the count belongs to this gate alone.
        sounds.clear();
        SetGameSetting(kSettingSeeEverything, seen);
        // A new gate for each round, since the one before is already dead.
        Destructable* const gate = Make(kGate, 500.0f);
        ASSERT_NE(gate, nullptr);
        KillDestructable(*gate);
        game->Events().DrainAll();
        // The gate dies in both rounds; only the sound depends on whether the local player sees
        // the place.
        EXPECT_EQ(sounds.size(), seen ? 1u : 0u) << (seen ? "seen" : "fogged");
    }
    EndGame();
}

TEST_F(DestructableTest, AReplayWatchedWithoutTheRevealFlagShowsNoDestructable) {
    testing::ScopedReplayAnswer replay;
    Game* const game = StartGame();
    ASSERT_NE(game, nullptr);
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    // With this bit set, the replay and reveal switches alone decide the cases below.
    gate->visibleMask |= 0x8000;  // the local view sees it
    // Only a replay without reveal hides the model; in an ordinary game the reveal switch makes no
    // difference.
    const struct {
        bool replay;
        bool reveal;
        bool shown;
    } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.replay ? "replay" : "game") + (c.reveal ? " revealed" : ""));
        replay.SetPlaying(c.replay);
        game->SetReplayView(c.replay, c.reveal);
        UpdateDestructableModelVisibility(*gate);
        EXPECT_EQ(gate->modelShown, c.shown);
    }
    // Clears the bit set above. The replay is switched off as well, so a hidden model can only
    // come from the missing sight.
    gate->visibleMask &= 0x7FFF;
    replay.SetPlaying(false);
    UpdateDestructableModelVisibility(*gate);
    EXPECT_FALSE(gate->modelShown) << "unseen by the local view";
    EndGame();
}

TEST_F(DestructableTest, AnInvulnerableOneTakesNoHitAndAHighlightedOneKeepsItsAlternateModel) {
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    // Added to the flags already there, so the others keep their values.
    gate->SetFlags(gate->Flags() | kDestructableNoHitReaction);
    DamageInfo hit;
    hit.amount = 100.0f;
    // A refused hit answers 0, the same as a change of nothing, and the life stays at 500.
    EXPECT_EQ(gate->HandleHit(hit), 0.0f);
    EXPECT_EQ(gate->GetLife(), 500.0f);

    // The highlight brings up the alternate model although the gate is alive and undamaged.
    SetDestructableHighlight(*gate, true);
    EXPECT_EQ(gate->altModelShown, 1);
    // While the highlight lasts, the request to hide is refused with 0; once it is off, the same
    // call answers 1 and does it.
    EXPECT_EQ(HideDestructableAltModel(*gate), 0);
    EXPECT_EQ(gate->altModelShown, 1);
    SetDestructableHighlight(*gate, false);
    EXPECT_EQ(HideDestructableAltModel(*gate), 1);
    EXPECT_EQ(gate->altModelShown, 0);
    // Alive and without its alternate, the gate is back to the S model.
    EXPECT_EQ(gate->modelPath, "gates\\irongate\\irongateS");
    DestructableCleanup(*gate);
}

TEST_F(DestructableTest, TargetChecksSeeTheTypesBitsAndItsLife) {
    Destructable* const tree = Make(kTree, 50.0f, 300.0f, 300.0f);
    ASSERT_NE(tree, nullptr);
    // 0x40 is the bit that the word tree in the targetedAs column gives.
    EXPECT_EQ(WidgetTargetTypeBits(*tree), 0x40u);
    EXPECT_EQ(CheckTargetAllowed(*tree, 0x40, nullptr, -1), order_status::kAccepted);
    // 0x2 is the ground bit, which the tree does not carry, so a mask of that alone is turned
    // down.
    EXPECT_NE(CheckTargetAllowed(*tree, 0x2, nullptr, -1), order_status::kAccepted);
    KillDestructable(*tree);
    EXPECT_NE(GetTargetClassBits(*tree) & target_bits::kDead, 0u);
    // The mask now asks for the dead bit beside the type's own, as the tree is dead.
    EXPECT_EQ(CheckTargetAllowed(*tree, 0x40 | target_bits::kDead, nullptr, -1), order_status::kAccepted);
}

TEST_F(DestructableTest, TheSavedFormKeepsTheVariationHeightAndPathingState) {
    // A destroyed gate showing its alternate model, and standing crates of their last variation
    // placed above the ground; each loads into a fresh destructable (variation 0, height 0).
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    KillDestructable(*gate);
    Destructable* const crates = Make(kCrates, 60.0f, 400.0f, 400.0f, 2, 48.5f);
    ASSERT_NE(crates, nullptr);
    ASSERT_EQ(crates->variation, 2);
    ASSERT_EQ(crates->height, 48.5f);
    // The two cover different fields: the gate brings a removed pathing state and a shown
    // alternate, the crates a variation of 2 and a height of 48.5.
    for (Destructable* const saved : {gate, crates}) {
        SCOPED_TRACE(saved == gate ? "gate" : "crates");
        MemoryStream bytes;
        saved->SaveState(bytes);
        Destructable loaded;
        MemoryStream in(bytes.Data(), bytes.Length());
        loaded.LoadState(in);
        ASSERT_FALSE(in.Failed());
        // Loading must read exactly what saving wrote. A field added to only one of the two leaves
        // bytes over or runs out of them, and this check or the one above fails.
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(loaded.typeRecord, saved->typeRecord);
        EXPECT_EQ(loaded.variation, saved->variation);
        EXPECT_EQ(loaded.height, saved->height);
        EXPECT_EQ(loaded.pathingState, saved->pathingState);
        EXPECT_EQ(loaded.altModelShown, saved->altModelShown);
    }
    // Makes sure the loop compared states that the kill had really changed.
    EXPECT_EQ(gate->pathingState, kPathingRemoved);
    EXPECT_EQ(gate->altModelShown, 1);
}

// What the world answers for tints and light, by point.
class WorldColours final : public GroundMarkServices {
  public:
    std::uint32_t GetTint(float x, float y) override { return tint(x, y); }
    std::uint32_t GetGroundLight(float, float) override { return light; }
    std::uint32_t ShadeColorByHeightMark(std::int32_t mark, std::uint32_t colour) override {
        shadedMark = mark;
        // Halves each channel. The shift moves the lowest bit of one byte into the top of the
        // next, and the mask drops it: 0x80402010 becomes 0x40201008.
        return (colour >> 1) & 0x7F7F7F7Fu;
    }

    // A plain function pointer, so a test can put in its own pattern only as a lambda without
    // captures.
    std::uint32_t (*tint)(float x, float y) = [](float, float) { return 0xFFFFFFFFu; };
    std::uint32_t light = 0xFFFFFFFFu;
    // Stays at -1 until a colour is shaded.
    std::int32_t shadedMark = -1;
};

TEST(DestructableTilt, TheModelLeansWithTheGroundWithinItsTypesLimits) {
    constexpr float kHalfPi = 1.5707964f;
    // The sine and cosine of 45 degrees, so the sloping cases are ground that rises one for one.
    const float slope = 0.70710678f;
    struct Case {
        const char* what;
        Vector3 normal;
        float facing, maxPitch, maxRoll;
        Vector3 forward;  // row 0
        float leftZ;      // row 1's height: how far the model's left side is raised
    };
    // The normal (-slope, 0, slope) is ground climbing towards +x, so a model facing +x points
    // along (slope, 0, slope). With a pitch limit of 0.2 it stops at (cos 0.2, 0, sin 0.2), about
    // (0.980, 0, 0.199). With a roll limit of 0.1 the left side rises by sin 0.1, about 0.0998.
    // The normal (0, -2, 2) is not of unit length and must give the same slope as a unit one.
    const Case cases[] = {
        {"flat ground turns by the facing", {0, 0, 1}, kHalfPi, 0.5f, 0.5f, {0, 1, 0}, 0},
        {"a normal given upside down is the same ground", {0, 0, -1}, 0, 0.5f, 0.5f, {1, 0, 0}, 0},
        {"uphill ahead raises the nose", {-slope, 0, slope}, 0, 1.0f, 1.0f, {slope, 0, slope}, 0},
        {"the pitch stops at its maximum",
         {-slope, 0, slope},
         0,
         0.2f,
         1.0f,
         {0.98006658f, 0, 0.19866933f},
         0},
        {"ground rising to the left raises the left side",
         {0, -slope, slope},
         0,
         1.0f,
         1.0f,
         {1, 0, 0},
         slope},
        {"the roll stops at its maximum", {0, -2, 2}, 0, 1.0f, 0.1f, {1, 0, 0}, 0.09983342f},
        {"facing uphill across a slope", {0, -slope, slope}, kHalfPi, 1.0f, 1.0f, {0, slope, slope}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix4 m = TiltedRotation(c.normal, c.facing, c.maxPitch, c.maxRoll);
        // Row 0, elements 0 to 2, is forward; row 1, from element 4, is left; row 2, from element
        // 8, is up. Element 6 is therefore the height of the left side.
        EXPECT_NEAR(m.m[0], c.forward.x, 1e-5f);
        EXPECT_NEAR(m.m[1], c.forward.y, 1e-5f);
        EXPECT_NEAR(m.m[2], c.forward.z, 1e-5f);
        EXPECT_NEAR(m.m[6], c.leftZ, 1e-5f);
        // The rows stay a right-handed frame: up = forward x left.
        const float upZ = m.m[0] * m.m[5] - m.m[1] * m.m[4];
        EXPECT_NEAR(m.m[10], upZ, 1e-5f);
    }
    // Without limits the model stands upright whatever the ground.
    const Matrix4 upright = OrientToTerrain(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(upright.m[0], 1.0f);
    EXPECT_EQ(upright.m[10], 1.0f);
}

TEST_F(DestructableTest, ANewOneSetsUpItsModelRegistersAndIsTracked) {
    Game* const game = StartGame();
    ASSERT_NE(game, nullptr);

    Destructable* const gate = Make(kGate, 500.0f, 64.0f, 32.0f);
    Destructable* const banner = Make(kBanner, 80.0f, 300.0f, 300.0f);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(banner, nullptr);
    const StandInModelInstance& gateModel = ModelOf(*gate);
    // Flags 37 (with 0x20) for a tilting model, 7 for a decoration's.
    EXPECT_EQ(gateModel.flags & 37u, 37u);
    EXPECT_EQ(ModelOf(*banner).flags & 0x20u, 0u);
    EXPECT_EQ(ModelOf(*banner).flags & 7u, 7u);
    EXPECT_EQ(gateModel.position.x, 64.0f);
    EXPECT_EQ(gateModel.position.y, 32.0f);
    // Element 1 is the y part of forward. A quarter turn makes it 1, though the gate was asked for
    // with facing 0.
    EXPECT_NEAR(gateModel.rotation.m[1], 1.0f, 1e-6f) << "the type's fixed facing of 90 degrees";

    // The banner's texture and its alternate were loaded once; the model shows the texture.
    EXPECT_EQ(Textures(), (std::vector<std::string>{"banner", "bannerBlight"}));
    EXPECT_EQ(ModelOf(*banner).replaceableTexture, GetDestructableTexture(kBanner));
    EXPECT_EQ(ModelOf(*banner).replaceableTextureId, 7);
    EXPECT_EQ(gateModel.replaceableTexture, nullptr) << "a type without texture id keeps its model's";
    UseDestructableAltTexture(*banner);
    EXPECT_EQ(ModelOf(*banner).replaceableTexture, GetDestructableAltTexture(kBanner));

    // Only the type with the world-list flag is in the world's list.
    ASSERT_EQ(WorldRegisteredWidgets().size(), 1u);
    EXPECT_EQ(WorldRegisteredWidgets()[0].widget, banner->Handle());
    EXPECT_NE(banner->Flags() & kDestructableInWorldList, 0u);
    EXPECT_EQ(gate->Flags() & kDestructableInWorldList, 0u);

    // A reference and not a copy, so the checks after the kill and the restore see the list as it
    // then is.
    const TrackedHandles& tracked = game->Destructables();
    EXPECT_TRUE(tracked.Contains(gate->Handle()) && tracked.Contains(banner->Handle()));
    KillDestructable(*gate);
    EXPECT_FALSE(tracked.Contains(gate->Handle())) << "it left play";
    RestoreDestructable(*gate, 0.0f, false);
    EXPECT_TRUE(tracked.Contains(gate->Handle())) << "restored";
    EndGame();
}

TEST_F(DestructableTest, ATintedOneTakesTheBrightestTintAroundItAndAnotherTheGroundLight) {
    WorldColours world;
    // Each channel is brightest at another of the five points.
    world.tint = [](float x, float y) -> std::uint32_t {
        // The banner stands at (300, 300) with a tint radius of 64, so the points around it lie at
        // x or y 236 and 364. The highest value is taken for each channel by itself: alpha 0x90
        // from the middle, red 0xA0, green 0xB0 and blue 0xC0 from three of the sides, which makes
        // 0x90A0B0C0.
        if (x > 300.0f) return 0x10A00000u;  // +x: the red
        if (x < 300.0f) return 0x1000B000u;  // -x: the green
        if (y > 300.0f) return 0x100000C0u;  // +y: the blue
        if (y < 300.0f) return 0x20000000u;  // -y
        return 0x90010101u;                  // the point itself: the alpha
    };
    world.light = 0x80402010u;
    GroundMarkPort::Set(&world);
    Destructable* const banner = Make(kBanner, 80.0f, 300.0f, 300.0f);
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(gate, nullptr);
    banner->UpdateTint();
    EXPECT_EQ(ModelOf(*banner).colour, 0x90A0B0C0u);
    // The model's alpha is the top byte of the colour.
    EXPECT_EQ(ModelOf(*banner).alpha, 0x90u);

    gate->UpdateTint();
    // The gate's row gives no tint radius, so it takes the ground light unchanged.
    EXPECT_EQ(ModelOf(*gate).colour, 0x80402010u);
    EXPECT_EQ(ModelOf(*gate).alpha, 0x80u);
    gate->heightMark = 3;
    gate->UpdateTint();
    EXPECT_EQ(world.shadedMark, 3);
    EXPECT_EQ(ModelOf(*gate).colour, 0x40201008u) << "shaded by its height mark";
    // The mark was written by hand, so it is set back to -1 before the gate is torn down.
    gate->heightMark = -1;
}

TEST_F(DestructableTest, AFlashLaysTheTextureOverTheModelUntilItEnds) {
    Destructable* const banner = Make(kBanner, 80.0f, 300.0f, 300.0f);
    ASSERT_NE(banner, nullptr);
    SetDestructableHighlight(*banner, true);
    // The overlay is the type's own texture, under the texture id 7 from its row.
    EXPECT_EQ(ModelOf(*banner).overlayTexture, GetDestructableTexture(kBanner));
    EXPECT_EQ(ModelOf(*banner).overlayId, 7);
    SetDestructableHighlight(*banner, false);
    EXPECT_EQ(ModelOf(*banner).overlayTexture, nullptr);
}

TEST_F(DestructableTest, TheAlternateModelsTimerTravelsWithTheSavedForm) {
    Destructable* const gate = Make(kGate, 500.0f);
    ASSERT_NE(gate, nullptr);
    KillDestructable(*gate);
    ASSERT_EQ(gate->altModelShown, 1);
    // Some of the timer must run before saving, or a load that started it afresh would look the
    // same as one that kept the time left.
    AdvanceFirstClock(2.0f);
    MemoryStream saved;
    gate->SaveState(saved);

    // The game loaded from here: the timer comes back with the time it had left.
    gate->altModelTimer.Cancel();
    MemoryStream in(saved.Data(), saved.Length());
    gate->LoadState(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    // 2.0 before saving and 2.9 after make 4.9, with the alternate still shown; 0.2 more makes 5.1
    // and it is hidden. The whole time thus lies between 4.9 and 5.1, and a timer started afresh
    // by the load would still be running.
    AdvanceFirstClock(2.9f);
    EXPECT_EQ(gate->altModelShown, 1);
    AdvanceFirstClock(0.2f);
    EXPECT_EQ(gate->altModelShown, 0) << "hidden when the saved timer runs out";
    // Still dead, the gate falls back to its D model and not to S.
    EXPECT_EQ(gate->modelPath, "gates\\irongate\\irongateD");
}

}  // namespace
}  // namespace tessera
